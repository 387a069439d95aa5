#pragma once
// A panel painted like a group box: an etched frame with its caption over the top line.
// Children keep clear of the caption and the frame through the contents margins.
#include <QColor>
#include <QString>
#include <QWidget>

class TFakeGroupBox : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(QColor Color READ Color WRITE SetColor)

public:
    explicit TFakeGroupBox(QWidget* parent = nullptr);

    QString Caption() const { return FCaption; }
    void SetCaption(const QString& value);
    QColor Color() const { return FColor; }
    void SetColor(const QColor& value);
    // Wide enough for the caption as well as for the children.
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void UpdateMargins();

    QString FCaption;
    QColor FColor;
};
