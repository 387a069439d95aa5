#pragma once
// "Choisir la carte": the chooser of a dungeon generator's tile, a cell of the tile palette of
// the map's tile set; for the obstacle slots a 2 x 2 block of upper tiles by its top-left cell.
#include <cstdint>
#include <memory>

#include "TOV_RT/CorviaSheet.h"
#include "shell/ZynBase.h"

class QPainter;
class TZynChipSetGraphic;
class TZynChipSetItem;
namespace Ui {
class TFormSelMap;
}

class TFormSelMap : public TFormZynBase {
    Q_OBJECT

public:
    explicit TFormSelMap(QWidget* owner);
    ~TFormSelMap() override;

    TZynChipSetItem* ChipSet = nullptr;
    // The generator slot: 0 to 5 one lower tile, 6 to 8 a block of upper tiles.
    int32_t Slot = 0;
    // In and out: the chosen palette cell.
    int32_t ChipX = 0;
    int32_t ChipY = 0;

    const std::unique_ptr<TZynChipSetGraphic> ChipSetGraphic;
    TCorviaBoard Board;

    void FormShow();
    void DrawTile(int32_t column, int32_t row);
    void DrawAllTiles();
    void PaintBox1MouseDown(int x, int y);
    void ScrollFrame1Change();

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool IsBlockSlot() const;
    int32_t Rows() const;
    void PaintBox1Paint(QPainter& canvas);

    std::unique_ptr<Ui::TFormSelMap> FUi;
};
