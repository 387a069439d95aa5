#include "events/commands/EvCmd11820.h"

#include "events/EventCommands.h"
#include "platform/GlobalReset.h"

namespace {

int32_t Remembered = 0;
const GlobalResetEntry kReset([] { Remembered = 0; });
const TCommandDialogRegistration kRegistration(kCmdTeleportAllowed, &MakeCommandDialog<TFormEvCmd11820>);

}  // namespace

TFormEvCmd11820::TFormEvCmd11820(QWidget* owner)
    : TFormEvCmdAllowForbid(owner, kCmdTeleportAllowed, "Autoriser/Interdire la téléportation",
                            "Interdire la téléportation", "Autoriser la téléportation", Remembered)
{
}
