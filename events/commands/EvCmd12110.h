#pragma once
// "Mettre une étiquette": sets a numbered label in the script. The dialog of "Aller à une
// étiquette" is the same window; both propose the label last confirmed in either.
#include <cstdint>
#include <memory>

#include "events/EvCmdBase.h"
#include "events/commands/EvCmdSelector.h"

namespace Ui { class TFormEvCmd12110; }

class TFormEvCmd12110 : public TFormEvCmdBase {
    Q_OBJECT

public:
    explicit TFormEvCmd12110(QWidget* owner);
    ~TFormEvCmd12110() override;

    void FormShow();
    void ButtonOkClick();

protected:
    TFormEvCmd12110(QWidget* owner, int32_t code, const char* caption);
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TFormEvCmd12110> FUi;
    int32_t FLabel = 1;
    TEvCmdSelector FSelector{*this};
};
