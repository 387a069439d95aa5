#pragma once
// A one-line edit that selects all its text when it is entered, and on a left click that
// gives it the focus, while AutoSelect is set. The base of the dial edit and the over edit.
#include <QLineEdit>

class TAutoSelectEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(bool AutoSelect READ AutoSelect WRITE SetAutoSelect)

public:
    explicit TAutoSelectEdit(QWidget* parent = nullptr);

    bool AutoSelect() const { return FAutoSelect; }
    void SetAutoSelect(bool value) { FAutoSelect = value; }

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool FAutoSelect = true;
    // The focus came with a mouse press, which the application gives before the press itself.
    bool FFocusedByMouse = false;
    // The left button that focused the edit is held: it selects nothing by moving.
    bool FFocusingPress = false;
};
