#pragma once
// "Appeler un évènement commun" in a battle event: runs a common event.
#include <cstdint>
#include <memory>

#include "events/EvCmdBase.h"
#include "events/commands/EvCmdSelector.h"

namespace Ui { class TFormEvCmd01005; }

class TFormEvCmd01005 : public TFormEvCmdBase {
    Q_OBJECT

public:
    explicit TFormEvCmd01005(QWidget* owner);
    ~TFormEvCmd01005() override;

    void FormShow();
    void ButtonOkClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TFormEvCmd01005> FUi;
    int32_t FCommonEvent = 1;
    TEvCmdSelector FSelector;
};
