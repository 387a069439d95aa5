#include "events/commands/EvCmd10910.h"

#include "events/EventCommands.h"
#include "platform/GlobalReset.h"

namespace {

TFormEvCmdCellId::TValues Remembered;
const GlobalResetEntry kReset([] { Remembered = {}; });
const TCommandDialogRegistration kRegistration(kCmdTerrainId, &MakeCommandDialog<TFormEvCmd10910>);

}  // namespace

TFormEvCmd10910::TFormEvCmd10910(QWidget* owner)
    : TFormEvCmdCellId(owner, kCmdTerrainId, "Stocker l'ID d'un terrain", "Position du carreau conçernant le terrain : ", Remembered)
{
}
