/*
 * Serves the dialogs that show or move a picture: it converts their settings from and to line
 * parameters and runs the effects dialog on them. ReadPictureLine and PictureParams are
 * counterparts and have to agree on each parameter's place. Values that depend on a kind go to the
 * field that kind names, so the fields of the other kinds survive a reading.
 */
#include "events/commands/PictureCommand.h"

#include "TOV_RT/ZD_Event.h"
#include "events/commands/EvPictureEx.h"
#include "platform/Numbers.h"
#include "platform/qt/WindowPosition.h"

std::string PictureEffectsText(const TPictureSettings& settings)
{
    // The precision of 3 pads with zeros: a red of 50 shows as R050.
    std::string text = Format("Couleurs (R%.3d,G%.3d,B%.3d,S%.3d) ", settings.Red, settings.Green, settings.Blue,
                              settings.Saturation);
    if (settings.Effect == 1)
        text += ", effet de rotation de vitesse " + std::to_string(settings.RotationSpeed);
    else if (settings.Effect == 2)
        text += ", effet de vague d'amplitude " + std::to_string(settings.WaveAmplitude);
    return text;
}

bool EditPictureEffects(QWidget* owner, TPictureSettings& settings)
{
    // The dialog works on its own copies, filled before exec because showing it loads the controls
    // from them. On cancel the early return leaves the settings untouched, whatever was changed in
    // the dialog.
    TFormEvPictureEx dialog(owner);
    CenterOnOwner(&dialog);
    dialog.Red = settings.Red;
    dialog.Green = settings.Green;
    dialog.Blue = settings.Blue;
    dialog.Saturation = settings.Saturation;
    dialog.Effect = settings.Effect;
    dialog.RotationSpeed = settings.RotationSpeed;
    dialog.WaveAmplitude = settings.WaveAmplitude;
    if (dialog.exec() != QDialog::Accepted)
        return false;
    settings.Red = dialog.Red;
    settings.Green = dialog.Green;
    settings.Blue = dialog.Blue;
    settings.Saturation = dialog.Saturation;
    settings.Effect = dialog.Effect;
    settings.RotationSpeed = dialog.RotationSpeed;
    settings.WaveAmplitude = dialog.WaveAmplitude;
    return true;
}

namespace {

// The rotation speed of effect 1, the wave amplitude of effect 2, the value of another effect as
// read. Told apart without reckoning on the effect, which a damaged line may hold at any value.
template <class TSettings>
auto& PictureEffectValue(TSettings& s)
{
    // Returns a reference to the field itself, so ReadPictureLine can assign through it, while the
    // template lets PictureParams use it on const settings.
    return s.Effect == 1 ? s.RotationSpeed : s.Effect == 2 ? s.WaveAmplitude : s.OtherEffectValue;
}

}  // namespace

void WatchPictureEffects(TEvCmdSelector& selector, TPictureSettings& settings)
{
    // Looping over addresses hands Watch the settings' own fields; a list of plain values would
    // hand it copies.
    for (int32_t* tone : {&settings.Red, &settings.Green, &settings.Blue, &settings.Saturation})
        selector.Watch(*tone, [](int32_t percent) { return percent >= 0 && percent <= kPictureToneMax; });
    selector.Watch(settings.Effect, [](int32_t effect) { return effect >= 0 && effect <= 2; });
    for (int32_t* value : {&settings.RotationSpeed, &settings.WaveAmplitude})
        selector.Watch(*value, [](int32_t v) { return v >= kPictureEffectValueMin && v <= kPictureEffectValueMax; });
}

void ReadPictureLine(TPictureSettings& settings, const TZynEventScriptLine& line)
{
    const auto p = [&line](int32_t index) { return line.GetParam(index); };
    settings.Number = p(0);
    settings.PositionMode = p(1);
    // PositionMode must be set by now, as it decides which field takes the coordinate: mode 1 with
    // parameter 2 at 15 sets XVariable to 15 and leaves X alone.
    SetKindValue(settings.PositionMode, p(2), {&settings.X, &settings.XVariable}, settings.OtherX);
    SetKindValue(settings.PositionMode, p(3), {&settings.Y, &settings.YVariable}, settings.OtherY);
    settings.Magnification = p(5);
    settings.UpperTransparency = p(6);
    settings.LowerTransparency = p(6);
    settings.Red = p(8);
    settings.Green = p(9);
    settings.Blue = p(10);
    settings.Saturation = p(11);
    settings.Effect = p(12);
    // Effect has to be read first. Parameters 12 and 13 of 2 and 6 set WaveAmplitude to 6 and
    // leave RotationSpeed; with effect 0 parameter 13 is ignored and both stay.
    if (settings.Effect != 0)
        PictureEffectValue(settings) = p(13);
}

std::vector<int32_t> PictureParams(const TPictureSettings& s)
{
    const int32_t effectValue = s.Effect == 0 ? 0 : PictureEffectValue(s);
    // Position in this list is the parameter's index, so the two literal zeros hold places 4 and
    // 7; without the first, the magnification would land at 4 instead of 5. LowerTransparency is
    // not among these values.
    return {s.Number,
            s.PositionMode,
            KindValue(s.PositionMode, {s.X, s.XVariable}, s.OtherX),
            KindValue(s.PositionMode, {s.Y, s.YVariable}, s.OtherY),
            0,
            s.Magnification,
            s.UpperTransparency,
            0,
            s.Red,
            s.Green,
            s.Blue,
            s.Saturation,
            s.Effect,
            effectValue};
}
