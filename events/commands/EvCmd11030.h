#pragma once
// "Modifier le ton de l'écran": tints the screen in red, green, blue and saturation percentages
// over a time, the strip below the sliders showing the tone.
#include <cstdint>
#include <memory>
#include <vector>

#include "controls/ColorBar.h"
#include "events/EvCmdBase.h"
#include "events/commands/RememberedValues.h"

class QPainter;
class TKeptDialValue;
class TKeptFlag;
namespace Ui { class TFormEvCmd11030; }

struct TEvCmd11030Values {
    int32_t Red = 100;  // percentages, 0 to 200
    int32_t Green = 100;
    int32_t Blue = 100;
    int32_t Saturation = 100;
    int32_t Time = 10;  // tenths of a second
};

class TFormEvCmd11030 : public TFormEvCmdBase {
    Q_OBJECT

public:
    explicit TFormEvCmd11030(QWidget* owner);
    ~TFormEvCmd11030() override;

    void FormShow();
    void ButtonOkClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void UpdateControls();
    void UpdateSample();
    void ScrollFrame1Paint(QPainter& canvas);

    std::unique_ptr<Ui::TFormEvCmd11030> FUi;
    TEvCmd11030Values FValues;
    int32_t FWait = 1;
    std::unique_ptr<TKeptFlag> FWaitBox;
    bool FUpdating = false;
    TColorBar FColorBar;
    // A stored number past an edit's bounds stays as read until the user changes the edit.
    std::vector<std::unique_ptr<TKeptDialValue>> FKeptValues;
    TRememberedValues FRemembered;
};
