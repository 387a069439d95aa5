#pragma once
// "Afficher une image": shows a picture of the "Picture" folder under a number from 1 to 50, at
// a given place or at the place two variables hold, with its magnification, transparencies,
// transparent colour, tone and additional effect.
#include <memory>

#include "events/EvCmdBase.h"
#include "events/commands/EvCmdSelector.h"

namespace Ui { class TFormEvCmd11110; }

class TFormEvCmd11110 : public TFormEvCmdBase {
    Q_OBJECT

public:
    explicit TFormEvCmd11110(QWidget* owner);
    ~TFormEvCmd11110() override;

    void FormShow();
    void DashBox1Click();
    void ButtonOkClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TFormEvCmd11110> FUi;
    TPictureSettings FValues;
    TEvCmdSelector FSelector{*this};
};
