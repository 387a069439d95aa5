/*
 * Checks how a font name is stored inside the running program's own file and how it can be changed
 * there. The helpers read the executable, find the patch block by its kind and size, and hand out
 * a fresh copy, so that a test can write into it and leave the cached bytes alone. The last test
 * goes the whole way round: it patches a copy of the executable, starts it with a disabled test
 * selected, and compares the name which that process reports through a file.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "platform/Errors.h"
#include "platform/PlayerFont.h"
#include "platform/Process.h"
#include "platform/SaveFile.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

const std::string& PlayerFontProgramBytes()
{
    static const std::string bytes = ReadWholeFile("/proc/self/exe", kAnyFileSize).value();
    return bytes;
}

size_t PlayerFontBlockOffset(const std::string& program)
{
    // The expectation does not stop the test, so a missing block comes back as npos and callers
    // must check for it.
    const std::vector<size_t> found = FindPatchBlocks(program, kPlayerFontKind, kPlayerFontSize);
    EXPECT_EQ(found.size(), 1u) << "the block is in the program file once";
    return found.empty() ? std::string::npos : found.front();
}

std::string PlayerFontDefaultBlock()
{
    const size_t at = PlayerFontBlockOffset(PlayerFontProgramBytes());
    return at == std::string::npos ? std::string(kPlayerFontSize, '\0') : PlayerFontProgramBytes().substr(at, kPlayerFontSize);
}

uint8_t* PlayerFontBytes(std::string& block) { return reinterpret_cast<uint8_t*>(block.data()); }

}  // namespace

TEST(PlayerFont, TheProgramsBlockHoldsTheDefaultName)
{
    EXPECT_EQ(PlayerFontName(), "Lucida Console");
    std::string block = PlayerFontDefaultBlock();
    EXPECT_EQ(PatchBlockNonce(PlayerFontBytes(block), kPlayerFontKind), 0u) << "only the player's link stamps a nonce";
    // From offset 26 come a four-byte little-endian length, here 0x0E for 14 letters, and 20 bytes
    // of room. The s suffix keeps the zero bytes, where a plain literal would end at the first.
    EXPECT_EQ(HexBytes(block.substr(26)), HexBytes("\x0E\0\0\0Lucida Console\0\0\0\0\0\0"s));
}

TEST(PlayerFont, ANameIsWrittenWithinItsRoomAndReadBack)
{
    struct TCase {
        std::string Name;
        std::string Expected;  // the bytes from the length on
    };
    const std::vector<TCase> cases = {
        // A shorter name leaves the rest of the old one in the room, as the game never reads it.
        {"Arial", "\x05\0\0\0Ariala Console\0\0\0\0\0\0"s},
        {"Liberation Sérif", "\x10\0\0\0Liberation S\xE9rif\0\0\0\0"s},
        {"Dix-neuf caractères", "\x13\0\0\0Dix-neuf caract\xE8res\0"s},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        std::string block = PlayerFontDefaultBlock();
        const std::string head = block.substr(0, 26);
        WritePlayerFontName(c.Name, PlayerFontBytes(block));
        EXPECT_EQ(HexBytes(block.substr(26)), HexBytes(c.Expected));
        EXPECT_EQ(block.substr(0, 26), head);
        EXPECT_EQ(ParsePlayerFontName(PlayerFontBytes(block)), c.Name);
    }
}

TEST(PlayerFont, ANameThatDoesNotFitIsRefusedAndNothingIsWritten)
{
    // The first name takes 20 bytes at one per character, one more than the 19 that fit; the
    // second is empty; the third has characters with no such byte.
    for (const std::string& name : {"Vingt caractères ici"s, ""s, "Noto 日本"s}) {
        SCOPED_TRACE(name);
        std::string block = PlayerFontDefaultBlock();
        const std::string before = block;
        EXPECT_THROW(WritePlayerFontName(name, PlayerFontBytes(block)), Exception);
        EXPECT_EQ(block, before);
    }
    std::string block = PlayerFontDefaultBlock();
    // 0x40 asks for 64 characters, but 19 come back: the 14 letters and five zeros.
    block[26] = '\x40';  // a length past the room reads the room only
    EXPECT_EQ(ParsePlayerFontName(PlayerFontBytes(block)), "Lucida Console\0\0\0\0\0"s);
}

// Run only by the next test, in a patched copy of this program.
TEST(PlayerFont, DISABLED_ReportTheNameRead)
{
    std::ofstream out(std::getenv("TOV_FONT_REPORT"));
    out << PlayerFontName();
}

TEST(PlayerFont, APatchedProgramFileReadsThePatchedName)
{
    std::string program = PlayerFontProgramBytes();
    const size_t at = PlayerFontBlockOffset(program);
    ASSERT_NE(at, std::string::npos);
    WritePlayerFontName("ProggyTinyTT", reinterpret_cast<uint8_t*>(program.data() + at));
    const fs::path copy = TestFolder() / "patched";
    WriteFileBytes(copy, program);
    chmod(copy.c_str(), 0755);

    const fs::path report = TestFolder() / "report.txt";
    // Set before the start, because the child takes its environment from this process.
    setenv("TOV_FONT_REPORT", report.c_str(), 1);
    TProcess process(copy.string(), {"--gtest_also_run_disabled_tests", "--gtest_filter=PlayerFont.DISABLED_ReportTheNameRead"},
                     TestFolder().string());
    EXPECT_EQ(process.Wait(), 0);
    unsetenv("TOV_FONT_REPORT");
    EXPECT_EQ(ReadFileBytes(report), "ProggyTinyTT");
}
