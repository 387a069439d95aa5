#pragma once
// "Modifier le visage d'un héros": the hero's new face, chosen in the face picker. It starts as
// the hero's current face.
#include <cstdint>
#include <memory>
#include <string>

#include "TOV_RT/CorviaSheet.h"
#include "events/EvCmdBase.h"
#include "events/commands/EvCmdSelector.h"

class QPainter;
namespace Ui { class TFormEvCmd10640; }

class TFormEvCmd10640 : public TFormEvCmdBase {
    Q_OBJECT

public:
    explicit TFormEvCmd10640(QWidget* owner);
    ~TFormEvCmd10640() override;

    void FormShow();
    // Reads the chosen face of the face set into the sheet.
    void LoadPreview();
    void ScrollFrame1Paint(QPainter& canvas);
    void ComboBox1Change();
    // "Définir...": the face picker.
    void Button1Click();
    void ButtonOkClick();

    // The face, 48 x 48.
    TCorviaSheet Sheet;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The face of hero FHero, when there is one.
    void TakeHeroFace();

    std::unique_ptr<Ui::TFormEvCmd10640> FUi;
    int32_t FHero = 1;
    std::string FName;
    int32_t FIndex = 0;
    TEvCmdSelector FSelector;
};
