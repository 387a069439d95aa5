#pragma once
// "Déplacer la carte": the direction and the number of cells by which a whole map moves,
// wrapping around. The last choice is kept for the run.
#include <cstdint>
#include <memory>

#include "shell/ZynBase.h"

class QRadioButton;
namespace Ui {
class TFormMapShift;
}

class TFormMapShift : public TFormZynBase {
    Q_OBJECT

public:
    explicit TFormMapShift(QWidget* owner);
    ~TFormMapShift() override;

    // In: the map's size.
    int32_t MapWidth = 0;
    int32_t MapHeight = 0;
    // Out after OK: the cells to move right and down, negative for left and up.
    int32_t ShiftX = 0;
    int32_t ShiftY = 0;

    void FormShow();
    // A direction button: the distance may reach the map's size in that direction.
    void RadioButtonClick(QRadioButton* button);
    void ButtonOkClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QRadioButton* ButtonOfDirection(int32_t direction) const;

    std::unique_ptr<Ui::TFormMapShift> FUi;
};
