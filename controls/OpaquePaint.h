#pragma once
// A paint box with its own window that can leave background erasing out, so that a view
// painting every pixel does not flicker; it also reports right double clicks.
#include <QColor>
#include <QWidget>

class QPainter;

class TOpaquePaintBox : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool Opaque READ Opaque WRITE SetOpaque)
    Q_PROPERTY(QColor Color READ Color WRITE SetColor)

public:
    explicit TOpaquePaintBox(QWidget* parent = nullptr);

    bool Opaque() const { return FOpaque; }
    void SetOpaque(bool value);
    QColor Color() const { return FColor; }
    QSize sizeHint() const override { return {105, 105}; }
    void SetColor(const QColor& value);

signals:
    // The canvas has the box's font and a brush of its Color.
    void OnPaint(QPainter& canvas);
    void OnRightDblClick();
    void OnMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void OnMouseMove(Qt::KeyboardModifiers shift, int x, int y);
    void OnMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void OnDblClick();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    bool FOpaque = true;
    QColor FColor;
};
