/*
 * Edits who flees a battle, which member when it is a single monster, and a flag. FormShow fills
 * the values in layers: this dialog's remembered set, the member shared with other dialogs, then
 * the edited line. Refresh shows the result, and OK stores both memories before it writes the
 * line.
 */
#include "events/commands/EvCmd01006.h"

#include <QShowEvent>

#include "TOV_RT/ZD_Event.h"
#include "events/EventCommands.h"
#include "events/commands/CommandDialogUtils.h"
#include "platform/GlobalReset.h"
#include "shell/QtRoutines.h"
#include "ui_EvCmd01006.h"

namespace {

enum : int32_t { kOneMonster = 2 };
constexpr size_t kFlagParamCount = 3;  // older lines have no flag

// The monster is the battle's member that several dialogs share.
TEvCmd01006Values EvCmd01006Remembered;
const GlobalResetEntry kEvCmd01006Reset([] { EvCmd01006Remembered = {}; });
const TCommandDialogRegistration kEvCmd01006Registration(kCmdForceEscape, &MakeCommandDialog<TFormEvCmd01006>);

}  // namespace

TFormEvCmd01006::TFormEvCmd01006(QWidget* owner)
    : TFormEvCmdBase(owner, kCmdForceEscape), FUi(std::make_unique<Ui::TFormEvCmd01006>()), FSelector(*this)
{
    FUi->setupUi(this);
    SetFontHeight(this, 10);
    FSelector.Choice(FValues.Who, {FUi->RadioButton1, FUi->RadioButton2, FUi->RadioButton3});
    FSelector.MemberList(FUi->ComboBox1, FValues.Monster);
    FSelector.CheckBox(FUi->CheckBox1, FValues.IgnoreSurrounded, TFlagSet::WhenNonZero);
    FSelector.EnabledWith(FValues.Who, kOneMonster, {FUi->ComboBox1});
    // The member falls back also while its list is disabled: it is written whatever flees.
    FSelector.OnRefresh([this] {
        // In a group of three, member 3 becomes 0 while member 2 stays; an empty list also gives
        // 0.
        if (FValues.Monster >= FUi->ComboBox1->count())
            FValues.Monster = 0;
    });
    ConnectCommandButtons(this, FUi->ButtonOk, FUi->ButtonCancel, FUi->ButtonHelp, [this] { ButtonOkClick(); });
}

TFormEvCmd01006::~TFormEvCmd01006() = default;

void TFormEvCmd01006::showEvent(QShowEvent* event)
{
    TFormEvCmdBase::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFormEvCmd01006::FormShow()
{
    FillMemberNames(FUi->ComboBox1, Troop);
    FSelector.Recall(FValues, EvCmd01006Remembered);
    // Has to follow the recall of FValues, whose own Monster would otherwise cover the member that
    // another dialog chose last.
    FSelector.Recall(FValues.Monster, SharedCommandValues.LastMonster);
    if (Lines->Count() > 0) {
        const TZynEventScriptLine& line = *Lines->GetLine(0);
        FValues.Who = line.GetParam(0);
        FValues.Monster = line.GetParam(1);
        // A line of two parameters leaves the flag as the recall set it, not at 0.
        if (line.Params.size() >= kFlagParamCount)
            FValues.IgnoreSurrounded = line.GetParam(2);
    }
    FSelector.Refresh();
}

void TFormEvCmd01006::ButtonOkClick()
{
    FSelector.Remember(EvCmd01006Remembered, FValues);
    FSelector.Remember(SharedCommandValues.LastMonster, FValues.Monster);
    // All three parameters are written whatever Who is, so an older line gains its flag once it is
    // confirmed.
    WriteCommandLine(*Lines, kCmdForceEscape, {FValues.Who, FValues.Monster, FValues.IgnoreSurrounded});
}
