/*
 * Draws a combo box whose entries appear as colour swatches instead of text. The popup's delegate
 * and the closed box's paintEvent both go through DrawItem, which gets the colour from the item's
 * text by way of ItemColor. An entry therefore looks alike in both places.
 */
#include "database/ColorPicker.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>
#include <QStylePainter>

#include "shell/QtRoutines.h"

namespace {

class TColorItemDelegate : public QStyledItemDelegate {
public:
    explicit TColorItemDelegate(TColorPicker* picker) : QStyledItemDelegate(picker), FPicker(picker) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        const QColor background = option.palette.color(selected ? QPalette::Highlight : QPalette::Base);
        FPicker->DrawItem(*painter, index.row(), option.rect, background, false);
    }
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        return {FPicker->width(), TColorPicker::kItemHeight};
    }

private:
    TColorPicker* FPicker;
};

}  // namespace

TColorPicker::TColorPicker(QWidget* parent) : QComboBox(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // A view does not take ownership of its delegate; the picker is passed as parent and frees it.
    setItemDelegate(new TColorItemDelegate(this));
    resize(121, 20);
    setMinimumWidth(121);
}

QColor TColorPicker::ItemColor(int index) const
{
    bool ok = false;
    const qlonglong value = itemText(index).toLongLong(&ok);
    // The text "255" gives pure red, as red is the lowest byte. An index outside the list has an
    // empty text and so gives black.
    return ColorToQColor(ok ? static_cast<TColor>(value) : 0);
}

void TColorPicker::DrawItem(QPainter& canvas, int index, QRect rect, const QColor& background, bool closedBox) const
{
    canvas.fillRect(rect, background);
    if (closedBox)
        rect.adjust(-1, -1, 1, 1);
    // QRect's right and bottom are inclusive: the swatch spans Left + 2 to Right - 2 inclusive.
    const QRect swatch(rect.left() + 2, rect.top() + 2, rect.width() - 4, rect.height() - 4);
    // A rectangle of 4 pixels or less in either direction has no room for a swatch and shows just
    // the background.
    if (swatch.width() <= 0 || swatch.height() <= 0)
        return;
    canvas.fillRect(swatch, ItemColor(index));
    canvas.setPen(Qt::black);
    canvas.setBrush(Qt::NoBrush);
    // With a one-pixel pen, drawRect covers one pixel more than the rectangle's width and height,
    // so both are reduced to keep the outline on the swatch's edge.
    canvas.drawRect(swatch.adjusted(0, 0, -1, -1));
}

void TColorPicker::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText.clear();
    option.currentIcon = {};
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    // With nothing selected, only the empty box is drawn.
    if (currentIndex() < 0)
        return;
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    const QColor background = palette().color(hasFocus() ? QPalette::Highlight : QPalette::Base);
    // The background is inset by 1 pixel and DrawItem grows the rectangle back for the swatch: a
    // field 100 wide gets a background of 98 and a swatch of 96.
    DrawItem(painter, currentIndex(), field.adjusted(1, 1, -1, -1), background, true);
}
