#pragma once
// "Appeler un évènement": runs a common event, or one page of an event of the map, given by the
// list or by two variables.
#include <cstdint>
#include <memory>

#include "events/EvCmdBase.h"
#include "events/commands/CommandDialogUtils.h"
#include "events/commands/EvCmdSelector.h"

namespace Ui { class TFormEvCmd12330; }

struct TEvCmd12330Values {
    int32_t Kind = 0;  // 0 a common event, 1 a page of a map event, 2 both held by variables
    int32_t CommonEvent = 1;
    int32_t EventCode = kTargetThisEvent;
    int32_t Page = 1;
    int32_t EventVariable = 1;
    int32_t PageVariable = 1;
    int32_t OtherEvent = 0;  // parameters 1 and 2 with a kind that no button stands for
    int32_t OtherPage = 0;
};

class TFormEvCmd12330 : public TFormEvCmdBase {
    Q_OBJECT

public:
    explicit TFormEvCmd12330(QWidget* owner);
    ~TFormEvCmd12330() override;

    void FormShow();
    void ButtonOkClick();
    void ComboBox2Change(int row);

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The pages of the event that Code calls; the edited copy stands for the event itself.
    int32_t PageCount(int32_t code) const;

    std::unique_ptr<Ui::TFormEvCmd12330> FUi;
    TEvCmd12330Values FValues;
    TEvCmdSelector FSelector;
    TTargetList FEvents;  // the map event list and the code of each row
};
