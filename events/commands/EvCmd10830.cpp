/*
 * Registers the dialog for returning to a memorised place; the shared place-variables base does
 * the editing.
 */
#include "events/commands/EvCmd10830.h"

#include "events/EventCommands.h"

namespace {

const TCommandDialogRegistration kEvCmd10830Registration(kCmdRecallPlace, &MakeCommandDialog<TFormEvCmd10830>);

}  // namespace

TFormEvCmd10830::TFormEvCmd10830(QWidget* owner)
    : TFormEvCmdPlaceVariables(owner, kCmdRecallPlace, "Retour à la position mémorisée", "Chercher... ")
{
}
