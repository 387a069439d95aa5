/*
 * Registers a dialog for kCmdTitleScreen that gives the windowless base class its command code and
 * name.
 */
#include "events/commands/EvCmd12510.h"

#include "events/EventCommands.h"

namespace {

const TCommandDialogRegistration kEvCmd12510Registration(kCmdTitleScreen, &MakeCommandDialog<TFormEvCmd12510>);

}  // namespace

TFormEvCmd12510::TFormEvCmd12510(QWidget* owner) : TFormEvCmdNoWindow(owner, kCmdTitleScreen, "Ecran titre") {}
