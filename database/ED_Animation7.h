#pragma once
// "Copier/Effacer en masse": copies a range of frames of a battle animation to another place of
// it, or clears the range, on the dialog's own copy of the animation.
#include <cstdint>
#include <memory>

#include "TOV_RT/ZD_Animation.h"
#include "shell/ZynBase.h"

namespace Ui { class TFormEDAnimationFrameTool; }

// What the dialog remembers for the whole run: 0-based frames, the last one 65535 for the end
// of whatever animation the dialog opens on; the action 0 copy, 1 clear.
struct TAnimationFrameToolValues {
    int32_t First = 0;
    int32_t Last = 65535;
    int32_t Destination = 0;
    int32_t Action = 0;
};
extern TAnimationFrameToolValues AnimationFrameToolValues;

class TFormEDAnimationFrameTool : public TFormZynBase {
    Q_OBJECT

public:
    explicit TFormEDAnimationFrameTool(QWidget* owner);
    ~TFormEDAnimationFrameTool() override;

    // The animation worked on; the caller copies it in before and out after OK.
    TZynAnimationItem Item{1};

    // Frames First to Last (0-based, in order) copied to Destination on, overlapping ranges
    // alike; frames past the end are skipped.
    static void CopyFrames(TZynAnimationItem& item, int32_t first, int32_t last, int32_t destination);
    static void ClearFrames(TZynAnimationItem& item, int32_t first, int32_t last);

    void FormShow();
    void ButtonOkClick();
    void ActionClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TFormEDAnimationFrameTool> FUi;
    TAnimationFrameToolValues FValues;
};
