/*
 * Chooses the battle backdrop by running the backdrop picker from Execute in place of a window of
 * its own. The name passes from the line's text to the picker and, if accepted, back again.
 */
#include "events/commands/EvCmd13210.h"

#include "TOV_RT/ZD_Event.h"
#include "events/EventCommands.h"
#include "events/commands/EvCmdSelector.h"
#include "platform/qt/WindowPosition.h"
#include "shell/SelBackdrop.h"

namespace {

const TCommandDialogRegistration kEvCmd13210Registration(kCmdBattleBackdrop, &MakeCommandDialog<TFormEvCmd13210>);

}  // namespace

TFormEvCmd13210::TFormEvCmd13210(QWidget* owner) : TFormEvCmdBase(owner, kCmdBattleBackdrop)
{
    setWindowTitle(QStringLiteral("Modifier le fond de combat"));
}

bool TFormEvCmd13210::Execute()
{
    TFormSelBackdrop picker(this);
    CenterOnOwner(&picker);
    picker.setWindowTitle(windowTitle());
    // A new command starts from no backdrop: nothing is remembered.
    if (Lines->Count() > 0)
        picker.Name = Lines->GetLine(0)->Text;
    // Leaving here keeps Lines untouched on cancel.
    if (picker.exec() != QDialog::Accepted)
        return false;
    WriteCommandLine(*Lines, kCmdBattleBackdrop, {});
    Lines->GetLine(0)->Text = picker.Name;
    return true;
}
