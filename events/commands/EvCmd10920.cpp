#include "events/commands/EvCmd10920.h"

#include "events/EventCommands.h"
#include "platform/GlobalReset.h"

namespace {

TFormEvCmdCellId::TValues Remembered;
const GlobalResetEntry kReset([] { Remembered = {}; });
const TCommandDialogRegistration kRegistration(kCmdEventIdAt, &MakeCommandDialog<TFormEvCmd10920>);

}  // namespace

TFormEvCmd10920::TFormEvCmd10920(QWidget* owner)
    : TFormEvCmdCellId(owner, kCmdEventIdAt, "Stocker l'ID d'un évènement", "Position de l'évènement : ", Remembered)
{
}
