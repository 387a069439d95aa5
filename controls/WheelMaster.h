#pragma once
// Middle-button auto-scroll of a scroll frame: a small marker shows where the scroll started,
// the cursor shows the direction, and the view scrolls faster the farther the cursor is from
// the marker. Callers run Start on a middle-button press in the frame.
#include <cstdint>

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QWidget>

class QTimer;
class TScrollFrame;
class TWheelMaster;

// The screen cursor numbers of the auto-scroll.
enum TWheelCursor {
    crWheelNSWE = 41, crWheelNS, crWheelWE, crWheelN, crWheelS, crWheelW, crWheelE,
    crWheelNW, crWheelNE, crWheelSW, crWheelSE
};

// One step of the auto-scroll: positions to add and the cursor to show.
struct TWheelStep {
    int32_t X = 0;
    int32_t Y = 0;
    int Cursor = crWheelNSWE;
    friend bool operator==(const TWheelStep&, const TWheelStep&) = default;
};

// The step for the cursor's offset (DX, DY) from the origin, in the directions that can
// scroll; each step is kept within the scrollable range (MaxX, MaxY, both at least 0).
TWheelStep WheelStep(int dx, int dy, bool horizontal, bool vertical, int32_t maxX, int32_t maxY);

// The marker: a white square with a black border at the origin.
class TWheelMasterWindow : public QWidget {
    Q_OBJECT

public:
    explicit TWheelMasterWindow(TWheelMaster& master);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // What the marker's events do: they end a running scroll.
    void StopScrolling();

    TWheelMaster& FMaster;
};

class TWheelMaster : public QObject {
    Q_OBJECT

public:
    static constexpr int kInterval = 100;
    static constexpr int kDeadZone = 8;
    static constexpr int kClickDistance = 12;

    // Installs the eleven auto-scroll cursors in the screen's cursor table.
    explicit TWheelMaster(QObject* parent = nullptr);
    ~TWheelMaster() override;

    // Begins auto-scrolling Frame; nothing when its content fits both ways.
    void Start(TScrollFrame* frame);
    bool IsActive() const;
    void Stop();
    // One step: scrolls by the cursor's offset from the origin. Runs every 100 ms.
    void TimerTimer();

    QPoint Origin() const { return FOrigin; }
    TWheelMasterWindow* Marker() const { return FMarker; }
    QTimer* Timer() const { return FTimer; }

signals:
    void OnScrolled();

private:
    bool Probe(Qt::Orientation kind);

    QPointer<TWheelMasterWindow> FMarker;
    QTimer* FTimer;
    QPointer<TScrollFrame> FFrame;
    bool FHorizontal = false;
    bool FVertical = false;
    QPoint FOrigin;
    int FSavedCursor = 0;
};
