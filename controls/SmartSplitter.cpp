/*
 * Keeps a neighbouring pane at a share of the space it divides with the stretched items of the
 * parent's box layout. The percentage is the lasting state and pixel sizes are derived from it. A
 * drag goes through MoveBy, which turns the offset into a new percentage, and then
 * ApplyPercentage, which fixes the pane's size. Resizes of the parent enter through an event
 * filter and end in the same two methods.
 */
#include "controls/SmartSplitter.h"

#include <algorithm>

#include <QBoxLayout>
#include <QEvent>
#include <QMouseEvent>

#include "platform/Numbers.h"

int32_t SplitterPaneSize(int32_t available, double percentage, int32_t minSize)
{
    // With 200 available and a minimum of 30, 90 percent gives 180, cut to 170. With 50 available
    // the cap is 20, below the minimum, and the pane still gets 30 because the minimum is applied
    // last.
    int32_t size = Round(available * percentage / 100);
    size = std::min(size, available - minSize);
    return std::max(size, minSize);
}

double SplitterMovedPercentage(int32_t currentSize, int32_t change, int32_t available,
                               int32_t minSize, double percentage)
{
    if (available <= minSize)
        return percentage;
    // A pane of 100 dragged by 90 with 200 available and a minimum of 30 stops at 170, so the
    // result is 85.
    const int32_t size = std::min(currentSize + change, available - minSize);
    return static_cast<double>(std::max(size, minSize)) / available * 100;
}

TSmartSplitter::TSmartSplitter(QWidget* parent) : QWidget(parent)
{
    resize(4, 4);
    setCursor(Qt::SizeHorCursor);
    // FAlign starts as alNone, so this call passes the equality check and sets the size policy.
    SetAlign(alLeft);
    // The base constructor has already taken the parent, at a time when the event override below
    // could not run, so the filter is installed by hand.
    if (parent)
        parent->installEventFilter(this);
}

void TSmartSplitter::SetAlign(TAlign align)
{
    if (FAlign == align)
        return;
    FAlign = align;
    if (Vertical())
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    else
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
}

QWidget* TSmartSplitter::Neighbour() const
{
    QWidget* parent = parentWidget();
    if (!parent)
        return nullptr;
    // The probe lies one pixel outside the aligned side: a splitter at x 100, 4 wide, looks at x
    // 99 for alLeft and at x 104 for alRight.
    const QRect r = geometry();
    QPoint outside;
    switch (FAlign) {
    case alTop: outside = QPoint(r.x(), r.y() - 1); break;
    case alBottom: outside = QPoint(r.x(), r.y() + r.height()); break;
    case alLeft: outside = QPoint(r.x() - 1, r.y()); break;
    case alRight: outside = QPoint(r.x() + r.width(), r.y()); break;
    default: return nullptr;
    }
    for (QObject* child : parent->children()) {
        auto* control = qobject_cast<QWidget*>(child);
        if (control && control != this && !control->isWindow() && !control->isHidden()
            && control->geometry().contains(outside))
            return control;
    }
    return nullptr;
}

int32_t TSmartSplitter::AvailableSize() const
{
    QWidget* neighbour = Neighbour();
    auto* box = qobject_cast<QBoxLayout*>(parentWidget() ? parentWidget()->layout() : nullptr);
    if (!neighbour || !box)
        return 0;
    int32_t available = Length(neighbour->geometry());
    for (int i = 0; i < box->count(); ++i) {
        QLayoutItem* item = box->itemAt(i);
        // The pane is counted once, before the loop. Items without stretch, such as fixed tool
        // bars, are left out because they give up no room.
        if (box->stretch(i) > 0 && !item->isEmpty() && item->widget() != neighbour)
            available += Length(item->geometry());
    }
    return available;
}

void TSmartSplitter::ApplyPercentage()
{
    QWidget* neighbour = Neighbour();
    if (!neighbour)
        return;
    // Without a box layout the available size is 0 and the pane falls to FMinSize.
    const int32_t size = SplitterPaneSize(AvailableSize(), FPercentage, FMinSize);
    if (Vertical())
        neighbour->setFixedHeight(size);
    else
        neighbour->setFixedWidth(size);
    // The layout places the pane now, so that the next move measures the new sizes; the
    // layout keeps a bottom or right pane's far edge where it is.
    if (QLayout* layout = parentWidget()->layout())
        layout->activate();
}

void TSmartSplitter::MoveBy(int dx, int dy)
{
    QWidget* neighbour = Neighbour();
    if (!neighbour)
        return;
    // A bottom or right pane grows when the splitter moves up or left, hence the reversed sign: a
    // dy of -10 gives a change of 10.
    int change = 0;
    switch (FAlign) {
    case alTop: change = dy; break;
    case alBottom: change = -dy; break;
    case alLeft: change = dx; break;
    case alRight: change = -dx; break;
    default: return;
    }
    FPercentage = SplitterMovedPercentage(Length(neighbour->geometry()), change, AvailableSize(), FMinSize,
                                          FPercentage);
    ApplyPercentage();
}

void TSmartSplitter::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        FPressPoint = event->position().toPoint();
}

void TSmartSplitter::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    // Positions are relative to the splitter, which moves along with the pane. The press point
    // therefore stays as it was, and each offset is just what the splitter still has to catch up.
    const QPoint p = event->position().toPoint();
    MoveBy(p.x() - FPressPoint.x(), p.y() - FPressPoint.y());
}

void TSmartSplitter::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit OnMoved();
}

// The filter comes off while parentWidget() still answers the old parent, and goes onto the new
// one after the change.
bool TSmartSplitter::event(QEvent* event)
{
    // Follows the parent it is given after its creation.
    if (event->type() == QEvent::ParentAboutToChange && parentWidget())
        parentWidget()->removeEventFilter(this);
    else if (event->type() == QEvent::ParentChange && parentWidget())
        parentWidget()->installEventFilter(this);
    return QWidget::event(event);
}

bool TSmartSplitter::eventFilter(QObject* watched, QEvent* event)
{
    // The parent's layout has placed its children for the new size before filters run.
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        // A zero move recomputes the percentage from the present pixels: a pane of 100 at 25
        // percent of 400 becomes 20 percent when 500 are available.
        if (FAutoResize)
            ApplyPercentage();
        else
            MoveBy(0, 0);
    }
    return QWidget::eventFilter(watched, event);
}
