#pragma once
// "Nombre d'images": the number of frames of a battle animation, up to the frame limit of the
// editor's limits.
#include <cstdint>
#include <memory>

#include "shell/ZynBase.h"

namespace Ui { class TFormEDAnimationFrameMax; }

class TFormEDAnimationFrameMax : public TFormZynBase {
    Q_OBJECT

public:
    explicit TFormEDAnimationFrameMax(QWidget* owner);
    ~TFormEDAnimationFrameMax() override;

    // In and out.
    int32_t Count = 1;

    void FormShow();
    void ButtonOkClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TFormEDAnimationFrameMax> FUi;
};
