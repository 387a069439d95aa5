#pragma once
// "Entrer le nom d'un héros": lets the player type a hero's name.
#include <cstdint>
#include <memory>

#include "events/EvCmdBase.h"
#include "events/commands/EvCmdSelector.h"

namespace Ui { class TFormEvCmd10740; }

class TFormEvCmd10740 : public TFormEvCmdBase {
    Q_OBJECT

public:
    struct TValues {
        int32_t Hero = 1;
        int32_t Page = 0;  // the characters offered first: 0 letters, 1 symbols
        int32_t ShowName = 0;
    };

    explicit TFormEvCmd10740(QWidget* owner);
    ~TFormEvCmd10740() override;

    void FormShow();
    void ButtonOkClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TFormEvCmd10740> FUi;
    TValues FValues;
    TEvCmdSelector FSelector{*this};
};
