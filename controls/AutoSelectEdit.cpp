/*
 * Selects the whole text on entry and keeps the click that brought the focus from undoing that.
 * The focus event notes whether a mouse press caused it, the next press reads and clears the note,
 * and that press's moves and release go no further while AutoSelect is set.
 */
#include "controls/AutoSelectEdit.h"

#include <QFocusEvent>
#include <QMouseEvent>

TAutoSelectEdit::TAutoSelectEdit(QWidget* parent) : QLineEdit(parent) {}

void TAutoSelectEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    FFocusedByMouse = event->reason() == Qt::MouseFocusReason;
    if (FAutoSelect)
        selectAll();
}

void TAutoSelectEdit::focusOutEvent(QFocusEvent* event)
{
    FFocusedByMouse = false;
    QLineEdit::focusOutEvent(event);
}

void TAutoSelectEdit::mousePressEvent(QMouseEvent* event)
{
    const bool focusing = FFocusedByMouse || !hasFocus();
    FFocusedByMouse = false;
    if (event->button() == Qt::LeftButton && focusing && FAutoSelect) {
        setFocus(Qt::MouseFocusReason);
        selectAll();
        FFocusingPress = true;
        // The base class would put the cursor at the click and so drop the selection.
        return;
    }
    QLineEdit::mousePressEvent(event);
}

void TAutoSelectEdit::mouseMoveEvent(QMouseEvent* event)
{
    if (!FFocusingPress)
        QLineEdit::mouseMoveEvent(event);
}

void TAutoSelectEdit::mouseReleaseEvent(QMouseEvent* event)
{
    if (FFocusingPress && event->button() == Qt::LeftButton) {
        FFocusingPress = false;
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}
