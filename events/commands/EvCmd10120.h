#pragma once
// The message options command's dialog: the message window's look and place, and whether the
// other events go on while a message shows.
#include <cstdint>
#include <memory>

#include "events/EvCmdBase.h"

namespace Ui { class TFormEvCmd10120; }

class TFormEvCmd10120 : public TFormEvCmdBase {
    Q_OBJECT

public:
    explicit TFormEvCmd10120(QWidget* owner);
    ~TFormEvCmd10120() override;

    void FormShow();
    void ButtonOkClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TFormEvCmd10120> FUi;
    int32_t FWindowType = 0;
    int32_t FPosition = 0;
    bool FAutoPlace = false;
    bool FEventsGoOn = false;
    bool FUpdating = false;
};
