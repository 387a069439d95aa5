#pragma once
// The page of the states ("Statuts"): a state's name, persistence, colour, priority,
// restriction, affliction grades, how it wears off, its effects on statistics, skills, HP and
// MP, and the battle pose a hero takes while affected, previewed with every hero battle
// animation in turn. The first state, that of a fallen hero, keeps only its name, persistence,
// colour and grades editable and always takes the pose "Mort".
#include <cstdint>
#include <memory>

#include "TOV_RT/CorviaSheet.h"
#include "database/DataBaseBase.h"

class QPainter;
class TPreviewTimer;
class TZynStatusItem;
namespace Ui { class TFormEDStatus; }

class TFormEDStatus : public TFormDataListPage {
    Q_OBJECT

public:
    static constexpr int32_t kColourCount = 20;
    static constexpr int32_t kFrameSize = 48;

    explicit TFormEDStatus(QWidget* owner);
    ~TFormEDStatus() override;

    void UpdateControls() override;

    // The preview starts again with the state's pose, from the first hero battle animation.
    void LoadPoses();
    // The hero battle animation (list position) the preview shows now: each for 16 ticks, back
    // to the first one at one without a picture for the pose; -1 when there is none.
    int32_t ShownAnimation();
    void Timer1Timer();
    void ScrollFrame1Paint(QPainter& canvas);
    void DialEdit21Change();

    // The system graphic the colour swatches come from.
    TCorviaSheet SystemSheet;
    // The pose's strip of the first hero battle animation, whose transparent colour the preview
    // is filled with, and that of another one while it shows: each read when first shown.
    TCorviaSheet FirstSheet;
    TCorviaSheet OtherSheet;
    int32_t ShownSheetAnimation = -1;
    // The hero battle animations present when the page was made.
    int32_t AnimationCount = 0;
    // One more tick every 200 ms, while the preview shows a picture.
    int32_t Counter = 0;
    TPreviewTimer* Timer1;
    // The preview's last paint drew a strip's picture.
    bool PaintedPicture = false;

protected:
    void FillControls() override;

private:
    TZynStatusItem* Status() const;
    bool IsFirst() const;
    void BuildColourList();
    bool HasPosePicture(int32_t animation) const;
    // The strip of the state's pose in the hero battle animation at that list position.
    void LoadPose(TCorviaSheet& sheet, int32_t animation) const;
    TCorviaSheet& ShownSheet(int32_t animation);

    std::unique_ptr<Ui::TFormEDStatus> FUi;
};
