#pragma once
// The event graphic picker: a character of a character set with its direction and step, or a
// tile of the upper layer of the map's tile set (the three pages "*Chipset 1" to 3).
#include <array>
#include <cstdint>
#include <memory>

#include "shell/SelGraphic.h"

class QRadioButton;
class TZynChipSetGraphic;
namespace Ui {
class TFormSelEvCharPanels;
}

class TFormSelEvChar : public TFormSelGraphic {
    Q_OBJECT

public:
    explicit TFormSelEvChar(QWidget* owner);
    ~TFormSelEvChar() override;

    // The character within the character set, 0 to 7 (used when Name is not empty).
    int32_t CharIndex = 0;
    // The upper-layer tile, 0 to 143: 48 a page, six across and eight down (used when Name is
    // empty). One outside them shows as the nearest tile and is kept until the user chooses.
    int32_t TileIndex = 0;
    // 0 up, 1 right, 2 down, 3 left.
    int32_t Direction = 2;
    // 0 left, 1 middle, 2 right step.
    int32_t Pattern = 1;
    // The renderer of the map's tile set, lent by the caller; may be absent.
    TZynChipSetGraphic* ChipSetGraphic = nullptr;

    void FormShow() override;
    void FillList() override;
    void IconListBox1Click() override;

protected:
    // The character view.
    void PaintPreview(QPainter& canvas) override;
    void PreviewMouseDown(int x, int y) override;

private:
    void PaintTileView(QPainter& canvas);
    void TileViewMouseDown(int x, int y);
    // The tile page shown: the selected row of the three first, page 0 when none is selected.
    int32_t Page() const;

    // Checks the button of Value among Buttons, when it has one.
    template <size_t N>
    static void Check(const std::array<QRadioButton*, N>& buttons, int32_t value);

    std::unique_ptr<Ui::TFormSelEvCharPanels> FPanelsUi;
    // In the order of their values, from 0.
    std::array<QRadioButton*, 4> FDirectionButtons;
    std::array<QRadioButton*, 3> FPatternButtons;
};
