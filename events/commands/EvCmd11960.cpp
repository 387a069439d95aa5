/*
 * Registers the menu access dialog, which adds only a command code, captions and a remembered
 * choice to the allow/forbid base; the reset entry sets that choice back to 0.
 */
#include "events/commands/EvCmd11960.h"

#include "events/EventCommands.h"
#include "platform/GlobalReset.h"

namespace {

int32_t EvCmd11960Remembered = 0;
const GlobalResetEntry kEvCmd11960Reset([] { EvCmd11960Remembered = 0; });
const TCommandDialogRegistration kEvCmd11960Registration(kCmdMenuAllowed, &MakeCommandDialog<TFormEvCmd11960>);

}  // namespace

TFormEvCmd11960::TFormEvCmd11960(QWidget* owner)
    : TFormEvCmdAllowForbid(owner, kCmdMenuAllowed, "Autoriser/Interdire l'accès au menu",
                            "Interdire l'accès au menu", "Autoriser l'accès au menu", EvCmd11960Remembered)
{
}
