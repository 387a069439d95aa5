/*
 * Registers a dialog for kCmdGameOver that gives the windowless base class its command code and
 * name.
 */
#include "events/commands/EvCmd12420.h"

#include "events/EventCommands.h"

namespace {

const TCommandDialogRegistration kEvCmd12420Registration(kCmdGameOver, &MakeCommandDialog<TFormEvCmd12420>);

}  // namespace

TFormEvCmd12420::TFormEvCmd12420(QWidget* owner) : TFormEvCmdNoWindow(owner, kCmdGameOver, "Game Over") {}
