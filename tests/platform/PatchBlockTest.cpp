/*
 * Builds patch blocks in memory and checks how their head is laid out, how they are found inside a
 * file's bytes, and how a recorded build is recognised. Block writes the head, then the nonce,
 * into a string of fixed size, and the tests place such strings among other bytes at known
 * offsets. Changing single bytes shows which parts of the head must match.
 */
#include <string>

#include <gtest/gtest.h>

#include "platform/PatchBlock.h"

using namespace std::string_literals;

namespace {

// The signature is 16 characters long, so the version begins at offset 16 and the nonce at 18.
constexpr TPatchBlockKind kKind{"TestPatchBlock-1", 3};
constexpr size_t kSize = 32;

std::string Block(uint64_t nonce)
{
    // The filler is not zero, so bytes of the head that were left unwritten would show in the
    // comparison.
    std::string block(kSize, '\x55');
    auto* bytes = reinterpret_cast<uint8_t*>(block.data());
    PutPatchBlockHead(bytes, kKind);
    SetPatchBlockNonce(bytes, nonce);
    return block;
}

const uint8_t* PatchBlockBytes(const std::string& block) { return reinterpret_cast<const uint8_t*>(block.data()); }

}  // namespace

TEST(PatchBlock, TheHeadCarriesSignatureVersionAndNonce)
{
    const std::string block = Block(0x0102030405060708);
    // Version and nonce are stored lowest byte first. The s suffix keeps the zero byte of the
    // version, which would end a plain literal.
    EXPECT_EQ(block.substr(0, 26), "TestPatchBlock-1\x03\x00\x08\x07\x06\x05\x04\x03\x02\x01"s);
    EXPECT_EQ(PatchBlockNonce(PatchBlockBytes(block), kKind), 0x0102030405060708u);

    std::string otherVersion = block;
    // Byte 17 is the high byte of the version: 3 becomes 259, so both bytes have to be compared.
    otherVersion[17] = '\x01';
    EXPECT_EQ(PatchBlockNonce(PatchBlockBytes(otherVersion), kKind), std::nullopt);
    std::string otherSignature = block;
    otherSignature[0] = 't';
    EXPECT_EQ(PatchBlockNonce(PatchBlockBytes(otherSignature), kKind), std::nullopt);
}

TEST(PatchBlock, OnlyWholeBlocksAreFound)
{
    // The signature as the code names it (a string with its terminator), a block, and a
    // block cut short by the end of the file.
    const std::string file = std::string("code") + std::string(kKind.Signature) + std::string(1, '\0') + "xx" +
                             Block(7) + "tail" + Block(9).substr(0, kSize - 1);
    // The block starts at 4 + 16 + 1 + 2 = 23. After the bare signature, the terminator and an "x"
    // stand where the version should be, so it does not match; the last block has a whole head but
    // is one byte short of kSize.
    const std::vector<size_t> found = FindPatchBlocks(file, kKind, kSize);
    ASSERT_EQ(found, std::vector<size_t>{23});
    EXPECT_EQ(PatchBlockNonce(PatchBlockBytes(file.substr(23)), kKind), 7u);
}

TEST(PatchBlock, ARecordedBuildIsKnownByItsSizeItsBlockAndItsNonce)
{
    const std::string file = "head" + Block(42) + "tail";
    struct TCase {
        const char* Name;
        uint64_t Size;
        uint64_t Offset;
        uint64_t Nonce;
        bool Known;
    };
    // The first row matches in full and the others change one value each. The last two offsets
    // leave less than a head, or lie past the end, and must give false without reading there.
    const std::vector<TCase> cases = {
        {"the build", file.size(), 4, 42, true},
        {"another size", file.size() + 1, 4, 42, false},
        {"another nonce", file.size(), 4, 43, false},
        {"the block elsewhere", file.size(), 5, 42, false},
        {"a head past the end", file.size(), file.size() - kPatchBlockHeadSize + 1, 42, false},
        {"an offset past the end", file.size(), file.size() + 100, 42, false},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(IsRecordedBuild(file, kKind, c.Size, c.Offset, c.Nonce), c.Known) << c.Name;
    std::string otherVersion = file;
    // The block starts at 4, so this is the low byte of its version; size, offset and nonce still
    // match.
    otherVersion[4 + 16] = '\x04';
    EXPECT_FALSE(IsRecordedBuild(otherVersion, kKind, file.size(), 4, 42));
}
