/*
 * Registers the main menu command with a class that only hands its code and title to the
 * windowless base.
 */
#include "events/commands/EvCmd11950.h"

#include "events/EventCommands.h"

namespace {

const TCommandDialogRegistration kEvCmd11950Registration(kCmdMainMenu, &MakeCommandDialog<TFormEvCmd11950>);

}  // namespace

TFormEvCmd11950::TFormEvCmd11950(QWidget* owner)
    : TFormEvCmdNoWindow(owner, kCmdMainMenu, "Appeler le menu principal")
{
}
