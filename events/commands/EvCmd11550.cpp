/*
 * Lets the user pick a sound effect in the sound picker and writes it as the command's one line.
 * Execute fills the picker's sound from the choice last confirmed, then from the line being edited
 * if there is one, and runs the picker. Only an accepted picker changes the remembered choice and
 * Lines.
 */
#include "events/commands/EvCmd11550.h"

#include <string>

#include "TOV_RT/ZD_Sound.h"
#include "events/EventCommands.h"
#include "events/commands/EvCmdSelector.h"
#include "events/commands/RememberedValues.h"
#include "platform/GlobalReset.h"
#include "platform/qt/WindowPosition.h"
#include "shell/PickerUtils.h"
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
    // The picker's sliders stand for the steps of their scales; a value between them is kept.
    TRememberedValues remembered;
    const std::pair<int32_t*, const TSliderScale*> values[] = {
        {&sound.Volume, &VolumeScale}, {&sound.Tempo, &TempoScale}, {&sound.Balance, &BalanceScale}};
    // A value passes when turning it into a slider position and back gives the same value; one
    // that lies between two positions comes back changed and fails.
    for (const auto& [value, scale] : values)
        remembered.Watch(*value, [scale](int32_t v) { return scale->Value(scale->Position(v)) == v; });
    sound.Name = EvCmd11550Remembered.Name;
    remembered.Recall(sound.Volume, EvCmd11550Remembered.Volume);
    remembered.Recall(sound.Tempo, EvCmd11550Remembered.Tempo);
    remembered.Recall(sound.Balance, EvCmd11550Remembered.Balance);
    // An existing line comes after the recalled values, so it replaces all four of them.
    if (Lines->Count() > 0) {
        const TZynEventScriptLine& line = *Lines->GetLine(0);
        sound.Name = line.Text;
        sound.Volume = line.GetParam(0);
        sound.Tempo = line.GetParam(1);
        sound.Balance = line.GetParam(2);
    }
    // The picker shows them from here on: what changes then is the user's.
    remembered.Refresh([] {});
    // Leaving here keeps both Lines and the remembered sound as they were before the picker
    // opened.
    if (picker.exec() != QDialog::Accepted)
        return false;
    EvCmd11550Remembered.Name = sound.Name;
    remembered.Remember(EvCmd11550Remembered.Volume, sound.Volume);
    remembered.Remember(EvCmd11550Remembered.Tempo, sound.Tempo);
    remembered.Remember(EvCmd11550Remembered.Balance, sound.Balance);
    WriteCommandLine(*Lines, kCmdPlaySound, {sound.Volume, sound.Tempo, sound.Balance});
    Lines->GetLine(0)->Text = sound.Name;
    return true;
}
