#include "shell/PickerUtils.h"

#include <algorithm>

#include <QKeyEvent>
#include <QPainter>

#include "TOV_RT/RuntimeData.h"
#include "controls/IconListBox.h"
#include "controls/ImageButton.h"
#include "controls/ImageListEx.h"
#include "platform/qt/QtStrings.h"
#include "shell/DataUnit.h"

namespace {

class TEnterKeyFilter : public QObject {
public:
    TEnterKeyFilter(QObject* control, std::function<void()> action) : QObject(control), Action(std::move(action)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        Action();
        return true;
    }

private:
    std::function<void()> Action;
};

}  // namespace

QImage MaterialFileGlyph()
{
    // A sheet of paper with its top-right corner folded, on the transparent bottom-left colour.
    QImage glyph(14, 14, QImage::Format_RGB32);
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
    play->SetImageIndex(22);
    stop->SetImages(images);
    stop->SetImageIndex(23);
}

void OnEnterKey(QWidget* control, std::function<void()> action)
{
    control->installEventFilter(new TEnterKeyFilter(control, std::move(action)));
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
    index = std::clamp(index, 0, box->count() - 1);
    box->scrollToItem(box->item(index), QAbstractItemView::PositionAtTop);
}

void FillPickerList(TCustomListBox* box, const std::vector<std::string>& rows, const std::string& name)
{
    box->clear();
    int selected = -1;
    int packageRow = -1;
    const std::string packageName = name + std::string(PackageSuffix);
    for (const std::string& row : rows) {
        if (row == name && selected < 0)
            selected = box->count();
        if (row == packageName && packageRow < 0)
            packageRow = box->count();
        box->addItem(ToQString(row));
    }
    if (selected < 0)
        selected = packageRow >= 0 ? packageRow : 0;
    box->SetItemIndex(selected);
    SetTopIndex(box, selected - 6);
}

std::string SelectedMaterialName(const TCustomListBox* box, const std::string& empty)
{
    const int row = box->ItemIndex();
    if (row < 0)
        return empty;
    return StripPackageSuffix(ToStdString(box->item(row)->text()));
}
