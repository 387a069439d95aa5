/*
 * Edits a play-music command through the music picker. Execute preloads the picker from an
 * existing line, and on OK writes the name as the line's Text and the four settings as parameters.
 */
#include "events/commands/EvCmd11510.h"

#include "events/EventCommands.h"
#include "events/commands/EvCmdSelector.h"
#include "platform/qt/WindowPosition.h"
#include "shell/SelMusic.h"

namespace {

const TCommandDialogRegistration kEvCmd11510Registration(kCmdPlayMusic, &MakeCommandDialog<TFormEvCmd11510>);

}  // namespace

TFormEvCmd11510::TFormEvCmd11510(QWidget* owner) : TFormEvCmdBase(owner, kCmdPlayMusic)
{
    setWindowTitle(QStringLiteral("Jouer une musique"));
}

bool TFormEvCmd11510::Execute()
{
    TFormSelMusic picker(this);
    CenterOnOwner(&picker);
    picker.setWindowTitle(windowTitle());
    // A reference, not a copy: it preloads the picker and, after exec, reads back what the user
    // chose.
    TZynMusic& music = picker.Music;
    // A new command keeps the picker's own start: the music last played.
    if (Lines->Count() > 0) {
        const TZynEventScriptLine& line = *Lines->GetLine(0);
        music.Name = line.Text;
        music.FadeIn = line.GetParam(0);
        music.Volume = line.GetParam(1);
        music.Tempo = line.GetParam(2);
        music.Balance = line.GetParam(3);
    }
    // Returning before any write leaves the command's line untouched on Cancel.
    if (picker.exec() != QDialog::Accepted)
        return false;
    WriteCommandLine(*Lines, kCmdPlayMusic, {music.FadeIn, music.Volume, music.Tempo, music.Balance});
    Lines->GetLine(0)->Text = music.Name;
    return true;
}
