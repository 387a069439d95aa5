#pragma once
// The thin etched divider between groups of tool bar buttons.
#include <QWidget>

class TSpeedDivider : public QWidget {
public:
    explicit TSpeedDivider(QWidget* parent = nullptr);

    QSize sizeHint() const override { return QSize(8, 50); }

protected:
    void paintEvent(QPaintEvent* event) override;
};
