/*
 * Reuses the label window for the jump command, changing only the command code and title.
 */
#include "events/commands/EvCmd12120.h"

#include "events/EventCommands.h"

namespace {

const TCommandDialogRegistration kEvCmd12120Registration(kCmdGoToLabel, &MakeCommandDialog<TFormEvCmd12120>);

}  // namespace

TFormEvCmd12120::TFormEvCmd12120(QWidget* owner)
    : TFormEvCmd12110(owner, kCmdGoToLabel, "Aller à une étiquette")
{
}
