/*
 * Fits the shared cell dialog to the command that stores a terrain's id, passing its code, title,
 * position label and a remembered set of its own.
 */
#include "events/commands/EvCmd10910.h"

#include "events/EventCommands.h"
#include "platform/GlobalReset.h"

namespace {

TFormEvCmdCellId::TValues EvCmd10910Remembered;
const GlobalResetEntry kEvCmd10910Reset([] { EvCmd10910Remembered = {}; });
const TCommandDialogRegistration kEvCmd10910Registration(kCmdTerrainId, &MakeCommandDialog<TFormEvCmd10910>);

}  // namespace

TFormEvCmd10910::TFormEvCmd10910(QWidget* owner)
    : TFormEvCmdCellId(owner, kCmdTerrainId, "Stocker l'ID d'un terrain", "Position du carreau conçernant le terrain : ", EvCmd10910Remembered)
{
}
