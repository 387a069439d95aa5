#pragma once
// A heading label: its caption drawn in white, smoothed, on black inside a sunken box (the
// titles of the pickers' lists).
#include <QImage>
#include <QString>
#include <QWidget>

class TDeluxeLabel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)

public:
    explicit TDeluxeLabel(QWidget* parent = nullptr);

    QString Caption() const { return FCaption; }
    QSize sizeHint() const override { return {121, 21}; }
    void SetCaption(const QString& value);

    // The caption picture for an area of Size: drawn twice as large in white on black, then
    // every 2 x 2 block becomes one of five greys by the number of its lit pixels.
    QImage RenderCaption(QSize size) const;
    // The smoothing step alone: Large is a grey image twice Small's size; any non-zero pixel
    // counts as lit.
    static QImage Downsample(const QImage& large);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString FCaption;
};
