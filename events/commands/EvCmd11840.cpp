/*
 * Registers the escape permission dialog; the allow/forbid base does the work on the choice
 * remembered here, so confirming this command does not alter what the teleport permission
 * proposes.
 */
#include "events/commands/EvCmd11840.h"

#include "events/EventCommands.h"
#include "platform/GlobalReset.h"

namespace {

int32_t EvCmd11840Remembered = 0;
const GlobalResetEntry kEvCmd11840Reset([] { EvCmd11840Remembered = 0; });
const TCommandDialogRegistration kEvCmd11840Registration(kCmdEscapeAllowed, &MakeCommandDialog<TFormEvCmd11840>);

}  // namespace

TFormEvCmd11840::TFormEvCmd11840(QWidget* owner)
    : TFormEvCmdAllowForbid(owner, kCmdEscapeAllowed, "Autoriser/Interdire la fuite",
                            "Interdire la fuite", "Autoriser la fuite", EvCmd11840Remembered)
{
}
