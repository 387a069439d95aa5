#include <string>

#include <gtest/gtest.h>

#include "platform/PatchBlock.h"

using namespace std::string_literals;

namespace {

constexpr TPatchBlockKind kKind{"TestPatchBlock-1", 3};
constexpr size_t kSize = 32;

std::string Block(uint64_t nonce)
{
    std::string block(kSize, '\x55');
    auto* bytes = reinterpret_cast<uint8_t*>(block.data());
    PutPatchBlockHead(bytes, kKind);
    SetPatchBlockNonce(bytes, nonce);
    return block;
}

const uint8_t* Bytes(const std::string& block) { return reinterpret_cast<const uint8_t*>(block.data()); }

}  // namespace

TEST(PatchBlock, TheHeadCarriesSignatureVersionAndNonce)
{
    const std::string block = Block(0x0102030405060708);
    EXPECT_EQ(block.substr(0, 26), "TestPatchBlock-1\x03\x00\x08\x07\x06\x05\x04\x03\x02\x01"s);
    EXPECT_EQ(PatchBlockNonce(Bytes(block), kKind), 0x0102030405060708u);

    std::string otherVersion = block;
    otherVersion[17] = '\x01';
    EXPECT_EQ(PatchBlockNonce(Bytes(otherVersion), kKind), std::nullopt);
    std::string otherSignature = block;
    otherSignature[0] = 't';
    EXPECT_EQ(PatchBlockNonce(Bytes(otherSignature), kKind), std::nullopt);
}

TEST(PatchBlock, OnlyWholeBlocksAreFound)
{
    // The signature as the code names it (a string with its terminator), a block, and a
    // block cut short by the end of the file.
    const std::string file = std::string("code") + std::string(kKind.Signature) + std::string(1, '\0') + "xx" +
                             Block(7) + "tail" + Block(9).substr(0, kSize - 1);
    const std::vector<size_t> found = FindPatchBlocks(file, kKind, kSize);
    ASSERT_EQ(found, std::vector<size_t>{23});
    EXPECT_EQ(PatchBlockNonce(Bytes(file.substr(23)), kKind), 7u);
}
