#pragma once
// The position picker: a map view on which a click chooses one cell, shown framed.
#include <cstdint>
#include <functional>

#include "shell/MapViewer.h"

class TFormMapPosSetter : public TFormMapViewer {
    Q_OBJECT

public:
    explicit TFormMapPosSetter(QWidget* owner = nullptr);

    // The chosen cell; (-1, -1) for none.
    int32_t PosX = -1;
    int32_t PosY = -1;
    TNotifyEvent OnPositionChange;
    // A double click on the map.
    std::function<void()> OnDblClick;

    // The viewer's, then no position.
    void LoadMap() override;
    void SetPosition(int32_t x, int32_t y);
    bool HasPosition() const { return PosX >= 0 && PosY >= 0; }

protected:
    void PaintBoxPaint(QPainter& canvas) override;
    void PaintBoxMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) override;
};
