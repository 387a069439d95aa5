/*
 * Registers the save menu command with a class that only hands its code and title to the
 * windowless base.
 */
#include "events/commands/EvCmd11910.h"

#include "events/EventCommands.h"

namespace {

const TCommandDialogRegistration kEvCmd11910Registration(kCmdSaveMenu, &MakeCommandDialog<TFormEvCmd11910>);

}  // namespace

TFormEvCmd11910::TFormEvCmd11910(QWidget* owner)
    : TFormEvCmdNoWindow(owner, kCmdSaveMenu, "Appeler le menu de sauvegarde")
{
}
