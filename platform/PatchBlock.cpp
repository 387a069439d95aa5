/*
 * Recognises patch blocks by signature and version, and reads or writes the nonce behind them byte
 * by byte, whatever the machine's byte order. PatchBlockNonce is the test that both the search and
 * the build check rely on; it takes a bare pointer, so its callers first make sure that a whole
 * head is there.
 */
#include "platform/PatchBlock.h"

#include <algorithm>
#include <cstring>

std::optional<uint64_t> PatchBlockNonce(const uint8_t* block, const TPatchBlockKind& kind)
{
    if (std::memcmp(block, kind.Signature.data(), kPatchBlockSignatureLength) != 0)
        return std::nullopt;
    if ((block[16] | block[17] << 8) != kind.Version)
        return std::nullopt;
    uint64_t nonce = 0;
    for (size_t i = 0; i < 8; ++i)
        nonce |= static_cast<uint64_t>(block[18 + i]) << (8 * i);
    return nonce;
}

void SetPatchBlockNonce(uint8_t* block, uint64_t nonce)
{
    for (size_t i = 0; i < 8; ++i)
        block[18 + i] = static_cast<uint8_t>(nonce >> (8 * i));
}

std::vector<size_t> FindPatchBlocks(std::string_view file, const TPatchBlockKind& kind, size_t blockSize)
{
    std::vector<size_t> found;
    // Never less than the head, so a small blockSize cannot let the check below read past the
    // file's end.
    const size_t size = std::max(blockSize, kPatchBlockHeadSize);
    for (size_t at = file.find(kind.Signature); at != std::string_view::npos; at = file.find(kind.Signature, at + 1)) {
        if (file.size() - at >= size && PatchBlockNonce(reinterpret_cast<const uint8_t*>(file.data() + at), kind))
            found.push_back(at);
    }
    return found;
}

bool IsRecordedBuild(std::string_view file, const TPatchBlockKind& kind, uint64_t fileSize, uint64_t blockOffset,
                     uint64_t nonce)
{
    // The offset is compared first because the unsigned subtraction would wrap for an offset
    // beyond the end.
    if (file.size() != fileSize || blockOffset > file.size() || file.size() - blockOffset < kPatchBlockHeadSize)
        return false;
    // An absent nonce equals no number, so a wrong signature or version gives false even when the
    // nonce sought is 0.
    return PatchBlockNonce(reinterpret_cast<const uint8_t*>(file.data() + blockOffset), kind) == nonce;
}
