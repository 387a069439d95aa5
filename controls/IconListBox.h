#pragma once
// A list box that draws the same small glyph in front of every item (the file lists of the
// material pickers and the material manager).
#include <QImage>

#include "controls/CustomListBox.h"

class TIconListBox : public TCustomListBox {
    Q_OBJECT

public:
    static constexpr int kGlyphSize = 14;

    explicit TIconListBox(QWidget* parent = nullptr);

    const QImage& Glyph() const { return FGlyph; }
    // Copies Bitmap, cut or extended to 14 x 14 pixels, its bottom-left colour transparent.
    void SetGlyph(const QImage& bitmap);
    // Where the text sits inside a row.
    int TextOffset() const { return FTextOffset; }

protected:
    void DrawItem(QPainter& canvas, int index, const QRect& rect, int state) override;
    void changeEvent(QEvent* event) override;

private:
    void UpdateTextOffset();

    QImage FGlyph;
    int FTextOffset = 0;
};
