#pragma once
// The dialogs that memorise the party's place into three variables or send the party back to
// the place that three variables hold: the map id, X and Y, the variables shared with the other
// placement commands.
#include <cstdint>
#include <memory>

#include "events/EvCmdBase.h"
#include "events/commands/EvCmdSelector.h"

namespace Ui { class TFormEvCmdPlaceVariables; }

class TFormEvCmdPlaceVariables : public TFormEvCmdBase {
    Q_OBJECT

public:
    ~TFormEvCmdPlaceVariables() override;

    void FormShow();
    void ButtonOkClick();

protected:
    TFormEvCmdPlaceVariables(QWidget* owner, int32_t code, const char* caption, const char* groupCaption);
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TFormEvCmdPlaceVariables> FUi;
    int32_t FMapVariable = 1;
    int32_t FXVariable = 1;
    int32_t FYVariable = 1;
    TEvCmdSelector FSelector;
};
