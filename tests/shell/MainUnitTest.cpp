/*
 * Drives real main windows through their actions, handlers and fields, and checks what follows:
 * checked actions, status texts, the palette, stored settings, the work folder and the dialogs.
 * The fixture swaps the terminate routine for a counter, so that a fatal error can be counted
 * while the test program goes on. Where the end of a run matters, a window lives in an inner block
 * and the checks after it see what its destructor left. Callbacks and idle signals are often
 * raised by hand, which keeps a test independent of the event loop. One test runs in a child
 * process, because it needs another class of application object.
 */
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <stdexcept>

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QScreen>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "TOV_RT/RuntimeData.h"
#include "TOV_RT/SoundOutput.h"
#include "TOV_RT/ZD_DataBase.h"
#include "TOV_RT/ZD_Event.h"
#include "TOV_RT/ZD_Map.h"
#include "controls/FormArranger.h"
#include "controls/ImageListEx.h"
#include "controls/ScreenCursors.h"
#include "platform/Paths.h"
#include "shell/ChipSelector.h"
#include "shell/DataUnit.h"
#include "shell/MainUnit.h"
#include "shell/EventManager.h"
#include "shell/MapEditor.h"
#include "shell/MapEventMode.h"
#include "shell/MapTreeView.h"
#include "shell/SelMusic.h"
#include "shell/Services.h"
#include "shell/ZynApplication.h"
#include "tests/shell/LayoutChecks.h"
#include "tests/shell/PickerTestSupport.h"
#include "tests/support/MessageBoxScript.h"
#include "tests/support/TestSupport.h"

// A program holds one application object. The test of the editor's own class runs again in a
// child started with this variable, whose application object is then a TZynApplication.
constexpr const char* kZynApplicationVariable = "TOVTEST_ZYN_APPLICATION";

// QApplication keeps the reference to argc and the argv pointer, so the caller's variables must
// outlive the object returned here.
std::unique_ptr<QApplication> MakeTestApplication(int& argc, char** argv)
{
    // Only the presence of the variable counts, not its value.
    if (qEnvironmentVariableIsSet(kZynApplicationVariable))
        return std::make_unique<TZynApplication>(argc, argv);
    return std::make_unique<QApplication>(argc, argv);
}

namespace {

class MainUnitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetApplicationTitle("Tovrel Studio");
        // The routine holds a pointer to this fixture, so TearDown has to take it out before the
        // fixture is destroyed.
        SetTerminateRoutine([this] { ++Terminations; });
    }
    void TearDown() override
    {
        // A test may register a maker that refers to its own local variables. They are gone once
        // its body has ended, so the maker must not stay registered for the next test.
        RegisterDataBase(nullptr);
        SetTerminateRoutine(nullptr);
    }

    // Keeps the order of window.actions(), and the comparison of two vectors counts order too: an
    // expected list must name its actions in the order in which the window holds them. ActionF1 is
    // left out whatever its state.
    std::vector<QAction*> EnabledActions(const TFormZynMain& window) const
    {
        std::vector<QAction*> enabled;
        for (QAction* action : window.actions())
            if (action->isEnabled() && action != window.ActionF1)
                enabled.push_back(action);
        return enabled;
    }

    // A 20 x 15 map with one event at (3,4).
    static void PlaceEventOnMap(TFormZynMain& window, const char* mapName, const char* eventName)
    {
        window.Map->SetWidth(20);
        window.Map->SetHeight(15);
        window.MapName = mapName;
        // The reference leads to the entry in the map's own event list, so the lines below change
        // the map itself. Number 1 is the event's id there.
        TZynEventItem& event = *window.Map->Events.GetOrCreate(1);
        event.X = 3;
        event.Y = 4;
        event.Name = eventName;
    }

    int Terminations = 0;
};

TEST_F(MainUnitTest, WithNoProjectOnlyNewOpenExitHelpAndAboutAreEnabled)
{
    TFormZynMain window;
    // Called directly, so that the result does not wait for the idle hook.
    window.UpdateActions();
    const std::vector<QAction*> expected = {window.Action_ProjectNew, window.Action_ProjectOpen, window.Action_Exit,
                                            window.Action_HelpContents, window.Action_HelpAbout};
    EXPECT_EQ(EnabledActions(window), expected);
    EXPECT_EQ(window.windowTitle(), "Tovrel Studio");
}

TEST(MainWindowStartSize, TheWindowAndTheFrameItWillGetFitTheScreenAboveTheMinimum)
{
    const QSize minimum(720, 573);
    struct Case {
        QSize Size, Area, Start;
    };
    // The frame is reckoned at 8 pixels across and 32 down. On 800 x 600 that leaves 792 x 568,
    // and the height is raised to the minimum of 573. On 1024 x 768 it leaves 1016 x 736, which
    // cuts a stored 1200 x 1000 but not 800 x 600. On 640 x 480 it leaves 632 x 448, so both sides
    // come from the minimum, even though the window is then larger than the screen.
    const Case cases[] = {
        {{800, 600}, {800, 600}, {792, 573}},    // the first start: the layout's size
        {{800, 600}, {1024, 768}, {800, 600}},
        {{1200, 1000}, {1024, 768}, {1016, 736}},  // stored on a larger screen
        {{800, 600}, {640, 480}, {720, 573}},    // never below the minimum
    };
    for (const Case& c : cases)
        EXPECT_EQ(TFormZynMain::StartSize(c.Size, minimum, c.Area), c.Start) << c.Size.width() << "x" << c.Size.height();
}

TEST_F(MainUnitTest, AStoredPlacementAsLargeAsTheScreenLeavesRoomForTheFrame)
{
    // The window manager's title bar and borders, as a usual one draws them.
    constexpr int kTitleBar = 24, kBorder = 2;
    QRect area;
    {
        TFormZynMain window;
        area = window.screen()->availableGeometry();
        // setGeometry sets the size without the frame, so a window stored like this has its title
        // bar and borders beyond the screen's free area.
        window.setGeometry(area);
        window.FormArranger->SavePlacement();
    }
    // The second window starts from the placement that the first one stored. It has to stay 2 * 2
    // = 4 pixels narrower and 24 + 2 * 2 = 28 pixels lower than the area.
    TFormZynMain window;
    EXPECT_LE(window.width() + 2 * kBorder, area.width());
    EXPECT_LE(window.height() + kTitleBar + 2 * kBorder, area.height());
}

TEST_F(MainUnitTest, TheIdleHookPassesOverTheActionsOnlyWhenWhatTheyFollowChanged)
{
    TFormZynMain window;
    window.UpdateActions();
    // Marked by hand: a pass over the actions would enable it again.
    window.Action_ProjectNew->setEnabled(false);
    // Qt emits this signal when the event loop is about to wait, so raising it by hand stands for
    // one idle moment.
    emit QAbstractEventDispatcher::instance()->aboutToBlock();
    EXPECT_FALSE(window.Action_ProjectNew->isEnabled());
    // Whether a database window is registered is part of what the actions follow, so this alone
    // must cause the next pass. The maker is not called here, and its empty result does not
    // matter.
    RegisterDataBase([](QWidget*, TZynMapTree*, TZynMap*) { return std::unique_ptr<TFormZynBase>(); });
    emit QAbstractEventDispatcher::instance()->aboutToBlock();
    EXPECT_TRUE(window.Action_ProjectNew->isEnabled());
}

TEST_F(MainUnitTest, TheEnablingRulesFollowTheEditorsState)
{
    using R = TActionRule;
    struct TRow {
        TMainActionState State;
        bool NoProject, Project, Modified, Undo, TileMode;
    };
    // The four flags of a state are, in order: a project is open, it is modified, the undo ring
    // holds something, and a tile mode is on. The five results follow the order of the checks
    // below. Row four, for example, is open and modified with nothing to undo in a tile mode, so
    // Project, Modified and TileMode hold.
    const TRow rows[] = {
        {{false, false, false, false}, true, false, false, false, false},
        {{false, true, true, true}, true, false, false, false, false},  // nothing counts without a project
        {{true, false, false, true}, false, true, false, false, true},  // open and clean, a tile mode
        {{true, true, false, true}, false, true, true, false, true},    // modified
        {{true, true, true, false}, false, true, true, true, false},    // event mode, undo ring not empty
        {{true, false, false, false}, false, true, false, false, false},
    };
    for (const TRow& row : rows) {
        EXPECT_EQ(ActionRuleHolds(R::NoProject, row.State), row.NoProject);
        EXPECT_EQ(ActionRuleHolds(R::Project, row.State), row.Project);
        EXPECT_EQ(ActionRuleHolds(R::Modified, row.State), row.Modified);
        EXPECT_EQ(ActionRuleHolds(R::Undo, row.State), row.Undo);
        EXPECT_EQ(ActionRuleHolds(R::TileMode, row.State), row.TileMode);
        // Always is checked on each row, as it must hold without a project too.
        EXPECT_TRUE(ActionRuleHolds(R::Always, row.State));
    }
}

TEST_F(MainUnitTest, AModeActionChecksItselfAndShowsItsStatusText)
{
    TFormZynMain window;
    window.Action_MapModeExecute(window.Action_MapModeLayer2);
    EXPECT_FALSE(window.Action_MapModeLayer1->isChecked());
    EXPECT_TRUE(window.Action_MapModeLayer2->isChecked());
    EXPECT_FALSE(window.Action_MapModeEvent->isChecked());
    EXPECT_EQ(window.StatusText(1), QString::fromUtf8("Mode d'édition du niveau supérieur"));

    window.Action_MapModeExecute(window.Action_MapModeEvent);
    EXPECT_FALSE(window.Action_MapModeLayer2->isChecked());
    EXPECT_TRUE(window.Action_MapModeEvent->isChecked());
    EXPECT_EQ(window.StatusText(1), QString::fromUtf8("Mode d'édition d'évènements"));
}

TEST_F(MainUnitTest, ZoomAndToolActionsAreCheckedOneAtATime)
{
    TFormZynMain window;
    window.Action_MapScaleExecute(window.Action_MapScale3);
    // The second zoom has to take the check away from the first, and the same goes for the two
    // tools below.
    window.Action_MapScaleExecute(window.Action_MapScale2);
    EXPECT_TRUE(window.Action_MapScale2->isChecked());
    EXPECT_FALSE(window.Action_MapScale3->isChecked());
    window.Action_MapToolExecute(window.Action_MapToolPen);
    window.Action_MapToolExecute(window.Action_MapToolSeedFill);
    EXPECT_FALSE(window.Action_MapToolPen->isChecked());
    EXPECT_TRUE(window.Action_MapToolSeedFill->isChecked());
}

TEST_F(MainUnitTest, TheEditorSwitchingLayersByItselfChecksTheModeAndEmptiesThePaletteSelection)
{
    TFormZynMain window;
    window.Action_MapModeExecute(window.Action_MapModeLayer1);
    window.MapEditor->SetMode(TMapEditMode::UpperLayer);
    // The callback passes just the editor, so the new mode has to be set in the editor before it
    // is called.
    window.MapEditor->OnModeToggle(window.MapEditor);
    EXPECT_TRUE(window.Action_MapModeLayer2->isChecked());
    EXPECT_FALSE(window.Action_MapModeLayer1->isChecked());
    EXPECT_EQ(window.StatusText(1), QString::fromUtf8("Mode d'édition du niveau supérieur"));
    EXPECT_EQ(window.ChipSelector->Page, 1);
    // A selection with a negative Left is the empty one.
    EXPECT_LT(window.ChipSelector->GetSelection().Left, 0);
}

TEST_F(MainUnitTest, AnotherApplicationBecomingActiveEndsAPaletteDragAsARelease)
{
    TFormZynMain window;
    window.Action_MapModeExecute(window.Action_MapModeLayer1);
    window.ChipSelector->SetSelection(Bounds(2, 3, 1, 1));
    // Set by hand, as if the mouse button were still held down over the palette.
    window.ChipSelector->Dragging = true;
    QEvent deactivate(QEvent::ApplicationDeactivate);
    // sendEvent delivers at once, so the result can be checked on the next line without running
    // the event loop.
    QApplication::sendEvent(qApp, &deactivate);
    EXPECT_FALSE(window.ChipSelector->Dragging);
    // The drag ends with its selection taken over: the brush holds the tile at column 2, row 3. A
    // drag that was merely dropped would leave the brush as it was.
    EXPECT_EQ(window.MapEditor->CurrentBrush().GetChip(0, 0), window.ChipSelector->TileValueAt(2, 3));
}

TEST_F(MainUnitTest, TheTreePaneLearnsTheSizeOfTheMapView)
{
    TFormZynMain window;
    window.Map->SetWidth(100);
    window.Map->SetHeight(100);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.resize(1000, 760);
    // The resize reaches the layouts and the panes through events, which have to be handled before
    // the sizes are read.
    QApplication::processEvents();
    // Without this check, two sizes that were both still 0 would pass as equal.
    EXPECT_GT(window.MapTreePane->ViewWidth, 0);
    EXPECT_EQ(window.MapTreePane->ViewWidth, window.MapEditor->VisibleWidth());
    EXPECT_EQ(window.MapTreePane->ViewHeight, window.MapEditor->VisibleHeight());
}

TEST_F(MainUnitTest, TheCellPanelShowsTheMapNameAndTheCellInsideTheMap)
{
    TFormZynMain window;
    window.Map->SetWidth(20);
    window.Map->SetHeight(15);
    window.MapName = "Carte1";
    struct TRow {
        TPoint Cell;
        const char* Text;
    };
    // The map is 20 x 15, so columns run from 0 to 19 and rows from 0 to 14. (19,0) is the last
    // column and shows with three digits each, while (20,0) and (0,15) are one past the edge and
    // leave the map's name with a space after it.
    const TRow rows[] = {
        {{3, 14}, "Carte1 (003,014)"}, {{19, 0}, "Carte1 (019,000)"}, {{20, 0}, "Carte1 "},
        {{0, 15}, "Carte1 "},          {{-1, -1}, "Carte1 "},
    };
    for (const TRow& row : rows) {
        window.MapEditor->StatusCell = row.Cell;
        window.MapEditor->OnCursorMove(window.MapEditor);
        EXPECT_EQ(window.StatusText(2), row.Text);
    }
}

TEST_F(MainUnitTest, InTheEventModeTheCellPanelNamesWhatStandsOnTheCell)
{
    TFormZynMain window;
    PlaceEventOnMap(window, "Carte1", "Coffre");
    // The event names come from this event mode, so a window with another one or none ends the
    // test here.
    ASSERT_NE(dynamic_cast<TMapEventMode*>(window.MapEditor->EventMode.get()), nullptr);
    window.MapEditor->SetMode(TMapEditMode::Events);
    // The event layer's changes reach the editor, which marks the map changed.
    window.EventManager->SetPartyStart({5, 6});
    EXPECT_TRUE(window.Map->Modified);
    EXPECT_EQ(window.MapEditor->EventMap.GetEventId(5, 6), kFirstStartPositionId);

    struct TRow {
        TPoint Cell;
        const char* Text;
    };
    // (3,4) holds the placed event and (5,6) the party's start. (7,7) is inside the map but empty,
    // so the text ends with the space that would precede a name. (20,0) is outside and shows no
    // cell at all.
    const TRow rows[] = {
        {{3, 4}, "Carte1 (003,004) Coffre"},
        {{5, 6}, "Carte1 (005,006) Héros"},
        {{7, 7}, "Carte1 (007,007) "},
        {{20, 0}, "Carte1 "},
    };
    for (const TRow& row : rows) {
        window.MapEditor->StatusCell = row.Cell;
        window.MapEditor->OnCursorMove(window.MapEditor);
        EXPECT_EQ(window.StatusText(2).toStdString(), row.Text);
    }
    window.MapEditor->SetMode(TMapEditMode::LowerLayer);
    window.MapEditor->StatusCell = {3, 4};
    window.MapEditor->OnCursorMove(window.MapEditor);
    // The event still stands on (3,4), but a tile mode names no events and adds no space after the
    // cell.
    EXPECT_EQ(window.StatusText(2), "Carte1 (003,004)");
}

// The last panel takes what the bar has beyond the first two, at the program's font and at a
// wider one that TovPatcher put in.
TEST_F(MainUnitTest, TheCellPanelShowsTheNameOfAnEventWhole)
{
    // UseLayoutFont changes the font of the whole application, which later tests share, so it is
    // put back at the end.
    const QFont saved = QApplication::font();
    for (const char* font : kLayoutFonts) {
        SCOPED_TRACE(font);
        // The font is set before the window is built, so that the window is laid out with it from
        // the start.
        UseLayoutFont(font);
        TFormZynMain window;
        PlaceEventOnMap(window, "Carte0001", "Marchand");
        window.MapEditor->SetMode(TMapEditMode::Events);
        window.resize(800, 600);
        window.show();
        window.MapEditor->StatusCell = {3, 4};
        window.MapEditor->OnCursorMove(window.MapEditor);
        // The panel gets its final width from the layout of the shown window, so pending events
        // are handled before it is measured.
        QApplication::processEvents();
        auto* panel = window.findChild<QLabel*>("StatusPanel2");
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->text(), "Carte0001 (003,004) Marchand");
        // contentsRect leaves out the label's frame, so the text is compared with the room that is
        // really there for it.
        EXPECT_GE(panel->contentsRect().width(), panel->fontMetrics().horizontalAdvance(panel->text()));
    }
    QApplication::setFont(saved);
}

TEST_F(MainUnitTest, TheStatusBarShowsTheLongPartOfAHint)
{
    TFormZynMain window;
    // The bar divides a hint into a short and a long part. A hint without one, like the next,
    // shows whole.
    window.ApplicationEvents1Hint("Court|Le texte long");
    EXPECT_EQ(window.StatusText(0), "Le texte long");
    window.ApplicationEvents1Hint("Ouvre le fichier d'aide");
    EXPECT_EQ(window.StatusText(0), "Ouvre le fichier d'aide");

    // A status tip of a control of the window reaches the panel.
    QStatusTipEvent tip(window.Action_HelpAbout->statusTip());
    QApplication::sendEvent(window.StatusBar, &tip);
    EXPECT_EQ(window.StatusText(0), "Indique la version du programme");
}

TEST_F(MainUnitTest, AnUncaughtErrorIsShownAndTheEditorGoesOn)
{
    TFormZynMain window;
    TMessageBoxScript boxes;
    // The handler takes an exception pointer, so the error can be handed over without being thrown
    // through the event loop.
    HandleApplicationException(std::make_exception_ptr(std::runtime_error("La carte est introuvable.")));
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"La carte est introuvable."});
    EXPECT_EQ(boxes.Shown.at(0).Caption, "Tovrel Studio");
    // An ordinary error only shows its message; the terminate routine is kept for running out of
    // memory.
    EXPECT_EQ(Terminations, 0);
}

// Throws from its handler of the first user event; ends the event loop at the second.
class TThrowingObject : public QObject {
public:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::User)
            throw std::runtime_error("La carte est introuvable.");
        if (event->type() == QEvent::User + 1) {
            // The code becomes the result of exec(), which shows that the loop was still running
            // when the second event came.
            QCoreApplication::exit(7);
            return true;
        }
        return QObject::event(event);
    }
};

TEST(ZynApplication, AnErrorThrownByAnEventHandlerReachesTheHandlerAndTheLoopGoesOn)
{
    // The threadsafe style starts the test program afresh, so that its main makes a new
    // application object. A plain fork would carry over the parent's QApplication.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child inherits the environment at its start, so the variable must be set before
    // EXPECT_EXIT. The parent's own application object already exists and does not change.
    setenv(kZynApplicationVariable, "1", 1);
    // The child leaves with 2 when its application object is of the wrong class. Otherwise the
    // first event throws, the handler prints the report to stderr, and the second event ends the
    // loop with 7. Both the code and the printed text must match, so an error that stopped the
    // loop or missed the handler fails the test.
    EXPECT_EXIT(
        {
            if (!dynamic_cast<TZynApplication*>(QCoreApplication::instance()))
                std::_Exit(2);
            SetApplicationExceptionHandler(
                [](const std::exception& error) { std::fprintf(stderr, "Rapport : %s\n", error.what()); });
            TThrowingObject object;
            QCoreApplication::postEvent(&object, new QEvent(QEvent::User));
            QCoreApplication::postEvent(&object, new QEvent(QEvent::Type(QEvent::User + 1)));
            std::_Exit(QCoreApplication::exec());
        },
        ::testing::ExitedWithCode(7), "Rapport : La carte est introuvable\\.");
    unsetenv(kZynApplicationVariable);
}

TEST_F(MainUnitTest, RunningOutOfMemoryEndsTheEditorAfterItsMessage)
{
    TFormZynMain window;
    TMessageBoxScript boxes;
    HandleApplicationException(std::make_exception_ptr(std::bad_alloc()));
    // The text is the editor's own, not what() of the exception.
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Mémoire insuffisante."});
    EXPECT_EQ(Terminations, 1);
}

TEST_F(MainUnitTest, F1OnTheMainWindowOpensTheHelpContents)
{
    TFormZynMain window;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    TMessageBoxScript boxes;  // no help file beside the test program: its error box
    QTest::keyClick(&window, Qt::Key_F1);
    // An assertion that stops the test, since the next line reads the first box.
    ASSERT_EQ(boxes.Shown.size(), 1u);
    EXPECT_NE(boxes.Shown[0].Text.find("Le fichier d'aide"), std::string::npos);
}

TEST_F(MainUnitTest, TheTestPlayFlagsComeFromTheRegistryAndGoBackAtTheEnd)
{
    // Each flag starts at the opposite of what it must be at the end, so a flag that was not read,
    // toggled or written back shows.
    SetFullScreenFlag(false);
    SetShowTitleFlag(true);
    {
        TFormZynMain window;
        EXPECT_FALSE(window.FullScreen);
        EXPECT_TRUE(window.ShowTitle);
        EXPECT_FALSE(window.Action_GameFullScreen->isChecked());
        EXPECT_TRUE(window.Action_GameShowTitle->isChecked());
        window.Action_GameFullScreenExecute();
        window.Action_GameShowTitleExecute();
        EXPECT_TRUE(window.Action_GameFullScreen->isChecked());
        EXPECT_FALSE(window.Action_GameShowTitle->isChecked());
    }
    // The window writes the flags back when it is destroyed, so they are read after the block.
    EXPECT_TRUE(GetFullScreenFlag());
    EXPECT_FALSE(GetShowTitleFlag());
}

TEST_F(MainUnitTest, EveryStartBeginsWithAnEmptyWorkFolderThatTheEndRemoves)
{
    const std::string work = GetTempFolder() + "TOV_TEMP";
    ForceFolder(work);
    // Without a file left in the folder, an empty folder would not show that the start clears it.
    WriteFileBytes(std::filesystem::path(work) / "Map0001.zym", "left from the last run");
    {
        TFormZynMain window;
        EXPECT_EQ(window.WorkFolder, work);
        EXPECT_TRUE(std::filesystem::is_directory(work));
        EXPECT_TRUE(std::filesystem::is_empty(work));
    }
    EXPECT_FALSE(std::filesystem::exists(work));
}

TEST_F(MainUnitTest, TheMainWindowOwnsTheEmptyDatabaseTheMapTreeAndTheMapForTheRun)
{
    {
        TFormZynMain window;
        ASSERT_NE(window.MapTree, nullptr);
        ASSERT_NE(window.Map, nullptr);
        EXPECT_EQ(window.Map->Id, 0);
        ASSERT_NE(window.DataBase, nullptr);
        ASSERT_NE(DBPlayer, nullptr);
        // Even the empty database holds one player entry.
        EXPECT_EQ(DBPlayer->Count(), 1);
    }
    // DBPlayer is a global that lives only as long as the window's database. It must be null
    // afterwards, or later code would follow a pointer to a destroyed object.
    EXPECT_EQ(DBPlayer, nullptr);
}

TEST_F(MainUnitTest, ThePanelKeepsItsWidthAndSharesItsHeightWhenTheWindowIsResized)
{
    TFormZynMain window;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.resize(1000, 760);
    QApplication::processEvents();
    EXPECT_EQ(window.Panel1->width(), 214);
    const int shared = window.Panel2->height() + window.Panel3->height();
    // The two panels need not be equal to the pixel: an odd height cannot be halved, so 2 pixels
    // of difference are allowed.
    EXPECT_NEAR(window.Panel2->height(), shared / 2, 2);
}

TEST_F(MainUnitTest, TheMapToolCursorsAreRegistered)
{
    TFormZynMain window;
    for (int number = 1; number <= 9; ++number) {
        // Stops at a missing number, so that the next line reads only an entry that exists.
        ASSERT_TRUE(HasScreenCursorEntry(number)) << number;
        EXPECT_EQ(ScreenCursorEntry(number).pixmap().size(), QSize(32, 32)) << number;
    }
}

TEST_F(MainUnitTest, EveryActionGetsItsImage)
{
    TFormZynMain window;
    TDataModule1 dataModule;
    EXPECT_GE(dataModule.ImageListEx1->Count(), 66);
    EXPECT_EQ(dataModule.ImageListEx1->DisabledImages(), dataModule.ImageListEx2);
    window.SetImages(dataModule.ImageListEx1);
    EXPECT_FALSE(window.Action_ToolFind->icon().isNull());
    EXPECT_FALSE(window.Action_GameShowTitle->icon().isNull());
}

// A search window that only counts its refreshes.
class TFindResultStandIn : public TFindResultWindow {
public:
    int Refreshes = 0;
    // Takes the place of the real refresh, so the search window needs no results to show.
    void UpdateControls() override { ++Refreshes; }
};

TEST_F(MainUnitTest, TheSearchWindowShowsBesideTheMainWindowsCorner)
{
    TFormZynMain window;
    TFindResultStandIn search;
    window.FindResult = &search;
    window.move(100, 80);
    window.Action_ToolFindExecute();
    EXPECT_TRUE(search.isVisible());
    EXPECT_EQ(search.Refreshes, 1);
    // Measured from where the main window's frame really is, because a window manager may place it
    // elsewhere than move() asked.
    EXPECT_EQ(search.frameGeometry().topLeft(), window.frameGeometry().topLeft() + QPoint(20, 20));
}

TEST_F(MainUnitTest, TheDatabaseWindowOpensModallyAfterTheFullScreenFlagIsWritten)
{
    TFormZynMain window;
    window.FullScreen = false;
    int shown = 0;
    // Starts as the opposite of the expected value, so the test fails if the dialog's timer never
    // reads the flag.
    bool flagWhenShown = true;
    RegisterDataBase([&](QWidget* owner, TZynMapTree* tree, TZynMap* map) {
        EXPECT_EQ(tree, window.MapTree.get());
        EXPECT_EQ(map, window.Map.get());
        auto dialog = std::make_unique<TFormZynBase>(owner);
        // The action blocks while the dialog is open, so the checks run from a timer inside the
        // dialog's own event loop, and accept() then lets the action return. The raw pointer is
        // captured because the unique_ptr itself is moved out by the return.
        QTimer::singleShot(0, dialog.get(), [&, d = dialog.get()] {
            ++shown;
            flagWhenShown = GetFullScreenFlag();
            EXPECT_TRUE(d->isModal());
            d->accept();
        });
        return dialog;
    });
    window.Action_ToolDataBaseExecute();
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(flagWhenShown);
}

TEST_F(MainUnitTest, ALaterStartRestoresTheMinimisedWindowToItsFormerState)
{
    TFormZynMain window;
    window.setWindowState(Qt::WindowMaximized);
    // The minimised bit is added to the maximised one, which stays set and tells BringToFront what
    // to go back to.
    window.setWindowState(window.windowState() | Qt::WindowMinimized);
    window.BringToFront();
    EXPECT_FALSE(window.isMinimized());
    EXPECT_TRUE(window.isMaximized());
    EXPECT_TRUE(window.isVisible());
}

TEST_F(MainUnitTest, TheToolActionsOpenTheirDialogsModallyOverTheMainWindow)
{
    TFormZynMain window;
    struct TRow {
        void (TFormZynMain::*Execute)();
        const char* ClassName;
    };
    const TRow rows[] = {
        {&TFormZynMain::Action_ToolMaterialExecute, "TFormMaterialBase"},
        {&TFormZynMain::Action_ToolSelectMusicExecute, "TFormSelMusic"},
        {&TFormZynMain::Action_ProjectPackExecute, "TFormProjectPack"},
    };
    for (const TRow& row : rows) {
        QString shown;
        QWidget* owner = nullptr;
        bool browseOnly = false;
        // Arranged before the action runs, since the action returns only after its dialog has
        // closed. The facts are copied out while the dialog exists, and reject() closes it.
        WhenShown<QDialog>([&](QDialog& dialog) {
            shown = dialog.metaObject()->className();
            owner = dialog.parentWidget();
            if (auto* picker = qobject_cast<TFormSelMusic*>(&dialog))
                browseOnly = picker->BrowseOnly;
            dialog.reject();
        });
        (window.*row.Execute)();
        EXPECT_EQ(shown, row.ClassName);
        EXPECT_EQ(owner, &window) << row.ClassName;
        if (shown == "TFormSelMusic") {
            EXPECT_TRUE(browseOnly) << "the music picker only listens";
        }
    }
}

}  // namespace

TEST_F(MainUnitTest, GameDataSoundsPlayThroughTheAudioEngine)
{
    const std::filesystem::path file = TestFolder() / "Door.wav";
    WriteFileBytes(file, PcmWave(4410));
    // With no main window yet there is no audio engine to play through, so the call reports
    // failure.
    EXPECT_FALSE(PlayGameSound(file.string(), 100, 100, 50));
    TFormZynMain window;
    // The same file and values now succeed, so the difference comes from the window, whose
    // construction makes the sound output ready.
    EXPECT_TRUE(PlayGameSound(file.string(), 100, 100, 50));
}
