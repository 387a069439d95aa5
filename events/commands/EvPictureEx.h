#pragma once
// "Modifications d'image": the tone of a picture in red, green, blue and saturation
// percentages, and its additional effect, a rotation or a wave, with its speed or amplitude.
#include <cstdint>
#include <memory>
#include <vector>

#include "controls/ColorBar.h"
#include "shell/ZynBase.h"

class QPainter;
class TDialEdit;
class TKeptDialValue;
class TSlider;
namespace Ui { class TFormEvPictureEx; }

// What the dialog's edits show: tones of 0 to 200 percent, speeds and amplitudes of 1 to 9.
inline constexpr int32_t kPictureToneMax = 200;
inline constexpr int32_t kPictureEffectValueMin = 1;
inline constexpr int32_t kPictureEffectValueMax = 9;

class TFormEvPictureEx : public TFormZynBase {
    Q_OBJECT

public:
    explicit TFormEvPictureEx(QWidget* owner);
    ~TFormEvPictureEx() override;

    // Set before the dialog shows, read back after OK.
    int32_t Red = 100;  // percentages
    int32_t Green = 100;
    int32_t Blue = 100;
    int32_t Saturation = 100;
    int32_t Effect = 0;  // 0 none, 1 rotation, 2 wave
    int32_t RotationSpeed = 5;
    int32_t WaveAmplitude = 5;

    void FormShow();
    void CheckBox1Click();
    void CheckBox2Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The speed or amplitude row: slider and edit show one value, stored while the row is on.
    void CoupleEffectRow(TSlider* slider, TDialEdit* edit, int32_t& value);
    // Checks the box of the effect and enables its row only.
    void UpdateEffect();
    void UpdateSample();
    void ScrollFrame1Paint(QPainter& canvas);

    std::unique_ptr<Ui::TFormEvPictureEx> FUi;
    bool FUpdating = false;
    TColorBar FColorBar;
    // A stored tone past an edit's bounds stays as read until the user changes the edit.
    std::vector<std::unique_ptr<TKeptDialValue>> FKeptValues;
};
