// Every dialog of the editor shell as it opens with the program's font and with a default font
// that TovPatcher put in: no control is cut by its parent, overlaps a neighbour of its layout,
// is crushed below its own minimum size or cuts its text, no title is elided, nothing scrolls,
// and the window fits the 800 x 600 screen that the editor accepts.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "TOV_RT/EditorMode.h"
#include "TOV_RT/RuntimeData.h"
#include "TOV_RT/ZD_DataBase.h"
#include "TOV_RT/ZD_Map.h"
#include "TOV_RT/ZD_MapTree.h"
#include "platform/qt/DialogSize.h"
#include "shell/AboutBox.h"
#include "shell/DataMaxChg.h"
#include "shell/DataMultiCopy.h"
#include "shell/ED_Area.h"
#include "shell/ED_Map.h"
#include "shell/ED_Map2.h"
#include "shell/MapSetArea.h"
#include "shell/MapSetPlace.h"
#include "shell/MapShift.h"
#include "shell/MapShipPos.h"
#include "shell/MaterialBase.h"
#include "shell/MaterialBase2.h"
#include "shell/ProcessWait.h"
#include "shell/ProjBasePath.h"
#include "shell/ProjDiskPath.h"
#include "shell/ProjNew.h"
#include "shell/ProjOpen.h"
#include "shell/ProjPack.h"
#include "shell/ProjRename.h"
#include "shell/SelBackdrop.h"
#include "shell/SelChar.h"
#include "shell/SelEvChar.h"
#include "shell/SelFace.h"
#include "shell/SelGameOver.h"
#include "shell/SelMap.h"
#include "shell/SelMusic.h"
#include "shell/SelPanorama.h"
#include "shell/SelSound.h"
#include "shell/SelSwitch.h"
#include "shell/SelSystem.h"
#include "shell/SelTitle.h"
#include "shell/SelVariable.h"
#include "shell/ZynApplication.h"
#include "tests/shell/PickerTestSupport.h"
#include "tests/shell/LayoutChecks.h"
#include "tests/support/TestSupport.h"

namespace {

// The font and the inside-editor flag belong to the whole program and not to one test, so this
// fixture changes them in SetUp and puts them back in TearDown; otherwise they would leak into the
// tests that run after it. The tree and the map are there for the area and place dialogs, which
// the tests point at them.
class DialogLayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetInsideEditor(true);
        // Taken before the next call sets the fonts up, so that TearDown returns to the font from
        // before the fixture.
        SavedFont = QApplication::font();
        SetUpApplicationFonts();
        // The entry has to exist before the next line writes through what FindItem(1) returns. The
        // other entry fields keep their defaults.
        Tree.AddItem(0, 1);
        Tree.TCatalogOf::FindItem(1)->Kind = kMapTreeMap;
        Tree.CurrentId = 1;
        // Reset also gives the map back its default size, so the 100 x 100 must be set after it.
        Map.Reset();
        Map.SetWidth(100);
        Map.SetHeight(100);
    }
    void TearDown() override
    {
        QApplication::setFont(SavedFont);
        SetInsideEditor(false);
    }

    QFont SavedFont;
    TMaterialFolders Folders;
    TZynDataBase Data;
    TZynMapTree Tree;
    TZynMap Map{1};
};

}  // namespace

TEST_F(DialogLayoutTest, EveryDialogShowsItsControlsWholeOnASmallScreen)
{
    // Takes a finished dialog of one of the area classes and hands it back with the fixture's
    // tree, map and area filled in. The dialog gets addresses of fixture members, so it must not
    // outlive the test.
    auto area = [this]<class T>(std::unique_ptr<T> dialog) {
        dialog->MapTree = &Tree;
        dialog->Map = &Map;
        // Spans the whole map as SetUp sizes it; a smaller map there would leave this area
        // reaching past the edge.
        dialog->AreaRect = {0, 0, 100, 100};
        return dialog;
    };
    // The table holds functions that build a dialog, not dialogs, so a window can be made after a
    // font has been set and take its sizes from it. The owner is null, which leaves the unique_ptr
    // as the one owner. A new dialog class needs its own row here to be covered.
    const TNamedWindows dialogs = {
        {"AboutBox", [] { return std::make_unique<TFormAboutBox>(nullptr); }},
        {"DataMaxChg", [] { return std::make_unique<TFormDataMaxChange>(nullptr); }},
        {"DataMultiCopy", [] { return std::make_unique<TFormDataMultiCopy>(nullptr); }},
        {"ED_Area", [&] { return area(std::make_unique<TFormEDArea>(nullptr)); }},
        {"ED_Map", [] { return std::make_unique<TFormEDMap>(nullptr); }},
        {"ED_Map2", [] { return std::make_unique<TFormEDMapEncount>(nullptr); }},
        {"MapSetArea", [&] { return area(std::make_unique<TFormMapSetArea>(nullptr)); }},
        {"MapSetPlace",
         [this] {
             auto dialog = std::make_unique<TFormMapSetPlace>(nullptr);
             dialog->MapTree = &Tree;
             // The id of the one map entry that SetUp puts in the tree.
             dialog->MapId = 1;
             return dialog;
         }},
        {"MapShift", [] { return std::make_unique<TFormMapShift>(nullptr); }},
        {"MapShipPos", [] { return std::make_unique<TFormMapShipPos>(nullptr); }},
        {"ProcessWait", [] { return std::make_unique<TFormProcessWait>(nullptr); }},
        {"ProjBasePath", [] { return std::make_unique<TFormProjectBasePath>(nullptr); }},
        {"ProjDiskPath", [] { return std::make_unique<TFormProjectDiskPath>(nullptr); }},
        {"ProjNew", [] { return std::make_unique<TFormProjectNew>(nullptr); }},
        {"ProjOpen", [] { return std::make_unique<TFormProjectOpen>(nullptr); }},
        {"ProjPack", [] { return std::make_unique<TFormProjectPack>(nullptr); }},
        {"ProjRename", [] { return std::make_unique<TFormProjectRename>(nullptr); }},
        {"SelBackdrop", [] { return std::make_unique<TFormSelBackdrop>(nullptr); }},
        {"SelChar", [] { return std::make_unique<TFormSelChar>(nullptr); }},
        {"SelEvChar", [] { return std::make_unique<TFormSelEvChar>(nullptr); }},
        {"SelFace", [] { return std::make_unique<TFormSelFace>(nullptr); }},
        {"SelGameOver", [] { return std::make_unique<TFormSelGameOver>(nullptr); }},
        {"SelMusic", [] { return std::make_unique<TFormSelMusic>(nullptr); }},
        {"SelPanorama", [] { return std::make_unique<TFormSelPanorama>(nullptr); }},
        {"SelSound", [] { return std::make_unique<TFormSelSound>(nullptr); }},
        {"SelSwitch", [] { return std::make_unique<TFormSelSwitch>(nullptr); }},
        {"SelSystem", [] { return std::make_unique<TFormSelSystem>(nullptr); }},
        {"SelTitle", [] { return std::make_unique<TFormSelTitle>(nullptr); }},
        {"SelVariable", [] { return std::make_unique<TFormSelVariable>(nullptr); }},
    };
    CheckAtEachFont(dialogs, [](const char* font, const char* name, QWidget& dialog) {
        // Lets the pending show and layout events run, so that the sizes measured below are the
        // settled ones.
        QApplication::processEvents();
        // The map properties may scroll with a wider patched font (see below).
        if (*font == 0 || std::string_view(name) != "ED_Map") {
            // Comparing with an empty list, and not just asking whether it is empty, makes a
            // failure print the names of the offending controls.
            EXPECT_EQ(Scrolled(dialog), std::vector<std::string>{});
        }
        EXPECT_EQ(LayoutFaults(dialog), std::vector<std::string>{});
        EXPECT_LE(dialog.width(), 800);
        // The height of a widget leaves out its window frame, so the title bar is taken off the
        // screen first: 600 - 24 leaves 576.
        EXPECT_LE(dialog.height(), 600 - 24);
    });
}

// Sizes the same dialog twice for each font, first for the small screen and then for a large one.
// The size its content asks for is measured once before that and serves as the yardstick for both.
TEST_F(DialogLayoutTest, TheMapPropertiesShowWholeOnASmallScreenAndScrollOnlyWhatAWiderFontPushesOut)
{
    struct TCase {
        const char* Font;
        bool Scrolls;
    };
    for (const TCase& test : {TCase{"", false}, TCase{"DejaVu Sans", true}}) {
        SCOPED_TRACE(test.Font);
        UseLayoutFont(test.Font);
        TFormEDMap dialog(nullptr);
        auto* area = dialog.findChild<QScrollArea*>("ScrollBoxContents");
        // A failed ASSERT leaves the test body at once, so the null pointer is not used further
        // down.
        ASSERT_NE(area, nullptr);
        dialog.show();
        QApplication::processEvents();
        // Read after the dialog has been shown and its events have run, and before the sizing
        // calls below change anything.
        const QSize whole = area->widget()->sizeHint();

        // The first size is the same in both calls and only the last one, the screen, differs, so
        // any change in scrolling comes from the screen.
        FixSizeToScrolledLayout(&dialog, area, QSize(792, 565), QSize(800, 600));
        QApplication::processEvents();
        EXPECT_LE(dialog.width(), 800);
        EXPECT_LE(dialog.height(), 600 - 24);  // and its title bar
        // Checks both directions: the first font must not scroll, and the wider one must. If the
        // wide font began to fit, this would fail too and the case would need a new font.
        EXPECT_EQ(Scrolled(dialog).empty(), !test.Scrolls);
        // What scrolls keeps the size it wants.
        EXPECT_GE(area->widget()->width(), whole.width());
        EXPECT_GE(area->widget()->height(), whole.height());
        // Runs on the content widget and not on the dialog, because content that scrolls is cut by
        // the viewport on purpose.
        EXPECT_EQ(LayoutFaults(*area->widget()), std::vector<std::string>{});

        // With room enough even the wider font must show everything, so the scrolling above is due
        // to the small screen alone.
        FixSizeToScrolledLayout(&dialog, area, QSize(792, 565), QSize(1920, 1080));
        QApplication::processEvents();
        EXPECT_EQ(Scrolled(dialog), std::vector<std::string>{});
        // Here the viewport is measured, not the content: only a viewport as large as the content
        // shows it whole.
        EXPECT_GE(area->viewport()->width(), whole.width());
        EXPECT_GE(area->viewport()->height(), whole.height());
    }
}

TEST_F(DialogLayoutTest, TheProjectListShowsFolderNamesWhole)
{
    const std::filesystem::path base = TestFolder();
    // A short name and a long one, so that the column has to follow the longer of the two and not
    // just the first row.
    for (const char* name : {"Projet 1", "La grande aventure du royaume"}) {
        std::filesystem::create_directories(base / name);
        WriteFileBytes(base / name / "TOV_RT.exe", "player");
    }
    // The path has to be set before the dialog is built and lists what lies under it.
    SetProjectBasePath(base.string() + "/");
    TFormProjectOpen dialog(nullptr);
    dialog.show();
    QApplication::processEvents();
    auto* list = dialog.findChild<QTreeWidget*>("ListView1");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->topLevelItemCount(), 2);
    for (int row = 0; row < 2; ++row) {
        const QModelIndex folder = list->model()->index(row, 0);
        // The size hint is the width the row's text asks for; a narrower column would elide the
        // name. The row number is printed on failure.
        EXPECT_GE(list->columnWidth(0), list->sizeHintForIndex(folder).width()) << row;
    }
    EXPECT_GE(list->columnWidth(0), 88);
}
