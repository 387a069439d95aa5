#pragma once
// A splitter that keeps the pane beside it at a percentage of the space the pane can take,
// also when the window is resized. It lives in its parent's box layout: the pane it sizes is
// the widget just outside its aligned side, and the space is that pane's size plus the sizes of
// the layout's stretched items (the space that the pane shares with the client area).
#include <cstdint>

#include <QPoint>
#include <QWidget>

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

// The pane's size for Percentage of Available: rounded, at most Available − MinSize, then at
// least MinSize.
int32_t SplitterPaneSize(int32_t available, double percentage, int32_t minSize);
// The percentage after the pane of CurrentSize grew by Change (at most to Available − MinSize,
// counted as at least MinSize). Percentage comes back unchanged when Available is at most
// MinSize: there is no room to share then.
double SplitterMovedPercentage(int32_t currentSize, int32_t change, int32_t available,
                               int32_t minSize, double percentage);

class TSmartSplitter : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool AutoResize READ AutoResize WRITE SetAutoResize)
    Q_PROPERTY(int MinSize READ MinSize WRITE SetMinSize)
    Q_PROPERTY(double Percentage READ Percentage WRITE SetPercentage)

public:
    explicit TSmartSplitter(QWidget* parent = nullptr);

    TAlign Align() const { return FAlign; }
    void SetAlign(TAlign align);
    // On a resize of the parent: true applies the percentage, false keeps the pane's size
    // and takes the percentage from it.
    bool AutoResize() const { return FAutoResize; }
    void SetAutoResize(bool value) { FAutoResize = value; }
    int MinSize() const { return FMinSize; }
    void SetMinSize(int value) { FMinSize = value < 0 ? 0 : value; }
    double Percentage() const { return FPercentage; }
    void SetPercentage(double value) { FPercentage = value; }

    // The pane beside the aligned side, or none.
    QWidget* Neighbour() const;
    // The space the pane can take, 0 without a pane.
    int32_t AvailableSize() const;
    void ApplyPercentage();
    // As a drag by (dx, dy) does.
    void MoveBy(int dx, int dy);

    QSize sizeHint() const override { return QSize(4, 4); }

signals:
    void OnMoved();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Vertical() const { return FAlign == alTop || FAlign == alBottom; }
    int32_t Length(const QRect& r) const { return Vertical() ? r.height() : r.width(); }

    TAlign FAlign = alNone;
    bool FAutoResize = true;
    int FMinSize = 30;
    double FPercentage = 50;
    QPoint FPressPoint;
};
