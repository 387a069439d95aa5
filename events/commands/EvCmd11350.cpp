/*
 * Registers the command that stops all moves, giving the windowless base its number and caption.
 */
#include "events/commands/EvCmd11350.h"

#include "events/EventCommands.h"

namespace {

const TCommandDialogRegistration kEvCmd11350Registration(kCmdStopMoves, &MakeCommandDialog<TFormEvCmd11350>);

}  // namespace

TFormEvCmd11350::TFormEvCmd11350(QWidget* owner) : TFormEvCmdNoWindow(owner, kCmdStopMoves, "Tout stopper") {}
