#pragma once
// "Auto-compléter": fills the frames between two key frames of a battle animation by linear
// interpolation of chosen cells and property groups, on the dialog's own copy of the animation.
#include <array>
#include <cstdint>
#include <memory>

#include "TOV_RT/ZD_Animation.h"
#include "shell/ZynBase.h"

namespace Ui { class TFormEDAnimationComplement; }

// The property groups carried over: the picture cell; the offsets and the zoom; the tone and
// the transparency.
enum TComplementGroup { cgSection, cgPlace, cgColour, kComplementGroups };

// What the dialog remembers for the whole run: 0-based frames (65535 the last of any
// animation) and cells, and the three boxes.
struct TAnimationComplementValues {
    int32_t First = 0;
    int32_t Last = 65535;
    int32_t FirstCell = 0;
    int32_t LastCell = 7;
    std::array<bool, kComplementGroups> Groups = {true, true, true};
};
extern TAnimationComplementValues AnimationComplementValues;

class TFormEDAnimationComplement : public TFormZynBase {
    Q_OBJECT

public:
    explicit TFormEDAnimationComplement(QWidget* owner);
    ~TFormEDAnimationComplement() override;

    TZynAnimationItem Item{1};

    // Frames A to B - 1 get cells P to Q interpolated between frames A and B (0-based, A < B,
    // P <= Q), for the groups ticked; a cell that either key frame lacks in use is skipped.
    static void Complement(TZynAnimationItem& item, int32_t a, int32_t b, int32_t p, int32_t q,
                           const std::array<bool, kComplementGroups>& groups);

    void FormShow();
    void ButtonOkClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TFormEDAnimationComplement> FUi;
};
