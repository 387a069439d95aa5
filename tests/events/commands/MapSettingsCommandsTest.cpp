// The dialogs that change the current map's tile set, background, encounter rate and tiles,
// and the chooser of a tile to replace.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "TOV_RT/GR_ChipSet.h"
#include "TOV_RT/ZD_ChipSet.h"
#include "TOV_RT/ZD_MonGroup.h"
#include "controls/DialEdits.h"
#include "controls/OpaquePaint.h"
#include "controls/WheelMaster.h"
#include "controls/ScrollFrame.h"
#include "events/EventCommands.h"
#include "events/commands/EvCmd11720.h"
#include "events/commands/SelReplChip.h"
#include "shell/SelPanorama.h"
#include "tests/events/commands/CommandDialogTesting.h"
#include "tests/shell/ShellDialogs.h"

namespace {

using Rows = std::vector<std::string>;

// A tile-set picture whose 16 x 16 blocks each have a colour of their own among 31, neighbours
// always differing, so that a tile drawn from the wrong place shows.
Picture TileSetPicture()
{
    // Block (bx, by) gets index 8 * (1 + (3 * bx + 5 * by) % 31): block (1, 0) gets 32 and block
    // (0, 1) gets 48. The division by 16 must come before the multiplication, so that all pixels
    // of a block agree. The largest index is 8 * 31 = 248, which still fits in the uint8_t.
    Picture picture = IndexedPicture(480, 256, 256);
    for (int32_t y = 0; y < 256; ++y)
        for (int32_t x = 0; x < 480; ++x)
            picture.ScanLine(y)[x] = static_cast<uint8_t>(8 * (1 + (x / 16 * 3 + y / 16 * 5) % 31));
    return picture;
}

// Prepares a project whose tile set is named but not yet given to the map's renderer. Tests that
// need tiles call LoadTileSet first; the others see the map as it is without one.
class MapSettingsCommandsTest : public CommandDialogTest {
protected:
    MapSettingsCommandsTest()
    {
        WritePicture(Project.Project / "ChipSet" / "Tuiles.png", TileSetPicture());
        WritePicture(Project.Project / "Panorama" / "Ciel.png", IndexedPicture(640, 480));
        ChipSet.PictureName = "Tuiles";
    }

    // Kept out of the constructor because one test depends on the renderer having no tile set.
    void LoadTileSet() { Map.ChipSetGraphic->SetChipSet(&ChipSet); }

    // The 32 x 32 pixels of Value as the map's renderer draws it, opaque, less Inset pixels
    // on each side.
    std::vector<uint16_t> TilePixels(int32_t value, int32_t inset = 0)
    {
        // Gives the reference for comparing pixels. Value is a tile number of the renderer, not an
        // index in the chooser: lower-layer tiles start at 5000 and upper-layer ones at 10000.
        // Transparency is turned off on the map's own renderer and stays off after the call.
        TCorviaBoard board;
        board.SetSize(32, 32);
        Map.ChipSetGraphic->SetTransparent(false);
        Map.ChipSetGraphic->DrawTile(board, 0, 0, 32, false, value, 0);
        return Cell(board, 0, 0, inset);
    }
    // The pixels of a board's 32 x 32 cell at (X, Y), less Inset pixels on each side.
    static std::vector<uint16_t> Cell(const TCorviaBoard& board, int32_t x, int32_t y, int32_t inset = 0)
    {
        // Pixels are gathered row by row, so two cells compare equal only if each pixel matches in
        // place. An inset of 4 leaves 24 x 24 = 576 pixels; the board must cover the whole cell,
        // as nothing here checks its size.
        std::vector<uint16_t> pixels;
        for (int32_t row = y + inset; row < y + 32 - inset; ++row)
            for (int32_t column = x + inset; column < x + 32 - inset; ++column)
                pixels.push_back(board.GetScanLine(row)[column]);
        return pixels;
    }

    TProjectFixture Project;
    TZynChipSetItem ChipSet{1};
};

TEST_F(MapSettingsCommandsTest, ATileSetPastTheTableOpensAndIsWrittenAsTheFirst)
{
    // With three entries, number 7 has no row in the list, so the dialog falls back to row 0. Rows
    // count from 0 and the written number from 1, hence the 1 in the result.
    DBChipSet->Reset(3);
    SetLines(Lines, {Line(kCmdChangeTileSet, {7})});
    EXPECT_TRUE(Run(kCmdChangeTileSet, [](TFormEvCmdBase& dialog) {
        EXPECT_EQ(Control<QComboBox>(dialog, "ComboBox1")->count(), 3);
        EXPECT_EQ(Control<QComboBox>(dialog, "ComboBox1")->currentIndex(), 0);
        ClickOk(dialog);
    }));
    EXPECT_EQ(Dump(Lines), Rows{"0:11710 [1]"});
}

TEST_F(MapSettingsCommandsTest, ANewBackgroundCanOnlyBeConfirmedOnceOneIsChosen)
{
    // Lines is still empty here, so the dialog opens as for a new command, with no background to
    // start from.
    EXPECT_TRUE(Run(kCmdChangePanorama, [](TFormEvCmdBase& dialog) {
        auto* ok = Control<QPushButton>(dialog, "ButtonOk");
        EXPECT_FALSE(ok->isEnabled());
        // The cast is unchecked: it relies on this command code opening a TFormEvCmd11720, whose
        // Sheet is read below.
        auto& panorama = static_cast<TFormEvCmd11720&>(dialog);
        EXPECT_EQ(panorama.Sheet.GetBoundsRect().Width(), 0);
        // A cancelled choice leaves it so.
        WhenShown<TFormSelPanorama>([](TFormSelPanorama& picker) { picker.reject(); });
        Control<QPushButton>(dialog, "Button1")->click();
        EXPECT_FALSE(ok->isEnabled());
        // The answer has to be queued before the click, since the click does not return until the
        // picker is closed.
        WhenShown<TFormSelPanorama>([](TFormSelPanorama& picker) {
            picker.Name = "Ciel";
            picker.accept();
        });
        Control<QPushButton>(dialog, "Button1")->click();
        EXPECT_TRUE(ok->isEnabled());
        // The picture is loaded at its own size for the preview to shrink.
        EXPECT_EQ(panorama.Sheet.GetBoundsRect(), (TRect{0, 0, 640, 480}));
        // CheckBox3 supplies the second number of the line, the vertical scrolling, which is why
        // the result reads 0 1 0 0 0 0.
        Control<QCheckBox>(dialog, "CheckBox3")->click();
        ClickOk(dialog);
    }));
    EXPECT_EQ(Dump(Lines), Rows{"0:11720 [0 1 0 0 0 0] Ciel"});
    // The next new command starts from it.
    Lines.Clear();
    // With the lines cleared this is a new command again, so the name and the ticked box can only
    // come from the previous confirmation, not from a line.
    EXPECT_TRUE(Run(kCmdChangePanorama, [](TFormEvCmdBase& dialog) {
        EXPECT_TRUE(Control<QPushButton>(dialog, "ButtonOk")->isEnabled());
        EXPECT_TRUE(Control<QCheckBox>(dialog, "CheckBox3")->isChecked());
        ClickOk(dialog);
    }));
    EXPECT_EQ(Dump(Lines), Rows{"0:11720 [0 1 0 0 0 0] Ciel"});
}

TEST_F(MapSettingsCommandsTest, ASpeedIsShownOnlyWhileItsScrollingIsAutomaticYetAlwaysWritten)
{
    // The numbers are horizontal scrolling, vertical scrolling, horizontal automatic and its
    // speed, then vertical automatic and its speed. The picture named does not exist in the
    // project.
    SetLines(Lines, {Line(kCmdChangePanorama, {1, 0, 0, 5, 1, -3}, "Absent")});
    EXPECT_TRUE(Run(kCmdChangePanorama, [](TFormEvCmdBase& dialog) {
        auto* horzAuto = Control<QCheckBox>(dialog, "CheckBox2");
        auto* vertAuto = Control<QCheckBox>(dialog, "CheckBox4");
        auto* horzSpeed = Control<TDialEdit>(dialog, "DialEdit1");
        auto* vertSpeed = Control<TDialEdit>(dialog, "DialEdit2");
        // Horizontal scrolling without its automatic scrolling; vertical automatic scrolling
        // kept while vertical scrolling is off.
        EXPECT_TRUE(horzAuto->isEnabled());
        EXPECT_FALSE(vertAuto->isEnabled());
        EXPECT_TRUE(vertAuto->isChecked());
        EXPECT_FALSE(horzSpeed->isEnabled());
        // The box is blank although the line holds 5; the value is kept aside and comes back when
        // automatic scrolling is ticked below.
        EXPECT_EQ(horzSpeed->text(), "");
        EXPECT_FALSE(vertSpeed->isEnabled());
        // A material that is missing still names a background.
        EXPECT_TRUE(Control<QPushButton>(dialog, "ButtonOk")->isEnabled());
        horzAuto->click();
        EXPECT_TRUE(horzSpeed->isEnabled());
        EXPECT_EQ(horzSpeed->text(), "5");
        horzSpeed->setText("-8");
        // Turning horizontal scrolling off disables the two controls under it without clearing
        // them, so the tick and the -8 just typed still reach the line.
        Control<QCheckBox>(dialog, "CheckBox1")->click();
        EXPECT_FALSE(horzAuto->isEnabled());
        EXPECT_FALSE(horzSpeed->isEnabled());
        ClickOk(dialog);
    }));
    EXPECT_EQ(Dump(Lines), Rows{"0:11720 [0 0 1 -8 1 -3] Absent"});
}

TEST_F(MapSettingsCommandsTest, SwitchingTheLayerKeepsBothTilesAndThePickerTakesOneBack)
{
    // Must come before the dialog opens: without a tile set the buttons are disabled and the
    // previews are black.
    LoadTileSet();
    // The numbers are the layer, the tile to replace and the new tile. Both tiles are indices
    // within the layer, so 7 is drawn as 5007 in the lower layer and 10007 in the upper one.
    SetLines(Lines, {Line(kCmdChangeTile, {0, 7, 20})});
    EXPECT_TRUE(Run(kCmdChangeTile, [this](TFormEvCmdBase& dialog) {
        const auto preview = [&](const char* name) {
            // The preview is read from what the widget paints, then packed into 5-6-5 bits,
            // because boards hold 16-bit pixels. Pure red, 255, becomes 31 << 11 = 63488. Without
            // this the colours could not be compared with those of TilePixels.
            const QImage image = Control<TScrollFrame>(dialog, name)->viewport()->grab().toImage();
            TCorviaBoard board;
            board.SetSize(32, 32);
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 32; ++x) {
                    const QRgb rgb = image.pixel(x, y);
                    board.GetScanLine(y)[x] =
                        static_cast<uint16_t>((qRed(rgb) >> 3) << 11 | (qGreen(rgb) >> 2) << 5 | qBlue(rgb) >> 3);
                }
            return Cell(board, 0, 0);
        };
        EXPECT_EQ(preview("ScrollFrame1"), TilePixels(5007));
        EXPECT_EQ(preview("ScrollFrame2"), TilePixels(5020));
        Control<QRadioButton>(dialog, "RadioButtonA2")->click();
        EXPECT_EQ(preview("ScrollFrame1"), TilePixels(10007));
        EXPECT_EQ(preview("ScrollFrame2"), TilePixels(10020));
        // The picker receives the layer chosen a moment ago, not the 0 of the line, and the
        // current new tile. The answer 143 is the last tile of a layer.
        WhenShown<TFormSelReplChip>([](TFormSelReplChip& picker) {
            EXPECT_EQ(picker.windowTitle(), "Nouveau carreau : ");
            EXPECT_EQ(picker.Map->Id, 3);
            EXPECT_EQ(picker.Layer, 1);
            EXPECT_EQ(picker.TileIndex, 20);
            picker.TileIndex = 143;
            picker.accept();
        });
        Control<QPushButton>(dialog, "Button2")->click();
        EXPECT_EQ(preview("ScrollFrame2"), TilePixels(10143));
        // A cancelled choice changes nothing.
        WhenShown<TFormSelReplChip>([](TFormSelReplChip& picker) {
            EXPECT_EQ(picker.windowTitle(), "Carreau à remplacer : ");
            picker.TileIndex = 1;
            picker.reject();
        });
        // The rejected picker had its index set to 1, so a dialog that read it regardless of the
        // result would write 1 in place of 7.
        Control<QPushButton>(dialog, "Button1")->click();
        ClickOk(dialog);
    }));
    EXPECT_EQ(Dump(Lines), Rows{"0:11750 [1 7 143]"});
}

TEST_F(MapSettingsCommandsTest, WithoutTheMapsTileRendererTheTilesShowBlackAndCannotBeChosen)
{
    // A map whose tile set is not loaded, then a battle event's command, given no map.
    TZynMonGroupItem troop(1);
    // The cast gives both list elements one type, without which the list could not be deduced. The
    // null pass runs first and stands for an ordinary map event; the second sets a troop, which
    // makes it a battle event.
    for (TZynMonGroupItem* group : {static_cast<TZynMonGroupItem*>(nullptr), &troop}) {
        SCOPED_TRACE(group ? "no map" : "no tile set");
        Troop = group;
        SetLines(Lines, {Line(kCmdChangeTile, {1, 3, 4})});
        EXPECT_TRUE(Run(kCmdChangeTile, [](TFormEvCmdBase& dialog) {
            for (const char* name : {"Button1", "Button2"})
                EXPECT_FALSE(Control<QPushButton>(dialog, name)->isEnabled()) << name;
            // A double click opens nothing either: a picker left open would fail the test.
            QTest::mouseDClick(Control<TScrollFrame>(dialog, "ScrollFrame1")->viewport(), Qt::LeftButton);
            const QImage image = Control<TScrollFrame>(dialog, "ScrollFrame2")->viewport()->grab().toImage();
            EXPECT_EQ(image.pixel(10, 10), qRgb(0, 0, 0));
            ClickOk(dialog);
        }));
        // The tiles cannot be shown or picked, yet confirming must hand back the layer and both
        // indices unchanged.
        EXPECT_EQ(Dump(Lines), Rows{"0:11750 [1 3 4]"});
    }
}

// The chooser shown on Index of Layer, with the map's tile set.
class SelReplChipTest : public MapSettingsCommandsTest {
protected:
    // The base constructor has already written the picture and set its name, so the tile set can
    // be loaded here.
    SelReplChipTest() { LoadTileSet(); }

    void Show(TFormSelReplChip& picker, int32_t layer, int32_t index)
    {
        // The three fields are set before show(), because the tests read the drawn sheet and the
        // scroll position straight afterwards. The picker points at the fixture's map and does not
        // run modally.
        picker.Map = &Map;
        picker.Layer = layer;
        picker.TileIndex = index;
        picker.show();
    }
};

TEST_F(SelReplChipTest, TheSheetHoldsTheLayersTilesSixToARowWithTheChosenOneFramed)
{
    for (const int32_t layer : {0, 1}) {
        SCOPED_TRACE(layer);
        TFormSelReplChip picker(nullptr);
        Show(picker, layer, 8);
        const int32_t base = layer == 0 ? 5000 : 10000;
        // The indices cover the ends of a row and of the sheet: 5 closes the first row, 6 opens
        // the second, and 143 lies at column 5, row 23, that is at (160, 736).
        for (const int32_t index : {0, 5, 6, 8, 100, 143}) {
            const int32_t x = index % 6 * 32;
            const int32_t y = index / 6 * 32;
            // The frame covers the chosen cell's four outer pixels only.
            const int32_t inset = index == 8 ? 4 : 0;
            EXPECT_EQ(Cell(picker.Board, x, y, inset), TilePixels(base + index, inset)) << index;
            if (inset) {
                // Comparing the whole cell must fail, which proves that a frame was drawn; the
                // inset comparison above would pass without one.
                EXPECT_NE(Cell(picker.Board, x, y), TilePixels(base + index));
            }
        }
    }
}

TEST_F(SelReplChipTest, TheChosenRowOpensFourRowsBelowTheTopWithinTheScrollRange)
{
    // Position is (Index / 6 - 4) * 32 held between 0 and 512. Index 60 is in row 10 and gives 6 *
    // 32 = 192; index 23 is in row 3 and would give -32, so 0; index 143 is in row 23 and would
    // give 608, so 512.
    struct TRow {
        int32_t Index;
        int32_t Position;
    };
    // The range of 864 less the page of 352 stops the bar at 512.
    for (const TRow row : {TRow{0, 0}, TRow{23, 0}, TRow{24, 0}, TRow{60, 192}, TRow{100, 384}, TRow{143, 512}}) {
        TFormSelReplChip picker(nullptr);
        Show(picker, 0, row.Index);
        auto* frame = Control<TScrollFrame>(picker, "ScrollFrame1");
        EXPECT_EQ(frame->VertScrollBar().Range(), 864);
        EXPECT_EQ(frame->VertScrollBar().PageSize(), 352);
        EXPECT_EQ(frame->VertScrollBar().Increment(), 32);
        EXPECT_EQ(frame->ClientHeight(), 352);
        EXPECT_EQ(frame->VertScrollBar().Position(), row.Position) << row.Index;
        // The paint box is moved up by the scroll position, so its top is the negative of it.
        EXPECT_EQ(Control<TOpaquePaintBox>(picker, "PaintBox1")->y(), -row.Position) << row.Index;
    }
}

TEST_F(SelReplChipTest, AClickMovesTheFrameWithoutATraceAndADoubleClickConfirms)
{
    TFormSelReplChip picker(nullptr);
    Show(picker, 1, 7);
    // The point is (69, 447), on the bottom pixel line of row 13, so a rounding slip would land in
    // row 14. Column 2 of that row is tile 13 * 6 + 2 = 80.
    picker.PaintBox1MouseDown(Qt::LeftButton, 2 * 32 + 5, 13 * 32 + 31);
    EXPECT_EQ(picker.TileIndex, 13 * 6 + 2);
    // A picker opened directly on tile 80 serves as the reference: if the old frame around tile 7
    // were not erased, the two sheets would differ. The comparison covers all 192 x 768 pixels,
    // six tiles by twenty-four.
    TFormSelReplChip fresh(nullptr);
    Show(fresh, 1, 13 * 6 + 2);
    for (int32_t y = 0; y < 768; ++y)
        ASSERT_TRUE(std::equal(picker.Board.GetScanLine(y), picker.Board.GetScanLine(y) + 192,
                               fresh.Board.GetScanLine(y)))
            << y;
    // The middle button scrolls and chooses nothing.
    picker.PaintBox1MouseDown(Qt::MiddleButton, 10, 10);
    EXPECT_EQ(picker.TileIndex, 80);
    // Ends the scrolling begun by the middle button, so that it does not run on into the modal
    // part below.
    picker.WheelMaster1->Stop();

    picker.hide();
    picker.TileIndex = 5;
    // exec() blocks, so the double click is queued to run inside its event loop. The point (40,
    // 168) is in column 1, row 5, hence tile 31, and differs from the 5 set beforehand.
    QTimer::singleShot(0, [&] {
        QTest::mouseDClick(Control<TOpaquePaintBox>(picker, "PaintBox1"), Qt::LeftButton, {}, QPoint(40, 40 + 32 * 4));
    });
    ASSERT_EQ(picker.exec(), QDialog::Accepted);
    EXPECT_EQ(picker.TileIndex, 5 * 6 + 1);
}

}  // namespace
