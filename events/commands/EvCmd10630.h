#pragma once
// "Modifier l'apparence d'un héros": the hero's new character on the map, chosen in the
// character picker and shown walking in place, drawn translucent or not. It starts as the
// hero's current graphic.
#include <cstdint>
#include <memory>
#include <string>

#include "TOV_RT/CorviaSheet.h"
#include "events/EvCmdBase.h"
#include "events/commands/EvCmdSelector.h"
#include "platform/Geometry.h"

class QPainter;
class QTimer;
namespace Ui { class TFormEvCmd10630; }

class TFormEvCmd10630 : public TFormEvCmdBase {
    Q_OBJECT

public:
    explicit TFormEvCmd10630(QWidget* owner);
    ~TFormEvCmd10630() override;

    void FormShow();
    // Reads the character's block of the character set into the sheet.
    void LoadPreview();
    void ScrollFrame1Paint(QPainter& canvas);
    void Timer1Timer();
    void ComboBox1Change();
    // "Définir...": the character picker.
    void Button1Click();
    void CheckBox1Click();
    void ButtonOkClick();

    // One character: three frames of 24 x 32 across, four directions down.
    TCorviaSheet Sheet;
    QTimer* Timer1;
    int32_t Tick = 0;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The graphic of hero FHero, when there is one.
    void TakeHeroGraphic();

    std::unique_ptr<Ui::TFormEvCmd10630> FUi;
    int32_t FHero = 1;
    std::string FName;
    int32_t FIndex = 0;
    int32_t FTransparent = 0;
    TEvCmdSelector FSelector;
    const TKeptFlag* FTransparentBox = nullptr;
};
