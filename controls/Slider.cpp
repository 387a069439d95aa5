/*
 * Maps a 32-bit value range onto the groove and draws groove, thumb and ticks by hand. Mouse and
 * keys change the value through MoveBy, which widens the sum to 64 bits, and SetPosition, which
 * clamps it, repaints the thumb and emits OnChange. ValueToX is the one mapping from value to
 * pixel, shared by thumb, ticks and hit test; dragging applies its inverse. The timer runs all the
 * time but only flips the blink while the slider has the focus.
 */
#include "controls/Slider.h"

#include <algorithm>
#include <cstdlib>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include "controls/ControlUtils.h"
#include "platform/Numbers.h"

namespace {

constexpr int kThumbWidth = 9;
constexpr int kThumbHeight = 18;

}  // namespace

TSlider::TSlider(QWidget* parent) : QWidget(parent), FBlinkTimer(new QTimer(this))
{
    resize(121, 25);
    // The drawing is 25 pixels high whatever the room.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setFocusPolicy(Qt::StrongFocus);
    FBlinkTimer->setInterval(kBlinkInterval);
    connect(FBlinkTimer, &QTimer::timeout, this, &TSlider::BlinkTimerTimer);
    FBlinkTimer->start();
}

void TSlider::SetMin(int32_t value)
{
    FMin = value;
    update();
}

void TSlider::SetMax(int32_t value)
{
    FMax = value;
    update();
}

void TSlider::SetPageSize(int32_t value)
{
    // At least 1, because painting divides by the page size and steps the tick loop with it; 0
    // would never end.
    FPageSize = std::max(value, 1);
    update();
}

void TSlider::SetPosition(int32_t value)
{
    if (value < FMin)
        value = FMin;
    else if (value > FMax)
        value = FMax;
    if (value == FPosition)
        return;
    // Called on both sides of the assignment: the first call marks the old place for repainting,
    // the second the new one.
    UpdateThumb();
    FPosition = value;
    UpdateThumb();
    emit OnChange();
}

void TSlider::MoveBy(int64_t delta) { SetPosition(SaturateToInt32(int64_t{FPosition} + delta)); }

int TSlider::ValueToX(int32_t value) const
{
    // An empty or reversed range has no span to divide by, so everything sits at the left end.
    if (FMin >= FMax)
        return 4;
    const double span = double(FMax) - double(FMin);
    // The result is the thumb's middle column, 4 pixels from its left edge. At width 121 the
    // travel is 112, so position 5 of 0 to 10 lands on 112 * 5 / 10 + 4 = 60 and the thumb covers
    // 56 to 64.
    return static_cast<int>(Round((width() - kThumbWidth) * (double(value) - FMin) / span + 4));
}

QRect TSlider::ThumbRect() const
{
    return QRect(ValueToX(FPosition) - 4, 0, kThumbWidth, kThumbHeight);
}

bool TSlider::ThumbLit() const { return FCaptured || (hasFocus() && FBlink); }

void TSlider::UpdateThumb() { update(ThumbRect().adjusted(-1, -1, 1, 1)); }

void TSlider::BlinkTimerTimer()
{
    if (!hasFocus())
        return;
    FBlink = !FBlink;
    UpdateThumb();
}

void TSlider::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPalette& colours = palette();

    // The groove.
    const QRect groove(0, 2, width(), 12);
    DrawSunkenEdge(painter, groove, colours);
    painter.fillRect(InsideEdge(groove, 2),
                     colours.color(isEnabled() ? QPalette::Base : QPalette::Button));

    // The thumb: a five-sided shape pointing down.
    const int l = ThumbRect().left(), r = l + kThumbWidth, m = l + 4;
    painter.setPen(colours.color(QPalette::Light));
    DrawPolylineExclusive(painter, {{r - 2, 0}, {l, 0}, {l, 13}, {m, 17}});
    painter.setPen(colours.color(QPalette::Button));
    DrawPolylineExclusive(painter, {{r - 3, 1}, {l + 1, 1}, {l + 1, 13}, {m, 16}});
    painter.setPen(colours.color(QPalette::Dark));
    DrawPolylineExclusive(painter, {{r - 2, 1}, {r - 2, 13}, {m - 1, 17}});
    painter.setPen(Qt::black);
    DrawPolylineExclusive(painter, {{r - 1, 0}, {r - 1, 13}, {m - 1, 18}});
    const QColor face = ThumbLit()
                            ? MidColor(colours.color(QPalette::Button), colours.color(QPalette::Light))
                            : colours.color(QPalette::Button);
    const QPoint inside[] = {{l + 2, 2}, {r - 3, 2}, {r - 3, 13}, {m, 15}, {l + 2, 13}};
    painter.setPen(face);
    painter.setBrush(face);
    painter.drawPolygon(inside, 5);

    // The ticks: long ones at both ends, short ones every PageSize in between.
    painter.setPen(Qt::black);
    DrawLineExclusive(painter, {ValueToX(FMin), 19}, {ValueToX(FMin), 23});
    DrawLineExclusive(painter, {ValueToX(FMax), 19}, {ValueToX(FMax), 23});
    const int64_t first = int64_t{FMin} + FPageSize;
    const int64_t span = int64_t{FMax} - FMin;
    // True when neighbouring ticks lie less than a pixel apart. With a travel of 112 and a range
    // of 0 to 1000, a page of 5 gives 560 < 1000 and goes by column, while a page of 10 gives 1120
    // and draws its 99 ticks singly.
    if (first < FMax && int64_t{FPageSize} * std::max(std::abs(width() - kThumbWidth), 1) < span) {
        // Ticks closer than a pixel fill every column from the first to the last: drawn by
        // column, a page of 1 over the whole 32-bit range stays quick.
        const int64_t last = FMin + (span - 1) / FPageSize * FPageSize;
        const int a = ValueToX(static_cast<int32_t>(first)), b = ValueToX(static_cast<int32_t>(last));
        // A slider narrower than its thumb has negative travel, which puts the last tick left of
        // the first.
        for (int x = std::min(a, b); x <= std::max(a, b); ++x)
            DrawLineExclusive(painter, {x, 19}, {x, 22});
    } else {
        // Counted in 64 bits, as the step past the last tick may exceed the 32-bit range.
        for (int64_t v = first; v < FMax; v += FPageSize) {
            const int x = ValueToX(static_cast<int32_t>(v));
            DrawLineExclusive(painter, {x, 19}, {x, 22});
        }
    }
}

void TSlider::mousePressEvent(QMouseEvent* event)
{
    // Any button captures, which lights the thumb and blocks the keys, but only the left one drags
    // or steps.
    FCaptured = true;
    if (event->button() != Qt::LeftButton)
        return;
    setFocus(Qt::MouseFocusReason);
    const int x = event->position().toPoint().x();
    const QRect grown = ThumbRect().adjusted(-2, -2, 2, 2);
    if (grown.contains(event->position().toPoint())) {
        FDragging = true;
        // Remembers where the thumb was gripped, so it does not jump to centre itself under the
        // pointer.
        FGrabOffset = x - ValueToX(FPosition);
    }
    // Beside the thumb a press moves one page towards the pointer. A press straight below it,
    // outside the grown rectangle, does neither this nor a drag.
    if (x < grown.left())
        MoveBy(-int64_t{FPageSize});
    else if (x >= grown.left() + grown.width())
        MoveBy(FPageSize);
    UpdateThumb();
}

void TSlider::mouseMoveEvent(QMouseEvent* event)
{
    if (!FCaptured)
        return;
    FBlink = true;
    UpdateThumb();
    const int travel = width() - kThumbWidth;
    if (FDragging && FMin < FMax && travel > 0) {
        const double x = event->position().x();
        const double span = double(FMax) - double(FMin);
        // Inverts ValueToX and passes the distance from the current position. With travel 112,
        // range 0 to 10, position 5 and a grip offset of 2, a pointer at 96 gives 90 * 10 / 112,
        // rounded to 8, so MoveBy gets 3. A pointer beyond the ends is clamped by SetPosition.
        MoveBy(Round((x - FGrabOffset - 4) * span / travel) + int64_t{FMin} - FPosition);
    }
}

void TSlider::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        FDragging = false;
    // With several buttons down, the capture lasts until the last one is released.
    if (event->buttons() == Qt::NoButton) {
        FCaptured = false;
        UpdateThumb();
    }
}

void TSlider::keyPressEvent(QKeyEvent* event)
{
    // While the mouse holds the slider, keys go to the base class, so they cannot shift the value
    // during a drag.
    if (!FCaptured) {
        switch (event->key()) {
        case Qt::Key_PageUp:
        case Qt::Key_Left:
        case Qt::Key_Up: MoveBy(-int64_t{FPageSize}); return;
        case Qt::Key_PageDown:
        case Qt::Key_Right:
        case Qt::Key_Down: MoveBy(FPageSize); return;
        default: break;
        }
    }
    QWidget::keyPressEvent(event);
}

void TSlider::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // Starts unlit; the next timer tick lights the thumb.
    FBlink = false;
    UpdateThumb();
}

void TSlider::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    FBlink = false;
    UpdateThumb();
}

void TSlider::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The groove's fill depends on isEnabled, so the whole slider is repainted.
    if (event->type() == QEvent::EnabledChange)
        update();
}
