#pragma once
// "Nombre d'images": the number of frames of a battle animation, up to the frame limit of the
// editor's limits. A longer animation keeps its frames unless the user changes the number, and
// that cut is asked first.
#include <cstdint>
#include <memory>

#include "shell/ZynBase.h"

class TKeptDialValue;
namespace Ui { class TFormEDAnimationFrameMax; }

class TFormEDAnimationFrameMax : public TFormZynBase {
    Q_OBJECT

public:
    explicit TFormEDAnimationFrameMax(QWidget* owner);
    ~TFormEDAnimationFrameMax() override;

    // In, and out after OK.
    int32_t Count = 1;

    void FormShow();
    void ButtonOkClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TFormEDAnimationFrameMax> FUi;
    std::unique_ptr<TKeptDialValue> FCount;
};
