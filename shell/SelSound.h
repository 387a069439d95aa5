#pragma once
// The sound effect picker: a sound of the "Sound" folder with its volume, tempo and balance,
// heard through the audio facade before it is chosen.
#include <memory>

#include "TOV_RT/ZD_Sound.h"
#include "shell/ZynBase.h"

namespace Ui {
class TFormSelSound;
}

class TFormSelSound : public TFormZynBase {
    Q_OBJECT

public:
    explicit TFormSelSound(QWidget* owner);
    ~TFormSelSound() override;

    // The caller assigns its sound before showing the picker and reads it back after OK.
    TZynSound Sound;

    void FormShow();
    void FillList();
    void IconListBox1Click();
    void ImageButton1Click();
    void ImageButton2Click();
    void Slider2Change();
    void Slider3Change();
    void Slider4Change();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TFormSelSound> FUi;
};
