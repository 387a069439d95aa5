/*
 * Hands painting and mouse input to the owner as signals; the painter passed to OnPaint lives only
 * for that one call, so handlers must draw before returning.
 */
#include "controls/OpaquePaint.h"

#include <QMouseEvent>
#include <QPainter>

TOpaquePaintBox::TOpaquePaintBox(QWidget* parent)
    : QWidget(parent)
{
    resize(105, 105);
    SetColor(palette().color(QPalette::Dark));
    SetOpaque(true);
}

void TOpaquePaintBox::SetOpaque(bool value)
{
    // Opaque means that OnPaint must cover every pixel, since Qt then erases nothing; otherwise Qt
    // first fills the box with the palette colour that SetColor stores.
    FOpaque = value;
    setAttribute(Qt::WA_OpaquePaintEvent, value);
    setAutoFillBackground(!value);
}

void TOpaquePaintBox::SetColor(const QColor& value)
{
    FColor = value;
    QPalette colours = palette();
    colours.setColor(backgroundRole(), value);
    setPalette(colours);
    update();
}

void TOpaquePaintBox::paintEvent(QPaintEvent*)
{
    QPainter canvas(this);
    canvas.setFont(font());
    canvas.setBrush(FColor);
    emit OnPaint(canvas);
}

void TOpaquePaintBox::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    emit OnMouseDown(event->button(), event->modifiers(), p.x(), p.y());
}

void TOpaquePaintBox::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    emit OnMouseMove(event->modifiers(), p.x(), p.y());
}

void TOpaquePaintBox::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    emit OnMouseUp(event->button(), event->modifiers(), p.x(), p.y());
}

void TOpaquePaintBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit OnDblClick();
    // Qt sends this event in place of the second press, so OnMouseDown is raised here too: after
    // OnDblClick for the left button, before OnRightDblClick for the right.
    mousePressEvent(event);
    if (event->button() == Qt::RightButton)
        emit OnRightDblClick();
}
