/*
 * Edits a command that changes variables: the target, the operation and the operand. The kinds of
 * target and operand decide which fields of FValues a line's parameters go to and come from,
 * through OperandValue and OperandSecondValue for the operand. Most controls are bound through
 * FSelector, but ComboBox5 to ComboBox7 are handled here: RefreshOwnLists shows their values and
 * the Change handlers store them. With a Map the shared boxes 5 and 6 describe an event, without
 * one a monster of Troop.
 */
#include "events/commands/EvCmd10220.h"

#include <algorithm>

#include <QShowEvent>

#include "TOV_RT/ZD_DataBase.h"
#include "TOV_RT/ZD_Event.h"
#include "events/EventCommands.h"
#include "platform/GlobalReset.h"
#include "platform/qt/QtStrings.h"
#include "shell/QtRoutines.h"
#include "shell/RecordBoxes.h"
#include "ui_EvCmd10220.h"

namespace {

// The timer 2 code came after the others but is listed beside timer 1.
constexpr int32_t kTimer2Code = 9;
// Rows count from 0, so this is the third row.
constexpr int32_t kTimer2Position = 2;

constexpr TTargetEntry kEventRows[] = {
    {kTargetHero, "du héros"},       {kTargetRaft, "du radeau"},
    {kTargetShip, "du bateau"},      {kTargetAirship, "du vaisseau"},
    {kTargetThisEvent, "de cet évènement"},
};

// The row number itself is stored in MonsterValue, so the order is part of the saved data.
const char* const kMonsterValues[] = {"HP", "MP", "HP Max", "MP Max", "Attaque", "Défense", "Intelligence", "Agilité"};

// Shared by the map and the battle use of the dialog, which is why FormShow has to replace an
// operand kind that does not suit the current one.
TEvCmd10220Values EvCmd10220Remembered;
const GlobalResetEntry kEvCmd10220Reset([] { EvCmd10220Remembered = {}; });
const TCommandDialogRegistration kEvCmd10220Registration(kCmdVariables, &MakeCommandDialog<TFormEvCmd10220>);

}  // namespace

// Turns a stored code into a row of ComboBox7. Codes 0 and 1 are their own rows, code 9 takes row
// 2, and the codes from 2 on move down by one to make room: 2 gives row 3 and 8 gives row 9. A
// negative code gives -1, which selects no row.
int32_t OtherValuePosition(int32_t code)
{
    if (code == 0 || code == 1)
        return code;
    if (code == kTimer2Code)
        return kTimer2Position;
    // A damaged code past every row shows none rather than overflowing.
    return code >= 0 && code < INT32_MAX ? code + 1 : -1;
}

// The inverse of OtherValuePosition for the rows of the list: row 2 gives code 9, row 3 gives 2
// and row 9 gives 8.
int32_t OtherValueCode(int32_t position)
{
    if (position == 0 || position == 1)
        return position;
    return position == kTimer2Position ? kTimer2Code : position - 1;
}

// Finds the field that holds parameter 5 for an operand kind. The array is indexed by kind, so its
// order must follow the kind numbers. A kind outside it gets OtherValue, which carries the
// parameter of an unlisted kind from reading to writing. The result points into this object.
int32_t* TEvCmd10220Values::OperandValue(int32_t kind)
{
    int32_t* const values[] = {&Constant, &OperandVariable, &OperandPointer, &RandomLower,  &Item,
                               &Hero,     &EventCode,       &OtherCode,      &MonsterMember};
    return kind >= 0 && kind < static_cast<int32_t>(std::size(values)) ? values[kind] : &OtherValue;
}

// Finds the field that holds parameter 6 for an operand kind. Null means that the kind has no
// second value: FormShow then skips the parameter and ButtonOkClick writes 0. A kind not listed
// here gets OtherSecondValue, so its parameter is kept.
int32_t* TEvCmd10220Values::OperandSecondValue(int32_t kind)
{
    switch (kind) {
    case 3:
        return &RandomUpper;
    case 4:
        return &ItemHow;
    case 5:
        return &HeroValue;
    case kOperandEvent:
        return &EventValue;
    case kOperandMonster:
        return &MonsterValue;
    case 0:
    case 1:
    case 2:
    case 7:
        return nullptr;
    default:
        return &OtherSecondValue;
    }
}

TFormEvCmd10220::TFormEvCmd10220(QWidget* owner)
    : TFormEvCmdBase(owner, kCmdVariables),
      FUi(std::make_unique<Ui::TFormEvCmd10220>()),
      FSelector(*this),
      FEvents(nullptr)
{
    FUi->setupUi(this);
    // ComboBox6 exists only after setupUi, so the list built on a null box in the initialiser is
    // replaced here.
    FEvents = TTargetList(FUi->ComboBox6);
    SetFontHeight(this, 10);

    FSelector.Choice(FValues.TargetKind, {FUi->RadioButton1, FUi->RadioButton2, FUi->RadioButton3});
    FSelector.VariableBox(FUi->DashBox1, FValues.Variable);
    FSelector.DialEdit(FUi->DialEdit1, FValues.RangeFirst);
    FSelector.DialEdit(FUi->DialEdit2, FValues.RangeLast);
    FSelector.Together(FValues.RangeFirst, FValues.RangeLast);
    FSelector.VariableBox(FUi->DashBox2, FValues.TargetPointer);
    FSelector.Choice(FValues.Operation, {FUi->RadioButton4, FUi->RadioButton5, FUi->RadioButton6, FUi->RadioButton7,
                                         FUi->RadioButton8, FUi->RadioButton9},
                     false);
    FSelector.Choice(FValues.OperandKind, {FUi->RadioButton10, FUi->RadioButton11, FUi->RadioButton12,
                                           FUi->RadioButton13, FUi->RadioButton14, FUi->RadioButton15,
                                           FUi->RadioButton16, FUi->RadioButton17});
    FSelector.DialEdit(FUi->DialEdit3, FValues.Constant);
    FSelector.VariableBox(FUi->DashBox3, FValues.OperandVariable);
    FSelector.VariableBox(FUi->DashBox4, FValues.OperandPointer);
    FSelector.DialEdit(FUi->DialEdit4, FValues.RandomLower);
    FSelector.DialEdit(FUi->DialEdit5, FValues.RandomUpper);
    FSelector.RecordList(FUi->ComboBox1, FValues.Item);
    FSelector.PositionList(FUi->ComboBox2, FValues.ItemHow);
    FSelector.PositionList(FUi->ComboBox3, FValues.HeroValue);
    FSelector.RecordList(FUi->ComboBox4, FValues.Hero);

    FSelector.EnabledWith(FValues.TargetKind, 0, {FUi->DashBox1});
    FSelector.EnabledWith(FValues.TargetKind, 1, {FUi->DialEdit1, FUi->Label1, FUi->DialEdit2});
    FSelector.EnabledWith(FValues.TargetKind, 2, {FUi->DashBox2});
    FSelector.EnabledWith(FValues.OperandKind, 0, {FUi->DialEdit3});
    FSelector.EnabledWith(FValues.OperandKind, 1, {FUi->DashBox3});
    FSelector.EnabledWith(FValues.OperandKind, 2, {FUi->DashBox4});
    FSelector.EnabledWith(FValues.OperandKind, 3, {FUi->DialEdit4, FUi->Label2, FUi->DialEdit5});
    FSelector.EnabledWith(FValues.OperandKind, 4, {FUi->ComboBox1, FUi->ComboBox2});
    FSelector.EnabledWith(FValues.OperandKind, 5, {FUi->ComboBox3, FUi->ComboBox4});
    // Events and monsters share these two boxes, so either kind enables them.
    FSelector.EnabledWhen(
        [this] { return FValues.OperandKind == kOperandEvent || FValues.OperandKind == kOperandMonster; },
        {FUi->ComboBox5, FUi->ComboBox6});
    FSelector.EnabledWith(FValues.OperandKind, 7, {FUi->ComboBox7});
    FSelector.OnRefresh([this] { RefreshOwnLists(); });
    // An event code counts as present when Valid hands back the same code.
    FSelector.Watch(FValues.EventCode, [this](int32_t code) { return FEvents.Valid(code) == code; });
    FSelector.Watch(FValues.EventValue, [this](int32_t row) { return ListHasRow(FUi->ComboBox5, row); });
    FSelector.Watch(FValues.MonsterMember, [this](int32_t row) { return ListHasRow(FUi->ComboBox6, row); });
    FSelector.Watch(FValues.MonsterValue, [this](int32_t row) { return ListHasRow(FUi->ComboBox5, row); });
    // The code is turned into its row first, because the two differ from code 2 on.
    FSelector.Watch(FValues.OtherCode,
                    [this](int32_t code) { return ListHasRow(FUi->ComboBox7, OtherValuePosition(code)); });

    // QComboBox emits activated for a choice by the user, not for setCurrentIndex, so showing a
    // value does not store it again.
    connect(FUi->ComboBox5, &QComboBox::activated, this, &TFormEvCmd10220::ComboBox5Change);
    connect(FUi->ComboBox6, &QComboBox::activated, this, &TFormEvCmd10220::ComboBox6Change);
    connect(FUi->ComboBox7, &QComboBox::activated, this, &TFormEvCmd10220::ComboBox7Change);
    ConnectCommandButtons(this, FUi->ButtonOk, FUi->ButtonCancel, FUi->ButtonHelp, [this] { ButtonOkClick(); });
}

TFormEvCmd10220::~TFormEvCmd10220() = default;

void TFormEvCmd10220::showEvent(QShowEvent* event)
{
    TFormEvCmdBase::showEvent(event);
    // A restore by the window system also sends a show event; reloading on it would undo the edits
    // made so far.
    if (!event->spontaneous())
        FormShow();
}

void TFormEvCmd10220::FormShow()
{
    FillRecordList(FUi->ComboBox1, DBItem);
    FillRecordList(FUi->ComboBox4, DBPlayer);
    // The lists are filled before the values are shown, since selecting a row needs the row to
    // exist.
    if (Map) {
        FEvents.Fill(kEventRows, Map, EventId, Event);
    } else {
        // The event operand's button stands for a monster of the battle.
        FUi->RadioButton16->setText(ToQString("Monstre"));
        // The button now stands for the monster kind, so choosing it in a battle yields that
        // number and not the event's.
        FUi->RadioButton16->setProperty("Tag", kOperandMonster);
        FillMemberNames(FUi->ComboBox6, Troop);
        FUi->ComboBox5->clear();
        for (const char* value : kMonsterValues)
            FUi->ComboBox5->addItem(ToQString(value));
    }

    // Recalled before the line is read, so the fields that the line's kinds do not use still hold
    // the last confirmed values.
    FSelector.Recall(FValues, EvCmd10220Remembered);
    if (Lines->Count() > 0) {
        const TZynEventScriptLine& line = *Lines->GetLine(0);
        FValues.TargetKind = line.GetParam(0);
        if (FValues.TargetKind == 0 || FValues.TargetKind == 1) {
            // Parameter 1 fills both the single variable and the start of the range, so switching
            // between the two targets begins at the same id.
            FValues.Variable = line.GetParam(1);
            FValues.RangeFirst = line.GetParam(1);
            FValues.RangeLast = line.GetParam(2);
        } else if (FValues.TargetKind == 2) {
            FValues.TargetPointer = line.GetParam(1);
        } else {
            // An unlisted target kind has its parameters kept aside for ButtonOkClick to write
            // back.
            FValues.OtherFirst = line.GetParam(1);
            FValues.OtherLast = line.GetParam(2);
        }
        FValues.Operation = line.GetParam(3);
        // The operand kind must be set before the two lookups below, which use it to choose where
        // parameters 5 and 6 go. With kind 3 they become RandomLower and RandomUpper.
        FValues.OperandKind = line.GetParam(4);
        if (int32_t* value = FValues.OperandValue(FValues.OperandKind))
            *value = line.GetParam(5);
        if (int32_t* second = FValues.OperandSecondValue(FValues.OperandKind))
            *second = line.GetParam(6);
    }
    // An event operand needs a map and a monster operand a battle. In the wrong place the kind
    // becomes 0, the constant, while the other fields stay as they are.
    FSelector.Fallback([this] {
        if ((FValues.OperandKind == kOperandEvent && !Map) || (FValues.OperandKind == kOperandMonster && Map))
            FValues.OperandKind = 0;
    });
    FSelector.Refresh();
}

// Shows the values of the controls that FSelector does not fill by itself. Each block runs only
// while its control is enabled, so the enabled states must already match the current kinds.
// FEvents, ComboBox5 and ComboBox6 must have been filled by FormShow.
void TFormEvCmd10220::RefreshOwnLists()
{
    // The range runs over the ids the variable picker shows, up to the largest whatever gaps
    // the ids leave.
    if (FUi->DialEdit1->isEnabled()) {
        // At least 1, so that the maximum stays usable when the database has no variables.
        const int32_t last = std::max(LargestRecordId(DBVariable), 1);
        FUi->DialEdit1->SetMaxValue(last);
        FUi->DialEdit2->SetMaxValue(last);
    }
    if (FUi->ComboBox6->isEnabled()) {
        if (Map) {
            FEvents.Select(FValues.EventCode);
            FUi->ComboBox5->setCurrentIndex(FValues.EventValue);
        } else {
            // A remembered or stored member may lie past the end of this troop. With three rows,
            // member 5 becomes 0 in FValues too, so OK writes what the box shows.
            if (FValues.MonsterMember >= FUi->ComboBox6->count())
                FValues.MonsterMember = 0;
            FUi->ComboBox6->setCurrentIndex(FValues.MonsterMember);
            FUi->ComboBox5->setCurrentIndex(FValues.MonsterValue);
        }
    }
    if (FUi->ComboBox7->isEnabled())
        FUi->ComboBox7->setCurrentIndex(OtherValuePosition(FValues.OtherCode));
}

void TFormEvCmd10220::ComboBox5Change(int row)
{
    // The same box stores into a different field with and without a map, so the event's and the
    // monster's choices do not overwrite each other.
    if (!FSelector.Updating())
        (Map ? FValues.EventValue : FValues.MonsterValue) = row;
}

void TFormEvCmd10220::ComboBox6Change(int row)
{
    if (FSelector.Updating())
        return;
    // An event row is translated into its code, because the rows mix fixed targets with the map's
    // events; a monster's row is stored as it is.
    if (Map)
        FValues.EventCode = FEvents.ValueAt(row);
    else
        FValues.MonsterMember = row;
}

void TFormEvCmd10220::ComboBox7Change(int row)
{
    // The row is not the code: picking row 2 stores 9.
    if (!FSelector.Updating())
        FValues.OtherCode = OtherValueCode(row);
}

void TFormEvCmd10220::ButtonOkClick()
{
    FSelector.Remember(EvCmd10220Remembered, FValues);
    const int32_t kind = FValues.TargetKind;
    // Chosen by target kind in the order of the radio buttons, with OtherFirst for a kind outside
    // them.
    const int32_t first =
        KindValue(kind, {FValues.Variable, FValues.RangeFirst, FValues.TargetPointer}, FValues.OtherFirst);
    // A single variable is written twice, as a range of one; a pointer target has 0 here.
    const int32_t last = KindValue(kind, {FValues.Variable, FValues.RangeLast, 0}, FValues.OtherLast);
    const int32_t* value = FValues.OperandValue(FValues.OperandKind);
    const int32_t* second = FValues.OperandSecondValue(FValues.OperandKind);
    // Variable 4 with operation 0 and a random operand from 1 to 6 is written as 0, 4, 4, 0, 3, 1,
    // 6. With the constant 50 the last three are 0, 50, 0.
    WriteCommandLine(*Lines, kCmdVariables,
                     {kind, first, last, FValues.Operation, FValues.OperandKind, value ? *value : 0,
                      second ? *second : 0});
}
