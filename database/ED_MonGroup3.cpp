/*
 * Turns the trigger of a battle event page into a French sentence and edits it in a dialog. The
 * trigger's flags tell which conditions are active, and each condition has its own fields, which
 * keep their values while it is off. FRows ties each flag to its check box and to the controls
 * enabled with it; the bound controls write straight into Trigger, while a check box changes the
 * flags and has ShowTrigger redraw the rows. Trigger and Troop must be set before the dialog is
 * shown, because FormShow builds the lists from them. Updating mutes the handlers during such
 * filling.
 */
#include "database/ED_MonGroup3.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QShowEvent>

#include "TOV_RT/RecordNames.h"
#include "TOV_RT/Routines.h"
#include "TOV_RT/ZD_Battle.h"
#include "TOV_RT/ZD_DataBase.h"
#include "TOV_RT/ZD_Switch.h"
#include "controls/DashBox.h"
#include "controls/DialEdits.h"
#include "platform/MessageBox.h"
#include "platform/qt/QtStrings.h"
#include "platform/qt/WindowPosition.h"
#include "shell/QtRoutines.h"
#include "shell/RecordBoxes.h"
#include "shell/SelSwitch.h"
#include "shell/SelVariable.h"
#include "ui_ED_MonGroup3.h"

namespace {

using T = TZynBattleEventTrigger;

std::string Dec(int64_t value) { return std::to_string(value); }

// The display name of a switch or variable, empty when it does not exist.
std::string NamedItem(const TCatalog* table, int32_t id)
{
    // The cast is valid only for tables whose records are TZynNamedItem, as the switches and
    // variables passed here are.
    const auto* item = static_cast<const TZynNamedItem*>(FindRecord(table, id));
    return item ? item->GetDisplayName() : std::string();
}

bool IsMember(const TZynMonGroupItem* troop, int32_t index)
{
    // Indices count from 0, and without a group no index is valid.
    return troop && index >= 0 && index < troop->Members->Count();
}

// "number:name" of a member of the group; "?" for the name of a member or monster that does
// not exist.
std::string MemberName(const TZynMonGroupItem* troop, int32_t index)
{
    std::string name = "?";
    if (IsMember(troop, index))
        if (const TCatalogItem* monster = FindRecord(DBMonster, troop->Members->GetItem(index)->MonsterId))
            name = monster->Name;
    // The number shown counts from 1: index 0 of a monster named Slime gives "1:Slime", and a
    // missing member at index 2 gives "3:?". Widening before the addition keeps the largest index
    // from overflowing.
    return Dec(static_cast<int64_t>(index) + 1) + ":" + name;
}

// The turns of one combatant: at one turn, every few turns from one on, or every few turns.
std::string OwnTurns(int32_t every, int32_t from)
{
    // Zero in every means a single turn: 0 and 4 give "A son 4ème tour". With every 3, from 2
    // gives "Tous les 3 tours à partir de son 2ème" and from 0 gives "Tous ses 3 tours".
    if (every == 0)
        return "A son " + Dec(from) + "ème tour";
    if (from != 0)
        return "Tous les " + Dec(every) + " tours à partir de son " + Dec(from) + "ème";
    return "Tous ses " + Dec(every) + " tours";
}

}  // namespace

std::string BattleTriggerSummary(const TZynBattleEventTrigger& t, const TZynMonGroupItem* troop)
{
    // Flags alone decide what is described; fields of inactive conditions may hold old values and
    // are not mentioned.
    const uint16_t flags = t.GetFlags();
    if (flags == 0)
        return "(Aucun)";
    std::vector<std::string> parts;
    // A switch that does not exist is reduced to "?" in place of the whole phrase, and the
    // variable below is treated the same way.
    const auto switchText = [](int32_t id) {
        const std::string name = NamedItem(DBSwitch, id);
        return name.empty() ? std::string("?") : "L'interrupteur [" + name + "] est activé";
    };
    if (flags & T::kSwitch1)
        parts.push_back(switchText(t.Switch1Id));
    if (flags & T::kSwitch2)
        parts.push_back(switchText(t.Switch2Id));
    if (flags & T::kVariable) {
        const std::string name = NamedItem(DBVariable, t.VariableId);
        parts.push_back(name.empty() ? std::string("?")
                                     : "La variable [" + name + "] est supérieure à " + Dec(t.VariableValue) + ".");
    }
    if (flags & T::kTurns) {
        // The same three cases as in OwnTurns, worded for the battle's turns and not for those of
        // one combatant.
        if (t.TurnsEvery == 0)
            parts.push_back("Au " + Dec(t.TurnsFrom) + "ème tour");
        else if (t.TurnsFrom != 0)
            parts.push_back("Tous les " + Dec(t.TurnsEvery) + " tours à partir du " + Dec(t.TurnsFrom) + "ème");
        else
            parts.push_back("Tous les " + Dec(t.TurnsEvery) + " tours");
    }
    if (flags & T::kExhaustion)
        parts.push_back("Epuisement de l'équipe entre [" + FormatRange(t.ExhaustionLow, t.ExhaustionHigh) + "]%");
    if (flags & T::kMonsterHP)
        parts.push_back("Le monstre [" + MemberName(troop, t.MonsterIndex) + "] a ses HP entre [" +
                        FormatRange(t.MonsterHPLow, t.MonsterHPHigh) + "]%");
    if (flags & T::kPlayerHP)
        parts.push_back("Le héros [" + PlayerName(t.PlayerId) + "] a ses HP entre [" +
                        FormatRange(t.PlayerHPLow, t.PlayerHPHigh) + "]%");
    if (flags & T::kMonsterTurns)
        parts.push_back("Monstre [" + MemberName(troop, t.MonsterTurnsIndex) + "] : " +
                        OwnTurns(t.MonsterTurnsEvery, t.MonsterTurnsFrom));
    if (flags & T::kPlayerTurns)
        parts.push_back("[" + PlayerName(t.PlayerTurnsId) + "] : " + OwnTurns(t.PlayerTurnsEvery, t.PlayerTurnsFrom));
    if (flags & T::kCommand)
        parts.push_back("[" + PlayerName(t.CommandPlayerId) + "] utilise la commande [" + BattleCMDName(t.CommandId) + "]");
    // Conditions appear in the fixed order of the tests above, whatever order they were ticked in,
    // with "; " between them and none at the start.
    std::string text;
    for (const std::string& part : parts)
        text += (text.empty() ? "" : "; ") + part;
    return text;
}

// ---------------------------------------------------------------------------------------------

TFormEDMonGroupBattleEventTrigger::TFormEDMonGroupBattleEventTrigger(QWidget* owner)
    : TFormZynBase(owner), FUi(std::make_unique<Ui::TFormEDMonGroupBattleEventTrigger>())
{
    FUi->setupUi(this);
    FUi->LabelC2->hide();
    auto& u = *FUi;
    // One row for each condition: its flag, its check box and the controls that are usable only
    // while it is on. ShowTrigger and CheckBoxClick both work through this table, so a condition
    // added here is ticked, enabled and stored without further code there; its values still need
    // binding below and showing in ShowTrigger.
    FRows = {
        {T::kSwitch1, u.CheckBoxA, {u.DashBoxA, u.LabelA}},
        {T::kSwitch2, u.CheckBoxB, {u.DashBoxB, u.LabelB}},
        {T::kVariable, u.CheckBoxC, {u.DashBoxC, u.LabelC1, u.DialEditC}},
        {T::kTurns, u.CheckBoxD, {u.LabelD1, u.DialEditD1, u.LabelD2, u.DialEditD2}},
        {T::kExhaustion, u.CheckBoxE, {u.LabelE1, u.DialEditE1, u.LabelE2, u.DialEditE2, u.LabelE3}},
        {T::kMonsterHP, u.CheckBoxF, {u.LabelF1, u.ComboBoxF, u.LabelF2, u.DialEditF1, u.LabelF3, u.DialEditF2, u.LabelF4}},
        {T::kPlayerHP, u.CheckBoxG, {u.LabelG1, u.ComboBoxG, u.LabelG2, u.DialEditG1, u.LabelG3, u.DialEditG2, u.LabelG4}},
        {T::kMonsterTurns, u.CheckBoxH, {u.LabelH1, u.DialEditH1, u.LabelH2, u.ComboBoxH, u.LabelH3, u.DialEditH2}},
        {T::kPlayerTurns, u.CheckBoxI, {u.LabelI1, u.DialEditI1, u.LabelI2, u.ComboBoxI, u.LabelI3, u.DialEditI2}},
        {T::kCommand, u.CheckBoxJ, {u.LabelJ1, u.ComboBoxJ, u.LabelJ2, u.ComboBoxJ1}},
    };
    // The signal toggled also fires when ShowTrigger sets the boxes, so CheckBoxClick has to test
    // Updating.
    for (const TRow& row : FRows)
        connect(row.Box, &QCheckBox::toggled, this, &TFormEDMonGroupBattleEventTrigger::CheckBoxClick);
    const std::pair<TDialEdit*, int32_t T::*> edits[] = {
        {u.DialEditC, &T::VariableValue},      {u.DialEditD1, &T::TurnsEvery},
        {u.DialEditD2, &T::TurnsFrom},         {u.DialEditE1, &T::ExhaustionLow},
        {u.DialEditE2, &T::ExhaustionHigh},    {u.DialEditF1, &T::MonsterHPLow},
        {u.DialEditF2, &T::MonsterHPHigh},     {u.DialEditG1, &T::PlayerHPLow},
        {u.DialEditG2, &T::PlayerHPHigh},      {u.DialEditH1, &T::MonsterTurnsEvery},
        {u.DialEditH2, &T::MonsterTurnsFrom},  {u.DialEditI1, &T::PlayerTurnsEvery},
        {u.DialEditI2, &T::PlayerTurnsFrom},
    };
    for (const auto& [edit, field] : edits)
        Bind(edit, field);
    // The two monster boxes store the row itself, as their rows follow the group's members. The
    // hero and command boxes below store a record id, which can differ from the row.
    Bind(u.ComboBoxF, &T::MonsterIndex);
    Bind(u.ComboBoxH, &T::MonsterTurnsIndex);
    BindRecord(u.ComboBoxG, &T::PlayerId);
    BindRecord(u.ComboBoxI, &T::PlayerTurnsId);
    BindRecord(u.ComboBoxJ, &T::CommandPlayerId);
    BindRecord(u.ComboBoxJ1, &T::CommandId);
    connect(u.DashBoxA, &TDashBox::OnClick, this, &TFormEDMonGroupBattleEventTrigger::DashBoxAClick);
    connect(u.DashBoxB, &TDashBox::OnClick, this, &TFormEDMonGroupBattleEventTrigger::DashBoxBClick);
    connect(u.DashBoxC, &TDashBox::OnClick, this, &TFormEDMonGroupBattleEventTrigger::DashBoxCClick);
    connect(u.ButtonOk, &QPushButton::clicked, this, &TFormEDMonGroupBattleEventTrigger::ButtonOkClick);
    connect(u.ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(sizeHint());
}

TFormEDMonGroupBattleEventTrigger::~TFormEDMonGroupBattleEventTrigger() = default;

void TFormEDMonGroupBattleEventTrigger::Bind(TDialEdit* edit, int32_t T::*field)
{
    connect(edit, &TDialEdit::OnChange, this, [this, edit, field] {
        // Showing a value can raise OnChange too; the test keeps that from being taken for an
        // edit. The member pointer is applied to Trigger at the time of the change, so one handler
        // serves any field.
        if (!Updating)
            Trigger.*field = edit->Value();
    });
}

void TFormEDMonGroupBattleEventTrigger::Bind(QComboBox* combo, int32_t T::*field)
{
    connect(combo, &QComboBox::activated, this, [this, field](int row) {
        // The row is the member's index counted from 0: choosing the entry that starts with "3:"
        // stores 2.
        if (!Updating && row >= 0)
            Trigger.*field = row;
    });
}

void TFormEDMonGroupBattleEventTrigger::BindRecord(QComboBox* combo, int32_t T::*field)
{
    connect(combo, &QComboBox::activated, this, [this, combo, field](int row) {
        // The id comes from the row's data. With heroes 1, 2 and 4 the third row, row 2, stores 4.
        // A row without data leaves the field as it is.
        const QVariant id = combo->itemData(row);
        if (!Updating && id.isValid())
            Trigger.*field = id.toInt();
    });
}

void TFormEDMonGroupBattleEventTrigger::showEvent(QShowEvent* event)
{
    TFormZynBase::showEvent(event);
    // Show events from the window system, such as a restore after minimising, must not rebuild the
    // lists.
    if (!event->spontaneous())
        FormShow();
}

void TFormEDMonGroupBattleEventTrigger::FormShow()
{
    // The rollback restores the former value on leaving. ShowTrigger sets its own inside this one,
    // and on its return Updating is still true here.
    QScopedValueRollback updating(Updating, true);
    QStringList members;
    // Without a group both monster boxes stay empty. Each member gets a row even when its monster
    // does not exist, because a skipped row would shift the indices of those after it.
    for (int32_t i = 0; Troop && i < Troop->Members->Count(); ++i) {
        const TCatalogItem* monster = FindRecord(DBMonster, Troop->Members->GetItem(i)->MonsterId);
        members.append(ToQString(Dec(static_cast<int64_t>(i) + 1) + ":" + (monster ? monster->Name : "")));
    }
    for (QComboBox* combo : {FUi->ComboBoxF, FUi->ComboBoxH}) {
        combo->clear();
        combo->addItems(members);
    }
    // The heroes' and the commands' ids may leave gaps: each row keeps its record's id.
    for (QComboBox* combo : {FUi->ComboBoxG, FUi->ComboBoxI, FUi->ComboBoxJ})
        FillRecordBox(combo, DBPlayer);
    FillRecordBox(FUi->ComboBoxJ1, DBBattle ? DBBattle->Commands.get() : nullptr);
    ShowTrigger();
}

void TFormEDMonGroupBattleEventTrigger::ShowTrigger()
{
    // Needed here too, since CheckBoxClick and Pick call this method outside FormShow.
    QScopedValueRollback updating(Updating, true);
    const uint16_t flags = Trigger.GetFlags();
    for (const TRow& row : FRows) {
        const bool on = (flags & row.Flag) != 0;
        row.Box->setChecked(on);
        for (QWidget* control : row.Controls)
            EnableControls(on, {control});
    }
    // Out of range, the first member or hero.
    const int32_t memberRows = FUi->ComboBoxF->count();
    // The index is taken by reference, so the correction lands in Trigger as well: with four
    // members a stored 5 becomes 0. It happens only while the condition is on; an inactive one
    // keeps its stored index until it is ticked.
    const auto member = [memberRows](int32_t& index) {
        if (index < 0 || index >= memberRows)
            index = 0;
        return index;
    };
    // Works like member for heroes: an id replaced by RecordIdOrFirst is written back into the
    // trigger, so the box and the stored id agree.
    const auto showHero = [](QComboBox* combo, int32_t& id) {
        id = RecordIdOrFirst(DBPlayer, id);
        ShowRecordId(combo, id);
    };
    // Values are put into the controls of active conditions only; the others are disabled and keep
    // what they showed before.
    const auto on = [flags](uint16_t flag) { return (flags & flag) != 0; };
    auto& u = *FUi;
    if (on(T::kSwitch1))
        u.DashBoxA->SetText(ToQString(NamedItem(DBSwitch, Trigger.Switch1Id)));
    if (on(T::kSwitch2))
        u.DashBoxB->SetText(ToQString(NamedItem(DBSwitch, Trigger.Switch2Id)));
    if (on(T::kVariable)) {
        u.DashBoxC->SetText(ToQString(NamedItem(DBVariable, Trigger.VariableId)));
        u.DialEditC->SetValue(Trigger.VariableValue);
    }
    if (on(T::kTurns)) {
        u.DialEditD1->SetValue(Trigger.TurnsEvery);
        u.DialEditD2->SetValue(Trigger.TurnsFrom);
    }
    if (on(T::kExhaustion)) {
        u.DialEditE1->SetValue(Trigger.ExhaustionLow);
        u.DialEditE2->SetValue(Trigger.ExhaustionHigh);
    }
    if (on(T::kMonsterHP)) {
        u.ComboBoxF->setCurrentIndex(member(Trigger.MonsterIndex));
        u.DialEditF1->SetValue(Trigger.MonsterHPLow);
        u.DialEditF2->SetValue(Trigger.MonsterHPHigh);
    }
    if (on(T::kPlayerHP)) {
        showHero(u.ComboBoxG, Trigger.PlayerId);
        u.DialEditG1->SetValue(Trigger.PlayerHPLow);
        u.DialEditG2->SetValue(Trigger.PlayerHPHigh);
    }
    if (on(T::kMonsterTurns)) {
        u.DialEditH1->SetValue(Trigger.MonsterTurnsEvery);
        u.ComboBoxH->setCurrentIndex(member(Trigger.MonsterTurnsIndex));
        u.DialEditH2->SetValue(Trigger.MonsterTurnsFrom);
    }
    if (on(T::kPlayerTurns)) {
        u.DialEditI1->SetValue(Trigger.PlayerTurnsEvery);
        showHero(u.ComboBoxI, Trigger.PlayerTurnsId);
        u.DialEditI2->SetValue(Trigger.PlayerTurnsFrom);
    }
    if (on(T::kCommand)) {
        showHero(u.ComboBoxJ, Trigger.CommandPlayerId);
        ShowRecordId(u.ComboBoxJ1, Trigger.CommandId);
    }
}

void TFormEDMonGroupBattleEventTrigger::CheckBoxClick()
{
    if (Updating)
        return;
    // The bits that no box stands for stay as read.
    uint16_t flags = Trigger.GetFlags();
    for (const TRow& row : FRows)
        flags = row.Box->isChecked() ? flags | row.Flag : flags & ~row.Flag;
    Trigger.SetFlags(flags);
    // Enables or disables the controls of the changed row and loads the stored values of a
    // condition just switched on.
    ShowTrigger();
}

template <class TPicker>
void TFormEDMonGroupBattleEventTrigger::Pick(int32_t& id)
{
    // The picker opens on the present id. As id refers to a field of Trigger, accepting stores the
    // choice at once, while cancelling leaves it untouched.
    TPicker picker(this);
    CenterOnOwner(&picker);
    picker.ItemId = id;
    if (picker.exec() == QDialog::Accepted)
        id = picker.ItemId;
    // Taken over whatever the dialog's result, since the picker can have changed data before being
    // cancelled. The flag is only raised here, so a later picker without changes does not clear
    // it.
    if (picker.DataChanged)
        DataChanged = true;
    // Runs after a cancel as well, so a name changed in the picker is shown.
    ShowTrigger();
}

void TFormEDMonGroupBattleEventTrigger::DashBoxAClick() { Pick<TFormSelSwitch>(Trigger.Switch1Id); }
void TFormEDMonGroupBattleEventTrigger::DashBoxBClick() { Pick<TFormSelSwitch>(Trigger.Switch2Id); }
void TFormEDMonGroupBattleEventTrigger::DashBoxCClick() { Pick<TFormSelVariable>(Trigger.VariableId); }

bool TFormEDMonGroupBattleEventTrigger::RangesConsistent(const TZynBattleEventTrigger& trigger)
{
    struct TRange {
        uint16_t Flag;
        int32_t T::*Low;
        int32_t T::*High;
    };
    // Each entry joins a condition's flag to the two fields that form its range, so a further
    // range needs just one more line.
    static constexpr TRange kRanges[] = {
        {T::kExhaustion, &T::ExhaustionLow, &T::ExhaustionHigh},
        {T::kMonsterHP, &T::MonsterHPLow, &T::MonsterHPHigh},
        {T::kPlayerHP, &T::PlayerHPLow, &T::PlayerHPHigh},
    };
    // Inactive conditions are passed over, so leftover values in a disabled row cannot block OK.
    // Equal ends are accepted: 40 to 40 passes, while 60 to 40 fails.
    for (const TRange& range : kRanges)
        if ((trigger.GetFlags() & range.Flag) && trigger.*range.High < trigger.*range.Low)
            return false;
    return true;
}

void TFormEDMonGroupBattleEventTrigger::ButtonOkClick()
{
    if (!RangesConsistent(Trigger)) {
        ShowError("Une valeur incohérente a été entrée", this);
        // Returning without accept keeps the dialog open with the entered values, so the range can
        // be corrected.
        return;
    }
    accept();
}
