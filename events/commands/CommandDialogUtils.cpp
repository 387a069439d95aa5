/*
 * Holds the helpers that command dialogs call while they are built, shown and confirmed. Radio
 * buttons are handled by their tags, both when a value is shown and when a click is reported.
 * Controls that change one another are kept from looping by the dialog's updating flag. The rest
 * fills lists, finds a starting cell and writes commands that have no window.
 */
#include "events/commands/CommandDialogUtils.h"

#include <algorithm>

#include <QAbstractButton>
#include <QComboBox>
#include <QRadioButton>

#include "TOV_RT/Catalog.h"
#include "TOV_RT/ZD_Event.h"
#include "TOV_RT/ZD_Map.h"
#include "TOV_RT/ZD_MapTree.h"
#include "controls/DialEdits.h"
#include "controls/Slider.h"
#include "platform/qt/Help.h"
#include "platform/qt/QtStrings.h"
#include "shell/KeptFlag.h"

namespace {

constexpr int32_t kCellPixels = 32;
// The cell of a new command from the view's top-left corner: about its middle.
constexpr int32_t kViewMiddleX = 9;
constexpr int32_t kViewMiddleY = 7;

}  // namespace

void ConnectCommandButtons(TFormEvCmdBase* dialog, QAbstractButton* ok, QAbstractButton* cancel,
                           QAbstractButton* help, std::function<void()> okClick)
{
    // The handler runs before accept, so the lines are already written when the dialog closes.
    QObject::connect(ok, &QAbstractButton::clicked, dialog, [dialog, okClick = std::move(okClick)] {
        okClick();
        dialog->accept();
    });
    QObject::connect(cancel, &QAbstractButton::clicked, dialog, &QDialog::reject);
    QObject::connect(help, &QAbstractButton::clicked, dialog, [dialog] { ShowHelp(dialog->Code, dialog); });
}

// A button without the property gives 0, as an invalid QVariant converts to 0, and so counts as
// tag 0.
int32_t RadioTag(const QAbstractButton* button) { return button->property("Tag").toInt(); }

void CheckRadio(const std::vector<QAbstractButton*>& group, int32_t value)
{
    for (QAbstractButton* button : group) {
        // An exclusive button cannot be unchecked by the program.
        const bool exclusive = button->autoExclusive();
        button->setAutoExclusive(false);
        button->setChecked(RadioTag(button) == value);
        // Exclusivity comes back as it was, so that a later click still unchecks the other
        // buttons.
        button->setAutoExclusive(exclusive);
    }
}

bool RadioOffers(const std::vector<QAbstractButton*>& group, int32_t value)
{
    return std::any_of(group.begin(), group.end(), [value](const QAbstractButton* button) {
        return RadioTag(button) == value;
    });
}

void ConnectRadios(std::initializer_list<QRadioButton*> group, std::function<void(int32_t tag)> click)
{
    for (QRadioButton* button : group)
        QObject::connect(button, &QRadioButton::toggled, button, [button, click](bool checked) {
            // A switch toggles two buttons, the one left and the one chosen; only the chosen one
            // reports, so Click runs once.
            if (checked)
                click(RadioTag(button));
        });
}

void FillRecordList(QComboBox* box, const TCatalog* catalog) { FillRecordBox(box, catalog); }

void FillNumberedList(QComboBox* box, const QStringList& texts)
{
    box->clear();
    // The id is kept as item data and starts at 1: the third text is row 2 and stands for 3.
    for (int row = 0; row < texts.size(); ++row)
        box->addItem(texts[row], row + 1);
}

void ShowDialValue(TDialEdit* edit, int32_t& value)
{
    edit->SetValue(value);
    value = edit->Value();
}

bool DialEditShows(const TDialEdit* edit, int32_t value)
{
    return value >= edit->MinValue() && value <= edit->MaxValue();
}

bool ListHasRow(const QComboBox* list, int32_t row) { return row >= 0 && row < list->count(); }

void RememberWait(const TKeptFlag& box)
{
    if (box.Shown())
        SharedCommandValues.LastWait = box.IsSet();
}

void CoupleSliderAndDial(TSlider* slider, TDialEdit* edit, int32_t factor, bool& updating, int32_t& value,
                         std::function<void()> changed)
{
    // Updating and Value are captured by reference and must outlive both controls' connections.
    // Here the flag is only tested: setting the edit raises its own OnChange, which stores the
    // value and runs Changed.
    QObject::connect(slider, &TSlider::OnChange, edit, [slider, edit, factor, &updating, &value] {
        if (updating)
            return;
        edit->SetValue(slider->Position() * factor);
        value = edit->Value();
    });
    QObject::connect(edit, &TDialEdit::OnChange, slider, [slider, edit, factor, &updating, &value, changed] {
        // With factor 10, an edit at 47 moves the slider to 4. Without the guard the slider would
        // answer with 4 * 10 and turn the 47 into 40.
        const TUpdatingGuard guard(updating);
        value = edit->Value();
        slider->SetPosition(value / factor);
        changed();
    });
}

TPoint DefaultCell(const TZynMapTree* mapTree, const TZynMap* map, const TZynEventItem* event)
{
    if (event)
        return {event->X, event->Y};
    if (!map)
        return {};
    // With no tree or no current item both scrolls count as 0, which gives cell (9, 7) before the
    // limits of the map apply.
    const auto* current =
        mapTree ? static_cast<const TZynMapTreeItem*>(static_cast<const TCatalog&>(*mapTree).FindItem(mapTree->CurrentId))
                : nullptr;
    const int32_t scrollX = current ? current->ScrollX : 0;
    const int32_t scrollY = current ? current->ScrollY : 0;
    // A scroll of 640 pixels gives 640 / 32 + 9 = 29, which a map 20 cells wide limits to 19. The
    // outer max keeps the cell at 0 or more.
    return {std::max(0, std::min(map->Width - 1, scrollX / kCellPixels + kViewMiddleX)),
            std::max(0, std::min(map->Height - 1, scrollY / kCellPixels + kViewMiddleY))};
}

TFormEvCmdNoWindow::TFormEvCmdNoWindow(QWidget* owner, int32_t code, const char* caption)
    : TFormEvCmdBase(owner, code)
{
    setWindowTitle(ToQString(caption));
}

bool TFormEvCmdNoWindow::Execute()
{
    TZynEventScriptLine line;
    line.Code = Code;
    Lines->Clear();
    Lines->Add(std::move(line));
    return true;
}
