/*
 * Paints a panel whose caption sits on the top line of an etched frame, and keeps room for both.
 * The setters store a value and ask for a repaint, and paintEvent draws from that stored state.
 * The top margin follows the font height, so it is worked out again when the font changes.
 */
#include "controls/FakeGroupBox.h"

#include <algorithm>

#include <QEvent>
#include <QPainter>

#include "controls/ControlUtils.h"

TFakeGroupBox::TFakeGroupBox(QWidget* parent)
    : QWidget(parent), FColor(palette().color(QPalette::Button))
{
    UpdateMargins();
}

namespace {

// Where the caption starts, and the frame that shows past its end.
constexpr int kCaptionInset = 8;

}  // namespace

void TFakeGroupBox::SetCaption(const QString& value)
{
    FCaption = value;
    updateGeometry();
    update();
}

QSize TFakeGroupBox::minimumSizeHint() const
{
    QSize size = QWidget::minimumSizeHint();
    // A caption 100 pixels wide asks for at least 116, because the inset is kept on both sides.
    if (!FCaption.isEmpty())
        size.setWidth(std::max(size.width(), 2 * kCaptionInset + fontMetrics().horizontalAdvance(FCaption)));
    return size;
}

void TFakeGroupBox::SetColor(const QColor& value)
{
    FColor = value;
    update();
}

void TFakeGroupBox::UpdateMargins() { setContentsMargins(2, fontMetrics().height(), 2, 2); }

void TFakeGroupBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setFont(font());
    const QPalette& colours = palette();
    const QColor shadow = colours.color(QPalette::Dark), highlight = colours.color(QPalette::Light);

    // The frame's top line runs through the middle of the caption: a font height of 15 gives h =
    // 7, halfway down the caption's rows 0 to 14.
    const int h = (painter.fontMetrics().height() - 1) / 2;
    painter.fillRect(0, 0, width(), h, FColor);
    const QRect frame(0, h, width(), height() - h);
    Draw3DFrame(painter, frame, shadow, highlight);
    Draw3DFrame(painter, InsideEdge(frame, 1), highlight, shadow);
    painter.fillRect(InsideEdge(frame, 2), FColor);

    if (FCaption.isEmpty())
        return;
    const QFontMetrics metrics = painter.fontMetrics();
    const QRect captionRect(kCaptionInset, 0, metrics.horizontalAdvance(FCaption), metrics.height());
    // The caption's opaque background hides the frame line behind it.
    painter.fillRect(captionRect, FColor);
    if (isEnabled()) {
        painter.setPen(colours.color(QPalette::WindowText));
        DrawTextAt(painter, kCaptionInset, 0, FCaption);
    } else {
        // The highlight copy, one pixel right and down, must come first so that the shadow text
        // lies over it and looks engraved.
        painter.setPen(highlight);
        DrawTextAt(painter, kCaptionInset + 1, 1, FCaption);
        painter.setPen(shadow);
        DrawTextAt(painter, kCaptionInset, 0, FCaption);
    }
}

void TFakeGroupBox::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        UpdateMargins();
    if (event->type() == QEvent::EnabledChange)
        update();
}
