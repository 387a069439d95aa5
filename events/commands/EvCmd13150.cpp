/*
 * Edits which hidden battle member appears. FMonster is the one value: it starts from
 * SharedCommandValues.LastMonster, is replaced by parameter 0 of an existing line, and on OK goes
 * to both the shared value and the new line.
 */
#include "events/commands/EvCmd13150.h"

#include <QShowEvent>

#include "TOV_RT/ZD_Event.h"
#include "events/EventCommands.h"
#include "events/commands/CommandDialogUtils.h"
#include "shell/QtRoutines.h"
#include "ui_EvCmd13150.h"

namespace {

// Its only value is the battle's member that several dialogs share.
const TCommandDialogRegistration kEvCmd13150Registration(kCmdShowMonster, &MakeCommandDialog<TFormEvCmd13150>);

}  // namespace

TFormEvCmd13150::TFormEvCmd13150(QWidget* owner)
    : TFormEvCmdBase(owner, kCmdShowMonster), FUi(std::make_unique<Ui::TFormEvCmd13150>()), FSelector(*this)
{
    FUi->setupUi(this);
    SetFontHeight(this, 10);
    FSelector.MemberList(FUi->ComboBox1, FMonster);
    ConnectCommandButtons(this, FUi->ButtonOk, FUi->ButtonCancel, FUi->ButtonHelp, [this] { ButtonOkClick(); });
}

TFormEvCmd13150::~TFormEvCmd13150() = default;

void TFormEvCmd13150::showEvent(QShowEvent* event)
{
    TFormEvCmdBase::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFormEvCmd13150::FormShow()
{
    // The names are filled in before Refresh selects FMonster's row.
    FillMemberNames(FUi->ComboBox1, Troop);
    FSelector.Recall(FMonster, SharedCommandValues.LastMonster);
    if (Lines->Count() > 0)
        FMonster = Lines->GetLine(0)->GetParam(0);
    FSelector.Refresh();
}

void TFormEvCmd13150::ButtonOkClick()
{
    // This writes to the shared value, so the choice also becomes the starting member of other
    // dialogs that read LastMonster.
    FSelector.Remember(SharedCommandValues.LastMonster, FMonster);
    WriteCommandLine(*Lines, kCmdShowMonster, {FMonster});
}
