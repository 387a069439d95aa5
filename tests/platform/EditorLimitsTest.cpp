#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "platform/EditorLimits.h"
#include "platform/Process.h"
#include "platform/SaveFile.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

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
    static const std::string bytes = ReadWholeFile("/proc/self/exe").value();
    return bytes;
}

// Where the block starts in the program file's bytes: the one place where the signature is
// followed by a block of the default values.
size_t BlockOffset(const std::string& program)
{
    size_t found = std::string::npos;
    for (size_t at = program.find(kEditorLimitsSignature); at != std::string::npos;
         at = program.find(kEditorLimitsSignature, at + 1)) {
        if (at + kEditorLimitsSize > program.size())
            continue;
        const TEditorLimits limits = ParseEditorLimits(reinterpret_cast<const uint8_t*>(program.data() + at));
        if (limits.MaxRecordCount == 5000 && limits.SplashTime == 2500) {
            EXPECT_EQ(found, std::string::npos) << "the block is in the program file twice";
            found = at;
        }
    }
    return found;
}

}  // namespace

TEST(EditorLimits, TheProgramsBlockHoldsTheDefaults)
{
    ExpectDefaults(EditorLimits());
    const std::string& program = ProgramBytes();
    const size_t at = BlockOffset(program);
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(program.substr(at + kEditorLimitsTitleOffset, kEditorLimitsTitleLength), "Tovrel Studio  ");
}

TEST(EditorLimits, ParseReadsEachPlace)
{
    const std::string& program = ProgramBytes();
    const size_t at = BlockOffset(program);
    ASSERT_NE(at, std::string::npos);
    std::string block = program.substr(at, kEditorLimitsSize);
    block[16] = '\x70';  // 6000
    block[17] = '\x17';
    block[20] = 9;
    block.replace(kEditorLimitsTitleOffset, kEditorLimitsTitleLength, "               ");
    block.replace(kEditorLimitsHintFontOffset, 7, "\x05" "Ar\xEF" "al");
    const TEditorLimits limits = ParseEditorLimits(reinterpret_cast<const uint8_t*>(block.data()));
    EXPECT_EQ(limits.MaxRecordCount, 6000);
    EXPECT_EQ(limits.MaxNumberDigits, 9);
    EXPECT_EQ(limits.ApplicationTitle, " ");  // only blanks: the first one stays
    EXPECT_EQ(limits.HintFontName, "Arïal");
    EXPECT_EQ(limits.DefaultFontName, "Comic sans ms");
}

// Run only by the next test, in a patched copy of this program.
TEST(EditorLimits, DISABLED_ReportTheValuesRead)
{
    std::ofstream out(std::getenv("TOV_LIMITS_REPORT"));
    out << EditorLimits().MaxRecordCount << ' ' << EditorLimits().MaxMapWidth << ' '
        << EditorLimits().ApplicationTitle;
}

TEST(EditorLimits, APatchedProgramFileReadsThePatchedValues)
{
    std::string program = ProgramBytes();
    const size_t at = BlockOffset(program);
    ASSERT_NE(at, std::string::npos);
    program[at + 16] = '\x70';  // MaxRecordCount 6000
    program[at + 17] = '\x17';
    program[at + 23] = '\xE8';  // MaxMapWidth 1000
    program[at + 24] = '\x03';
    program.replace(at + kEditorLimitsTitleOffset, kEditorLimitsTitleLength, "Mon Studio     ");
    const fs::path copy = TestFolder() / "patched";
    WriteFileBytes(copy, program);
    chmod(copy.c_str(), 0755);

    const fs::path report = TestFolder() / "report.txt";
    setenv("TOV_LIMITS_REPORT", report.c_str(), 1);
    TProcess process(copy.string(),
                     {"--gtest_also_run_disabled_tests", "--gtest_filter=EditorLimits.DISABLED_ReportTheValuesRead"},
                     TestFolder().string());
    EXPECT_EQ(process.Wait(), 0);
    unsetenv("TOV_LIMITS_REPORT");
    EXPECT_EQ(ReadFileBytes(report), "6000 1000 Mon Studio");
}
