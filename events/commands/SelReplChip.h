#pragma once
// "Remplacer le chipset": the chooser of one plain tile of a layer of the map's tile set, the
// 144 tiles six to a row.
#include <cstdint>
#include <memory>

#include "TOV_RT/CorviaSheet.h"
#include "shell/ZynBase.h"

class QPainter;
class TWheelMaster;
class TZynChipSetGraphic;
class TZynMap;
namespace Ui { class TFormSelReplChip; }

// The map's tile renderer when it can draw, else nullptr: no map, or no tile set loaded.
TZynChipSetGraphic* ReplaceTileRenderer(TZynMap* map);
// The value of plain tile Index of Layer (0 lower, 1 upper).
int32_t ReplaceTileValue(int32_t layer, int32_t index);
// Index names one of the plain tiles.
bool IsReplaceTileIndex(int32_t index);

class TFormSelReplChip : public TFormZynBase {
    Q_OBJECT

public:
    explicit TFormSelReplChip(QWidget* owner);
    ~TFormSelReplChip() override;

    TZynMap* Map = nullptr;  // whose tile renderer draws the tiles
    int32_t Layer = 0;       // 0 lower, 1 upper; given back unchanged
    int32_t TileIndex = 0;   // in and out: 0 to 143

    // The 144 tiles at 32 pixels, the chosen one framed; black without a renderer.
    TCorviaBoard Board;
    TWheelMaster* WheelMaster1;

    void FormShow();
    void PaintBox1MouseDown(Qt::MouseButton button, int x, int y);
    void ScrollFrame1Change();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Draws the tile of cell Index, framed or not.
    void DrawCell(int32_t index, bool framed);

    std::unique_ptr<Ui::TFormSelReplChip> FUi;
};
