#pragma once
// The message options command's dialog: the message window's look and place, and whether the
// other events go on while a message shows.
#include <cstdint>
#include <memory>

#include "events/EvCmdBase.h"
#include "events/commands/EvCmdSelector.h"

namespace Ui { class TFormEvCmd10120; }

struct TMessageOptions {
    int32_t WindowType = 0;  // 0 normal, 1 transparent
    int32_t Position = 2;    // 0 top, 1 middle, 2 bottom
    int32_t AutoPlace = 1;   // the window moves so that it does not hide the hero
    int32_t EventsGoOn = 0;
};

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
    TMessageOptions FValues;
    TEvCmdSelector FSelector;
};
