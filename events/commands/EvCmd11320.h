#pragma once
// "Flasher un évènement ou un héros": flashes a character in a colour of a strength for a time,
// the other processes waiting or not. The preview shows the colour alone.
#include <cstdint>
#include <memory>
#include <vector>

#include "events/EvCmdBase.h"
#include "events/TargetList.h"
#include "events/commands/RememberedValues.h"

class TKeptDialValue;
class TKeptFlag;
namespace Ui { class TFormEvCmd11320; }

struct TEvCmd11320Values {
    int32_t Target = kTargetHero;
    int32_t Red = 31;  // 0 to 31 each
    int32_t Green = 31;
    int32_t Blue = 31;
    int32_t Strength = 31;
    int32_t Duration = 10;  // tenths of a second
    int32_t Wait = 1;       // the other processes wait for the flash's end
};

class TFormEvCmd11320 : public TFormEvCmdBase {
    Q_OBJECT

public:
    explicit TFormEvCmd11320(QWidget* owner);
    ~TFormEvCmd11320() override;

    void FormShow();
    void UpdateControls();
    void ComboBox1Change(int index);
    void ButtonOkClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void SetPreviewColor();

    std::unique_ptr<Ui::TFormEvCmd11320> FUi;
    TEvCmd11320Values FValues;
    TTargetList FTargets;
    std::unique_ptr<TKeptFlag> FWaitBox;
    bool FUpdating = false;
    // A stored colour past an edit's bounds stays as read until the user changes the edit.
    std::vector<std::unique_ptr<TKeptDialValue>> FKeptValues;
    TRememberedValues FRemembered;
};
