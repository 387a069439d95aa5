/*
 * Paints a mark box in a column left of each item's text and lets the mouse or the space bar
 * change it. Marks are integers in a vector beside the items, brought to the item count by GetMark
 * before use. DrawRect cuts the column off the item's rectangle, and DrawItem reaches back to the
 * left to paint it. User actions meet in AdvanceMark, which stores the new mark and then emits
 * OnClickMark; SetMark on its own emits nothing.
 */
#include "controls/MarkListBox.h"

#include <array>

#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "controls/ControlUtils.h"
#include "platform/Errors.h"

namespace {

constexpr int kMarkCount = 6;
constexpr int kCheckMark = 5;
constexpr int kFrameSize = 11;

// Images need no application to live or die, so a plain static array holds them.
std::array<QImage, kMarkCount>& MarkBitmaps()
{
    static std::array<QImage, kMarkCount> bitmaps;
    return bitmaps;
}

const QImage& MarkBitmap(int index)
{
    LoadMarkBitmaps();
    return MarkBitmaps()[index];
}

}  // namespace

void LoadMarkBitmaps()
{
    auto& bitmaps = MarkBitmaps();
    // The first slot stands for all six, as FreeMarkBitmaps clears every slot together; drawing
    // after that loads them again.
    if (!bitmaps[0].isNull())
        return;
    for (int i = 0; i < kMarkCount; ++i)
        bitmaps[i] = MakeTransparent(QImage(QStringLiteral(":/marks/MARK%1.png").arg(i)));
}

void FreeMarkBitmaps()
{
    for (QImage& bitmap : MarkBitmaps())
        bitmap = QImage();
}

TMarkListBox::TMarkListBox(QWidget* parent) : TCustomListBox(parent)
{
    SetOwnerDraw(true);
    UpdateItemHeight();
}

void TMarkListBox::SetMode(TMarkMode value)
{
    if (value == FMode)
        return;
    // The stored marks stay as they are and only look different: mark 3 is the letter D as a rank
    // and a plain check mark in the other mode.
    FMode = value;
    viewport()->update();
}

void TMarkListBox::SyncMarks()
{
    // Marks go by position: a longer list gets zeros at the end, a shorter one loses marks from
    // the end.
    if (FMarks.size() != static_cast<size_t>(count()))
        FMarks.resize(count(), 0);
}

int32_t TMarkListBox::GetMark(int index)
{
    SyncMarks();
    TOV_ASSERT(index >= 0 && index < count());
    return FMarks[index];
}

void TMarkListBox::SetMark(int index, int32_t value)
{
    // GetMark also resizes the vector, which the direct write to FMarks below depends on.
    if (value == GetMark(index))
        return;
    FMarks[index] = value;
    InvalidateMark(index);
}

bool TMarkListBox::GetChecked(int index) { return GetMark(index) != 0; }

void TMarkListBox::SetChecked(int index, bool value)
{
    // Compared as booleans, so checking an item whose mark is 3 leaves the 3 in place.
    if (value != GetChecked(index))
        SetMark(index, value ? 1 : 0);
}

void TMarkListBox::AdvanceMark(int index, bool forward)
{
    if (index < 0 || index >= count())
        return;
    const int32_t mark = GetMark(index);
    int32_t next;
    // Adding 4 modulo 5 steps back without going negative: 3 becomes 2 and 0 becomes 4. Forward, 4
    // wraps to 0.
    if (FMode == mmCheck)
        next = mark == 0 ? 1 : 0;
    else
        next = forward ? (mark + 1) % 5 : (mark + 4) % 5;
    SetMark(index, next);
    emit OnClickMark();
}

void TMarkListBox::InvalidateMark(int index)
{
    // A list not shown has nothing to repaint: pages set the marks of thousands of rows before
    // they show.
    if (!isVisible())
        return;
    const QRect row = ItemRect(index);
    if (row.isValid())
        viewport()->repaint(QRect(row.left(), row.top(), kMarkWidth, row.height()));
}

QRect TMarkListBox::DrawRect(const QRect& itemRect) const
{
    return itemRect.adjusted(kMarkWidth, 0, 0, 0);
}

void TMarkListBox::DrawItem(QPainter& canvas, int index, const QRect& rect, int state)
{
    const bool exists = index >= 0 && index < count();
    if (exists) {
        const QRect column(rect.left() - kMarkWidth, rect.top(), kMarkWidth, rect.height());
        canvas.fillRect(column, palette().color(QPalette::Base));
        // The frame is centred in the column: (13 - 11) / 2 puts it 1 pixel in, and in a row 17
        // high it starts 3 pixels down.
        const QRect frame(column.left() + (kMarkWidth - kFrameSize) / 2,
                          rect.top() + (rect.height() - kFrameSize) / 2, kFrameSize, kFrameSize);
        const QColor shadow = palette().color(QPalette::Dark);
        Draw3DFrame(canvas, frame, shadow, shadow);
        const int32_t mark = GetMark(index);
        // Stays -1 for an unchecked item or a rank outside 0 to 4, which leaves the box empty.
        int glyph = -1;
        if (FMode == mmRank && mark >= 0 && mark < 5)
            glyph = mark;
        else if (FMode == mmCheck && mark != 0)
            glyph = kCheckMark;
        if (glyph >= 0)
            canvas.drawImage(frame.left() + 2, frame.top() + 2, MarkBitmap(glyph));
    }
    // A selected item shows its highlight only while it also has the focus.
    if (!(state & odFocused)) {
        canvas.setBrush(palette().color(QPalette::Base));
        canvas.setPen(palette().color(QPalette::Text));
    }
    canvas.fillRect(rect, canvas.brush());
    if (exists)
        DrawTextAt(canvas, rect.left() + 2, rect.top(), item(index)->text());
}

void TMarkListBox::UpdateItemHeight() { SetItemHeight(fontMetrics().height()); }

void TMarkListBox::changeEvent(QEvent* event)
{
    TCustomListBox::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        UpdateItemHeight();
}

void TMarkListBox::mousePressEvent(QMouseEvent* event)
{
    // Only the left button selects, as in the system's list box.
    if (event->button() == Qt::LeftButton)
        TCustomListBox::mousePressEvent(event);
    // Called for every button, so a right click changes a mark without selecting the row.
    MarkPress(event);
}

void TMarkListBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt delivers the second press of a quick pair here instead of to mousePressEvent, so
    // MarkPress is called again to let each fast click advance the mark.
    TCustomListBox::mouseDoubleClickEvent(event);
    MarkPress(event);
}

void TMarkListBox::MarkPress(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    const int index = ItemAtPos(point);
    // The right button steps forward, the others back.
    if (index >= 0 && point.x() - ItemRect(index).left() < kMarkWidth)
        AdvanceMark(index, event->button() == Qt::RightButton);
}

void TMarkListBox::keyPressEvent(QKeyEvent* event)
{
    TCustomListBox::keyPressEvent(event);
    // With no current item the index falls outside the list, and AdvanceMark ignores it.
    if (event->text() == QLatin1String(" "))
        AdvanceMark(ItemIndex(), false);
}
