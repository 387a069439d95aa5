#pragma once
// The comment command's dialog: a one-line memo that keeps a stored comment of up to four
// lines whole.
#include <memory>

#include "events/EvCmdBase.h"

namespace Ui { class TFormEvCmd12410; }

class TFormEvCmd12410 : public TFormEvCmdBase {
    Q_OBJECT

public:
    explicit TFormEvCmd12410(QWidget* owner);
    ~TFormEvCmd12410() override;

    void FormShow();
    void ButtonOkClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TFormEvCmd12410> FUi;
};
