/*
 * Keeps a database page's list box in step with its catalog: row i of the box shows the record at
 * position i, so a selected row also serves as a catalog position. Changing the record count and
 * copying a run of records each ask through a modal dialog, act on the catalog and then go through
 * FillList, which rebuilds the rows and puts the scroll position and selection back.
 */
#include "shell/DataBaseUtils.h"

#include <algorithm>

#include <QFontMetrics>
#include <QStyle>

#include "TOV_RT/RecordNames.h"
#include "controls/CustomListBox.h"
#include "platform/Hourglass.h"
#include "platform/Numbers.h"
#include "platform/qt/QtStrings.h"
#include "platform/qt/WindowPosition.h"
#include "shell/DataMaxChg.h"
#include "shell/DataMultiCopy.h"

namespace {

// An index outside the rows is ignored, so a position remembered from a longer list leaves the
// scrolling alone.
void ScrollRowToTop(TCustomListBox* box, int32_t index)
{
    if (index >= 0 && index < box->count())
        box->scrollToItem(box->item(index), QAbstractItemView::PositionAtTop);
}

// Records are compared by address, so an equal copy from elsewhere is not found and gives -1.
int32_t PositionOf(const TCatalog& catalog, const TCatalogItem* item)
{
    for (int32_t i = 0; i < catalog.Count(); ++i)
        if (catalog.GetItem(i) == item)
            return i;
    return -1;
}

// The dialog at the page's window's client point (page's left + 14, Y), kept on the screen.
void PlaceForPage(QWidget* dialog, QWidget* page, int y)
{
    PlaceOnOwner(dialog, page->x() + 14, y);
    KeepOnScreen(dialog);
}

}  // namespace

int32_t ListTopIndex(const TCustomListBox* box)
{
    // The point is the viewport's top-left corner; in an empty list no row lies there and the
    // result is 0.
    const QModelIndex top = box->indexAt(QPoint(0, 0));
    return top.isValid() ? top.row() : 0;
}

void FillList(TCustomListBox* box, TCatalog& catalog)
{
    const THourglass hourglass;
    if (catalog.Count() == 0)
        catalog.GetOrCreate(1);
    // Both positions are read before clear(), which would lose them.
    const int32_t topIndex = ListTopIndex(box);
    const int32_t itemIndex = box->ItemIndex();
    box->setUpdatesEnabled(false);
    // Every row is one line of the same height: the list lays out thousands of rows from the
    // first one's size.
    box->setUniformItemSizes(true);
    box->clear();
    QStringList rows;
    rows.reserve(catalog.Count());
    for (int32_t i = 0; i < catalog.Count(); ++i)
        rows.append(ToQString(ItemDisplayName(catalog, i)));
    box->addItems(rows);
    // With row 7 selected in a list cut from 10 rows to 5, row 7 no longer exists and row 4 is
    // selected instead. The last row is also taken when nothing was selected before.
    box->SetItemIndex(itemIndex);
    if (box->ItemIndex() < 0)
        box->SetItemIndex(box->count() - 1);
    // Scrolling comes after the selection, because making a row current can itself scroll the
    // view.
    ScrollRowToTop(box, topIndex);
    box->setUpdatesEnabled(true);
}

void RestoreListPosition(TCustomListBox* box, int32_t topIndex, int32_t itemIndex)
{
    ScrollRowToTop(box, topIndex);
    box->SetItemIndex(itemIndex);
    if (box->ItemIndex() < 0)
        box->SetItemIndex(0);
}

void UpdateListItem(TCustomListBox* box, const TCatalog& catalog)
{
    const int32_t index = box->ItemIndex();
    if (index < 0)
        return;
    const int32_t topIndex = ListTopIndex(box);
    box->item(index)->setText(ToQString(ItemDisplayName(catalog, index)));
    if (box->count() == 35 || ListTopIndex(box) != topIndex)
        box->viewport()->update();
}

bool ChangeMaxCount(QWidget* page, TCustomListBox* box, TCatalog& catalog)
{
    TFormDataMaxChange dialog(page->window());
    dialog.Count = catalog.Count();
    PlaceForPage(&dialog, page, 410);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const THourglass hourglass;
    page->update();
    catalog.SetCount(dialog.Count);
    FillList(box, catalog);
    return true;
}

bool MultiCopy(QWidget* page, TCustomListBox* box, TCatalog& catalog, uint32_t format,
               const TCatalogItem* item)
{
    const int32_t position = PositionOf(catalog, item);
    if (position < 0)
        return false;
    TFormDataMultiCopy dialog(page->window());
    // For the record at position 3 of 10 the maximum is 7, positions 3 to 9, and the dialog starts
    // by offering all of them.
    dialog.MaxCount = catalog.Count() - position;
    dialog.Count = dialog.MaxCount;
    PlaceForPage(&dialog, page, 32);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const THourglass hourglass;
    page->update();
    catalog.CopyToClipboard(format, position, Clamp(dialog.Count, 0, dialog.MaxCount));
    FillList(box, catalog);
    return true;
}

void FitRecordList(TCustomListBox* box)
{
    const QFontMetrics metrics = box->fontMetrics();
    // The rows are drawn two pixels in; a letter is an 'x', as a combo box counts them.
    const int row = 2 + metrics.horizontalAdvance(QStringLiteral("0000:")) +
                    kRecordNameLetters * metrics.horizontalAdvance(QLatin1Char('x'));
    const int width =
        row + 2 * box->frameWidth() + box->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, box);
    box->setFixedWidth(std::max(box->minimumWidth(), width));
}
