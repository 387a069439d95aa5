/*
 * Chooses which editor build the patcher tests work with. One flag decides both the recorded size,
 * offset and nonce and the program file read from disk, so the two describe the same build.
 */
#include "tests/patcher/TestBuild.h"

#include <filesystem>

#include "EditorBuild.h"
#include "TestEditorBuild.h"
#include "patcher/KnownBuild.h"
#include "platform/GlobalReset.h"
#include "tests/support/TestSupport.h"

namespace {

bool gRealEditor = false;

// Puts the flag back, so a test that chose the real editor does not choose it for the next one.
const GlobalResetEntry kReset([] { gRealEditor = false; });

// This program's own folder, whatever folder a test gives the windows in its place.
std::filesystem::path BuiltFolder() { return std::filesystem::read_symlink("/proc/self/exe").parent_path(); }

}  // namespace

const TRecordedBuild& KnownEditorBuild()
{
    static constexpr TRecordedBuild kTestEditor{kTestEditorFileSize, kTestEditorBlockOffset, kTestEditorBuildNonce};
    static constexpr TRecordedBuild kEditor{kEditorFileSize, kEditorBlockOffset, kEditorBuildNonce};
    return gRealEditor ? kEditor : kTestEditor;
}

void UseRealEditor() { gRealEditor = true; }

std::string BuiltEditor()
{
    return ReadFileBytes(BuiltFolder() / (gRealEditor ? "TovStudio" : "PatcherTestEditor"));
}
