#include "events/commands/PictureCommand.h"

#include "TOV_RT/ZD_Event.h"
#include "events/commands/EvPictureEx.h"
#include "platform/Numbers.h"
#include "platform/qt/WindowPosition.h"

std::string PictureEffectsText(const TPictureSettings& settings)
{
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

void ReadPictureLine(TPictureSettings& settings, const TZynEventScriptLine& line)
{
    const auto p = [&line](int32_t index) { return line.GetParam(index); };
    settings.Number = p(0);
    settings.PositionMode = p(1);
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
    if (settings.Effect != 0)
        SetKindValue(settings.Effect - 1, p(13), {&settings.RotationSpeed, &settings.WaveAmplitude},
                     settings.OtherEffectValue);
}

std::vector<int32_t> PictureParams(const TPictureSettings& s)
{
    const int32_t effectValue =
        s.Effect == 0 ? 0 : KindValue(s.Effect - 1, {s.RotationSpeed, s.WaveAmplitude}, s.OtherEffectValue);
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
