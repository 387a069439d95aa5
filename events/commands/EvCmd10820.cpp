/*
 * Registers the dialog for memorising a place and gives the shared place-variables dialog its
 * command code and texts.
 */
#include "events/commands/EvCmd10820.h"

#include "events/EventCommands.h"

namespace {

const TCommandDialogRegistration kEvCmd10820Registration(kCmdMemorizePlace, &MakeCommandDialog<TFormEvCmd10820>);

}  // namespace

TFormEvCmd10820::TFormEvCmd10820(QWidget* owner)
    : TFormEvCmdPlaceVariables(owner, kCmdMemorizePlace, "Mémoriser la position", "Enregistrer... ")
{
}
