#pragma once
// "Jouer un film": plays a movie of the "Movie" folder at a size, its top-left pixel at a given
// place or at the place two variables hold.
#include <cstdint>
#include <memory>
#include <string>

#include "events/EvCmdBase.h"
#include "events/commands/EvCmdSelector.h"

namespace Ui { class TFormEvCmd11560; }

struct TEvCmd11560Values {
    std::string Name;
    int32_t PositionMode = 0;  // 0 the given X and Y, 1 the variables'
    int32_t X = 0;
    int32_t Y = 0;
    int32_t XVariable = 1;
    int32_t YVariable = 1;
    int32_t OtherX = 0;  // of a mode that no button stands for
    int32_t OtherY = 0;
    int32_t Width = 320;
    int32_t Height = 240;
};

class TFormEvCmd11560 : public TFormEvCmdBase {
    Q_OBJECT

public:
    explicit TFormEvCmd11560(QWidget* owner);
    ~TFormEvCmd11560() override;

    void FormShow();
    void DashBox1Click();
    void ButtonOkClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TFormEvCmd11560> FUi;
    TEvCmd11560Values FValues;
    TEvCmdSelector FSelector{*this};
};
