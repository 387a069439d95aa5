/*
 * Builds the loop command without showing a window: Execute rewrites Lines at once and reports
 * success.
 */
#include "events/commands/EvCmd12210.h"

#include "TOV_RT/ZD_Event.h"
#include "events/EventCommands.h"
#include "platform/qt/QtStrings.h"

namespace {

const TCommandDialogRegistration kEvCmd12210Registration(kCmdLoop, &MakeCommandDialog<TFormEvCmd12210>);

}  // namespace

TFormEvCmd12210::TFormEvCmd12210(QWidget* owner) : TFormEvCmdBase(owner, kCmdLoop)
{
    setWindowTitle(ToQString("Boucle"));
}

bool TFormEvCmd12210::Execute()
{
    TCommandBodies bodies;
    // The bodies have to be collected before Clear, which empties the lines they come from.
    CollectBodies(*Lines, bodies);
    TZynEventScriptLine head;
    head.Code = kCmdLoop;
    Lines->Clear();
    AppendCommand(*Lines, head, bodies);
    return true;
}
