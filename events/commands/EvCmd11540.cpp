/*
 * Registers a windowless dialog under the command that plays the memorized music, and hands its
 * base the command's title.
 */
#include "events/commands/EvCmd11540.h"

#include "events/EventCommands.h"

namespace {

const TCommandDialogRegistration kEvCmd11540Registration(kCmdPlayMemorizedMusic, &MakeCommandDialog<TFormEvCmd11540>);

}  // namespace

TFormEvCmd11540::TFormEvCmd11540(QWidget* owner)
    : TFormEvCmdNoWindow(owner, kCmdPlayMemorizedMusic, "Jouer une musique mémorisée")
{
}
