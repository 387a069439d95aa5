#pragma once
// "Multi-Copie": how many records, from the selected one on, go to the clipboard.
#include <cstdint>
#include <memory>

#include "shell/ZynBase.h"

namespace Ui {
class TFormDataMultiCopy;
}

class TFormDataMultiCopy : public TFormZynBase {
    Q_OBJECT

public:
    explicit TFormDataMultiCopy(QWidget* owner);
    ~TFormDataMultiCopy() override;

    // The number of records to copy, in and out, at most MaxCount.
    int32_t Count = 1;
    int32_t MaxCount = 1;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void ButtonOkClick();

    std::unique_ptr<Ui::TFormDataMultiCopy> FUi;
};
