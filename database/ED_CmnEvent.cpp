/*
 * Edits the common event records: name, trigger, optional switch and command list. UpdateControls
 * copies the current record into the widgets with Updating set, and the trigger and check box
 * handlers return while it is set, so showing a record does not count as an edit. User changes go
 * straight into the record and are followed by Modified. The command list belongs to Script, which
 * reaches the record and the command chooser through callbacks installed by the constructor.
 */
#include "database/ED_CmnEvent.h"

#include <iterator>

#include <QCheckBox>
#include <QComboBox>
#include <QScopedValueRollback>

#include "TOV_RT/RecordNames.h"
#include "TOV_RT/ZD_CommonEvent.h"
#include "TOV_RT/ZD_DataBase.h"
#include "TOV_RT/ZD_Switch.h"
#include "controls/DashBox.h"
#include "events/EvCmdList.h"
#include "events/ScriptList.h"
#include "events/ScriptPage.h"
#include "platform/GlobalReset.h"
#include "platform/qt/CodePageValidator.h"
#include "platform/qt/QtStrings.h"
#include "platform/qt/WindowPosition.h"
#include "shell/QtRoutines.h"
#include "shell/SelSwitch.h"
#include "ui_ED_CmnEvent.h"

namespace {

constexpr uint32_t kEDCmnEventClipboardFormat = 584;
// The trigger for which the switch condition is not offered.
constexpr uint8_t kByCall = 5;
// The stored trigger of each row of the trigger box.
constexpr uint8_t kTriggers[] = {kByCall, 3, 4};

// Kept at file scope, so it outlasts the page object; the reset entry below puts it back to its
// initial state.
TDataListPosition EDCmnEventPosition;

const GlobalResetEntry kEDCmnEventReset([] { EDCmnEventPosition = {}; });

const TDataBasePageRegistration kEDCmnEventRegistration(TDataBaseTab::CommonEvent, &MakeDataBasePage<TFormEDCommonEvent>);

}  // namespace

TFormEDCommonEvent::TFormEDCommonEvent(QWidget* owner)
    : TFormDataListPage(owner, *DBCommonEvent, kEDCmnEventClipboardFormat, EDCmnEventPosition),
      FUi(std::make_unique<Ui::TFormEDCommonEvent>())
{
    FUi->setupUi(this);
    FUi->OverEdit1->setValidator(CodePageValidator());
    Script = new TScriptPage(this, FUi->ListBox1, Converter, TScriptKind::MapEvents);
    Script->Menu.UseDataBaseCaptions();
    // Looked up at the time of the call rather than stored, so that Script follows the current
    // record; null tells it there is none.
    Script->Script = [this]() -> TZynEventScriptList* { return Event() ? &Event()->Commands : nullptr; };
    Script->RunChooser = [this](TZynEventScriptList& lines, bool edit, bool& dataChanged) {
        return RunChooser(lines, edit, dataChanged);
    };
    Script->OnModified = [this] { Modified(); };

    connect(FUi->OverEdit1, &QLineEdit::textChanged, this, &TFormEDCommonEvent::RecordNameChange);
    connect(FUi->ComboBox1, &QComboBox::activated, this, &TFormEDCommonEvent::ComboBox1Change);
    connect(FUi->CheckBox1, &QCheckBox::toggled, this, &TFormEDCommonEvent::CheckBox1Click);
    connect(FUi->DashBox1, &TDashBox::OnClick, this, &TFormEDCommonEvent::DashBox1Click);

    CreateRecordList(FUi->DataList, FUi->ButtonMax);
}

TFormEDCommonEvent::~TFormEDCommonEvent() = default;

TZynCommonEventItem* TFormEDCommonEvent::Event() const { return Current<TZynCommonEventItem>(); }

void TFormEDCommonEvent::showEvent(QShowEvent* event)
{
    TFormDataListPage::showEvent(event);
    // The window gives the page its map tree after creation: the first rendering names maps too.
    Converter.MapTree = MapTree;
    Converter.Map = Map;
    Script->RefreshScript();
}

// Needs a current record: Event() is used here without a test.
void TFormEDCommonEvent::FillControls() { FUi->OverEdit1->setText(ToQString(Event()->Name)); }

void TFormEDCommonEvent::UpdateControls()
{
    const TZynCommonEventItem* event = Event();
    if (!event)
        return;
    QScopedValueRollback updating(Updating, true);
    // Turns the stored value back into a row: a Start of 3 selects row 1. A value not in the table
    // leaves the row as it was.
    for (int row = 0; row < static_cast<int>(std::size(kTriggers)); ++row)
        if (kTriggers[row] == event->Start)
            FUi->ComboBox1->setCurrentIndex(row);
    const bool byCall = event->Start == kByCall;
    FUi->GroupBox3->setEnabled(!byCall);
    FUi->CheckBox1->setEnabled(!byCall);
    FUi->CheckBox1->setChecked(event->NeedsSwitch != 0);
    // The stored NeedsSwitch survives a change to the call trigger. With Start 5 and NeedsSwitch 1
    // the check box stays ticked but disabled, and the switch field is disabled too.
    const bool switchUsed = !byCall && event->NeedsSwitch != 0;
    EnableControls(switchUsed, {FUi->DashBox1});
    if (switchUsed) {
        const auto* item = static_cast<const TZynSwitchItem*>(FindRecord(DBSwitch, event->SwitchId));
        FUi->DashBox1->SetText(item ? ToQString(item->GetDisplayName()) : QString());
    }
    // Commands naming maps and events show their names.
    Converter.MapTree = MapTree;
    Converter.Map = Map;
    Script->RefreshScript();
}

void TFormEDCommonEvent::ComboBox1Change(int row)
{
    // The range test guards the table access below; activated rows index kTriggers directly, so
    // the box must list its rows in the table's order.
    if (Updating || !Event() || row < 0 || row >= static_cast<int>(std::size(kTriggers)))
        return;
    Event()->Start = kTriggers[row];
    Modified();
}

void TFormEDCommonEvent::CheckBox1Click(bool checked)
{
    if (Updating || !Event())
        return;
    Event()->NeedsSwitch = checked ? 1 : 0;
    Modified();
}

void TFormEDCommonEvent::DashBox1Click()
{
    if (!Event())
        return;
    TFormSelSwitch picker(window());
    PlaceOnOwner(&picker, 412, 48);
    picker.SwitchId = Event()->SwitchId;
    if (picker.exec() == QDialog::Accepted) {
        Event()->SwitchId = picker.SwitchId;
        Modified();
    }
    // Looked at apart from the dialog's result: data changed inside the picker counts even when
    // the choice of a switch was cancelled.
    if (picker.DataChanged)
        Modified();
    UpdateControls();
}

bool TFormEDCommonEvent::RunChooser(TZynEventScriptList& lines, bool edit, bool& dataChanged)
{
    TFormEvCmdList chooser(window());
    PlaceOnOwner(&chooser, 288, 72);
    // The chooser gets the same map context as Converter.
    chooser.MapTree = MapTree;
    chooser.Map = Map;
    return RunScriptChooser(chooser, lines, edit, dataChanged);
}
