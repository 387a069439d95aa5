/*
 * Registers the command that stops parallel processes; its class only hands a code and title to
 * the windowless base.
 */
#include "events/commands/EvCmd12310.h"

#include "events/EventCommands.h"

namespace {

const TCommandDialogRegistration kEvCmd12310Registration(kCmdStopParallel, &MakeCommandDialog<TFormEvCmd12310>);

}  // namespace

TFormEvCmd12310::TFormEvCmd12310(QWidget* owner)
    : TFormEvCmdNoWindow(owner, kCmdStopParallel, "Stopper les processus parallèles")
{
}
