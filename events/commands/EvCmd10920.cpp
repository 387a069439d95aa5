/*
 * Fits the shared cell dialog to the command that stores an event's id, with its own code, texts
 * and remembered values, separate from the terrain dialog's.
 */
#include "events/commands/EvCmd10920.h"

#include "events/EventCommands.h"
#include "platform/GlobalReset.h"

namespace {

TFormEvCmdCellId::TValues EvCmd10920Remembered;
const GlobalResetEntry kEvCmd10920Reset([] { EvCmd10920Remembered = {}; });
const TCommandDialogRegistration kEvCmd10920Registration(kCmdEventIdAt, &MakeCommandDialog<TFormEvCmd10920>);

}  // namespace

TFormEvCmd10920::TFormEvCmd10920(QWidget* owner)
    : TFormEvCmdCellId(owner, kCmdEventIdAt, "Stocker l'ID d'un évènement", "Position de l'évènement : ", EvCmd10920Remembered)
{
}
