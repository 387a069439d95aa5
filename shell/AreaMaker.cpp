/*
 * Adds a rectangle drag to the map view. A left press fixes DragStart, moves rebuild AreaRect from
 * it, and a release ends the drag; FCaptured tells the handlers whether one is running. Wherever
 * the area changes, SetArea stores it before AreaChanged tells the listener.
 */
#include "shell/AreaMaker.h"

#include <QGuiApplication>
#include <QPainter>
#include <QTimer>

#include "TOV_RT/ZD_Map.h"
#include "controls/OpaquePaint.h"
#include "controls/ScreenCursors.h"
#include "controls/ScrollFrame.h"
#include "platform/Numbers.h"
#include "shell/QtRoutines.h"

TFormAreaMaker::TFormAreaMaker(QWidget* owner) : TFormMapViewer(owner)
{
    PaintBox->setCursor(ScreenCursorEntry(1));
    connect(PaintBox, &TOpaquePaintBox::OnMouseMove, this,
            [this](Qt::KeyboardModifiers, int x, int y) { PaintBoxMouseMove(x, y); });
    connect(PaintBox, &TOpaquePaintBox::OnMouseUp, this, [this](Qt::MouseButton button) {
        // The middle button neither starts nor cancels a drag, so its release must not end one.
        if (button != Qt::MiddleButton)
            PaintBoxMouseUp();
    });
    // Losing the application's focus ends a drag as a release.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive)
            PaintBoxMouseUp();
    });
}

void TFormAreaMaker::AreaChanged()
{
    if (OnAreaChange)
        OnAreaChange(this);
}

void TFormAreaMaker::SetArea(const TRect& rect)
{
    // The old cells are marked before the area is overwritten, or their frame would stay on
    // screen.
    InvalidateCells(AreaRect);
    AreaRect = rect;
    InvalidateCells(AreaRect);
}

void TFormAreaMaker::PaintBoxPaint(QPainter& canvas)
{
    TFormMapViewer::PaintBoxPaint(canvas);
    if (HasArea())
        DrawSelectionFrame(canvas, CellRectToPixels(AreaRect));
}

void TFormAreaMaker::PaintBoxMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)
{
    TFormMapViewer::PaintBoxMouseDown(button, shift, x, y);
    if (button == Qt::MiddleButton)
        return;
    if (FCaptured) {
        // A second button cancels the drag and the area.
        FCaptured = false;
        SetArea({});
        AutoScrollTimer->stop();
        AreaChanged();
        return;
    }
    MapFrame->setFocus();
    if (button != Qt::LeftButton)
        return;
    FCaptured = true;
    SetArea({});
    DragStart = GridPointAtPoint(x, y);
    AutoScrollTimer->start();
    AreaChanged();
}

void TFormAreaMaker::PaintBoxMouseMove(int x, int y)
{
    if (!FCaptured)
        return;
    const TPoint corner = GridPointAtPoint(x, y);
    // Corners are grid lines, one more than the cells, so Width and Height themselves are allowed.
    // From (2, 3) to (5, 1) the area is columns 2 to 4 and rows 1 to 2.
    const TPoint end{Clamp(corner.X, 0, Map->Width), Clamp(corner.Y, 0, Map->Height)};
    TRect rect{std::min(DragStart.X, end.X), std::min(DragStart.Y, end.Y), std::max(DragStart.X, end.X),
               std::max(DragStart.Y, end.Y)};
    // A drag along one line holds no cell; HasArea knows only the all-zero rectangle as none.
    if (rect.IsEmpty())
        rect = {};
    // Moves within the same cells repaint and report nothing.
    if (rect == AreaRect)
        return;
    SetArea(rect);
    AreaChanged();
}

void TFormAreaMaker::PaintBoxMouseUp()
{
    if (!FCaptured)
        return;
    FCaptured = false;
    AutoScrollTimer->stop();
    AreaChanged();
}
