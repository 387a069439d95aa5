/*
 * Shows a two-way choice for one command and writes the result as that command's single parameter.
 * The value starts from the remembered one, is overridden by the edited line if there is one, and
 * reaches the line and the remembered value on OK.
 */
#include "events/commands/EvCmdAllowForbid.h"

#include <QShowEvent>

#include "TOV_RT/ZD_Event.h"
#include "events/commands/CommandDialogUtils.h"
#include "platform/qt/QtStrings.h"
#include "ui_EvCmdAllowForbid.h"

TFormEvCmdAllowForbid::TFormEvCmdAllowForbid(QWidget* owner, int32_t code, const char* caption, const char* forbid,
                                             const char* allow, int32_t& remembered)
    : TFormEvCmdBase(owner, code), FUi(std::make_unique<Ui::TFormEvCmdAllowForbid>()), FRemembered(remembered),
      FSelector(*this)
{
    FUi->setupUi(this);
    setWindowTitle(ToQString(caption));
    FUi->RadioButtonA1->setText(ToQString(forbid));
    FUi->RadioButtonA2->setText(ToQString(allow));
    // No refresh on a click, as no other control here depends on the choice.
    FSelector.Choice(FAllowed, {FUi->RadioButtonA1, FUi->RadioButtonA2}, false);
    ConnectCommandButtons(this, FUi->ButtonOk, FUi->ButtonCancel, FUi->ButtonHelp, [this] { ButtonOkClick(); });
}

TFormEvCmdAllowForbid::~TFormEvCmdAllowForbid() = default;

void TFormEvCmdAllowForbid::showEvent(QShowEvent* event)
{
    TFormEvCmdBase::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFormEvCmdAllowForbid::FormShow()
{
    // Recall comes first so that an edited line's own value replaces the remembered one.
    FSelector.Recall(FAllowed, FRemembered);
    if (Lines->Count() > 0)
        FAllowed = Lines->GetLine(0)->GetParam(0);
    FSelector.Refresh();
}

void TFormEvCmdAllowForbid::ButtonOkClick()
{
    FSelector.Remember(FRemembered, FAllowed);
    WriteCommandLine(*Lines, Code, {FAllowed});
}
