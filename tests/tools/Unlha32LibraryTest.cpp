/*
 * Loads UNLHA32.DLL at run time, packs one file through its Unlha entry, and reads the archive
 * back with the TLhaReader linked into the test.
 */
#include <dlfcn.h>

#include <gtest/gtest.h>

#include "platform/Paths.h"
#include "platform/unlha/LhaReader.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;

TEST(Unlha32Library, TheLibraryFileArchivesThroughItsEntry)
{
    // RTLD_NOW resolves the library's symbols at once, so a missing function fails here, not
    // inside the call.
    void* library = dlopen((ProgramFolder() + "UNLHA32.DLL").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    using TEntry = int (*)(void*, const char*, char*, uint32_t);
    const auto entry = reinterpret_cast<TEntry>(dlsym(library, "Unlha"));
    ASSERT_NE(entry, nullptr);

    const fs::path folder = TestFolder();
    WriteFileBytes(folder / "game" / "TOV_RT.ini", "[TOV_RT]\r\n");
    WriteFileBytes(folder / "Response.lst", "\"" + (folder / "game").string() + "/\"\r\nTOV_RT.ini\r\n");
    char report[512];
    const std::string command =
        "a -+ -r2 -d \"" + (folder / "game.lzh").string() + "\" @\"" + (folder / "Response.lst").string() + "\"";
    EXPECT_EQ(entry(nullptr, command.c_str(), report, sizeof report), 0) << report;
    dlclose(library);

    TLhaReader reader({(folder / "game.lzh").string()});
    TLhaHeader header;
    ASSERT_TRUE(reader.Next(header));
    EXPECT_EQ(header.Path, "TOV_RT.ini");
    // The end after one file shows that the response file itself was not packed.
    EXPECT_FALSE(reader.Next(header));
}
