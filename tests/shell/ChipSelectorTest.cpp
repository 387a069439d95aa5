// The tile palette: its pages, the frame of the selection, clicks and drags.
#include <QTest>
#include <QTimer>

#include "TOV_RT/TilePalette.h"
#include "controls/OpaquePaint.h"
#include "controls/ScrollFrame.h"
#include "shell/ChipSelector.h"
#include "tests/shell/MapFixture.h"

namespace {

// Shows the palette on page 0 of the fixture's map and counts its change notices. Selections are
// compared as cell rectangles whose right and bottom edges are excluded, so {2, 3, 3, 4} is the
// single tile at column 2, row 3.
class ChipSelectorTest : public MapFixture {
protected:
    void SetUp() override
    {
        MapFixture::SetUp();
        Palette.resize(220, 300);
        Palette.show();
        // The handler is in place before the map and the page are set, so notices raised by the
        // setup count too; the reset below lets a test start from zero.
        Palette.OnChange = [this](QObject*) { ++Changes; };
        Palette.Map = &Map;
        Palette.SetPage(0);
        Changes = 0;
    }

    // The centre of palette cell (Column, Row) on PaintBox at the present scroll position.
    QPoint CellCentre(int32_t column, int32_t row) const
    {
        return {column * 32 + 16 - Palette.ScrollFrame1->HorzScrollBar().Position(),
                row * 32 + 16 - Palette.ScrollFrame1->VertScrollBar().Position()};
    }

    void Press(int32_t column, int32_t row, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mousePress(Palette.PaintBox, button, {}, CellCentre(column, row));
    }
    // A move after the 150 ms of the press have passed.
    void MoveTo(int32_t column, int32_t row)
    {
        // Running the timer's handler by hand stands for the wait, so the test need not sleep.
        // Without it the move would still belong to the click.
        Palette.Timer1Timer();
        QTest::mouseMove(Palette.PaintBox, CellCentre(column, row));
    }
    void Release(Qt::MouseButton button = Qt::LeftButton)
    {
        // The release point is the corner of the box, wherever the drag ended: the selection must
        // come from the press and the moves.
        QTest::mouseRelease(Palette.PaintBox, button, {}, QPoint(0, 0));
    }

    TFormChipSelector Palette;
    int Changes = 0;
};

TEST_F(ChipSelectorTest, APageShowsItsRowsOfSixTiles)
{
    EXPECT_EQ(Palette.PaintBox->geometry(), QRect(0, 0, 192, 27 * 32));
    EXPECT_EQ(Palette.ScrollFrame1->VertScrollBar().Range(), 27 * 32);
    EXPECT_EQ(Palette.ScrollFrame1->ClientWidth(), 192);
    Palette.SetPage(1);
    EXPECT_EQ(Palette.PaintBox->geometry(), QRect(0, 0, 192, 24 * 32));
    // Page 1 counts from 10000 in rows of six: column 5 of row 23 is 23 * 6 + 5 = 143, the last
    // tile. The way back splits 7 into row 1, column 1.
    EXPECT_EQ(Palette.TileValueAt(5, 23), 10143);
    EXPECT_EQ(Palette.FindTileValue(10007), (TPoint{1, 1}));
    // The tiles are the tile set's, drawn opaque at 32 pixels.
    TCorviaBoard expected;
    expected.SetSize(32, 32);
    Map.ChipSetGraphic->SetTransparent(false);
    Map.ChipSetGraphic->DrawTile(expected, 0, 0, 32, false, 10008, 0);
    // Tile 10008 is at column 2 of row 1, so at pixel (64, 32). A border of four pixels is left
    // out of the comparison.
    for (int32_t y = 4; y < 28; ++y)
        for (int32_t x = 4; x < 28; ++x)
            ASSERT_EQ(Palette.Board.GetScanLine(32 + y)[64 + x], expected.GetScanLine(y)[x]);
}

TEST_F(ChipSelectorTest, WithoutAMapThePaletteIsEmptyAndIgnoresPresses)
{
    TFormChipSelector fresh;
    EXPECT_EQ(fresh.PaintBox->geometry(), QRect(0, 0, 0, 0));
    Map.SetWidth(0);
    Palette.Relayout();
    EXPECT_EQ(Palette.PaintBox->geometry(), QRect(0, 0, 0, 0));
    // The PaintBox has no area left to hit, so the press goes to the background.
    QTest::mousePress(Palette.Background, Qt::LeftButton, {}, QPoint(40, 40));
    EXPECT_FALSE(Palette.Dragging);
    Palette.Map = nullptr;
    Palette.SetPage(1);
    EXPECT_EQ(Palette.ScrollFrame1->VertScrollBar().Range(), 0);
}

TEST_F(ChipSelectorTest, AClickSelectsOneTileEvenWhenTheMouseMovesAtOnce)
{
    Press(2, 3);
    QTest::mouseMove(Palette.PaintBox, CellCentre(4, 5));  // within the first 150 ms
    Release();
    EXPECT_EQ(Palette.GetSelection(), (TRect{2, 3, 3, 4}));
    EXPECT_EQ(Changes, 1);
    EXPECT_FALSE(Palette.Timer2->isActive());
}

TEST_F(ChipSelectorTest, ADragSelectsAtMostSixRows)
{
    Press(1, 2);
    MoveTo(4, 10);
    // Rows 2 to 10 would be nine; the cap of six, counted from the pressed row, leaves 2 to 7,
    // hence the bottom edge 8.
    EXPECT_EQ(Palette.GetSelection(), (TRect{1, 2, 5, 8}));
    Release();
    EXPECT_EQ(Palette.GetSelection(), (TRect{1, 2, 5, 8}));
    EXPECT_EQ(Changes, 1);
    // Upwards and leftwards from the start, clamped to the page.
    Press(3, 8);
    MoveTo(-1, 0);
    Release();
    // Column -1 is clamped to 0. Rows 0 to 8 are cut to the six nearest the start, 3 to 8, so the
    // pressed tile stays selected.
    EXPECT_EQ(Palette.GetSelection(), (TRect{0, 3, 4, 9}));
}

TEST_F(ChipSelectorTest, OnPageTwoADragSelectsOnlyThePressedTile)
{
    Palette.SetPage(2);
    Press(1, 1);
    MoveTo(3, 4);
    Release();
    EXPECT_EQ(Palette.GetSelection(), (TRect{1, 1, 2, 2}));
}

TEST_F(ChipSelectorTest, ASecondButtonRestoresTheSelectionWithoutNotice)
{
    Palette.SetSelection({2, 2, 3, 3});
    Press(0, 0);
    MoveTo(3, 3);
    // A second button pressed during a drag cancels it; the two releases that follow must neither
    // select nor notify.
    Press(3, 3, Qt::RightButton);
    EXPECT_FALSE(Palette.Dragging);
    EXPECT_EQ(Palette.GetSelection(), (TRect{2, 2, 3, 3}));
    Release();
    Release(Qt::RightButton);
    EXPECT_EQ(Changes, 0);
}

TEST_F(ChipSelectorTest, EachPageKeepsItsScrollPositionAndSelection)
{
    Palette.ScrollFrame1->VertScrollBar().SetPosition(200);
    Palette.SetSelection({1, 8, 2, 9});
    Palette.SetPage(1);
    EXPECT_EQ(Changes, 1);
    EXPECT_EQ(Palette.ScrollFrame1->VertScrollBar().Position(), 0);
    EXPECT_EQ(Palette.GetSelection(), (TRect{0, 0, 1, 1}));
    Palette.ScrollFrame1->VertScrollBar().SetPosition(64);
    Palette.SetPage(0);
    EXPECT_EQ(Changes, 2);
    EXPECT_EQ(Palette.ScrollFrame1->VertScrollBar().Position(), 200);
    EXPECT_EQ(Palette.GetSelection(), (TRect{1, 8, 2, 9}));
    Palette.SetPage(1);
    EXPECT_EQ(Palette.ScrollFrame1->VertScrollBar().Position(), 64);
    // A press lands on the scrolled cell.
    Press(2, 5);
    Release();
    // With the bar at 64 the press is at y = 5 * 32 + 16 - 64 = 112. Without the scroll position
    // that would be row 3.
    EXPECT_EQ(Palette.GetSelection(), (TRect{2, 5, 3, 6}));

    Palette.ResetSelections();
    // The reset forgets what the pages stored: page 0 comes back at the top, not at 200.
    EXPECT_EQ(Palette.Page, 3);
    Palette.SetPage(0);
    EXPECT_EQ(Palette.ScrollFrame1->VertScrollBar().Position(), 0);
    EXPECT_EQ(Palette.GetSelection(), (TRect{0, 0, 1, 1}));
}

TEST_F(ChipSelectorTest, TheWheelScrollsBySixteenPixels)
{
    QWheelEvent down(QPointF(20, 20), QPointF(20, 20), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(&Palette, &down);
    EXPECT_EQ(Palette.ScrollFrame1->VertScrollBar().Position(), 16);
}

}  // namespace
