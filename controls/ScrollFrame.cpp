/*
 * Keeps the scroll settings in two TScrollFrameBar objects, which are the authority; the
 * QScrollBar widgets only mirror them. A step or drag on a widget runs through BarAction and
 * Scroll to SetPosition, whose Update clamps the values, copies them to the widget and emits
 * OnChange. The owner reads the positions there and repaints, since the frame moves no pixels.
 * Update reaches the widgets through the frame, so both must be installed before it first runs.
 */
#include "controls/ScrollFrame.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace {

constexpr int kFixedBarSize = 16;

// A scroll bar whose thickness can be fixed, whatever the style says.
class FixedSizeScrollBar : public QScrollBar {
public:
    FixedSizeScrollBar(Qt::Orientation orientation, QWidget* parent)
        : QScrollBar(orientation, parent)
    {
    }

    void SetFixedThickness(int thickness)
    {
        FThickness = thickness;
        updateGeometry();
    }

    QSize sizeHint() const override
    {
        // Only the thickness is overridden; the length still comes from the style.
        QSize size = QScrollBar::sizeHint();
        if (FThickness > 0) {
            if (orientation() == Qt::Horizontal)
                size.setHeight(FThickness);
            else
                size.setWidth(FThickness);
        }
        return size;
    }

private:
    // In pixels; 0 leaves the thickness to the style.
    int FThickness = 0;
};

}  // namespace

TScrollFrameBar::TScrollFrameBar(TScrollFrame& frame, Qt::Orientation kind)
    : FFrame(frame), FKind(kind)
{
}

void TScrollFrameBar::SetIncrement(int32_t value)
{
    FIncrement = value;
    Update();
}

void TScrollFrameBar::SetRange(int32_t value)
{
    FRange = value;
    Update();
}

void TScrollFrameBar::SetPageSize(int32_t value)
{
    FPageSize = value;
    Update();
}

void TScrollFrameBar::SetPosition(int32_t value)
{
    FPosition = value;
    Update();
}

void TScrollFrameBar::SetVisible(bool value)
{
    FVisible = value;
    Update();
}

void TScrollFrameBar::Update()
{
    if (FPageSize < 0)
        FPageSize = 0;
    if (FRange < 0)
        FRange = 0;
    // Page and range are no longer negative here, so the subtraction cannot overflow. Range 100
    // with PageSize 30 cuts a position of 90 to 70. With PageSize 120 the limit is -20, which the
    // next check lifts to 0, so the zero check has to come last.
    if (FPosition > FRange - FPageSize)
        FPosition = FRange - FPageSize;
    if (FPosition < 0)
        FPosition = 0;

    QScrollBar* bar = FFrame.BarWidget(FKind);
    if (FVisible) {
        // When the page covers the whole range there is nothing to scroll: the bar stays in view
        // but is disabled, with a range of 0 to 0.
        const bool needed = FPageSize < FRange;
        bar->setEnabled(needed);
        bar->setRange(0, needed ? FRange - FPageSize : 0);
        bar->setPageStep(FPageSize);
        bar->setSingleStep(FIncrement);
        // setValue does not emit actionTriggered, so this never comes back through BarAction.
        bar->setValue(FPosition);
    }
    // Setting a policy lays the frame out again and repaints all of it, both bars included, so
    // a new position alone leaves the policy be.
    const Qt::ScrollBarPolicy policy = FVisible ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    if (FKind == Qt::Horizontal && FFrame.horizontalScrollBarPolicy() != policy)
        FFrame.setHorizontalScrollBarPolicy(policy);
    else if (FKind == Qt::Vertical && FFrame.verticalScrollBarPolicy() != policy)
        FFrame.setVerticalScrollBarPolicy(policy);
    // Runs even when no value changed. An OnChange handler that calls a setter unconditionally
    // would therefore recurse without end.
    FFrame.Change();
}

// The two bar objects only store the reference to the frame here; they may not use it until the
// loop below has installed the widgets.
TScrollFrame::TScrollFrame(QWidget* parent)
    : QAbstractScrollArea(parent),
      FHorzScrollBar(*this, Qt::Horizontal),
      FVertScrollBar(*this, Qt::Vertical)
{
    for (Qt::Orientation kind : {Qt::Horizontal, Qt::Vertical}) {
        // SetBarSizeFixed casts the bar widgets back to this type, so no other kind of scroll bar
        // may be installed on the frame.
        auto* bar = new FixedSizeScrollBar(kind, this);
        if (kind == Qt::Horizontal)
            setHorizontalScrollBar(bar);
        else
            setVerticalScrollBar(bar);
        // actionTriggered does not tell when the user lets go of the bar; eventFilter gets that
        // from the mouse release.
        bar->installEventFilter(this);
        connect(bar, &QScrollBar::actionTriggered, this,
                [this, kind](int action) { BarAction(kind, action); });
    }
    resize(185, 129);
    UpdateFrameStyle();
    SetOpaque(false);
    FHorzScrollBar.Update();
    FVertScrollBar.Update();
}

TScrollFrame::~TScrollFrame() = default;

TScrollFrameBar& TScrollFrame::Bar(Qt::Orientation kind)
{
    return kind == Qt::Horizontal ? FHorzScrollBar : FVertScrollBar;
}

QScrollBar* TScrollFrame::BarWidget(Qt::Orientation kind) const
{
    return kind == Qt::Horizontal ? horizontalScrollBar() : verticalScrollBar();
}

void TScrollFrame::SetOpaque(bool value)
{
    FOpaque = value;
    // An opaque frame leaves every pixel to OnPaint: nothing erases the background.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent, value);
    viewport()->setAutoFillBackground(!value);
}

void TScrollFrame::SetBorderStyle(TBorderStyle value)
{
    FBorderStyle = value;
    UpdateFrameStyle();
}

void TScrollFrame::SetCtl3D(bool value)
{
    FCtl3D = value;
    UpdateFrameStyle();
}

void TScrollFrame::UpdateFrameStyle()
{
    // Without a border Ctl3D has no visible effect, but its value is kept for when a border
    // returns.
    if (FBorderStyle == bsNone) {
        setFrameStyle(QFrame::NoFrame);
    } else if (FCtl3D) {
        setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    } else {
        setFrameStyle(QFrame::Box | QFrame::Plain);
        setLineWidth(1);
    }
}

void TScrollFrame::SetBarSizeFixed(bool value)
{
    FBarSizeFixed = value;
    for (Qt::Orientation kind : {Qt::Horizontal, Qt::Vertical})
        static_cast<FixedSizeScrollBar*>(BarWidget(kind))
            ->SetFixedThickness(value ? kFixedBarSize : 0);
    // The area lays its bars out again on a style change.
    QEvent styleChange(QEvent::StyleChange);
    // Delivered directly rather than posted, so the new layout is in place when the setter
    // returns.
    event(&styleChange);
}

QColor TScrollFrame::Color() const { return viewport()->palette().color(QPalette::Base); }

void TScrollFrame::SetColor(const QColor& value)
{
    QPalette palette = viewport()->palette();
    palette.setColor(QPalette::Base, value);
    viewport()->setPalette(palette);
    // The automatic fill uses the background role, so it must be Base for Color to show. In an
    // opaque frame nothing is filled and the colour is only stored.
    viewport()->setBackgroundRole(QPalette::Base);
}

int TScrollFrame::ClientWidth() const { return viewport()->width(); }
int TScrollFrame::ClientHeight() const { return viewport()->height(); }
// Resizes the whole frame by the difference, which keeps border and bars as they are: a frame 185
// wide with a client width of 165, asked for 200, becomes 220 wide.
void TScrollFrame::SetClientWidth(int value) { resize(width() + value - ClientWidth(), height()); }
void TScrollFrame::SetClientHeight(int value) { resize(width(), height() + value - ClientHeight()); }

void TScrollFrame::ScrollBy(int32_t deltaX, int32_t deltaY)
{
    // The sum is formed in 64 bits, so a large delta cannot wrap round to the other end before
    // SetPosition clamps it. Both setters run even for a delta of 0, so OnChange fires for each
    // bar.
    FHorzScrollBar.SetPosition(SaturateToInt32(int64_t{FHorzScrollBar.Position()} + deltaX));
    FVertScrollBar.SetPosition(SaturateToInt32(int64_t{FVertScrollBar.Position()} + deltaY));
}

void TScrollFrame::Scroll(Qt::Orientation kind, TScrollCode code, int32_t position)
{
    TScrollFrameBar& bar = Bar(kind);
    // Held in 64 bits for the steps below, which could leave the 32-bit range near its ends.
    const int64_t current = bar.Position();
    switch (code) {
    case scLineUp: bar.SetPosition(SaturateToInt32(current - bar.Increment())); break;
    case scLineDown: bar.SetPosition(SaturateToInt32(current + bar.Increment())); break;
    case scPageUp: bar.SetPosition(SaturateToInt32(current - bar.PageSize())); break;
    case scPageDown: bar.SetPosition(SaturateToInt32(current + bar.PageSize())); break;
    case scPosition:
    case scTrack: bar.SetPosition(position); break;
    // These three store no new position; they only lead to the OnChange below.
    case scTop:
    case scBottom:
    case scEndScroll: break;
    }
    // A step or a track has already emitted OnChange through its setter, so handlers hear of it
    // twice and should cope with repeats.
    Change();
}

void TScrollFrame::Change() { emit OnChange(); }

// Qt emits actionTriggered after moving the slider position but before taking it over as the
// value. That is why a drag can be read from sliderPosition here, and why writing the stored
// position back at the end decides where the bar comes to rest.
void TScrollFrame::BarAction(Qt::Orientation kind, int action)
{
    QScrollBar* widget = BarWidget(kind);
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub: Scroll(kind, scLineUp, 0); break;
    case QAbstractSlider::SliderSingleStepAdd: Scroll(kind, scLineDown, 0); break;
    case QAbstractSlider::SliderPageStepSub: Scroll(kind, scPageUp, 0); break;
    case QAbstractSlider::SliderPageStepAdd: Scroll(kind, scPageDown, 0); break;
    case QAbstractSlider::SliderMove: Scroll(kind, scTrack, widget->sliderPosition()); break;
    case QAbstractSlider::SliderToMinimum: Scroll(kind, scTop, 0); break;
    case QAbstractSlider::SliderToMaximum: Scroll(kind, scBottom, 0); break;
    default: return;
    }
    // The stored position wins over the bar's own idea of the step.
    widget->setSliderPosition(Bar(kind).Position());
}

bool TScrollFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        // One filter serves both bars, so the sender has to be matched. The release is not
        // consumed: it goes on to the base class and the bar.
        for (Qt::Orientation kind : {Qt::Horizontal, Qt::Vertical})
            if (watched == BarWidget(kind))
                Scroll(kind, scEndScroll, 0);
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

void TScrollFrame::paintEvent(QPaintEvent*)
{
    // In a scroll area this event belongs to the viewport, so the painter must open on that and
    // not on the frame.
    QPainter canvas(viewport());
    canvas.setFont(font());
    emit OnPaint(canvas);
}

void TScrollFrame::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // Nothing here fits PageSize to the new size; a handler that wants it to follow reads
    // ClientWidth and ClientHeight and sets it.
    emit OnResize();
}

// The owner redraws on OnChange; the area itself moves no pixels.
void TScrollFrame::scrollContentsBy(int, int) {}

void TScrollFrame::mousePressEvent(QMouseEvent* event)
{
    // Relative to the viewport, so 0, 0 is the top left pixel of the drawing area, inside the
    // border.
    const QPoint p = event->position().toPoint();
    emit OnMouseDown(event->button(), event->modifiers(), p.x(), p.y());
}

void TScrollFrame::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    emit OnMouseMove(event->modifiers(), p.x(), p.y());
}

void TScrollFrame::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    emit OnMouseUp(event->button(), event->modifiers(), p.x(), p.y());
}

void TScrollFrame::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit OnDblClick();
    // The second press of a double click arrives only as this event, so it is reported as a mouse
    // down as well.
    mousePressEvent(event);
}

// The frame scrolls only through its bars; the wheel goes on to whoever handles it.
void TScrollFrame::wheelEvent(QWheelEvent* event) { event->ignore(); }

// A handler that accepts the key keeps it from the parent.
void TScrollFrame::keyPressEvent(QKeyEvent* event)
{
    // Must come before the signal, or it would undo a handler's accept. The base class is not
    // called, so arrow and page keys do not move the bars by themselves.
    event->ignore();
    emit OnKeyDown(event);
}

void TScrollFrame::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    emit OnEnter();
}

void TScrollFrame::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    emit OnExit();
}
