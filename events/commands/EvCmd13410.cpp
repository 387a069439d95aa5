/*
 * Registers the dialog for the end-of-battle command at program start and passes its caption to
 * the base.
 */
#include "events/commands/EvCmd13410.h"

#include "events/EventCommands.h"

namespace {

const TCommandDialogRegistration kEvCmd13410Registration(kCmdEndBattle, &MakeCommandDialog<TFormEvCmd13410>);

}  // namespace

TFormEvCmd13410::TFormEvCmd13410(QWidget* owner) : TFormEvCmdNoWindow(owner, kCmdEndBattle, "Fin du combat") {}
