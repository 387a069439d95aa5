/*
 * Tells selection changes made by the user from those made by program code, and lets a subclass
 * paint the rows. The mouse and key handlers raise a counter while the base class works, and the
 * slot on currentRowChanged calls Click only while that counter is above zero. With owner drawing
 * on, the delegate hands painting back to PaintItem, which prepares the painter and calls the
 * virtual DrawItem.
 */
#include "controls/CustomListBox.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QStyledItemDelegate>

#include "controls/ControlUtils.h"

class TListBoxItemDelegate : public QStyledItemDelegate {
public:
    explicit TListBoxItemDelegate(TCustomListBox* box) : QStyledItemDelegate(box), FBox(box) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        // PaintItem changes font, brush and pen on the painter the view uses for its other rows
        // too, so the state is put back afterwards.
        painter->save();
        FBox->PaintItem(*painter, option.rect, index.row(),
                       option.state & QStyle::State_Selected,
                       option.state & QStyle::State_HasFocus);
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        // Rows take the list's width; a wider hint would bring a horizontal scroll bar.
        return {1, FBox->ItemHeight()};
    }

private:
    TCustomListBox* FBox;
};

namespace {

// Counts the user's input while it is handled, so that the selection it changes fires OnClick.
struct UserInputScope {
    // A count rather than a flag: when handling nests, the end of the inner scope leaves the outer
    // one still marked as user input.
    explicit UserInputScope(int& counter) : Counter(counter) { ++Counter; }
    ~UserInputScope() { --Counter; }
    int& Counter;
};

}  // namespace

TCustomListBox::TCustomListBox(QWidget* parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Pressing the row that is already current changes nothing and so fires no OnClick.
    connect(this, &QListWidget::currentRowChanged, this, [this] {
        if (FUserInput > 0)
            Click();
    });
}

void TCustomListBox::SetItemIndex(int index)
{
    // An index outside the list means no selection, so a stale index from a longer list clears it.
    if (index < 0 || index >= count()) {
        setCurrentRow(-1);
        clearSelection();
    } else {
        setCurrentRow(index);
    }
}

int TCustomListBox::ItemAtPos(QPoint point) const
{
    const QListWidgetItem* found = itemAt(point);
    return found ? row(found) : -1;
}

QRect TCustomListBox::ItemRect(int index) const
{
    const QListWidgetItem* found = item(index);
    return found ? visualItemRect(found) : QRect();
}

void TCustomListBox::SetOwnerDraw(bool value)
{
    if (value == FOwnerDraw)
        return;
    FOwnerDraw = value;
    QAbstractItemDelegate* previous = itemDelegate();
    if (value)
        setItemDelegate(new TListBoxItemDelegate(this));
    else
        setItemDelegate(new QStyledItemDelegate(this));
    // The view does not own its delegate. The old one goes only after its successor is set, so the
    // view never holds a deleted pointer.
    delete previous;
}

void TCustomListBox::SetItemHeight(int value)
{
    FItemHeight = value;
    // The view keeps row sizes from its last layout; a new one asks the delegate's sizeHint again.
    scheduleDelayedItemsLayout();
}

void TCustomListBox::PaintItem(QPainter& painter, const QRect& itemRect, int index,
                               bool selected, bool focused)
{
    const QRect rect = DrawRect(itemRect);
    painter.setFont(font());
    painter.setBrush(palette().color(selected ? QPalette::Highlight : QPalette::Base));
    painter.setPen(palette().color(selected ? QPalette::HighlightedText : QPalette::Text));
    DrawItem(painter, index, rect, (selected ? odSelected : 0) | (focused ? odFocused : 0));
    // Drawn after DrawItem, whose background fill would otherwise cover it.
    if (focused) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = rect;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

void TCustomListBox::DrawItem(QPainter& canvas, int index, const QRect& rect, int)
{
    canvas.fillRect(rect, canvas.brush());
    if (const QListWidgetItem* found = item(index))
        DrawTextAt(canvas, rect.left() + 2, rect.top(), found->text());
}

void TCustomListBox::Click() { emit OnClick(); }

void TCustomListBox::mousePressEvent(QMouseEvent* event)
{
    UserInputScope scope(FUserInput);
    QListWidget::mousePressEvent(event);
}

void TCustomListBox::mouseMoveEvent(QMouseEvent* event)
{
    // Dragging with the button held can move the current row, which counts as the user's choice as
    // well.
    UserInputScope scope(FUserInput);
    QListWidget::mouseMoveEvent(event);
}

void TCustomListBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    UserInputScope scope(FUserInput);
    QListWidget::mouseDoubleClickEvent(event);
    // Fires after the base handling, so a handler finds the selection up to date.
    if (event->button() == Qt::LeftButton)
        emit OnDblClick();
}

void TCustomListBox::keyPressEvent(QKeyEvent* event)
{
    UserInputScope scope(FUserInput);
    QListWidget::keyPressEvent(event);
}
