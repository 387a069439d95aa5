/*
 * A map view that keeps one chosen cell: a left press picks it, SetPosition repaints and reports
 * the change, and painting lays the frame over the map.
 */
#include "shell/MapPosSetter.h"

#include <QPainter>

#include "controls/OpaquePaint.h"
#include "controls/ScrollFrame.h"
#include "shell/QtRoutines.h"

TFormMapPosSetter::TFormMapPosSetter(QWidget* owner) : TFormMapViewer(owner)
{
    PaintBox->setCursor(Qt::ArrowCursor);
    connect(PaintBox, &TOpaquePaintBox::OnDblClick, this, [this] {
        if (OnDblClick)
            OnDblClick();
    });
}

void TFormMapPosSetter::LoadMap()
{
    TFormMapViewer::LoadMap();
    // A cell chosen on the previous map means nothing on the new one; listeners are told through
    // OnPositionChange.
    SetPosition(-1, -1);
}

void TFormMapPosSetter::SetPosition(int32_t x, int32_t y)
{
    // Both cells are repainted, the old one to lose its frame and the new one to gain it, so this
    // comes before PosX and PosY change.
    InvalidateCells({PosX, PosY, PosX + 1, PosY + 1});
    InvalidateCells({x, y, x + 1, y + 1});
    PosX = x;
    PosY = y;
    if (OnPositionChange)
        OnPositionChange(this);
}

void TFormMapPosSetter::PaintBoxPaint(QPainter& canvas)
{
    TFormMapViewer::PaintBoxPaint(canvas);
    if (HasPosition())
        DrawPositionFrame(canvas, CellRectToPixels({PosX, PosY, PosX + 1, PosY + 1}));
}

void TFormMapPosSetter::PaintBoxMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)
{
    TFormMapViewer::PaintBoxMouseDown(button, shift, x, y);
    MapFrame->setFocus();
    if (button == Qt::LeftButton) {
        const TPoint cell = CellAtPoint(x, y);
        SetPosition(cell.X, cell.Y);
    }
}
