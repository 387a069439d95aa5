/*
 * Edits one monster action held in a private record, so the caller's data changes only when the
 * caller copies that record back. The constructor seeds the record from a remembered action and
 * wires the controls. FormShow loads the controls from the record, while the handlers write single
 * fields and mostly end in RefreshControls, which enables and fills what the chosen kind needs.
 * Updating is the shared flag that stops programmatic changes from being stored as user input. The
 * destructor carries the final values over to the remembered action, however the dialog ends.
 */
#include "database/ED_Monster2.h"

#include <iterator>
#include <utility>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QShowEvent>

#include "TOV_RT/RecordNames.h"
#include "TOV_RT/ZD_DataBase.h"
#include "controls/DashBox.h"
#include "controls/DialEdits.h"
#include "controls/FakeGroupBox.h"
#include "database/PageChoices.h"
#include "platform/GlobalReset.h"
#include "platform/MessageBox.h"
#include "platform/qt/QtStrings.h"
#include "platform/qt/WindowPosition.h"
#include "shell/QtRoutines.h"
#include "shell/RecordBoxes.h"
#include "shell/SelSwitch.h"
#include "ui_ED_Monster2.h"

namespace {

// The values of the last action shown, for the next new one.
struct TActMemory {
    TZynMonsterActItem Action{0};
};
// Shared by successive dialogs: the constructor reads it and the destructor writes it.
TActMemory Memory;

const GlobalResetEntry kEDMonster2Reset([] { Memory.Action.Reset(); });

// How a precondition kind shows its two values: the labels after each edit and the range with
// the values it starts from. Kinds 0 and 1 keep the range the edits have.
struct TPreconditionLayout {
    const char* Label1;
    const char* Label2;
    // When false, Min and Max are not read at all.
    bool OwnRange;
    int32_t Min;
    int32_t Max;
};
// The index is both the stored precondition and the row of ComboBox4, so the order must match that
// list. Row 3, for example, shows "à" between two edits limited to 1 to 8, which start at 1 and 8.
constexpr TPreconditionLayout kLayouts[8] = {
    {"", "", false, 0, 0},
    {"", " activé", false, 0, 0},
    {"x   +", " ", true, 0, 100},
    {"à", " ", true, 1, 8},
    {"%  et", "%", true, 0, 100},
    {"%  et", "%", true, 0, 100},
    {"-", " ", true, 1, 99},
    {"%  et", "%", true, 0, 100},
};

// A precondition no row stands for (a file made elsewhere) is laid out as none, and kept.
bool IsShownPrecondition(uint8_t precondition) { return precondition < std::size(kLayouts); }
// Gives an index that is valid in kLayouts: 5 stays 5, while 9 becomes 0. The record itself is not
// changed.
int32_t KindOf(uint8_t precondition) { return IsShownPrecondition(precondition) ? precondition : 0; }

}  // namespace

// The position in this array is the value stored in BasicAction, so reordering the names would
// change the meaning of existing records.
const char* const TFormEDMonsterAct::kBasicActions[8] = {
    "Attaque", "Attaque double", "Se défend", "Observe le combat",
    "Se concentre", "S'auto-détruit", "S'enfuit", "Ne fais rien",
};

TFormEDMonsterAct::TFormEDMonsterAct(QWidget* owner)
    : TFormZynBase(owner), Action(std::make_unique<TZynMonsterActItem>(0)), FUi(std::make_unique<Ui::TFormEDMonsterAct>())
{
    FUi->setupUi(this);
    // Only a starting point: a caller that edits an existing action assigns over it before showing
    // the dialog.
    Action->Assign(Memory.Action);
    for (const char* text : kBasicActions)
        FUi->ComboBox1->addItem(QString::fromUtf8(text));
    FillRecordBox(FUi->ComboBox2, DBSkill);
    FillRecordBox(FUi->ComboBox3, DBMonster);
    FUi->ComboBox4->setMaxVisibleItems(16);

    // Choosing one radio button toggles two, the one released and the one pressed, so only the
    // pressed one reports its kind.
    connect(FUi->RadioButton1, &QRadioButton::toggled, this, [this](bool on) { if (on) KindClick(0); });
    connect(FUi->RadioButton2, &QRadioButton::toggled, this, [this](bool on) { if (on) KindClick(1); });
    connect(FUi->RadioButton3, &QRadioButton::toggled, this, [this](bool on) { if (on) KindClick(2); });
    // Qt emits activated only for a choice by the user, so setting the current row from code does
    // not call these handlers.
    connect(FUi->ComboBox1, &QComboBox::activated, this, &TFormEDMonsterAct::ComboBox1Change);
    connect(FUi->ComboBox2, &QComboBox::activated, this, &TFormEDMonsterAct::ComboBox2Change);
    connect(FUi->ComboBox3, &QComboBox::activated, this, &TFormEDMonsterAct::ComboBox3Change);
    connect(FUi->ComboBox4, &QComboBox::activated, this, &TFormEDMonsterAct::ComboBox4Change);
    // Each edit is paired with a member pointer that is resolved when the signal arrives, so it
    // reaches whatever Action holds at that moment.
    const std::pair<TDialEdit*, int32_t TZynMonsterActItem::*> values[] = {
        {FUi->DialEdit1, &TZynMonsterActItem::PreconditionLow},
        {FUi->DialEdit2, &TZynMonsterActItem::PreconditionHigh},
        {FUi->DialEdit3, &TZynMonsterActItem::Priority}};
    for (const auto& [edit, field] : values)
        connect(edit, &TDialEdit::OnChange, this, [this, edit, field] { ValueChange(*edit, (*Action).*field); });
    connect(FUi->CheckBox1, &QCheckBox::toggled, this,
            [this](bool checked) { CheckBoxClick(&TZynMonsterActItem::SwitchesOn, checked); });
    connect(FUi->CheckBox2, &QCheckBox::toggled, this,
            [this](bool checked) { CheckBoxClick(&TZynMonsterActItem::SwitchesOff, checked); });
    connect(FUi->DashBox1, &TDashBox::OnClick, this, [this] { DashBoxClick(Action->SwitchOnId); });
    connect(FUi->DashBox2, &TDashBox::OnClick, this, [this] { DashBoxClick(Action->SwitchOffId); });
    connect(FUi->DashBox3, &TDashBox::OnClick, this,
            [this] { DashBoxClick(Action->PreconditionSwitch); });
    connect(FUi->ButtonOk, &QPushButton::clicked, this, &TFormEDMonsterAct::ButtonOkClick);
    connect(FUi->ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Runs after OK and Cancel alike. Everything is copied first, then the fields that fail their test
// are set back to what was remembered before.
TFormEDMonsterAct::~TFormEDMonsterAct()
{
    // A value kept because no control can show it leaves the remembered one as it was, so that
    // a new action never starts from it.
    TZynMonsterActItem previous(0);
    // Must be taken before the next assignment overwrites the only copy of the earlier values.
    previous.Assign(Memory.Action);
    Memory.Action.Assign(*Action);
    const auto keep = [&previous]<class T>(T TZynMonsterActItem::*field, bool shown) {
        if (!shown)
            Memory.Action.*field = previous.*field;
    };
    const TZynMonsterActItem& action = *Action;
    const bool precondition = IsShownPrecondition(action.Precondition);
    keep(&TZynMonsterActItem::Kind, action.Kind <= 2);
    keep(&TZynMonsterActItem::BasicAction, action.BasicAction < std::size(kBasicActions));
    keep(&TZynMonsterActItem::Precondition, precondition);
    // An edit that differs from its field could not show it. With a range of 1 to 8 and a stored
    // 12, the edit holds 8, so 12 is not remembered.
    keep(&TZynMonsterActItem::PreconditionLow, precondition && FUi->DialEdit1->Value() == action.PreconditionLow);
    keep(&TZynMonsterActItem::PreconditionHigh, precondition && FUi->DialEdit2->Value() == action.PreconditionHigh);
    keep(&TZynMonsterActItem::Priority, FUi->DialEdit3->Value() == action.Priority);
    keep(&TZynMonsterActItem::SwitchesOn, action.SwitchesOn <= 1);
    keep(&TZynMonsterActItem::SwitchesOff, action.SwitchesOff <= 1);
}

void TFormEDMonsterAct::showEvent(QShowEvent* event)
{
    TFormZynBase::showEvent(event);
    // A spontaneous show event comes from the window system, for instance when a minimised window
    // is restored. Loading again is needed only when the program shows the dialog.
    if (!event->spontaneous())
        FormShow();
}

void TFormEDMonsterAct::FormShow()
{
    // The layout resets the value edits: the stored values are taken first and put back after.
    QScopedValueRollback<bool> updating(Updating, true);
    const int32_t low = Action->PreconditionLow;
    const int32_t high = Action->PreconditionHigh;
    // A kind or a precondition that no button or row stands for shows none and is kept.
    ShowChoice({FUi->RadioButton1, FUi->RadioButton2, FUi->RadioButton3}, Action->Kind);
    // Index -1 leaves the combo box without a selected row.
    FUi->ComboBox4->setCurrentIndex(IsShownPrecondition(Action->Precondition) ? Action->Precondition : -1);
    LayoutPrecondition();
    FUi->DialEdit1->SetValue(low);
    FUi->DialEdit2->SetValue(high);
    FUi->DialEdit3->SetValue(Action->Priority);
    FUi->CheckBox1->setChecked(Action->SwitchesOn != 0);
    FUi->CheckBox2->setChecked(Action->SwitchesOff != 0);
    RefreshControls();
    // RefreshControls enables at most one of these three, the one for the current kind, and that
    // one takes the focus. An unknown kind enables none.
    for (QComboBox* box : {FUi->ComboBox1, FUi->ComboBox2, FUi->ComboBox3})
        if (box->isEnabled())
            box->setFocus();
}

// Changes only the controls, never the record. The edits end at the starting values of the kind,
// so a caller either puts the stored values back, as FormShow does, or stores the new ones, as
// ComboBox4Change does.
void TFormEDMonsterAct::LayoutPrecondition()
{
    const int32_t kind = KindOf(Action->Precondition);
    FUi->GroupBox4->SetCaption(kind == 0 ? QString() : FUi->ComboBox4->itemText(kind));
    const bool values = kind >= 2;
    FUi->DialEdit1->setVisible(values);
    FUi->Label1->setVisible(values);
    FUi->DialEdit2->setVisible(values);
    // Kind 1 has no value edits but needs the second label, which follows the switch box.
    FUi->Label2->setVisible(kind >= 1);
    FUi->DashBox3->setVisible(kind == 1);
    const TPreconditionLayout& layout = kLayouts[kind];
    {
        // ComboBox4Change calls this with Updating off, so the flag is raised here too. The
        // rollback restores the earlier value, which leaves it raised inside FormShow.
        QScopedValueRollback<bool> updating(Updating, true);
        FUi->Label1->setText(QString::fromUtf8(layout.Label1));
        FUi->Label2->setText(QString::fromUtf8(layout.Label2));
        if (layout.OwnRange) {
            FUi->DialEdit1->SetMinValue(layout.Min);
            FUi->DialEdit1->SetMaxValue(layout.Max);
            FUi->DialEdit2->SetMinValue(layout.Min);
            FUi->DialEdit2->SetMaxValue(layout.Max);
        }
        FUi->DialEdit1->SetValue(FUi->DialEdit1->MinValue());
        // Most kinds start with their full range, such as 0 and 100 for kind 4. Kind 2 has a
        // factor and an added number instead of two bounds, so both start at 0.
        FUi->DialEdit2->SetValue(kind == 2 ? FUi->DialEdit2->MinValue() : FUi->DialEdit2->MaxValue());
    }
}

// Enabling comes first, because the switch texts below are set only in enabled boxes.
void TFormEDMonsterAct::RefreshControls()
{
    QScopedValueRollback<bool> updating(Updating, true);
    EnableControls(Action->SwitchesOn != 0, {FUi->DashBox1});
    EnableControls(Action->SwitchesOff != 0, {FUi->DashBox2});
    EnableControls(Action->Kind == 0, {FUi->ComboBox1});
    EnableControls(Action->Kind == 1, {FUi->ComboBox2});
    EnableControls(Action->Kind == 2, {FUi->ComboBox3});
    if (Action->Kind == 0) {
        // A basic action past the list shows no row and is kept until one is chosen.
        FUi->ComboBox1->setCurrentIndex(Action->BasicAction < FUi->ComboBox1->count() ? Action->BasicAction : -1);
    } else if (Action->Kind == 1) {
        // An id without a record is replaced by 1 in the record itself, not just on screen. This
        // happens only for the kind in use, so the id of the other kind stays as it was.
        if (IsMissingRecord(DBSkill, Action->SkillId) || Action->SkillId < 1)
            Action->SkillId = 1;
        ShowRecordId(FUi->ComboBox2, Action->SkillId);
    } else if (Action->Kind == 2) {
        if (IsMissingRecord(DBMonster, Action->MonsterId) || Action->MonsterId < 1)
            Action->MonsterId = 1;
        ShowRecordId(FUi->ComboBox3, Action->MonsterId);
    }
    const auto showSwitch = [](TDashBox* box, int32_t id) {
        // A disabled box keeps its last text, and an id with no switch record gives an empty one.
        if (box->isEnabled())
            box->SetText(FindRecord(DBSwitch, id) ? ToQString(SwitchName(id)) : QString());
    };
    showSwitch(FUi->DashBox1, Action->SwitchOnId);
    showSwitch(FUi->DashBox2, Action->SwitchOffId);
    showSwitch(FUi->DashBox3, Action->PreconditionSwitch);
}

void TFormEDMonsterAct::KindClick(uint8_t kind)
{
    Action->Kind = kind;
    RefreshControls();
}

void TFormEDMonsterAct::ComboBox1Change()
{
    // A current index of -1 is stored as 0, since the field is unsigned.
    Action->BasicAction = static_cast<uint8_t>(std::max(FUi->ComboBox1->currentIndex(), 0));
    RefreshControls();
}

void TFormEDMonsterAct::ComboBox2Change()
{
    Action->SkillId = ChosenRecordId(FUi->ComboBox2, Action->SkillId);
    RefreshControls();
}

void TFormEDMonsterAct::ComboBox3Change()
{
    Action->MonsterId = ChosenRecordId(FUi->ComboBox3, Action->MonsterId);
    RefreshControls();
}

void TFormEDMonsterAct::ComboBox4Change()
{
    const int32_t kind = FUi->ComboBox4->currentIndex();
    // Choosing the same row again must not reach LayoutPrecondition, which would replace the
    // values entered with the starting ones.
    if (Updating || kind < 0 || kind == Action->Precondition)
        return;
    Action->Precondition = static_cast<uint8_t>(kind);
    LayoutPrecondition();
    // Read after the layout, so the record receives the starting values of the new kind. Choosing
    // kind 3 stores 1 and 8.
    Action->PreconditionLow = FUi->DialEdit1->Value();
    Action->PreconditionHigh = FUi->DialEdit2->Value();
}

void TFormEDMonsterAct::ValueChange(TDialEdit& edit, int32_t& field)
{
    // Only the edit changed stores: the others may show a stored value held to their range.
    if (!Updating)
        field = edit.Value();
}

void TFormEDMonsterAct::CheckBoxClick(uint8_t TZynMonsterActItem::*field, bool checked)
{
    // Without this test, FormShow checking the box for a stored byte of 2 would write 1 over it.
    if (Updating)
        return;
    (*Action).*field = checked ? 1 : 0;
    RefreshControls();
}

// The reference points into Action, so one handler serves all three switch fields.
void TFormEDMonsterAct::DashBoxClick(int32_t& switchId)
{
    TFormSelSwitch picker(this);
    CenterOnOwner(&picker);
    picker.SwitchId = switchId;
    const bool chosen = picker.exec() == QDialog::Accepted;
    // Taken over even when the picker is cancelled, because its changes to the switches do not
    // depend on the choice.
    if (picker.DataChanged)
        DataChanged = true;
    if (chosen)
        switchId = picker.SwitchId;
    // Needed after a cancel as well, since the name shown may have changed.
    RefreshControls();
}

void TFormEDMonsterAct::ButtonOkClick()
{
    const int32_t kind = Action->Precondition;
    // Kinds 3 to 7 read the two values as bounds, so 60 and 40 are refused while equal values
    // pass. Kind 2 may well have a second value below the first.
    if (kind >= 3 && kind <= 7 && Action->PreconditionHigh < Action->PreconditionLow) {
        ShowError("L'éventail des valeurs entrées est invalide.", this);
        return;
    }
    accept();
}
