#pragma once
// The area picker: a map view on which the user drags a rectangle of cells between the grid
// lines. A second button during the drag clears it.
#include <cstdint>

#include "platform/Geometry.h"
#include "shell/MapViewer.h"

class TFormAreaMaker : public TFormMapViewer {
    Q_OBJECT

public:
    explicit TFormAreaMaker(QWidget* owner = nullptr);

    // In cells, right and bottom exclusive; (0, 0, 0, 0) for none.
    TRect AreaRect;
    // The grid corner where the drag started.
    TPoint DragStart;
    // After every change of the area, and at the start and the end of a drag.
    TNotifyEvent OnAreaChange;

    bool HasArea() const { return AreaRect != TRect{}; }

protected:
    void PaintBoxPaint(QPainter& canvas) override;
    void PaintBoxMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) override;
    void PaintBoxMouseMove(int x, int y);
    void PaintBoxMouseUp();

private:
    void AreaChanged();
    void SetArea(const TRect& rect);

    bool FCaptured = false;
};
