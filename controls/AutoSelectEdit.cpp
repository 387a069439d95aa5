#include "controls/AutoSelectEdit.h"

#include <QFocusEvent>
#include <QMouseEvent>

TAutoSelectEdit::TAutoSelectEdit(QWidget* parent) : QLineEdit(parent) {}

void TAutoSelectEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    FocusedByMouse = event->reason() == Qt::MouseFocusReason;
    if (FAutoSelect)
        selectAll();
}

void TAutoSelectEdit::focusOutEvent(QFocusEvent* event)
{
    FocusedByMouse = false;
    QLineEdit::focusOutEvent(event);
}

void TAutoSelectEdit::mousePressEvent(QMouseEvent* event)
{
    const bool focusing = FocusedByMouse || !hasFocus();
    FocusedByMouse = false;
    if (event->button() == Qt::LeftButton && focusing && FAutoSelect) {
        setFocus(Qt::MouseFocusReason);
        selectAll();
        FocusingPress = true;
        return;
    }
    QLineEdit::mousePressEvent(event);
}

void TAutoSelectEdit::mouseMoveEvent(QMouseEvent* event)
{
    if (!FocusingPress)
        QLineEdit::mouseMoveEvent(event);
}

void TAutoSelectEdit::mouseReleaseEvent(QMouseEvent* event)
{
    if (FocusingPress && event->button() == Qt::LeftButton) {
        FocusingPress = false;
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}
