#pragma once
// "Afficher une animation de combat": plays a battle animation on a character of the map, the
// other processes waiting or not, on the character or over the whole screen. The chosen
// animation plays in a preview, in a loop with a pause after its last frame.
#include <cstdint>
#include <memory>

#include "events/EvCmdBase.h"
#include "events/TargetList.h"
#include "events/commands/AnimationPreview.h"
#include "events/commands/EvCmdSelector.h"

class QPainter;
class QTimer;
namespace Ui { class TFormEvCmd11210; }

struct TEvCmd11210Values {
    int32_t Animation = 1;
    int32_t Target = kTargetHero;
    int32_t Wait = 1;  // the other processes wait for the animation's end
    int32_t FullScreen = 0;
};

class TFormEvCmd11210 : public TFormEvCmdBase {
    Q_OBJECT

public:
    explicit TFormEvCmd11210(QWidget* owner);
    ~TFormEvCmd11210() override;

    TAnimationPreview Preview;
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
    std::unique_ptr<Ui::TFormEvCmd11210> FUi;
    TEvCmd11210Values FValues;
    TEvCmdSelector FSelector;
    const TKeptFlag* FWaitBox = nullptr;
    TTargetList FTargets;
};
