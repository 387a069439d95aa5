// A copy of the real editor beside its default package, patched through the patcher's
// window, then started on an X server (run under xvfb-run): its main window carries the
// patched title, which the editor reads from its patched block.
#include <csignal>
#include <filesystem>

#include <QLineEdit>

#include <gtest/gtest.h>

#include "patcher/ModifTOV.h"
#include "platform/Paths.h"
#include "tests/support/MessageBoxScript.h"
#include "tests/support/TestSupport.h"
#include "tests/support/XDisplay.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

TEST(PatchedEditorStart, ThePatchedEditorStartsWithThePatchedTitle)
{
    const fs::path built = ProgramFolder();
    fs::copy_file(built / "TovStudio", TestFolder() / "TovStudio");
    fs::create_directory_symlink(built / "QEL", TestFolder() / "QEL");
    SetProgramFolder(TestFolder().string());
    {
        TMessageBoxScript boxes({IDOK, IDNO});  // the backup made; not started from the window
        TForm1 form;
        ASSERT_EQ(form.StartUpRefusal(), std::nullopt);
        form.findChild<QLineEdit*>("EdtTitre")->setText("Studio Patche");
        form.BitBtn1Click();
        ASSERT_EQ(boxes.Shown.size(), 2u);
    }

    TXDisplay display;
    ASSERT_NE(display.Handle, nullptr) << "no X display";
    const pid_t editor = StartOnDisplay((TestFolder() / "TovStudio").string());
    ASSERT_NE(editor, 0);
    const std::vector<Window> windows = display.WaitForWindows("Studio Patche", 120s);
    if (windows.empty()) {
        kill(editor, SIGKILL);
        WaitForExit(editor, 10s);
        FAIL() << "the patched editor's main window never showed";
    }
    display.Close(windows.front());
    const std::optional<int> status = WaitForExit(editor, 60s);
    if (!status)
        kill(editor, SIGKILL);
    EXPECT_EQ(status, 0);
}
