/*
 * Fills the pickers' name lists, reads the choice back and attaches key and mouse actions to
 * existing controls. FillPickerList looks up the caller's name with FindPickerRow and passes the
 * row to ShowPickerRows, which rebuilds the list, selects and scrolls. SelectedMaterialName goes
 * the other way, from the selected row to a name without suffix.
 */
#include "shell/PickerUtils.h"

#include <algorithm>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "TOV_RT/RuntimeData.h"
#include "controls/IconListBox.h"
#include "controls/ImageButton.h"
#include "controls/ImageListEx.h"
#include "platform/qt/QtStrings.h"
#include "shell/DataUnit.h"

namespace {

// Hands the events of the object it watches to Handle, which answers whether it took them.
class TEventHook : public QObject {
public:
    // The watched object becomes the parent and deletes the hook with itself, so callers of new
    // keep no pointer.
    TEventHook(QObject* watched, std::function<bool(QEvent*)> handle) : QObject(watched), FHandle(std::move(handle))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override { return FHandle(event); }

private:
    std::function<bool(QEvent*)> FHandle;
};

}  // namespace

QImage MaterialFileGlyph()
{
    // A sheet of paper with its top-right corner folded, on the transparent bottom-left colour.
    QImage glyph(14, 14, QImage::Format_RGB32);
    // The sheet starts at x = 2, so the bottom-left pixel keeps this colour; drawing over it would
    // change what counts as transparent.
    glyph.fill(QColor(255, 0, 255));
    QPainter painter(&glyph);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    const QPolygon sheet({QPoint(2, 0), QPoint(8, 0), QPoint(11, 3), QPoint(11, 13), QPoint(2, 13)});
    painter.drawPolygon(sheet);
    painter.drawPolyline(QPolygon({QPoint(8, 0), QPoint(8, 3), QPoint(11, 3)}));
    painter.setPen(QColor(0, 0, 128));
    for (int y = 6; y <= 10; y += 2)
        painter.drawLine(4, y, 9, y);
    return glyph;
}

void SetUpAudioControls(TIconListBox* list, TImageButton* play, TImageButton* stop)
{
    QFont listFont = list->font();
    listFont.setPixelSize(12);
    list->setFont(listFont);
    list->SetGlyph(MaterialFileGlyph());
    TImageListEx* images = DataModule1 ? DataModule1->ImageListEx1 : nullptr;
    play->SetImages(images);
    // 22 and 23 are positions in ImageListEx1, so reordering that list changes the buttons'
    // pictures.
    play->SetImageIndex(22);
    stop->SetImages(images);
    stop->SetImageIndex(23);
}

// Qt reports the main key as Return and the keypad's as Enter. Answering true ends the event here,
// so a second hook on the same control takes over: Qt asks the newest filter first.
void OnEnterKey(QWidget* control, std::function<void()> action)
{
    new TEventHook(control, [action = std::move(action)](QEvent* event) {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        action();
        return true;
    });
}

void OnDoubleClick(QWidget* control, std::function<void()> action)
{
    new TEventHook(control, [action = std::move(action)](QEvent* event) {
        if (event->type() == QEvent::MouseButtonDblClick &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            action();
        // The event goes on to the control, and to hooks set earlier.
        return false;
    });
}

int TopIndex(const TCustomListBox* box)
{
    const QModelIndex top = box->indexAt(QPoint(0, 0));
    return top.isValid() ? top.row() : 0;
}

void SetTopIndex(TCustomListBox* box, int index)
{
    if (box->count() == 0)
        return;
    // The empty list has returned above because clamp needs a lower bound no greater than the
    // upper one.
    index = std::clamp(index, 0, box->count() - 1);
    box->scrollToItem(box->item(index), QAbstractItemView::PositionAtTop);
}

// The exact name is sought through all rows before the suffixed one is tried. Row 0 is also the
// answer for no match or no rows, so it proves nothing.
int FindPickerRow(const std::vector<std::string>& rows, const std::string& name)
{
    for (const std::string& wanted : {name, name + std::string(PackageSuffix)}) {
        const auto found = std::find(rows.begin(), rows.end(), wanted);
        if (found != rows.end())
            return static_cast<int>(found - rows.begin());
    }
    return 0;
}

void ShowPickerRows(TCustomListBox* box, const std::vector<std::string>& rows, int selected, int rowsAbove)
{
    box->clear();
    for (const std::string& row : rows)
        box->addItem(ToQString(row));
    box->SetItemIndex(selected);
    // Scrolls last, so this decides the view. With 6 rows above, row 10 puts row 4 on top; row 3
    // gives -3, which is clamped to 0.
    SetTopIndex(box, selected - rowsAbove);
}

void FillPickerList(TCustomListBox* box, const std::vector<std::string>& rows, const std::string& name,
                    int rowsAbove)
{
    ShowPickerRows(box, rows, FindPickerRow(rows, name), rowsAbove);
}

std::string SelectedMaterialName(const TCustomListBox* box, const std::string& empty)
{
    const int row = box->ItemIndex();
    if (row < 0)
        return empty;
    return StripPackageSuffix(ToStdString(box->item(row)->text()));
}
