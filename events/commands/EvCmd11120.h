#pragma once
// "Déplacer une image": moves a shown picture, by its number, to a given place or to the place
// two variables hold, changing its magnification, transparencies, tone and effect over a time,
// the other processes waiting or not.
#include <cstdint>
#include <memory>

#include "events/EvCmdBase.h"
#include "events/commands/EvCmdSelector.h"

namespace Ui { class TFormEvCmd11120; }

class TFormEvCmd11120 : public TFormEvCmdBase {
    Q_OBJECT

public:
    explicit TFormEvCmd11120(QWidget* owner);
    ~TFormEvCmd11120() override;

    void FormShow();
    void ButtonOkClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TFormEvCmd11120> FUi;
    TPictureSettings FValues;
    int32_t FTime = 10;  // tenths of a second
    int32_t FWait = 1;
    TEvCmdSelector FSelector{*this};
    const TKeptFlag* FWaitBox = nullptr;
};
