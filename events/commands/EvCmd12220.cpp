/*
 * Registers the loop exit command; its class only hands a code and title to the windowless base.
 */
#include "events/commands/EvCmd12220.h"

#include "events/EventCommands.h"

namespace {

const TCommandDialogRegistration kEvCmd12220Registration(kCmdBreakLoop, &MakeCommandDialog<TFormEvCmd12220>);

}  // namespace

TFormEvCmd12220::TFormEvCmd12220(QWidget* owner) : TFormEvCmdNoWindow(owner, kCmdBreakLoop, "Sortir de la boucle") {}
