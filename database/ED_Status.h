#pragma once
// The page of the states ("Statuts"): a state's name, persistence, colour, priority,
// restriction, affliction grades, how it wears off, its effects on statistics, skills, HP and
// MP, and the battle pose a hero takes while affected, previewed with every hero battle
// animation in turn. The first state, that of a fallen hero, keeps only its name, persistence,
// colour and grades editable and always takes the pose "Mort".
#include <cstdint>
#include <memory>
#include <vector>

#include "TOV_RT/CorviaSheet.h"
#include "database/DataBaseBase.h"

class QPainter;
class QTimer;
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

    // The state's pose from every hero battle animation; the preview starts again.
    void LoadPoses();
    // The hero battle animation (list position) the preview shows now: each for 16 ticks, back
    // to the first one at one without a picture for the pose; -1 when there is none.
    int32_t ShownAnimation();
    void Timer1Timer();
    void ScrollFrame1Paint(QPainter& canvas);
    void DialEdit21Change();

    // The system graphic the colour swatches come from.
    TCorviaSheet SystemSheet;
    // One strip per hero battle animation present when the page was made.
    std::vector<std::unique_ptr<TCorviaSheet>> PoseSheets;
    // One more tick every 200 ms.
    int32_t Counter = 0;
    QTimer* Timer1;

protected:
    void FillControls() override;

private:
    TZynStatusItem* Status() const;
    bool IsFirst() const;
    void BuildColourList();
    bool HasPosePicture(int32_t animation) const;

    std::unique_ptr<Ui::TFormEDStatus> FUi;
};
