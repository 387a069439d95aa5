#pragma once
// "Modifier la transparence du héros": turns the hero's transparency on or off.
#include <cstdint>
#include <memory>

#include "events/EvCmdBase.h"
#include "events/commands/EvCmdSelector.h"

namespace Ui { class TFormEvCmd11310; }

class TFormEvCmd11310 : public TFormEvCmdBase {
    Q_OBJECT

public:
    explicit TFormEvCmd11310(QWidget* owner);
    ~TFormEvCmd11310() override;

    void FormShow();
    void ButtonOkClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TFormEvCmd11310> FUi;
    int32_t FTransparency = 0;  // 0 on, 1 off
    TEvCmdSelector FSelector;
};
