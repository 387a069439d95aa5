/*
 * Registers a windowless dialog under the command that memorizes the music, and hands its base the
 * command's title.
 */
#include "events/commands/EvCmd11530.h"

#include "events/EventCommands.h"

namespace {

const TCommandDialogRegistration kEvCmd11530Registration(kCmdMemorizeMusic, &MakeCommandDialog<TFormEvCmd11530>);

}  // namespace

TFormEvCmd11530::TFormEvCmd11530(QWidget* owner)
    : TFormEvCmdNoWindow(owner, kCmdMemorizeMusic, "Mémoriser la musique")
{
}
