/*
 * Declares a dialog that holds its picture number apart from the edit showing it.
 */
#pragma once
// "Effacer une image": erases a shown picture by its number.
#include <memory>

#include "events/EvCmdBase.h"
#include "events/commands/RememberedValues.h"

namespace Ui { class TFormEvCmd11130; }

class TFormEvCmd11130 : public TFormEvCmdBase {
    Q_OBJECT

public:
    explicit TFormEvCmd11130(QWidget* owner);
    ~TFormEvCmd11130() override;

    void FormShow();
    void ButtonOkClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TFormEvCmd11130> FUi;
    int32_t FNumber = 1;
    // True while FormShow fills the edit, so its change handler does not store the value back.
    bool FUpdating = false;
    TRememberedValues FRemembered;
};
