#pragma once
// The music fade-out command's dialog: the fade time in whole seconds, with buttons that fade
// the playing music now and play again the music last played in the music picker.
#include <cstdint>
#include <memory>

#include "events/EvCmdBase.h"
#include "events/commands/RememberedValues.h"

namespace Ui { class TFormEvCmd11520; }

class TFormEvCmd11520 : public TFormEvCmdBase {
    Q_OBJECT

public:
    explicit TFormEvCmd11520(QWidget* owner);
    ~TFormEvCmd11520() override;

    void FormShow();
    void Slider1Change();
    // Fades the music out over the dialog's time.
    void ImageButton1Click();
    // Plays the music last played in the music picker, with its settings.
    void ImageButton2Click();
    void ButtonOkClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TFormEvCmd11520> FUi;
    int32_t FTime = 0;  // milliseconds
    bool FUpdating = false;
    TRememberedValues FRemembered;
};
