/*
 * Registers the teleport permission dialog and gives the allow/forbid base its captions and a
 * remembered choice of its own, which starts at 0 and goes back to 0 on a reset.
 */
#include "events/commands/EvCmd11820.h"

#include "events/EventCommands.h"
#include "platform/GlobalReset.h"

namespace {

int32_t EvCmd11820Remembered = 0;
const GlobalResetEntry kEvCmd11820Reset([] { EvCmd11820Remembered = 0; });
const TCommandDialogRegistration kEvCmd11820Registration(kCmdTeleportAllowed, &MakeCommandDialog<TFormEvCmd11820>);

}  // namespace

TFormEvCmd11820::TFormEvCmd11820(QWidget* owner)
    : TFormEvCmdAllowForbid(owner, kCmdTeleportAllowed, "Autoriser/Interdire la téléportation",
                            "Interdire la téléportation", "Autoriser la téléportation", EvCmd11820Remembered)
{
}
