#include "events/commands/EvCmd11960.h"

#include "events/EventCommands.h"
#include "platform/GlobalReset.h"

namespace {

int32_t Remembered = 0;
const GlobalResetEntry kReset([] { Remembered = 0; });
const TCommandDialogRegistration kRegistration(kCmdMenuAllowed, &MakeCommandDialog<TFormEvCmd11960>);

}  // namespace

TFormEvCmd11960::TFormEvCmd11960(QWidget* owner)
    : TFormEvCmdAllowForbid(owner, kCmdMenuAllowed, "Autoriser/Interdire l'accès au menu",
                            "Interdire l'accès au menu", "Autoriser l'accès au menu", Remembered)
{
}
