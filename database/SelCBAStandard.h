#pragma once
// The pickers of a battle pose strip and of a weapon strip: the pictures of one material
// folder, and the eight strips of the chosen one, each shown by its first frame, four across
// and two down. The caller presets Name and Row and reads both back after OK.
#include <cstdint>

#include "shell/SelGraphic.h"

class TScrollFrame;

class TFormSelCBAStrip : public TFormSelGraphic {
    Q_OBJECT

public:
    static constexpr int32_t kColumns = 4;
    static constexpr int32_t kLines = 2;

    // The strip, 0 to 7: its row of the picture.
    int32_t Row = 0;

protected:
    // Cell: the side of one frame of the folder's pictures.
    TFormSelCBAStrip(QWidget* owner, const TGraphicPickerKind& kind, int32_t cell);

    void PaintPreview(QPainter& canvas) override;
    // A press past the last column or line selects the strip of that edge.
    void PreviewMouseDown(int x, int y) override;

private:
    int32_t FCell;
    TScrollFrame* FView;  // the strips
};

// "Sélectionnez la pose": a strip of a battle character picture.
class TFormSelCBAStandard : public TFormSelCBAStrip {
    Q_OBJECT

public:
    explicit TFormSelCBAStandard(QWidget* owner);
};
