#pragma once
// "Modifier l'apparence du véhicule : ": a vehicle's new character on the map, chosen in the
// character picker and shown walking in place. It starts as the vehicle's current graphic in
// the system settings.
#include <cstdint>
#include <memory>
#include <string>

#include "TOV_RT/CorviaSheet.h"
#include "events/EvCmdBase.h"
#include "events/commands/EvCmdSelector.h"
#include "platform/Geometry.h"

class QPainter;
class QTimer;
namespace Ui { class TFormEvCmd10650; }

class TFormEvCmd10650 : public TFormEvCmdBase {
    Q_OBJECT

public:
    explicit TFormEvCmd10650(QWidget* owner);
    ~TFormEvCmd10650() override;

    void FormShow();
    // Reads the character's block of the character set into the sheet.
    void LoadPreview();
    void ScrollFrame1Paint(QPainter& canvas);
    void Timer1Timer();
    void RadioButton1Click();
    // "Définir...": the character picker.
    void Button1Click();
    void ButtonOkClick();

    // One character: three frames of 24 x 32 across, four directions down.
    TCorviaSheet Sheet;
    QTimer* Timer1;
    int32_t Tick = 0;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The chosen vehicle's graphic in the system settings.
    void TakeVehicleGraphic();

    std::unique_ptr<Ui::TFormEvCmd10650> FUi;
    int32_t FVehicle = 0;  // 0 raft, 1 ship, 2 airship
    std::string FName;
    int32_t FIndex = 0;
    TEvCmdSelector FSelector;
};
