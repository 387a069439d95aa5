/*
 * Edits the condition command. Opening the window recalls the remembered values, lays the
 * parameters of an existing command over them and sets its bodies aside in FBodies; the selector,
 * bound to the fields of FValues in the constructor, then shows them and enables the controls of
 * the chosen kind. OK remembers the values and rebuilds Lines from a new head and the kept bodies.
 * ReadHead and Operands mirror each other: a change to how one lays out a kind's parameters has to
 * be made in the other too.
 */
#include "events/commands/EvCmd12010.h"

#include <array>

#include <QShowEvent>

#include "TOV_RT/RecordNames.h"
#include "TOV_RT/ZD_DataBase.h"
#include "TOV_RT/ZD_Event.h"
#include "controls/DashBox.h"
#include "controls/DialEdits.h"
#include "events/commands/EvCmdIf2.h"
#include "platform/GlobalReset.h"
#include "platform/qt/QtStrings.h"
#include "platform/qt/WindowPosition.h"
#include "ui_EvCmd12010.h"

namespace {

// These numbers are stored in the script as the command's first parameter, and the constructor
// lists the radio buttons in the same order, from AA for 0 to AK for 10. ButtonOkClick takes
// kSwitch to kTimer2 as the range of known kinds, so a new kind must keep that test right.
enum : int32_t {
    kSwitch = 0,
    kVariable = 1,
    kTimer1 = 2,
    kMoney = 3,
    kItem = 4,
    kHero = 5,
    kDirection = 6,
    kVehicle = 7,
    kActionKey = 8,
    kMusicPlayedOnce = 9,
    kTimer2 = 10,
};

constexpr int32_t kSecondsPerMinute = 60;

constexpr TTargetEntry kSubjectRows[] = {
    {kTargetHero, "Le héros"},       {kTargetRaft, "Le radeau"},
    {kTargetShip, "Le bateau"},      {kTargetAirship, "Le vaisseau"},
    {kTargetThisEvent, "Cet évènement"},
};

TFormEvCmd12010::TValues EvCmd12010Remembered;
const GlobalResetEntry kEvCmd12010Reset([] { EvCmd12010Remembered = {}; });
const TCommandDialogRegistration kEvCmd12010Registration(kCmdCondition, &MakeCommandDialog<TFormEvCmd12010>);

// Builds the summary shown in the hero condition's box: a level condition with value 5 reads
// "Niveau >= à 5". A condition with no case here gives an empty text.
std::string HeroConditionText(const TFormEvCmd12010::TValues& v)
{
    switch (v.HeroCondition) {
    case kHeroInParty:
        return "est dans l'équipe";
    case kHeroNamed:
        return "a pour nom " + v.HeroName;
    case kHeroLevel:
        return "Niveau >= à " + std::to_string(v.HeroValue);
    case kHeroHp:
        return "HP >= à " + std::to_string(v.HeroValue);
    case kHeroKnowsSkill:
        return SkillName(v.HeroValue) + ": Compétence connue";
    case kHeroEquipsItem:
        return ItemName(v.HeroValue) + " équipé(e)";
    case kHeroInState:
        return StatusName(v.HeroValue) + " infligé(e)";
    default:
        return {};
    }
}

// p1 to p4 of the kind; 0 for the operands it does not use.
std::array<int32_t, 4> Operands(const TFormEvCmd12010::TValues& v)
{
    switch (v.Kind) {
    case kSwitch:
        return {v.Switch, v.SwitchState, 0, 0};
    // The third operand depends on OperandKind: variable 3 compared with operand variable 7 gives
    // 3, 1, 7 and the comparison. An operand kind without a button gives back OtherOperand.
    case kVariable:
        return {v.Variable, v.OperandKind, KindValue(v.OperandKind, {v.Number, v.OperandVariable}, v.OtherOperand),
                v.Comparison};
    case kTimer1:
        // The script holds a single number of seconds: 2 minutes and 5 seconds give 2 * 60 + 5 =
        // 125.
        return {v.Timer1Minutes * kSecondsPerMinute + v.Timer1Seconds, v.Timer1Comparison, 0, 0};
    case kMoney:
        return {v.Money, v.MoneyComparison, 0, 0};
    case kItem:
        return {v.Item, v.ItemOwned, 0, 0};
    case kHero:
        return {v.Hero, v.HeroCondition, v.HeroValue, 0};
    case kDirection:
        return {v.Subject, v.Direction, 0, 0};
    case kVehicle:
        return {v.Vehicle, 0, 0, 0};
    case kTimer2:
        return {v.Timer2Minutes * kSecondsPerMinute + v.Timer2Seconds, v.Timer2Comparison, 0, 0};
    case kActionKey:
    case kMusicPlayedOnce:
        return {};
    // An unknown kind returns the four numbers that ReadHead saved, so confirming the dialog
    // leaves them unchanged.
    default:
        return v.OtherOperands;
    }
}

}  // namespace

TFormEvCmd12010::TFormEvCmd12010(QWidget* owner)
    : TFormEvCmdBase(owner, kCmdCondition), FUi(std::make_unique<Ui::TFormEvCmd12010>()), FSubjects(nullptr)
{
    FUi->setupUi(this);
    // The combo box exists only once setupUi has run, which is why the initializer list starts
    // FSubjects with nullptr.
    FSubjects = TTargetList(FUi->ComboBoxAG1);
    // The lambdas below capture v by reference; it names the member FValues, so they stay valid
    // after the constructor returns.
    TValues& v = FValues;
    FSelector.Choice(v.Kind, {FUi->RadioButtonAA, FUi->RadioButtonAB, FUi->RadioButtonAC, FUi->RadioButtonAD,
                              FUi->RadioButtonAE, FUi->RadioButtonAF, FUi->RadioButtonAG, FUi->RadioButtonAH,
                              FUi->RadioButtonAI, FUi->RadioButtonAJ, FUi->RadioButtonAK});
    FSelector.SwitchBox(FUi->DashBoxAA1, v.Switch);
    FSelector.PositionList(FUi->ComboBoxAA1, v.SwitchState);
    FSelector.VariableBox(FUi->DashBoxAB1, v.Variable);
    FSelector.Choice(v.OperandKind, {FUi->RadioButtonABA, FUi->RadioButtonABB});
    // Only the item, the hero and the subject fall back: a number the edits cannot show is
    // written back as it was read, unless the user changes it.
    FSelector.DialEdit(FUi->DialEditABA1, v.Number);
    FSelector.VariableBox(FUi->DashBoxABB1, v.OperandVariable);
    FSelector.PositionList(FUi->ComboBoxAB1, v.Comparison);
    FSelector.DialEditPair(FUi->DialEditAC1, v.Timer1Minutes, FUi->DialEditAC2, v.Timer1Seconds);
    FSelector.PositionList(FUi->ComboBoxAC1, v.Timer1Comparison);
    FSelector.DialEdit(FUi->DialEditAD1, v.Money);
    FSelector.PositionList(FUi->ComboBoxAD1, v.MoneyComparison);
    FSelector.RecordList(FUi->ComboBoxAE1, v.Item);
    FSelector.PositionList(FUi->ComboBoxAE2, v.ItemOwned);
    FSelector.RecordList(FUi->ComboBoxAF1, v.Hero);
    FSelector.PositionList(FUi->ComboBoxAG2, v.Direction);
    FSelector.PositionList(FUi->ComboBoxAH1, v.Vehicle);
    FSelector.DialEditPair(FUi->DialEditAK1, v.Timer2Minutes, FUi->DialEditAK2, v.Timer2Seconds);
    FSelector.PositionList(FUi->ComboBoxAK1, v.Timer2Comparison);
    FSelector.CheckBox(FUi->CheckBox1, v.Else, TFlagSet::WhenOne);

    FSelector.EnabledWith(v.Kind, kSwitch, {FUi->DashBoxAA1, FUi->LabelAA1, FUi->ComboBoxAA1});
    FSelector.EnabledWith(v.Kind, kVariable,
                          {FUi->DashBoxAB1, FUi->RadioButtonABA, FUi->RadioButtonABB, FUi->ComboBoxAB1});
    // The number and the operand variable each need two tests, the variable kind and their own
    // button. With an operand kind other than 0 or 1 both stay disabled.
    FSelector.EnabledWhen([&v] { return v.Kind == kVariable && v.OperandKind == 0; }, {FUi->DialEditABA1});
    FSelector.EnabledWhen([&v] { return v.Kind == kVariable && v.OperandKind == 1; }, {FUi->DashBoxABB1});
    FSelector.EnabledWith(v.Kind, kTimer1,
                          {FUi->DialEditAC1, FUi->LabelAC1, FUi->DialEditAC2, FUi->LabelAC2, FUi->ComboBoxAC1});
    FSelector.EnabledWith(v.Kind, kMoney, {FUi->DialEditAD1, FUi->ComboBoxAD1});
    FSelector.EnabledWith(v.Kind, kItem, {FUi->ComboBoxAE1, FUi->ComboBoxAE2});
    FSelector.EnabledWith(v.Kind, kHero, {FUi->ComboBoxAF1, FUi->DashBoxAF1});
    FSelector.EnabledWith(v.Kind, kDirection, {FUi->ComboBoxAG1, FUi->LabelAG1, FUi->ComboBoxAG2});
    FSelector.EnabledWith(v.Kind, kVehicle, {FUi->ComboBoxAH1});
    FSelector.EnabledWith(v.Kind, kTimer2,
                          {FUi->DialEditAK1, FUi->LabelAK1, FUi->DialEditAK2, FUi->LabelAK2, FUi->ComboBoxAK1});
    FSelector.OnRefresh([this] {
        // The subject is matched to the list only while the direction kind has the list enabled;
        // for the other kinds this hook leaves the stored subject alone.
        if (FUi->ComboBoxAG1->isEnabled())
            FSubjects.Select(FValues.Subject);
        if (FUi->DashBoxAF1->isEnabled())
            FUi->DashBoxAF1->SetText(ToQString(HeroConditionText(FValues)));
    });

    // A subject passes only if the list gives it back unchanged, so one that would fall back to
    // another row fails the test.
    FSelector.Watch(v.Subject, [this](int32_t subject) { return FSubjects.Valid(subject) == subject; });
    // The hero condition goes with its value: one that the condition's window cannot show leaves
    // both as they were remembered.
    FSelector.Watch(v.HeroCondition, [&v](int32_t kind) { return HeroConditionShows(kind, v.HeroValue); });
    FSelector.Watch(v.HeroValue, [&v](int32_t value) { return HeroConditionShows(v.HeroCondition, value); });
    connect(FUi->ComboBoxAG1, &QComboBox::activated, this, &TFormEvCmd12010::ComboBoxAG1Change);
    connect(FUi->DashBoxAF1, &TDashBox::OnClick, this, &TFormEvCmd12010::DashBoxAF1Click);
    connect(FUi->PageControl1, &QTabWidget::currentChanged, this, &TFormEvCmd12010::PageControl1Change);
    ConnectCommandButtons(this, FUi->ButtonOk, FUi->ButtonCancel, FUi->ButtonHelp, [this] { ButtonOkClick(); });
}

TFormEvCmd12010::~TFormEvCmd12010() = default;

void TFormEvCmd12010::showEvent(QShowEvent* event)
{
    TFormEvCmdBase::showEvent(event);
    // Qt also sends spontaneous show events, for instance when a minimized window is restored;
    // loading again then would throw away the user's edits.
    if (!event->spontaneous())
        FormShow();
}

void TFormEvCmd12010::FormShow()
{
    // The lists are filled before the refresh that selects in them. Recall comes before ReadHead
    // so that the command's own values win; a new command, with no lines, opens on the remembered
    // ones.
    FillRecordList(FUi->ComboBoxAE1, DBItem);
    FillRecordList(FUi->ComboBoxAF1, DBPlayer);
    FSubjects.Fill(kSubjectRows, Map, EventId, Event);
    FSelector.Recall(FValues, EvCmd12010Remembered);
    if (Lines->Count() > 0) {
        ReadHead(*Lines->GetLine(0));
        CollectBodies(*Lines, FBodies);
    }
    FSelector.Refresh();
    // A change of sheet here fires currentChanged, so PageControl1Change can refresh once more;
    // the values are complete by then.
    ShowSheetOfKind();
}

// Overwrites only the fields of the command's own kind, with the else option. The other kinds keep
// their remembered values, which the user finds on switching to them.
void TFormEvCmd12010::ReadHead(const TZynEventScriptLine& head)
{
    TValues& v = FValues;
    v.Kind = head.GetParam(0);
    v.Else = head.GetParam(5);
    const int32_t p1 = head.GetParam(1);
    const int32_t p2 = head.GetParam(2);
    switch (v.Kind) {
    case kSwitch:
        v.Switch = p1;
        v.SwitchState = p2;
        break;
    case kVariable:
        v.Variable = p1;
        v.OperandKind = p2;
        SetKindValue(v.OperandKind, head.GetParam(3), {&v.Number, &v.OperandVariable}, v.OtherOperand);
        v.Comparison = head.GetParam(4);
        break;
    case kTimer1:
        // Undoes the sum made in Operands: 125 gives 125 / 60 = 2 minutes and 125 % 60 = 5
        // seconds.
        v.Timer1Minutes = p1 / kSecondsPerMinute;
        v.Timer1Seconds = p1 % kSecondsPerMinute;
        v.Timer1Comparison = p2;
        break;
    case kMoney:
        v.Money = p1;
        v.MoneyComparison = p2;
        break;
    case kItem:
        v.Item = p1;
        v.ItemOwned = p2;
        break;
    case kHero:
        v.Hero = p1;
        v.HeroCondition = p2;
        v.HeroValue = head.GetParam(3);
        v.HeroName = head.Text;
        break;
    case kDirection:
        v.Subject = p1;
        v.Direction = p2;
        break;
    case kVehicle:
        v.Vehicle = p1;
        break;
    case kTimer2:
        v.Timer2Minutes = p1 / kSecondsPerMinute;
        v.Timer2Seconds = p1 % kSecondsPerMinute;
        v.Timer2Comparison = p2;
        break;
    case kActionKey:
    case kMusicPlayedOnce:
        break;
    default:
        // No control shows these, so they are kept as read, with the text, for ButtonOkClick to
        // write back.
        v.OtherOperands = {p1, p2, head.GetParam(3), head.GetParam(4)};
        v.OtherText = head.Text;
        break;
    }
}

void TFormEvCmd12010::ShowSheetOfKind()
{
    switch (FValues.Kind) {
    case kSwitch:
    case kVariable:
    case kTimer1:
    case kMoney:
    case kTimer2:
        FUi->PageControl1->setCurrentWidget(FUi->TabSheet1);
        break;
    case kItem:
    case kHero:
    case kDirection:
    case kVehicle:
    case kActionKey:
        FUi->PageControl1->setCurrentWidget(FUi->TabSheet2);
        break;
    default:
        break;
    }
}

void TFormEvCmd12010::ComboBoxAG1Change(int row)
{
    if (!FSelector.Updating())
        FValues.Subject = FSubjects.ValueAt(row);
}

void TFormEvCmd12010::DashBoxAF1Click()
{
    if (FSelector.Updating())
        return;
    TFormEvCmdIf2 dialog(this);
    CenterOnOwner(&dialog);
    // The dialog works on copies. Only an accepted one writes them back, and all three together,
    // because the meaning of the value depends on the condition.
    dialog.Kind = FValues.HeroCondition;
    dialog.Value = FValues.HeroValue;
    dialog.Name = FValues.HeroName;
    if (dialog.exec() != QDialog::Accepted)
        return;
    FValues.HeroCondition = dialog.Kind;
    FValues.HeroValue = dialog.Value;
    FValues.HeroName = dialog.Name;
    FSelector.Refresh();
}

void TFormEvCmd12010::PageControl1Change()
{
    if (FSelector.Updating())
        return;
    FUi->PageControl1->setFocus();
    FSelector.Refresh();
}

void TFormEvCmd12010::ButtonOkClick()
{
    FSelector.Remember(EvCmd12010Remembered, FValues);
    const std::array<int32_t, 4> operands = Operands(FValues);
    TZynEventScriptLine head;
    head.Code = kCmdCondition;
    const bool known = FValues.Kind >= kSwitch && FValues.Kind <= kTimer2;
    // A hero condition carries the hero's name whatever its condition is; the other known kinds
    // write an empty text, and an unknown kind gets back the text it was read with.
    head.Text = FValues.Kind == kHero ? FValues.HeroName : known ? std::string() : FValues.OtherText;
    head.Params = {FValues.Kind, operands[0], operands[1], operands[2], operands[3], FValues.Else};
    // The bodies were collected into FBodies when the window opened; without that, emptying Lines
    // here would lose them.
    Lines->Clear();
    AppendCommand(*Lines, head, FBodies);
}
