// The one main of every test program: a private folder tree with its own HOME, TMPDIR,
// XDG folders and registry file; offscreen Qt and silent SDL audio; globals reset per test.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <gtest/gtest.h>

#include "platform/GlobalReset.h"
#include "tests/support/TestSupport.h"

#ifdef TOV_TEST_QT
#include <memory>

#include <QApplication>

// The application object of the program. A program whose tests need another application class
// defines its own maker; this one makes a plain QApplication.
__attribute__((weak)) std::unique_ptr<QApplication> MakeTestApplication(int& argc, char** argv)
{
    return std::make_unique<QApplication>(argc, argv);
}
#endif

namespace {

std::filesystem::path gRoot;

void MakeRoot()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "tovtest-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        std::abort();
    gRoot = pattern;
    for (const char* sub : {"home", "config", "cache", "tmp", "runtime", "tests"})
        std::filesystem::create_directories(gRoot / sub);
    std::filesystem::permissions(gRoot / "runtime", std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace);
    auto set = [](const char* name, const std::filesystem::path& value) {
        setenv(name, value.c_str(), 1);
    };
    set("HOME", gRoot / "home");
    set("XDG_CONFIG_HOME", gRoot / "config");
    set("XDG_CACHE_HOME", gRoot / "cache");
    set("XDG_RUNTIME_DIR", gRoot / "runtime");
    set("TMPDIR", gRoot / "tmp");
    set("TOVSTUDIO_REGISTRY", gRoot / "registry.ini");
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

class ResetListener : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override
    {
        std::error_code ignored;
        std::filesystem::remove(gRoot / "registry.ini", ignored);
        std::filesystem::remove_all(gRoot / "tmp", ignored);
        std::filesystem::create_directories(gRoot / "tmp", ignored);
        ResetGlobals();
    }
};

}  // namespace

std::filesystem::path TestRoot() { return gRoot; }

int main(int argc, char** argv)
{
    MakeRoot();
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetListener);
#ifdef TOV_TEST_QT
    const std::unique_ptr<QApplication> app = MakeTestApplication(argc, argv);
#endif
    const int result = RUN_ALL_TESTS();
    std::error_code ignored;
    std::filesystem::remove_all(gRoot, ignored);
    return result;
}
