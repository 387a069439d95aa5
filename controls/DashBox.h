#pragma once
// A focusable box showing a text with a three-dot button at its right. A click on the button,
// a double click or the space bar fires OnClick; windows open a picker there and show its
// choice as the text.
#include <QColor>
#include <QString>
#include <QWidget>

#include "controls/ControlUtils.h"

class TDashBox;

class TDashButton : public QWidget {
    Q_OBJECT

public:
    explicit TDashButton(TDashBox* box);

    bool Pressed() const { return FPressed; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    TDashBox* FBox;
    bool FTracking = false;  // the left button went down on the button
    bool FPressed = false;   // the pressed look
};

class TDashBox : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE SetText)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)
    Q_PROPERTY(bool Ctl3D READ Ctl3D WRITE SetCtl3D)
    Q_PROPERTY(QColor Color READ Color WRITE SetColor)

public:
    static constexpr int kButtonWidth = 15;

    explicit TDashBox(QWidget* parent = nullptr);

    QString Text() const { return FText; }
    void SetText(const QString& value);
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool value);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle value);
    bool Ctl3D() const { return FCtl3D; }
    void SetCtl3D(bool value);
    QColor Color() const { return FColor; }
    void SetColor(const QColor& value);

    TDashButton* Button() const { return FButton; }
    QSize sizeHint() const override;
    // The width that shows the text whole beside the button.
    int WidthFor(const QString& text) const;
    // The button's click: runs the box's click.
    virtual void ButtonClick();
    void Click();

signals:
    void OnClick();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    int BorderWidth() const;
    QRect ClientRect() const;
    void AdjustHeight();
    void PlaceButton();

    QString FText;
    bool FAutoSize = true;
    TBorderStyle FBorderStyle = bsSingle;
    bool FCtl3D = true;
    QColor FColor;
    TDashButton* FButton;
};
