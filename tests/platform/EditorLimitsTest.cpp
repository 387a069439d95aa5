/*
 * Checks the editor's limits block from its compiled defaults to a patched program that runs with
 * new values. The helpers find the block in this test program's own file, and most tests write to
 * and parse a copy of it held in a string. The offsets in the tests spell out the stored layout,
 * so moving a field breaks them. The last test patches a copy of the whole program and starts it,
 * which shows that the running code reads the patched bytes.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "platform/EditorLimits.h"
#include "platform/Errors.h"
#include "platform/Process.h"
#include "platform/SaveFile.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

// Used on the limits the program reads and on those parsed from its file, so both have to agree
// with these numbers.
void ExpectDefaults(const TEditorLimits& limits)
{
    EXPECT_EQ(limits.MaxRecordCount, 5000);
    EXPECT_EQ(limits.MaxLabelNumber, 100);
    EXPECT_EQ(limits.MaxNumberDigits, 6);
    EXPECT_EQ(limits.MaxWaitTime, 1000);
    EXPECT_EQ(limits.MaxMapWidth, 500);
    EXPECT_EQ(limits.MaxMapHeight, 500);
    EXPECT_EQ(limits.MinMapWidth, 20);
    EXPECT_EQ(limits.MinMapHeight, 15);
    EXPECT_EQ(limits.MaxAnimationFrames, 500);
    EXPECT_EQ(limits.SplashTime, 2500);
    EXPECT_EQ(limits.ApplicationTitle, "Tovrel Studio");
    EXPECT_EQ(limits.DefaultFontName, "Comic sans ms");
    EXPECT_EQ(limits.HintFontName, "Comic sans ms");
}

const std::string& ProgramBytes()
{
    // Read once and kept for all tests. /proc/self/exe leads to the running program's file, and
    // value() throws if it could not be read.
    static const std::string bytes = ReadWholeFile("/proc/self/exe", kAnyFileSize).value();
    return bytes;
}

// Where the block starts in this program file's bytes.
size_t BlockOffset(const std::string& program)
{
    // A wrong count records a failure but does not stop the caller. With no match the result is
    // npos, which callers must check before using it as an offset.
    const std::vector<size_t> found = FindPatchBlocks(program, kEditorLimitsKind, kEditorLimitsSize);
    EXPECT_EQ(found.size(), 1u) << "the block is in the program file once";
    return found.empty() ? std::string::npos : found.front();
}

// The block as compiled into this program.
std::string DefaultBlock()
{
    const size_t at = BlockOffset(ProgramBytes());
    // Without a block the result still has the full size, so the fixed offsets used by the tests
    // stay within the string.
    return at == std::string::npos ? std::string(kEditorLimitsSize, '\0') : ProgramBytes().substr(at, kEditorLimitsSize);
}

// The pointer leads into the string's own bytes, so it holds only while the string lives and is
// not resized. The overload below lets WriteEditorLimits change the string in place.
const uint8_t* Bytes(const std::string& block) { return reinterpret_cast<const uint8_t*>(block.data()); }
uint8_t* Bytes(std::string& block) { return reinterpret_cast<uint8_t*>(block.data()); }

}  // namespace

TEST(EditorLimits, TheProgramsBlockHoldsTheDefaults)
{
    ExpectDefaults(EditorLimits());
    const std::string block = DefaultBlock();
    ExpectDefaults(ParseEditorLimits(Bytes(block)));
    EXPECT_EQ(PatchBlockNonce(Bytes(block), kEditorLimitsKind), 0u) << "only the editor's link stamps a nonce";
    // The title has 15 bytes from offset 43, filled up with blanks: 13 characters and two blanks
    // here.
    EXPECT_EQ(block.substr(43, 15), "Tovrel Studio  ");
    // The hint font starts with its length, 0x0D for 13, at offset 90. Its characters start at 94
    // and a zero byte follows at 107. The s suffix keeps the zeros inside the literal, which would
    // otherwise end at the first one.
    EXPECT_EQ(HexBytes(block.substr(90, 18)), HexBytes("\x0D\0\0\0Comic sans ms\0"s));
}

TEST(EditorLimits, EachValueIsWrittenAtItsPlaceAndReadBack)
{
    struct TPlace {
        size_t Offset;
        std::string Bytes;
    };
    struct TCase {
        const char* Name;
        std::function<void(TEditorLimits&)> Change;
        std::vector<TPlace> Places;
    };
    // Numbers are stored low byte first: 6000 is 0x1770, so offset 26 gets 70 17. SplashTime needs
    // the s suffix, or its zero high byte would be missing from the expected text. The font
    // literal is split because a letter such as A right after \x05 would be read as one more hex
    // digit.
    const std::vector<TCase> cases = {
        {"MaxRecordCount", [](TEditorLimits& l) { l.MaxRecordCount = 6000; }, {{26, "\x70\x17"}}},
        {"MaxLabelNumber", [](TEditorLimits& l) { l.MaxLabelNumber = 9999; }, {{28, "\x0F\x27"}}},
        {"MaxNumberDigits", [](TEditorLimits& l) { l.MaxNumberDigits = 9; }, {{30, "\x09"}}},
        {"MaxWaitTime", [](TEditorLimits& l) { l.MaxWaitTime = 1234; }, {{31, "\xD2\x04"}}},
        {"MaxMapWidth", [](TEditorLimits& l) { l.MaxMapWidth = 999; }, {{33, "\xE7\x03"}}},
        {"MaxMapHeight", [](TEditorLimits& l) { l.MaxMapHeight = 65535; }, {{35, "\xFF\xFF"}}},
        {"MinMapWidth", [](TEditorLimits& l) { l.MinMapWidth = 1; }, {{37, "\x01"}}},
        {"MinMapHeight", [](TEditorLimits& l) { l.MinMapHeight = 255; }, {{38, "\xFF"}}},
        {"MaxAnimationFrames", [](TEditorLimits& l) { l.MaxAnimationFrames = 2000; }, {{39, "\xD0\x07"}}},
        {"SplashTime", [](TEditorLimits& l) { l.SplashTime = 100; }, {{41, "\x64\x00"s}}},
        {"ApplicationTitle", [](TEditorLimits& l) { l.ApplicationTitle = "Mon Jeu"; }, {{43, "Mon Jeu        "}}},
        // Of a font only the length and the characters: the rest of the old name stays.
        {"DefaultFontName", [](TEditorLimits& l) { l.DefaultFontName = "Arïal"; }, {{58, "\x05" "Ar\xEF" "al"}}},
        {"HintFontName", [](TEditorLimits& l) { l.HintFontName = "Liberation"; }, {{90, "\x0A"}, {94, "Liberation"}}},
    };
    const std::string before = DefaultBlock();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TEditorLimits limits;
        c.Change(limits);
        std::string block = before;
        WriteEditorLimits(limits, Bytes(block));
        // The expected block starts as the old one and changes only at the listed places, so a
        // write that touches any other byte fails as well.
        std::string expected = before;
        for (const TPlace& place : c.Places)
            expected.replace(place.Offset, place.Bytes.size(), place.Bytes);
        EXPECT_EQ(HexBytes(block), HexBytes(expected));

        const TEditorLimits read = ParseEditorLimits(Bytes(block));
        TEditorLimits wanted;
        // The same change applied to fresh defaults gives the values to expect, so a case states
        // its value only once.
        c.Change(wanted);
        EXPECT_EQ(read.MaxRecordCount, wanted.MaxRecordCount);
        EXPECT_EQ(read.MaxMapHeight, wanted.MaxMapHeight);
        EXPECT_EQ(read.MinMapHeight, wanted.MinMapHeight);
        EXPECT_EQ(read.SplashTime, wanted.SplashTime);
        EXPECT_EQ(read.ApplicationTitle, wanted.ApplicationTitle);
        EXPECT_EQ(read.DefaultFontName, wanted.DefaultFontName);
        EXPECT_EQ(read.HintFontName, wanted.HintFontName);
    }
}

TEST(EditorLimits, AValueThatDoesNotFitItsPlaceIsRefusedAndNothingIsWritten)
{
    // The number cases stand just outside their fields: one byte ends at 255, two bytes at 65535,
    // and none takes a sign. The texts are one character over their rooms of 15, 31 and 13, except
    // the one with letters that the code page lacks.
    const std::vector<std::pair<const char*, std::function<void(TEditorLimits&)>>> cases = {
        {"a negative number", [](TEditorLimits& l) { l.MaxWaitTime = -1; }},
        {"256 in a byte", [](TEditorLimits& l) { l.MinMapWidth = 256; }},
        {"65536 in two bytes", [](TEditorLimits& l) { l.SplashTime = 65536; }},
        {"a title of 16 characters", [](TEditorLimits& l) { l.ApplicationTitle = "Seize caractères"; }},
        {"a title outside the code page", [](TEditorLimits& l) { l.ApplicationTitle = "Jeu 日本"; }},
        {"a font name of 32 characters", [](TEditorLimits& l) { l.DefaultFontName = std::string(32, 'a'); }},
        {"a hint font name of 14 characters", [](TEditorLimits& l) { l.HintFontName = "Quatorze carac"; }},
    };
    const std::string before = DefaultBlock();
    for (const auto& [name, change] : cases) {
        SCOPED_TRACE(name);
        TEditorLimits limits;
        limits.MaxRecordCount = 7000;  // a good value written before the bad one would show
        change(limits);
        std::string block = before;
        EXPECT_THROW(WriteEditorLimits(limits, Bytes(block)), Exception);
        // The writer has to check every value before it stores the first, since a caller may go on
        // using the block after the exception.
        EXPECT_EQ(block, before);
    }
}

TEST(EditorLimits, TheLongestTextsFitTheirRooms)
{
    std::string block = DefaultBlock();
    TEditorLimits limits;
    // Room is counted in code page bytes: this title has 15 characters but 16 bytes in UTF-8, and
    // still fits.
    limits.ApplicationTitle = "Quinze caractèr";
    limits.DefaultFontName = std::string(31, 'f');
    limits.HintFontName = "Treize caract";
    WriteEditorLimits(limits, Bytes(block));
    const TEditorLimits read = ParseEditorLimits(Bytes(block));
    EXPECT_EQ(read.ApplicationTitle, limits.ApplicationTitle);
    EXPECT_EQ(read.DefaultFontName, limits.DefaultFontName);
    EXPECT_EQ(read.HintFontName, limits.HintFontName);
    // The 13 characters start at 94 and end at 106, so the longest name must stop just before this
    // byte.
    EXPECT_EQ(block[107], '\0') << "the zero byte behind the hint font's room stays";
}

TEST(EditorLimits, ParseReadsTheTextsAsStored)
{
    std::string block = DefaultBlock();
    block.replace(43, 15, "               ");
    // 0xC8 is 200, while the room takes 31 characters. The length comes from the file, so the
    // parser must cut it down or it would read into the fields behind.
    block[58] = '\xC8';  // a length past the room reads the room only
    // 255 is likewise cut to the 13 characters of this room, which gives the whole stored name.
    block[90] = '\xFF';
    TEditorLimits limits = ParseEditorLimits(Bytes(block));
    EXPECT_EQ(limits.ApplicationTitle, " ");  // only blanks: the first one stays
    EXPECT_EQ(limits.DefaultFontName.size(), kEditorLimitsFontRoom);
    EXPECT_EQ(limits.HintFontName, "Comic sans ms");

    // Only the blanks at the end are taken as filling; the leading one and the two in the middle
    // belong to the title.
    block.replace(43, 15, " Mon  Jeu      ");
    EXPECT_EQ(ParseEditorLimits(Bytes(block)).ApplicationTitle, " Mon  Jeu");
}

// Run only by the next test, in a patched copy of this program.
TEST(EditorLimits, DISABLED_ReportTheValuesRead)
{
    // The report's path comes through the environment, since the child is started with test flags
    // only.
    std::ofstream out(std::getenv("TOV_LIMITS_REPORT"));
    out << EditorLimits().MaxRecordCount << ' ' << EditorLimits().MaxMapWidth << ' '
        << EditorLimits().ApplicationTitle;
}

TEST(EditorLimits, APatchedProgramFileReadsThePatchedValues)
{
    std::string program = ProgramBytes();
    const size_t at = BlockOffset(program);
    // Stops here if there is no block, because the write below would otherwise go to an address
    // outside the string.
    ASSERT_NE(at, std::string::npos);
    TEditorLimits limits;
    limits.MaxRecordCount = 6000;
    limits.MaxMapWidth = 1000;
    limits.ApplicationTitle = "Mon Studio";
    // The patch goes into the bytes in memory and then to a new file, as Linux refuses to open a
    // running program's file for writing.
    WriteEditorLimits(limits, reinterpret_cast<uint8_t*>(program.data() + at));
    const fs::path copy = TestFolder() / "patched";
    WriteFileBytes(copy, program);
    // The copy can only be started with its execute bit set.
    chmod(copy.c_str(), 0755);

    const fs::path report = TestFolder() / "report.txt";
    // Set before the child starts so that it inherits the path, and removed afterwards so that
    // later children do not.
    setenv("TOV_LIMITS_REPORT", report.c_str(), 1);
    // The first flag lets the disabled test run. The filter keeps the child to that one test;
    // without it, the copy would also run this test and start further copies.
    TProcess process(copy.string(),
                     {"--gtest_also_run_disabled_tests", "--gtest_filter=EditorLimits.DISABLED_ReportTheValuesRead"},
                     TestFolder().string());
    EXPECT_EQ(process.Wait(), 0);
    unsetenv("TOV_LIMITS_REPORT");
    // The report is the real proof: a child whose filter matched no test could also end with 0. It
    // shows the two numbers and the title as the patched program itself read them.
    EXPECT_EQ(ReadFileBytes(report), "6000 1000 Mon Studio");
}
