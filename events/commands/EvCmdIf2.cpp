/*
 * Edits a single hero condition, held in the public members Kind, Value and Name, which the caller
 * sets before showing the window and reads after OK. On show, the incoming value is put in the
 * slot of its kind and the other slots keep their remembered contents, so switching kinds loses
 * nothing. The selector moves the slots to and from the controls, except the name, which this
 * class binds itself. OK folds the chosen slot back into the public members.
 */
#include "events/commands/EvCmdIf2.h"

#include <QShowEvent>

#include "TOV_RT/RecordNames.h"
#include "TOV_RT/ZD_DataBase.h"
#include "controls/DialEdits.h"
#include "events/commands/CommandDialogUtils.h"
#include "platform/GlobalReset.h"
#include "platform/qt/CodePageValidator.h"
#include "platform/qt/QtStrings.h"
#include "ui_EvCmdIf2.h"

namespace {

TFormEvCmdIf2::TValues EvCmdIf2Remembered;
// Puts the values shared by successive windows back to their defaults on a global reset.
const GlobalResetEntry kEvCmdIf2Reset([] { EvCmdIf2Remembered = {}; });

bool KnownKind(int32_t kind) { return kind >= kHeroInParty && kind <= kHeroInState; }

// The value of each kind from kHeroLevel on, in kind order; none for the first two.
int32_t ValueOfKind(const TFormEvCmdIf2::TValues& v, int32_t kind)
{
    if (kind == kHeroInParty || kind == kHeroNamed)
        return 0;
    // The list starts at kHeroLevel, so kHeroHp gives 3 - 2 = 1 and picks Hp. A kind of 9 gives 7,
    // outside the five slots, and returns OtherValue.
    return KindValue(kind - kHeroLevel, {v.Level, v.Hp, v.Skill, v.Item, v.State}, v.OtherValue);
}

}  // namespace

bool HeroConditionShows(int32_t kind, int32_t value)
{
    switch (kind) {
    case kHeroInParty:
    case kHeroNamed:
        return true;
    case kHeroLevel:
        return value >= kHeroConditionMinValue && value <= kHeroConditionMaxLevel;
    case kHeroHp:
        return value >= kHeroConditionMinValue && value <= kHeroConditionMaxHp;
    case kHeroKnowsSkill:
        return FindRecord(DBSkill, value) != nullptr;
    case kHeroEquipsItem:
        return FindRecord(DBItem, value) != nullptr;
    case kHeroInState:
        return FindRecord(DBStatus, value) != nullptr;
    default:
        return false;
    }
}

TFormEvCmdIf2::TFormEvCmdIf2(QWidget* owner) : TFormZynBase(owner), FUi(std::make_unique<Ui::TFormEvCmdIf2>())
{
    FUi->setupUi(this);
    FUi->OverEditBB->setValidator(CodePageValidator());
    // The bounds match those in HeroConditionShows, so a change to one must be made to the other.
    for (TDialEdit* edit : {FUi->DialEditBC, FUi->DialEditBD})
        edit->SetMinValue(kHeroConditionMinValue);
    FUi->DialEditBC->SetMaxValue(kHeroConditionMaxLevel);
    FUi->DialEditBD->SetMaxValue(kHeroConditionMaxHp);
    FSelector.Choice(Kind, {FUi->RadioButtonBA, FUi->RadioButtonBB, FUi->RadioButtonBC, FUi->RadioButtonBD,
                            FUi->RadioButtonBE, FUi->RadioButtonBF, FUi->RadioButtonBG});
    FSelector.DialEdit(FUi->DialEditBC, FValues.Level);
    FSelector.DialEdit(FUi->DialEditBD, FValues.Hp);
    FSelector.RecordList(FUi->ComboBoxBE, FValues.Skill);
    FSelector.RecordList(FUi->ComboBoxBF, FValues.Item);
    FSelector.RecordList(FUi->ComboBoxBG, FValues.State);
    FSelector.EnabledWith(Kind, kHeroNamed, {FUi->OverEditBB});
    FSelector.EnabledWith(Kind, kHeroLevel, {FUi->DialEditBC});
    FSelector.EnabledWith(Kind, kHeroHp, {FUi->DialEditBD});
    FSelector.EnabledWith(Kind, kHeroKnowsSkill, {FUi->ComboBoxBE});
    FSelector.EnabledWith(Kind, kHeroEquipsItem, {FUi->ComboBoxBF});
    FSelector.EnabledWith(Kind, kHeroInState, {FUi->ComboBoxBG});
    // The name has no selector binding, so this step fills it. It runs after the enabling rules,
    // which is why isEnabled already reflects the current kind.
    FSelector.OnRefresh([this] {
        if (FUi->OverEditBB->isEnabled())
            FUi->OverEditBB->setText(ToQString(FValues.Name));
    });
    connect(FUi->OverEditBB, &QLineEdit::textChanged, this, &TFormEvCmdIf2::OverEditBBChange);
    connect(FUi->ButtonOk, &QAbstractButton::clicked, this, [this] {
        ButtonOkClick();
        accept();
    });
    connect(FUi->ButtonCancel, &QAbstractButton::clicked, this, &QDialog::reject);
}

TFormEvCmdIf2::~TFormEvCmdIf2() = default;

void TFormEvCmdIf2::showEvent(QShowEvent* event)
{
    TFormZynBase::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFormEvCmdIf2::FormShow()
{
    // The lists must have their rows before Refresh, which selects the row of each stored id.
    FillRecordList(FUi->ComboBoxBE, DBSkill);
    FillRecordList(FUi->ComboBoxBF, DBItem);
    FillRecordList(FUi->ComboBoxBG, DBStatus);
    FSelector.Recall(FValues, EvCmdIf2Remembered);
    if (Kind == kHeroNamed)
        FValues.Name = Name;
    // The incoming value replaces the recalled one of its own kind: kHeroKnowsSkill gives 4 - 2 =
    // 2, the third slot, Skill. An unknown kind goes to OtherValue and so comes back unchanged on
    // OK.
    if (Kind != kHeroInParty && Kind != kHeroNamed)
        SetKindValue(Kind - kHeroLevel, Value,
                     {&FValues.Level, &FValues.Hp, &FValues.Skill, &FValues.Item, &FValues.State}, FValues.OtherValue);
    FSelector.Refresh();
}

void TFormEvCmdIf2::OverEditBBChange()
{
    // Text set or cleared by a refresh is ignored; otherwise disabling the edit could wipe the
    // name kept for a later switch back.
    if (!FSelector.Updating())
        FValues.Name = ToStdString(FUi->OverEditBB->text());
}

void TFormEvCmdIf2::ButtonOkClick()
{
    FSelector.Remember(EvCmdIf2Remembered, FValues);
    // The name of a kind that no button stands for stays as given.
    if (KnownKind(Kind))
        Name = Kind == kHeroNamed ? FValues.Name : std::string();
    Value = ValueOfKind(FValues, Kind);
}
