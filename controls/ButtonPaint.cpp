/*
 * Paints what lies on top of a push button's face: its caption and the frame that marks the focus.
 */
#include "controls/ButtonPaint.h"

#include <QPainter>
#include <QPalette>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QWidget>

void DrawButtonCaption(QPainter& painter, const QRect& rect, int flags, const QString& text,
                       const QPalette& palette, bool enabled)
{
    if (!enabled) {
        painter.setPen(palette.color(QPalette::Light));
        // The light copy goes first, so that the dark text covers it where the two overlap.
        painter.drawText(rect.translated(1, 1), flags, text);
        painter.setPen(palette.color(QPalette::Dark));
    } else {
        painter.setPen(palette.color(QPalette::ButtonText));
    }
    painter.drawText(rect, flags, text);
}

void DrawFocusRectangle(QPainter& painter, const QRect& rect, QWidget* control)
{
    QStyleOptionFocusRect option;
    option.initFrom(control);
    // Set after initFrom(), which fills in the control's whole rectangle.
    option.rect = rect;
    option.backgroundColor = control->palette().color(QPalette::Button);
    control->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, control);
}
