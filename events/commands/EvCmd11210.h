#pragma once
// "Afficher une animation de combat": plays a battle animation on a character of the map, the
// other processes waiting or not, on the character or over the whole screen. The chosen
// animation plays in a preview, in a loop with a pause after its last frame.
#include <cstdint>
#include <memory>

#include "TOV_RT/GR_Animation.h"
#include "events/EvCmdBase.h"
#include "events/TargetList.h"
#include "events/commands/EvCmdSelector.h"
#include "platform/Geometry.h"

class QPainter;
class QTimer;
class TZynAnimationItem;
namespace Ui { class TFormEvCmd11210; }

// The frames of one turn of the preview's loop: the animation's frames, then a pause of 5 to 20
// frames that grows with them.
int32_t PreviewLoopLength(int32_t frameCount);
// Where the preview centres the frames of an animation in an area of Width x Height, on a board
// of twice that size: a one-enemy animation sits at its axis, one for all enemies in the middle.
TPoint PreviewBasePoint(const TZynAnimationItem& animation, int32_t width, int32_t height);

struct TEvCmd11210Values {
    int32_t Animation = 1;
    int32_t Target = kTargetHero;
    bool Wait = true;  // the other processes wait for the animation's end
    bool FullScreen = false;
};

class TFormEvCmd11210 : public TFormEvCmdBase {
    Q_OBJECT

public:
    static constexpr int kFrameInterval = 33;  // ms

    explicit TFormEvCmd11210(QWidget* owner);
    ~TFormEvCmd11210() override;

    // The preview's frame, below 0 during the blank frames before the first, and the time at
    // which frame 0 shows.
    int32_t Frame = 0;
    int64_t StartTime = 0;
    TZynAnimationGraphic Renderer;
    QTimer* AnimationTimer;

    void FormShow();
    void ComboBox1Change(int index);
    void ComboBox2Change(int index);
    void AnimationTimerTimer();
    void AnimationAreaPaint(QPainter& canvas);
    void ButtonOkClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The preview starts again after Lead blank frames.
    void RestartPreview(int32_t lead);

    std::unique_ptr<Ui::TFormEvCmd11210> FUi;
    TEvCmd11210Values FValues;
    TEvCmdSelector FSelector;
    TTargetList FTargets;
};
