#include "controls/IconListBox.h"

#include <QEvent>
#include <QPainter>

#include "controls/ControlUtils.h"

TIconListBox::TIconListBox(QWidget* parent) : TCustomListBox(parent)
{
    SetOwnerDraw(true);
    SetItemHeight(16);
    UpdateTextOffset();
}

void TIconListBox::SetGlyph(const QImage& bitmap)
{
    // Copying beyond the picture fills with transparent pixels.
    FGlyph = MakeTransparent(
        bitmap.convertToFormat(QImage::Format_ARGB32).copy(0, 0, kGlyphSize, kGlyphSize));
    viewport()->update();
}

void TIconListBox::UpdateTextOffset()
{
    FTextOffset = (ItemHeight() - fontMetrics().height()) / 2;
}

void TIconListBox::changeEvent(QEvent* event)
{
    TCustomListBox::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        UpdateTextOffset();
}

void TIconListBox::DrawItem(QPainter& canvas, int index, const QRect& rect, int)
{
    canvas.fillRect(rect, canvas.brush());
    if (index < 0 || index >= count())
        return;
    if (!FGlyph.isNull())
        canvas.drawImage(rect.left() + 1, rect.top() + 1, FGlyph);
    DrawTextAt(canvas, rect.left() + 16, rect.top() + FTextOffset, item(index)->text());
}
