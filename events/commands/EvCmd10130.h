#pragma once
// The face options command's dialog: the face shown beside the messages, chosen in the face
// picker, its side and whether it is mirrored.
#include <cstdint>
#include <memory>
#include <string>

#include "TOV_RT/CorviaSheet.h"
#include "events/EvCmdBase.h"
#include "events/commands/EvCmdSelector.h"

class QPainter;
namespace Ui { class TFormEvCmd10130; }

struct TFaceOptions {
    std::string Name;  // the face set; empty: no face is shown
    int32_t Index = 0;
    int32_t Side = 0;  // 0 left, 1 right
    int32_t Mirrored = 0;
};

class TFormEvCmd10130 : public TFormEvCmdBase {
    Q_OBJECT

public:
    explicit TFormEvCmd10130(QWidget* owner);
    ~TFormEvCmd10130() override;

    void FormShow();
    // Reads the chosen face of the face set into the sheet, mirrored when asked.
    void LoadFace();
    void ScrollFrame1Paint(QPainter& canvas);
    // "Définir...": the face picker.
    void Button1Click();
    // "Effacer": no face.
    void Button2Click();
    void CheckBox1Click();
    void ButtonOkClick();

    // The chosen face, 48 x 48.
    TCorviaSheet Sheet;

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TFormEvCmd10130> FUi;
    TFaceOptions FValues;
    TEvCmdSelector FSelector;
    const TKeptFlag* FMirrored = nullptr;  // bound to the mirror box
};
