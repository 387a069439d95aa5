/*
 * Registers the erase event command; its class only hands a code and title to the windowless base.
 */
#include "events/commands/EvCmd12320.h"

#include "events/EventCommands.h"

namespace {

const TCommandDialogRegistration kEvCmd12320Registration(kCmdEraseEvent, &MakeCommandDialog<TFormEvCmd12320>);

}  // namespace

TFormEvCmd12320::TFormEvCmd12320(QWidget* owner) : TFormEvCmdNoWindow(owner, kCmdEraseEvent, "Arrêter évènement") {}
