/*
 * Runs an auto-scroll from Start to Stop. Start finds out which directions can move, records the
 * origin, lets the marker grab mouse and keyboard, and starts the timer. Each tick turns the
 * cursor's offset into a step through WheelStep and scrolls both bars by it. Events on the marker,
 * a held modifier key or the loss of the frame end in Stop, which undoes the grabs, restores the
 * cursor and emits OnScrolled.
 */
#include "controls/WheelMaster.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QTimer>

#include "controls/ControlUtils.h"
#include "controls/ScreenCursors.h"
#include "controls/ScrollFrame.h"
#include "platform/Numbers.h"

namespace {

constexpr double kPi = std::numbers::pi;

// The speed grows by a fifth per pixel beyond the dead zone. Past 130 pixels it exceeds any
// scroll range, so the exponent stops there and every product stays finite.
double Speed(double distance) { return std::pow(1.2, std::min(distance - 8, 130.0)); }

int32_t Limited(double step, int32_t limit)
{
    // Clamping comes before the conversion, so even the largest speed fits an int32_t.
    return static_cast<int32_t>(Round(std::clamp(step, -double(limit), double(limit))));
}

// The order must match TWheelCursor, because the constructor numbers these pictures upwards from
// crWheelNSWE.
const char* const kCursorNames[] = {"NSWE", "NS", "WE", "N", "S", "W", "E", "NW", "NE", "SW", "SE"};

}  // namespace

TWheelStep WheelStep(int dx, int dy, bool horizontal, bool vertical, int32_t maxX, int32_t maxY)
{
    const double d = std::hypot(double(dx), double(dy));
    const double a = std::atan2(double(dy), double(dx));
    const double s = Speed(d);
    TWheelStep step;
    if (vertical && !horizontal) {
        // The dead zone is measured along the one axis that scrolls, but the speed uses the full
        // distance. Straight down by 20 gives 1.2 to the 12th, about 8.9, so a step of 9 if maxY
        // allows it.
        step.Y = std::abs(dy) > TWheelMaster::kDeadZone ? Limited(std::sin(a) * s, maxY) : 0;
        step.Cursor = step.Y < 0 ? crWheelN : step.Y > 0 ? crWheelS : crWheelNS;
    } else if (horizontal && !vertical) {
        step.X = std::abs(dx) > TWheelMaster::kDeadZone ? Limited(std::cos(a) * s, maxX) : 0;
        step.Cursor = step.X < 0 ? crWheelW : step.X > 0 ? crWheelE : crWheelWE;
    } else if (d > TWheelMaster::kDeadZone) {
        // West stands at both ends because the angle wraps there, at -pi and at pi.
        static const int kOctants[] = {crWheelW, crWheelNW, crWheelN, crWheelNE, crWheelE,
                                       crWheelSE, crWheelS, crWheelSW, crWheelW};
        // The added eighth of pi centres each sector on its direction. Straight up is -pi/2, as y
        // grows downwards, which gives 2.5, cut to 2, the north cursor.
        const auto k = static_cast<int>(Trunc((a + kPi + kPi / 8) / (2 * kPi) * 8));
        step.Cursor = kOctants[std::clamp(k, 0, 8)];
        step.X = Limited(std::cos(a) * s, maxX);
        step.Y = Limited(std::sin(a) * s, maxY);
    } else {
        step.Cursor = crWheelNSWE;
    }
    return step;
}

// --- TWheelMasterWindow ---

TWheelMasterWindow::TWheelMasterWindow(TWheelMaster& master) : QWidget(nullptr), FMaster(master)
{
    // Qt then clears no background, so paintEvent has to fill the whole rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
    hide();
}

void TWheelMasterWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(Qt::black);
    // drawRect outlines one pixel beyond the given width and height, so the rectangle is reduced
    // to keep the border visible.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TWheelMasterWindow::StopScrolling()
{
    // The check keeps an event that arrives after the end from emitting OnScrolled again.
    if (FMaster.IsActive())
        FMaster.Stop();
}

void TWheelMasterWindow::keyPressEvent(QKeyEvent*) { StopScrolling(); }
void TWheelMasterWindow::mousePressEvent(QMouseEvent*) { StopScrolling(); }
void TWheelMasterWindow::wheelEvent(QWheelEvent*) { StopScrolling(); }

void TWheelMasterWindow::mouseReleaseEvent(QMouseEvent* event)
{
    // A click leaves the scroll running; a press dragged away ends it on release.
    const QPoint offset = event->globalPosition().toPoint() - FMaster.Origin();
    if (std::hypot(double(offset.x()), double(offset.y())) > TWheelMaster::kClickDistance)
        StopScrolling();
}

// --- TWheelMaster ---

TWheelMaster::TWheelMaster(QObject* parent) : QObject(parent), FTimer(new QTimer(this))
{
    FTimer->setInterval(kInterval);
    connect(FTimer, &QTimer::timeout, this, &TWheelMaster::TimerTimer);
    int number = crWheelNSWE;
    for (const char* name : kCursorNames) {
        const QPixmap picture(QStringLiteral(":/cursors/WHEEL_%1.png").arg(QLatin1String(name)));
        SetScreenCursorEntry(number++, QCursor(picture, picture.width() / 2, picture.height() / 2));
    }
}

TWheelMaster::~TWheelMaster()
{
    if (IsActive())
        Stop();
    // Stop leaves the marker without a parent, so it is deleted here; a marker already destroyed
    // reads as null, which delete accepts.
    delete FMarker.data();
}

bool TWheelMaster::IsActive() const { return FTimer->isActive(); }

// Tries one position forward, then one back, since a bar at its end can move only back. The
// starting position is set again afterwards.
bool TWheelMaster::Probe(Qt::Orientation kind)
{
    const int32_t p = FFrame->Bar(kind).Position();
    bool possible = false;
    for (int32_t delta : {1, -1}) {
        FFrame->Scroll(kind, scTrack, p + delta);
        if (FFrame->Bar(kind).Position() == p + delta) {
            possible = true;
            break;
        }
    }
    FFrame->Scroll(kind, scTrack, p);
    return possible;
}

void TWheelMaster::Start(TScrollFrame* frame)
{
    FFrame = frame;
    FHorizontal = Probe(Qt::Horizontal);
    FVertical = Probe(Qt::Vertical);
    if (!FHorizontal && !FVertical)
        return;

    FOrigin = QCursor::pos();
    if (!FMarker)
        FMarker = new TWheelMasterWindow(*this);
    QWidget* top = frame->window();
    FMarker->setParent(top);
    // Seven pixels with an offset of 3 put the marker's centre pixel on the origin.
    FMarker->setGeometry(QRect(top->mapFromGlobal(FOrigin) - QPoint(3, 3), QSize(7, 7)));
    FMarker->show();
    FMarker->raise();
    FMarker->grabMouse();
    FMarker->grabKeyboard();

    FTimer->start();
    // Must come before the first TimerTimer, which replaces the screen cursor.
    FSavedCursor = ScreenCursor();
    TimerTimer();
}

void TWheelMaster::TimerTimer()
{
    // Both pointers turn null when their widget is destroyed, and the marker is a child of the
    // frame's window during the scroll.
    if (!FFrame || !FMarker) {
        Stop();
        return;
    }
    FMarker->grabMouse();
    const QPoint offset = QCursor::pos() - FOrigin;
    TScrollFrameBar& horz = FFrame->HorzScrollBar();
    TScrollFrameBar& vert = FFrame->VertScrollBar();
    const TWheelStep step =
        WheelStep(offset.x(), offset.y(), FHorizontal, FVertical,
                  std::max(0, horz.Range() - horz.PageSize()), std::max(0, vert.Range() - vert.PageSize()));
    SetScreenCursor(step.Cursor);
    // The sum is formed in 64 bits and then saturated, so a position near the int32_t limit cannot
    // wrap around.
    FFrame->Scroll(Qt::Horizontal, scPosition, SaturateToInt32(int64_t{horz.Position()} + step.X));
    FFrame->Scroll(Qt::Vertical, scPosition, SaturateToInt32(int64_t{vert.Position()} + step.Y));
    // Reads the keyboard's present state, so a modifier held since before Start ends the scroll
    // after its first step.
    if (QGuiApplication::queryKeyboardModifiers() &
        (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
        Stop();
}

void TWheelMaster::Stop()
{
    // Stopped first, so IsActive already answers false in handlers of OnScrolled.
    FTimer->stop();
    if (FMarker) {
        FMarker->releaseKeyboard();
        FMarker->releaseMouse();
        FMarker->hide();
        // Detached, so that the window's destruction does not take the marker with it and the next
        // Start can use it again.
        FMarker->setParent(nullptr);
    }
    SetScreenCursor(FSavedCursor);
    emit OnScrolled();
}
