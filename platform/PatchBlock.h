#pragma once
// A data block that one of our programs keeps inside its own program file, for TovPatcher to
// rewrite in place. Every such block begins with the same head, little-endian:
//   offset  size
//     0      16   signature, one per kind of block
//    16       2   layout version of the block's fields
//    18       8   build nonce: 0 as compiled; the program's post-link step writes its build's
//                 own, which it also records for the patcher with the file's size and the
//                 block's offset
// and the block's own fields follow.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

constexpr size_t kPatchBlockSignatureLength = 16;
constexpr size_t kPatchBlockHeadSize = 26;

struct TPatchBlockKind {
    std::string_view Signature;  // kPatchBlockSignatureLength characters
    uint16_t Version;
};

// The head as compiled, for a block's initialiser: the signature, the version, nonce 0.
constexpr void PutPatchBlockHead(uint8_t* block, const TPatchBlockKind& kind)
{
    for (size_t i = 0; i < kPatchBlockSignatureLength; ++i)
        block[i] = static_cast<uint8_t>(kind.Signature[i]);
    block[16] = static_cast<uint8_t>(kind.Version);
    block[17] = static_cast<uint8_t>(kind.Version >> 8);
    for (size_t i = 18; i < kPatchBlockHeadSize; ++i)
        block[i] = 0;
}

// The build nonce of a block of this kind; nullopt when the bytes do not begin with its
// signature and version.
std::optional<uint64_t> PatchBlockNonce(const uint8_t* block, const TPatchBlockKind& kind);
void SetPatchBlockNonce(uint8_t* block, uint64_t nonce);

// The offsets in a program file's bytes at which a whole block of this kind begins. The
// signature alone may also appear where the program's code names it; only a block carries
// the version behind it.
std::vector<size_t> FindPatchBlocks(std::string_view file, const TPatchBlockKind& kind, size_t blockSize);

// True for the bytes of the one build that a post-link step recorded: the file's size, and at
// the block's offset a block of this kind that carries the build's nonce.
bool IsRecordedBuild(std::string_view file, const TPatchBlockKind& kind, uint64_t fileSize, uint64_t blockOffset,
                     uint64_t nonce);
