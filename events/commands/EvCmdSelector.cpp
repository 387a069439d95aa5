/*
 * Keeps a dialog's controls and its working values in step. Each binding call connects a control's
 * change signal to a handler that stores into the value, adds a way to show the value, and
 * registers it with the remembered values. Refresh goes the other way, from values to controls,
 * with FUpdating set so that the handlers ignore the signals this causes. The bindings hold
 * references to the dialog's values and pointers to its controls, so both must outlive any refresh
 * or signal.
 */
#include "events/commands/EvCmdSelector.h"

#include <algorithm>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>

#include "TOV_RT/RecordNames.h"
#include "TOV_RT/ZD_DataBase.h"
#include "TOV_RT/ZD_Event.h"
#include "controls/DashBox.h"
#include "controls/DialEdits.h"
#include "events/EvCmdBase.h"
#include "events/commands/CommandDialogUtils.h"
#include "platform/EditorLimits.h"
#include "platform/Errors.h"
#include "platform/qt/QtStrings.h"
#include "platform/qt/WindowPosition.h"
#include "shell/QtRoutines.h"
#include "shell/RecordBoxes.h"
#include "shell/SelSwitch.h"
#include "shell/SelVariable.h"

namespace {

bool EvCmdSelectorOffersVariable(int32_t id) { return PickerOffers(DBVariable, id); }
bool EvCmdSelectorOffersSwitch(int32_t id) { return PickerOffers(DBSwitch, id); }

// The list has a row for Value: a record's id, or a fixed row's number.
std::function<bool(int32_t)> SelectorListHasRowFor(const QComboBox* list)
{
    return [list](int32_t value) { return list->findData(value) >= 0; };
}

std::function<bool(int32_t)> SelectorListHasRow(const QComboBox* list)
{
    return [list](int32_t row) { return ListHasRow(list, row); };
}

std::function<bool(int32_t)> SelectorEditShows(const TDialEdit* edit)
{
    return [edit](int32_t value) { return DialEditShows(edit, value); };
}

}  // namespace

struct TEvCmdSelector::TBinding {
    QWidget* Control;
    // Shows the value; run for enabled controls only, except check boxes.
    std::function<void()> Fill;
    // Set for check boxes, which show their flag even while disabled.
    bool FillWhenDisabled;
};

struct TEvCmdSelector::TRule {
    std::function<bool()> Enabled;
    std::vector<QWidget*> Controls;
};

// Pickers report renamed records straight into the dialog's own DataChanged, as it is held by
// reference.
TEvCmdSelector::TEvCmdSelector(TFormEvCmdBase& dialog) : TEvCmdSelector(dialog, dialog.DataChanged) {}

TEvCmdSelector::TEvCmdSelector(QWidget& window, bool& dataChanged) : FWindow(window), FDataChanged(dataChanged) {}

TEvCmdSelector::~TEvCmdSelector() = default;

void TEvCmdSelector::Add(QWidget* control, std::function<void()> fill)
{
    FBindings.push_back({control, std::move(fill), qobject_cast<QCheckBox*>(control) != nullptr});
}

void TEvCmdSelector::Choice(int32_t& choice, std::initializer_list<QAbstractButton*> buttons, bool refreshes)
{
    const std::vector<QAbstractButton*> group(buttons);
    TOV_ASSERT(!group.empty());
    for (QAbstractButton* button : group) {
        // Moving from one radio button to another emits toggled for both, so the unchecked one is
        // skipped. The value is stored before the refresh, because the enabling rules read it.
        QObject::connect(button, &QAbstractButton::toggled, &FWindow, [this, &choice, button, refreshes](bool checked) {
            if (FUpdating || !checked)
                return;
            choice = RadioTag(button);
            if (refreshes)
                Refresh();
        });
    }
    // The group is captured by value, since the initializer list ends with the call while the
    // check runs at each refresh.
    FChoices.push_back([&choice, group] { CheckRadio(group, choice); });
    Watch(choice, [group](int32_t value) { return RadioOffers(group, value); });
}

void TEvCmdSelector::RecordList(QComboBox* list, int32_t& id)
{
    // The activated signal comes from the user's choice and not from setting the index in code;
    // the guard keeps to the same rule as the other handlers.
    QObject::connect(list, &QComboBox::activated, &FWindow, [this, list, &id] {
        if (!FUpdating)
            id = ChosenRecordId(list, id);
    });
    Add(list, [list, &id] { SelectRecord(list, id); });
    Watch(id, SelectorListHasRowFor(list));
}

void TEvCmdSelector::PositionList(QComboBox* list, int32_t& position)
{
    QObject::connect(list, &QComboBox::activated, &FWindow, [this, &position](int row) {
        if (!FUpdating)
            position = row;
    });
    Add(list, [list, &position] { list->setCurrentIndex(position); });
    Watch(position, SelectorListHasRow(list));
}

void TEvCmdSelector::NumberedList(QComboBox* list, int32_t& value)
{
    RecordList(list, value);
    // Replaces the fill that RecordList has just added, so this must directly follow that call,
    // while its binding is still the last one.
    FBindings.back().Fill = [list, &value] { ShowRecordId(list, value); };
}

void TEvCmdSelector::MemberList(QComboBox* list, int32_t& position)
{
    PositionList(list, position);
    // The fill corrects the value itself: position 5 in a group of 4 members becomes 0. This
    // happens at a refresh in which the list is enabled, so the rows must be there by then.
    FBindings.back().Fill = [list, &position] {
        if (position >= list->count())
            position = 0;
        list->setCurrentIndex(position);
    };
}

void TEvCmdSelector::DialEdit(TDialEdit* edit, int32_t& value, TDialRange range)
{
    QObject::connect(edit, &TDialEdit::OnChange, &FWindow, [this, edit, &value] {
        if (!FUpdating)
            value = edit->Value();
    });
    // ShowDialValue gets the value by reference to hold it to the bounds, while plain SetValue
    // leaves the stored value as read, whatever the edit displays.
    if (range == TDialRange::ClampsValue)
        Add(edit, [edit, &value] { ShowDialValue(edit, value); });
    else
        Add(edit, [edit, &value] { edit->SetValue(value); });
    Watch(value, SelectorEditShows(edit));
}

void TEvCmdSelector::DialEditPair(TDialEdit* first, int32_t& firstValue, TDialEdit* second, int32_t& secondValue)
{
    // Either edit updates both values. If the seconds were read as 75 and the edit shows 59,
    // changing the minutes also stores 59, so the line agrees with the display.
    for (TDialEdit* edit : {first, second})
        QObject::connect(edit, &TDialEdit::OnChange, &FWindow, [this, first, &firstValue, second, &secondValue] {
            if (FUpdating)
                return;
            firstValue = first->Value();
            secondValue = second->Value();
        });
    Add(first, [first, &firstValue] { first->SetValue(firstValue); });
    Add(second, [second, &secondValue] { second->SetValue(secondValue); });
    Watch(firstValue, SelectorEditShows(first));
    Watch(secondValue, SelectorEditShows(second));
    // The parts belong to one number, so remembering one without the other would mix two entries.
    Together(firstValue, secondValue);
}

void TEvCmdSelector::PickerBox(TDashBox* box, int32_t& id, bool (TEvCmdSelector::*pick)(int32_t&),
                               std::string (*name)(int32_t), bool (*offered)(int32_t))
{
    QObject::connect(box, &TDashBox::OnClick, &FWindow, [this, &id, pick] {
        if (FUpdating)
            return;
        (this->*pick)(id);
        // Also after a cancel: the picker may have renamed the record shown.
        Refresh();
    });
    // The name is looked up again at each fill, so a record renamed in the picker shows its new
    // name.
    Add(box, [box, &id, name] { box->SetText(ToQString(name(id))); });
    Watch(id, offered);
}

void TEvCmdSelector::VariableBox(TDashBox* box, int32_t& variable)
{
    PickerBox(box, variable, &TEvCmdSelector::PickVariable, &VariableName, &EvCmdSelectorOffersVariable);
}

void TEvCmdSelector::SwitchBox(TDashBox* box, int32_t& switchId)
{
    PickerBox(box, switchId, &TEvCmdSelector::PickSwitch, &SwitchName, &EvCmdSelectorOffersSwitch);
}

const TKeptFlag& TEvCmdSelector::CheckBox(QCheckBox* box, int32_t& flag, TFlagSet set)
{
    // Each flag is allocated on its own, so the pointer captured below and the returned reference
    // stay valid when the vector grows.
    FFlags.push_back(std::make_unique<TKeptFlag>(box, flag, set, FUpdating));
    TKeptFlag* kept = FFlags.back().get();
    Add(box, [kept] { kept->Show(); });
    FRemembered.Watch(*kept);
    return *kept;
}

void TEvCmdSelector::EnabledWith(const int32_t& choice, int32_t value, std::initializer_list<QWidget*> controls)
{
    EnabledWhen([&choice, value] { return choice == value; }, controls);
}

void TEvCmdSelector::EnabledWhen(std::function<bool()> rule, std::initializer_list<QWidget*> controls)
{
    FRules.push_back({std::move(rule), std::vector<QWidget*>(controls)});
}

void TEvCmdSelector::OnRefresh(std::function<void()> step) { FSteps.push_back(std::move(step)); }

void TEvCmdSelector::Refresh()
{
    // Running inside the remembered values' Refresh treats changes made here, such as a list
    // position reset to 0, like those passed to Fallback: as the program's and not the user's.
    FRemembered.Refresh([this] {
        const TUpdatingGuard updating(FUpdating);
        // Rules run first, because disabling may empty a control and the fills below depend on the
        // enabled state. The dialog's steps follow, so that a bound or value they adjust is in
        // place before the choices and fills use it.
        for (const TRule& rule : FRules) {
            const bool enabled = rule.Enabled();
            for (QWidget* control : rule.Controls)
                EnableControls(enabled, {control});
        }
        for (const auto& step : FSteps)
            step();
        for (const auto& check : FChoices)
            check();
        // isEnabled is also false when a parent is disabled, so controls inside a disabled group
        // box are skipped too.
        for (const TBinding& binding : FBindings)
            if (binding.FillWhenDisabled || binding.Control->isEnabled())
                binding.Fill();
    });
}

bool TEvCmdSelector::Pick(TFormSelNamedItem& picker, int32_t& id)
{
    CenterOnOwner(&picker);
    picker.ItemId = id;
    const bool chosen = picker.exec() == QDialog::Accepted;
    // The id changes on OK alone, but DataChanged is passed on after a cancel too, since records
    // may have been edited before it.
    if (chosen)
        id = picker.ItemId;
    if (picker.DataChanged)
        FDataChanged = true;
    return chosen;
}

bool TEvCmdSelector::PickVariable(int32_t& variable)
{
    TFormSelVariable picker(&FWindow);
    return Pick(picker, variable);
}

bool TEvCmdSelector::PickSwitch(int32_t& switchId)
{
    TFormSelSwitch picker(&FWindow);
    return Pick(picker, switchId);
}

bool PickerOffers(const TCatalog* table, int32_t id)
{
    // The larger of the two limits counts: with a largest id of 120 and a limit of 100, id 110 is
    // accepted and 121 is not. Ids below 1 are refused.
    return id >= 1 && id <= std::max(LargestRecordId(table), EditorLimits().MaxRecordCount);
}

int32_t KindValue(int32_t kind, std::initializer_list<int32_t> values, int32_t other)
{
    // With five values, kind 0 gives the first and kind 4 the last; 5 or -1 gives the other value.
    return kind >= 0 && kind < static_cast<int32_t>(values.size()) ? values.begin()[kind] : other;
}

void SetKindValue(int32_t kind, int32_t value, std::initializer_list<int32_t*> values, int32_t& other)
{
    // Uses the same range test as KindValue, so a value stored here is read back for the same
    // kind.
    if (kind >= 0 && kind < static_cast<int32_t>(values.size()))
        *values.begin()[kind] = value;
    else
        other = value;
}

void FillMemberNames(QComboBox* list, const TZynMonGroupItem* troop)
{
    list->clear();
    // Without a group the list stays empty, after the old rows have been cleared.
    if (!troop)
        return;
    for (int32_t i = 0; i < troop->Members->Count(); ++i) {
        const TCatalogItem* monster = FindRecord(DBMonster, troop->Members->GetItem(i)->MonsterId);
        // A member whose monster is missing still gets a row, such as "3:", because rows must
        // match member positions.
        list->addItem(ToQString(std::to_string(i + 1) + ":" + (monster ? monster->Name : std::string())));
    }
}

void WriteCommandLine(TZynEventScriptList& lines, int32_t code, std::vector<int32_t> params)
{
    TZynEventScriptLine line;
    line.Code = code;
    line.Params = std::move(params);
    // Clearing first makes the new line replace whatever the command held before.
    lines.Clear();
    lines.Add(std::move(line));
}
