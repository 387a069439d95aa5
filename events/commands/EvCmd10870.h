#pragma once
// "Inverser la position de deux évènements": two events of the map, or the one that runs the
// command, swap their cells.
#include <cstdint>
#include <memory>

#include "events/EvCmdBase.h"
#include "events/TargetList.h"
#include "events/commands/EvCmdSelector.h"

namespace Ui { class TFormEvCmd10870; }

class TFormEvCmd10870 : public TFormEvCmdBase {
    Q_OBJECT

public:
    struct TValues {
        int32_t First = kTargetThisEvent;
        int32_t Second = kTargetThisEvent;
    };

    explicit TFormEvCmd10870(QWidget* owner);
    ~TFormEvCmd10870() override;

    void FormShow();
    void ComboBox1Change(int row);
    void ComboBox2Change(int row);
    void ButtonOkClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TFormEvCmd10870> FUi;
    TValues FValues;
    TEvCmdSelector FSelector;
    TTargetList FFirstEvents;
    TTargetList FSecondEvents;
};
