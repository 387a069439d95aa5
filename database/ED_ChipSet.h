#pragma once
// The page of the tile sets ("Gestion des chipsets"): the name, the picture, the water
// animation, and a sheet of the set's tiles on which the author paints terrains and cycles or
// toggles the passage flags, with marks drawn over every tile.
#include <cstdint>
#include <memory>

#include "TOV_RT/CorviaSheet.h"
#include "TOV_RT/GR_ChipSet.h"
#include "database/DataBaseBase.h"

class QPainter;
class QToolButton;
class TOpaquePaintBox;
class TPreviewTimer;
class TScrollFrame;
class TWheelMaster;
class TZynChipSetItem;
namespace Ui { class TFormEDChipSet; }

class TFormEDChipSet : public TFormDataListPage {
    Q_OBJECT

public:
    static constexpr int32_t kColumns = 6;
    static constexpr int32_t kLowerRows = 27;
    static constexpr int32_t kUpperRows = 24;
    static constexpr int32_t kCellSize = 32;

    // Passage flag bits of a tile.
    static constexpr uint8_t kDown = 0x01;
    static constexpr uint8_t kLeft = 0x02;
    static constexpr uint8_t kRight = 0x04;
    static constexpr uint8_t kUp = 0x08;
    static constexpr uint8_t kDirections = 0x0F;
    static constexpr uint8_t kStar = 0x10;
    static constexpr uint8_t kWall = 0x20;
    static constexpr uint8_t kCounter = 0x40;

    enum class TSheetMode { Terrain, Passability, Directions, Interaction };
    // The part of a cell cut along its two diagonals.
    enum class TCellQuarter { Up, Right, Left, Down };

    explicit TFormEDChipSet(QWidget* owner);
    ~TFormEDChipSet() override;

    // The tile value shown for a sheet index of the lower or the upper tab.
    static int32_t TileValueOf(int32_t index, bool upper);
    // One step round circle, cross, star (and square where walls are allowed): forwards with the
    // left button, backwards with the right. Only bits 0 to 5 change.
    static uint8_t CyclePassability(uint8_t flags, Qt::MouseButton button, bool wallAllowed);
    // The quarter of a cell that the offset (X, Y), 0 to 31, lies in.
    static TCellQuarter QuarterOf(int32_t x, int32_t y);
    static uint8_t ToggleDirection(uint8_t flags, TCellQuarter quarter);

    void UpdateControls() override;

    bool UpperTab() const;
    TSheetMode Mode() const;
    // Draws the cell of the active tab into Board; positions off the tab's sheet are ignored.
    void DrawCell(int32_t column, int32_t row);
    // Every cell of the active tab, then both sheets repainted.
    void RedrawSheet();
    // Where the pointer counts as being at the sheet pixel P of the active tab.
    TPoint PointerAt(TPoint p) const;
    // The pointer now at the sheet pixel P of the active tab: its old and new cells redrawn.
    void TrackPointer(TPoint p);

    void PageControl1Change();
    void ModeButtonClick();
    void Button1Click();
    void DashBox1Click();
    // A water radio button checked: Tag (0 or 1) into the sequence or, with Speed, the speed.
    void WaterButtonClick(bool speed, int32_t tag);
    void Timer1Timer();
    void Timer2Timer();
    void SheetMouseDown(Qt::MouseButton button, int32_t x, int32_t y);
    void SheetMouseMove(int32_t x, int32_t y);
    void SheetMouseUp();

    TOpaquePaintBox* PaintBox1;
    TOpaquePaintBox* PaintBox2;
    // Zero-size stand-ins of the capture: a terrain stroke keeps the implicit grab of the sheet.
    QWidget* DummyPaintBox1;
    QWidget* DummyPaintBox2;
    // Runs while the pointer is over a sheet.
    TPreviewTimer* Timer1;
    // Runs while the water preview shows a picture.
    TPreviewTimer* Timer2;
    TWheelMaster* WheelMaster1;

    // The drawn sheet of the active tab, and the water preview.
    TCorviaBoard Board;
    TCorviaBoard WaterBoard;
    TZynChipSetGraphic Graphic;
    // The marks in their normal and their highlighted colouring.
    TCorviaSheet Marks;
    TCorviaSheet HotMarks;
    // The pointer in sheet pixels of the active tab; (-1, -1) for none.
    TPoint Pointer{-1, -1};
    int32_t WaterTicks = 0;
    // The terrain list's selection while the list is disabled.
    int32_t TerrainSelection = -1;
    // A terrain stroke of the left button runs.
    bool Painting = false;

protected:
    void FillControls() override;
    void wheelEvent(QWheelEvent* event) override;
    // The pointer entering a sheet starts Timer1; leaving it, the cell it lit goes dark.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TZynChipSetItem* ChipSet() const;
    TScrollFrame* ActiveFrame() const;
    TOpaquePaintBox* ActivePaintBox() const;
    void SetUpSheet(TScrollFrame* frame, TOpaquePaintBox* box, int32_t rows);
    void DrawMarks(int32_t index, int32_t left, int32_t top, bool hot);
    void DrawMark(int32_t mark, int32_t x, int32_t y, bool hot);
    // Sets the terrain of the lower tile under P to the terrain list's choice; true when it changed.
    bool PaintTerrain(TPoint p);
    void RepaintSheets();
    void RepaintWater();
    // Timer2 runs while the record's picture has water tiles to play.
    void FollowWater();

    std::unique_ptr<Ui::TFormEDChipSet> FUi;
};
