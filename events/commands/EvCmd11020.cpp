/*
 * Reuses the erasing dialog whole, passing the showing command's code and title, and true for the
 * showing names.
 */
#include "events/commands/EvCmd11020.h"

#include "events/EventCommands.h"

namespace {

const TCommandDialogRegistration kEvCmd11020Registration(kCmdShowScreen, &MakeCommandDialog<TFormEvCmd11020>);

}  // namespace

TFormEvCmd11020::TFormEvCmd11020(QWidget* owner)
    : TFormEvCmd11010(owner, kCmdShowScreen, "Faire apparaître l'écran", true)
{
}
