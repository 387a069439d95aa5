#include "events/commands/EvCmd11330.h"

#include <string>

#include "TOV_RT/ZD_Event.h"
#include "events/ED_MoveRoute.h"
#include "events/EventCommands.h"
#include "events/commands/EvCmdSelector.h"
#include "platform/Errors.h"
#include "platform/MessageBox.h"
#include "platform/qt/QtStrings.h"
#include "platform/qt/WindowPosition.h"

namespace {

const TCommandDialogRegistration kEvCmd11330Registration(kCmdMoveEvent, &MakeCommandDialog<TFormEvCmd11330>);

}  // namespace

TFormEvCmd11330::TFormEvCmd11330(QWidget* owner) : TFormEvCmdBase(owner, kCmdMoveEvent)
{
    setWindowTitle(QStringLiteral("Déplacer/Modifier un évènement"));
}

bool TFormEvCmd11330::Execute()
{
    TFormEDMoveRoute editor(this);
    CenterOnOwner(&editor);
    editor.setWindowTitle(windowTitle());
    editor.Event = Event;
    editor.EventId = EventId;
    editor.MapTree = MapTree;
    editor.Map = Map;
    editor.Route.Repeat = 0;
    editor.Route.Skippable = 0;
    if (Lines->Count() > 0) {
        const TZynEventScriptLine& line = *Lines->GetLine(0);
        editor.Target = line.GetParam(0);
        editor.Frequency = line.GetParam(1);
        editor.Route.Repeat = line.GetParam(2) != 0;
        editor.Route.Skippable = line.GetParam(3) != 0;
        try {
            editor.Route.SetCommandData(MoveEventRouteBytes(line));
        } catch (const EReadError&) {
            // The moves cannot be read back: the author starts the route again rather than
            // losing the command's other settings.
            editor.Route.Commands.clear();
            ShowError("Les mouvements de cette commande sont illisibles : le parcours s'ouvre vide.", this);
        }
    }
    const bool confirmed = editor.exec() == QDialog::Accepted;
    if (editor.DataChanged)
        DataChanged = true;
    if (!confirmed)
        return false;
    std::vector<int32_t> params = {editor.Target, editor.Frequency, editor.Route.Repeat, editor.Route.Skippable};
    for (const char byte : editor.Route.GetCommandData())
        params.push_back(static_cast<uint8_t>(byte));
    WriteCommandLine(*Lines, kCmdMoveEvent, std::move(params));
    return true;
}
