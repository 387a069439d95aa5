#pragma once
// "Modifier l'arrière-plan": the current map's background picture and how it scrolls.
#include <cstdint>
#include <memory>
#include <string>

#include "TOV_RT/CorviaSheet.h"
#include "events/EvCmdBase.h"
#include "events/commands/EvCmdSelector.h"

class QPainter;
namespace Ui { class TFormEvCmd11720; }

class TFormEvCmd11720 : public TFormEvCmdBase {
    Q_OBJECT

public:
    struct TValues {
        std::string Name;  // material name, empty for none
        int32_t HorzScroll = 0;
        int32_t VertScroll = 0;
        int32_t HorzAuto = 0;
        int32_t HorzSpeed = 0;  // -8 to 8
        int32_t VertAuto = 0;
        int32_t VertSpeed = 0;
    };

    explicit TFormEvCmd11720(QWidget* owner);
    ~TFormEvCmd11720() override;

    void FormShow();
    void LoadPreview();
    void ScrollFrame1Paint(QPainter& canvas);
    // "Définir...": the panorama picker.
    void Button1Click();
    void ButtonOkClick();

    // The chosen picture, at its own size.
    TCorviaSheet Sheet;

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TFormEvCmd11720> FUi;
    TValues FValues;
    TEvCmdSelector FSelector;
};
