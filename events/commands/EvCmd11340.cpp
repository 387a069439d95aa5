/*
 * Registers the command that proceeds with all moves, giving the windowless base its number and
 * caption.
 */
#include "events/commands/EvCmd11340.h"

#include "events/EventCommands.h"

namespace {

const TCommandDialogRegistration kEvCmd11340Registration(kCmdProceedMoves, &MakeCommandDialog<TFormEvCmd11340>);

}  // namespace

TFormEvCmd11340::TFormEvCmd11340(QWidget* owner) : TFormEvCmdNoWindow(owner, kCmdProceedMoves, "Tout déplacer") {}
