/*
 * Checks that a fuzz run's folder is removed with its object, and that making one clears folders
 * of the same target whose process has ended, while others stay.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "fuzz/FuzzSupport.h"

namespace fs = std::filesystem;

namespace {

// The id of a process that has ended and been reaped.
pid_t EndedProcess()
{
    // waitpid reaps the child, so its number no longer belongs to a process, not even a zombie.
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    int status = 0;
    waitpid(child, &status, 0);
    return child;
}

}  // namespace

// The fuzz targets' folders lie in memory: one left behind by each run would fill it.
TEST(FuzzFolder, GoesWithItsRunAndClearsWhatEndedRunsOfItsTargetLeft)
{
    const std::string target = "FuzzFolderTest";
    const fs::path ended = std::string(kFuzzFolderRoot) + target + "-" + std::to_string(EndedProcess()) + "-Ab3dEf";
    // The parent process is still running during the test, so its folder must be kept.
    const fs::path living = std::string(kFuzzFolderRoot) + target + "-" + std::to_string(getppid()) + "-Ab3dEf";
    // This target's name begins with the tested one, so matching by that beginning alone would
    // remove the folder wrongly.
    const fs::path otherTarget = std::string(kFuzzFolderRoot) + target + "Other-" + std::to_string(EndedProcess()) + "-Ab3dEf";
    for (const fs::path& folder : {ended, living, otherTarget}) {
        fs::create_directory(folder);
        std::ofstream(folder / "file.ini") << "x";
    }

    fs::path made;
    {
        const TFuzzFolder folder(target.c_str());
        made = folder.Path;
        EXPECT_TRUE(fs::is_directory(made));
        EXPECT_FALSE(fs::exists(ended));
        EXPECT_TRUE(fs::exists(living));
        EXPECT_TRUE(fs::exists(otherTarget));
        // A file and a subfolder are put in, so the removal at the end of this scope has to be
        // recursive.
        std::ofstream(made / "archive.lzh") << "x";
        fs::create_directory(made / "out");
    }
    EXPECT_FALSE(fs::exists(made));

    fs::remove_all(living);
    fs::remove_all(otherTarget);
}
