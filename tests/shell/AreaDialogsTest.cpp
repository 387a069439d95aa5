/*
 * Drives the area picker window and the area properties dialog with synthetic mouse and key
 * events, then checks the rectangle, the label and the state of the OK button. The fixture owns
 * one map and a one-item tree, and the windows hold only pointers to them. Open connects both,
 * shows the window and keeps its drawing widget in Tiles, the target of Drag and Release; a test
 * that skips Open has to set Tiles itself. Rectangles exclude their right and bottom edges, while
 * the labels print the last cell inside.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "TOV_RT/EditorMode.h"
#include "TOV_RT/StreamUtils.h"
#include "TOV_RT/ZD_DataBase.h"
#include "TOV_RT/ZD_Map.h"
#include "TOV_RT/ZD_MapTree.h"
#include "TOV_RT/ZD_MonGroup.h"
#include "controls/DashBox.h"
#include "controls/OpaquePaint.h"
#include "controls/ScrollFrame.h"
#include "shell/AreaMaker.h"
#include "shell/ED_Area.h"
#include "shell/MapSetArea.h"
#include "tests/shell/PickerTestSupport.h"
#include "tests/shell/ShellDialogs.h"

namespace {

// Sends a mouse event of Button at a pixel of Target.
void Mouse(QWidget* target, QEvent::Type type, Qt::MouseButton button, QPoint pixel, Qt::MouseButtons held)
{
    // Qt wants the button that changed and, separately, the buttons down after the event. A move
    // therefore passes NoButton, and a release leaves the released button out of held.
    QMouseEvent event(type, pixel, target->mapToGlobal(pixel), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

// A 20 x 15 map of a one-map tree, shown in the area window at 16 pixels a cell.
class AreaDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetInsideEditor(true);
        Map.Reset();
        Tree.AddItem(0, 1);
        Tree.CurrentId = 1;
    }
    // The flag is set through a free function and outlives the fixture, so it is cleared here for
    // the tests that follow.
    void TearDown() override { SetInsideEditor(false); }

    // The default area is empty, which starts the window with OK disabled. Tiles belongs to the
    // window, so it dangles once that window is destroyed: call Open again for each new one.
    void Open(TFormMapSetArea& window, const TRect& area = {})
    {
        window.MapTree = &Tree;
        window.Map = &Map;
        window.AreaRect = area;
        window.show();
        Tiles = window.AreaMaker->PaintBox;
    }
    // The pixel of grid corner (X, Y) at 16 pixels a cell.
    static QPoint Corner(int x, int y) { return {x * 16 + 1, y * 16 + 1}; }
    // Leaves the left button down, so a test can look at the area in mid-drag, move on or cancel;
    // Release ends the drag.
    void Drag(QPoint from, QPoint to)
    {
        Mouse(Tiles, QEvent::MouseButtonPress, Qt::LeftButton, from, Qt::LeftButton);
        Mouse(Tiles, QEvent::MouseMove, Qt::NoButton, to, Qt::LeftButton);
    }
    void Release(QPoint at) { Mouse(Tiles, QEvent::MouseButtonRelease, Qt::LeftButton, at, Qt::NoButton); }
    static QString LabelText(QWidget& window) { return Control<QLabel>(window, "Label1")->text(); }
    static bool OkEnabled(QWidget& window) { return Control<QPushButton>(window, "ButtonOk")->isEnabled(); }

    TZynMap Map{1};
    TZynMapTree Tree;
    QWidget* Tiles = nullptr;
};

}  // namespace

TEST_F(AreaDialogsTest, ADragBetweenGridCornersGivesTheArea)
{
    TFormMapSetArea window(nullptr);
    Open(window);
    EXPECT_EQ(window.AreaMaker->CellSize, 16);
    EXPECT_FALSE(OkEnabled(window));
    Drag(Corner(3, 2), Corner(7, 5));
    Release(Corner(7, 5));
    // The drag runs from pixel (49,33) to (113,81). The area covers columns 3 to 6 and rows 2 to
    // 4, hence the label's second cell (006,004).
    EXPECT_EQ(window.AreaMaker->AreaRect, (TRect{3, 2, 7, 5}));
    EXPECT_EQ(LabelText(window), "(003,002) - (006,004)");
    EXPECT_TRUE(OkEnabled(window));
    Control<QPushButton>(window, "ButtonOk")->click();
    EXPECT_EQ(window.AreaRect, (TRect{3, 2, 7, 5}));
}

TEST_F(AreaDialogsTest, TheAreaStopsAtTheMapsEdgeAndNeedsAWidthAndAHeight)
{
    TFormMapSetArea window(nullptr);
    Open(window, {0, 0, 20, 15});
    EXPECT_EQ(LabelText(window), "(000,000) - (019,014)");
    // Dragging upwards and beyond the right edge: the corners are sorted and clamped.
    Drag(Corner(12, 4), Corner(30, 1));
    // Column 30 is cut to the map's width of 20, and rows 4 and 1 change places.
    EXPECT_EQ(window.AreaMaker->AreaRect, (TRect{12, 1, 20, 4}));
    // The button was not released, so the drag still starts at (12,4). Ending on row 4 too makes
    // the height zero, which counts as no area although the width is 3.
    Mouse(Tiles, QEvent::MouseMove, Qt::NoButton, Corner(15, 4), Qt::LeftButton);
    EXPECT_FALSE(window.AreaMaker->HasArea());
    EXPECT_EQ(LabelText(window), "");
    EXPECT_FALSE(OkEnabled(window));
}

TEST_F(AreaDialogsTest, ASecondButtonDuringTheDragClearsTheArea)
{
    TFormMapSetArea window(nullptr);
    Open(window);
    int changes = 0;
    window.AreaMaker->OnAreaChange = [&](QObject*) { ++changes; };
    Drag(Corner(1, 1), Corner(4, 4));
    EXPECT_TRUE(window.AreaMaker->HasArea());
    // The left button is still down, so held names both buttons.
    Mouse(Tiles, QEvent::MouseButtonPress, Qt::RightButton, Corner(4, 4), Qt::LeftButton | Qt::RightButton);
    EXPECT_FALSE(window.AreaMaker->HasArea());
    // The drag is over: moving changes nothing.
    Mouse(Tiles, QEvent::MouseMove, Qt::NoButton, Corner(6, 6), Qt::LeftButton);
    Release(Corner(6, 6));
    EXPECT_FALSE(window.AreaMaker->HasArea());
    EXPECT_EQ(changes, 3);  // the start, the area, the cancel
    // The counter took over OnAreaChange, so the controls are refreshed by hand before the button
    // is read.
    window.UpdateControls();
    EXPECT_FALSE(OkEnabled(window));
}

TEST_F(AreaDialogsTest, EscapeAndEnterOnTheMapAreTheWindowsCancelAndOk)
{
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
        TFormMapSetArea window(nullptr);
        Open(window, {2, 3, 5, 9});
        QTest::keyClick(window.AreaMaker->MapFrame, key);
        // isHidden is about the map widget itself, whereas isVisible would also be false because
        // its window closed. The key must close the window and not just hide the map.
        EXPECT_FALSE(window.AreaMaker->isHidden()) << key;
        EXPECT_FALSE(window.isVisible()) << key;
        EXPECT_EQ(window.result(), key == Qt::Key_Escape ? QDialog::Rejected : QDialog::Accepted) << key;
    }

    // Without an area "OK" is disabled: Enter leaves the window open on its map.
    TFormMapSetArea window(nullptr);
    Open(window);
    QTest::keyClick(window.AreaMaker->MapFrame, Qt::Key_Return);
    EXPECT_TRUE(window.AreaMaker->isVisible());
    Drag(Corner(1, 1), Corner(4, 2));
    Release(Corner(4, 2));
    QTest::keyClick(window.AreaMaker->MapFrame, Qt::Key_Enter);
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(window.AreaRect, (TRect{1, 1, 4, 2}));
}

TEST_F(AreaDialogsTest, TheAreaDialogDelimitsTheAreaAndPutsTheViewBack)
{
    TZynDataBase data;
    TFormEDArea dialog(nullptr);
    dialog.IsNew = false;
    dialog.AreaId = 12;
    dialog.Name = "Zone0012";
    dialog.AreaRect = {0, 0, 20, 15};
    dialog.MapTree = &Tree;
    dialog.Map = &Map;
    // This is the view that has to come back after the picker closes.
    Tree.GetCurrentItem()->ScrollX = 48;
    // The picker only shows the caller's map: a drawn tile and the unsaved mark stay.
    Map.LowerLayer->SetChip(4, 4, 5003);
    Map.Modified = true;
    // The saved form stands for the whole map, so one string comparison finds a change anywhere in
    // it.
    const auto mapBytes = [this] {
        TMemoryStream stream;
        Map.SaveToStream(stream);
        return stream.Bytes();
    };
    const std::string shownMap = mapBytes();
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Propriétés de la zone - ID:0012");
    auto* area = Control<TDashBox>(dialog, "DashBox1");
    EXPECT_EQ(area->Text(), "(000,000) - (019,014)");
    EXPECT_EQ(Control<QTreeWidget>(dialog, "ListView1")->topLevelItemCount(), 1);

    // Registered before the click, because the picker opens modally and the click's caller gets
    // control back only after it closes.
    WhenModal<TFormMapSetArea>([this](TFormMapSetArea* window) {
        Tiles = window->AreaMaker->PaintBox;
        Drag(Corner(2, 3), Corner(5, 9));
        Release(Corner(5, 9));
        // Simulates scrolling inside the picker; the check below expects the 48 from before it
        // opened.
        Tree.GetCurrentItem()->ScrollX = 999;
        Control<QPushButton>(*window, "ButtonOk")->click();
    });
    area->Click();
    EXPECT_EQ(dialog.AreaRect, (TRect{2, 3, 5, 9}));
    EXPECT_EQ(area->Text(), "(002,003) - (004,008)");
    EXPECT_EQ(Tree.GetCurrentItem()->ScrollX, 48);
    EXPECT_EQ(mapBytes(), shownMap);
    EXPECT_TRUE(Map.Modified);

    // Cancelling must keep the area accepted in the first round, not the one the dialog started
    // with.
    WhenModal<TFormMapSetArea>([](TFormMapSetArea* window) { window->reject(); });
    area->Click();
    EXPECT_EQ(dialog.AreaRect, (TRect{2, 3, 5, 9}));
    EXPECT_EQ(mapBytes(), shownMap);
    EXPECT_TRUE(Map.Modified);
}
