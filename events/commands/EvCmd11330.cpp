/*
 * Edits a move command by running the move-route editor in place of a window of its own. Execute
 * copies the context and the existing line into the editor, runs it, and on OK writes target,
 * frequency, two flags and the encoded route as one line. On Cancel the line stays as it was.
 */
#include "events/commands/EvCmd11330.h"

#include <cstdint>
#include <string>

#include "TOV_RT/ZD_Event.h"
#include "events/ED_MoveRoute.h"
#include "events/EventCommands.h"
#include "events/commands/EvCmdSelector.h"
#include "platform/Errors.h"
#include "platform/MessageBox.h"
#include "platform/qt/QtStrings.h"
#include "platform/qt/WindowPosition.h"
#include "shell/KeptFlag.h"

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
    // The editor holds its flags as 0 or 1: a flag it cannot hold is written back as read unless
    // the user changes it.
    int32_t repeat = 0;
    int32_t skippable = 0;
    // With no line, the target, frequency and route keep the editor's own starting values.
    if (Lines->Count() > 0) {
        const TZynEventScriptLine& line = *Lines->GetLine(0);
        editor.Target = line.GetParam(0);
        editor.Frequency = line.GetParam(1);
        repeat = line.GetParam(2);
        skippable = line.GetParam(3);
        try {
            editor.Route.SetCommandData(MoveEventRouteBytes(line));
        } catch (const EReadError&) {
            // The moves cannot be read back: the author starts the route again rather than
            // losing the command's other settings.
            editor.Route.Commands.clear();
            // Only the moves are lost; target, frequency and both flags were read before the
            // failure.
            ShowError("Les mouvements de cette commande sont illisibles : le parcours s'ouvre vide.", this);
        }
    }
    // A stored repeat of 5 is shown as 1. If the editor still holds 1 afterwards, 5 is written
    // back; if the user clears it, 0 is.
    const uint8_t shownRepeat = FlagIsSet(repeat, TFlagSet::WhenNonZero) ? 1 : 0;
    const uint8_t shownSkippable = FlagIsSet(skippable, TFlagSet::WhenNonZero) ? 1 : 0;
    editor.Route.Repeat = shownRepeat;
    editor.Route.Skippable = shownSkippable;
    const bool confirmed = editor.exec() == QDialog::Accepted;
    // Passed on before the Cancel test, so a change the editor reports counts even when the route
    // is not confirmed.
    if (editor.DataChanged)
        DataChanged = true;
    if (!confirmed)
        return false;
    if (editor.Route.Repeat != shownRepeat)
        repeat = editor.Route.Repeat;
    if (editor.Route.Skippable != shownSkippable)
        skippable = editor.Route.Skippable;
    std::vector<int32_t> params = {editor.Target, editor.Frequency, repeat, skippable};
    // The cast keeps parameters within 0 to 255: where char is signed, byte 0xFF would otherwise
    // be stored as -1.
    for (const char byte : editor.Route.GetCommandData())
        params.push_back(static_cast<uint8_t>(byte));
    WriteCommandLine(*Lines, kCmdMoveEvent, std::move(params));
    return true;
}
