#include "events/commands/EvCmd11550.h"

#include <string>

#include "TOV_RT/ZD_Sound.h"
#include "events/EventCommands.h"
#include "events/commands/EvCmdSelector.h"
#include "platform/GlobalReset.h"
#include "platform/qt/WindowPosition.h"
#include "shell/SelSound.h"

namespace {

struct TSoundValues {
    std::string Name = kNoSoundName;
    int32_t Volume = 100;
    int32_t Tempo = 100;
    int32_t Balance = 50;
};
TSoundValues EvCmd11550Remembered;

const GlobalResetEntry kEvCmd11550Reset([] { EvCmd11550Remembered = {}; });

const TCommandDialogRegistration kEvCmd11550Registration(kCmdPlaySound, &MakeCommandDialog<TFormEvCmd11550>);

}  // namespace

TFormEvCmd11550::TFormEvCmd11550(QWidget* owner) : TFormEvCmdBase(owner, kCmdPlaySound)
{
    setWindowTitle(QStringLiteral("Jouer un effet sonore"));
}

bool TFormEvCmd11550::Execute()
{
    TFormSelSound picker(this);
    CenterOnOwner(&picker);
    picker.setWindowTitle(windowTitle());
    TZynSound& sound = picker.Sound;
    sound.Name = EvCmd11550Remembered.Name;
    sound.Volume = EvCmd11550Remembered.Volume;
    sound.Tempo = EvCmd11550Remembered.Tempo;
    sound.Balance = EvCmd11550Remembered.Balance;
    if (Lines->Count() > 0) {
        const TZynEventScriptLine& line = *Lines->GetLine(0);
        sound.Name = line.Text;
        sound.Volume = line.GetParam(0);
        sound.Tempo = line.GetParam(1);
        sound.Balance = line.GetParam(2);
    }
    if (picker.exec() != QDialog::Accepted)
        return false;
    EvCmd11550Remembered = {sound.Name, sound.Volume, sound.Tempo, sound.Balance};
    WriteCommandLine(*Lines, kCmdPlaySound, {sound.Volume, sound.Tempo, sound.Balance});
    Lines->GetLine(0)->Text = sound.Name;
    return true;
}
