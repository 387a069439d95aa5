/*
 * Edits a show-animation command and plays the chosen animation in a preview. FormShow fills the
 * lists, loads FValues from remembered values or the existing line, then starts the timer; each
 * timeout advances Preview, and the paint handler draws it. Changing the animation updates
 * FValues, restarts the preview and refreshes the controls, while OK remembers the values and
 * writes the line.
 */
#include "events/commands/EvCmd11210.h"

#include <QShowEvent>
#include <QTimer>

#include "TOV_RT/ZD_DataBase.h"
#include "TOV_RT/ZD_Event.h"
#include "controls/OpaquePaint.h"
#include "events/EventCommands.h"
#include "events/commands/CommandDialogUtils.h"
#include "platform/GlobalReset.h"
#include "shell/RecordBoxes.h"
#include "ui_EvCmd11210.h"

namespace {

// Lead given to Preview.Restart when the dialog opens; picking another animation uses the smaller
// kChoiceLead.
constexpr int32_t kShowLead = 10;
constexpr int32_t kChoiceLead = 2;

TEvCmd11210Values EvCmd11210Remembered;
const GlobalResetEntry kEvCmd11210Reset([] { EvCmd11210Remembered = {}; });
const TCommandDialogRegistration kEvCmd11210Registration(kCmdShowAnimation, &MakeCommandDialog<TFormEvCmd11210>);

}  // namespace

TFormEvCmd11210::TFormEvCmd11210(QWidget* owner)
    : TFormEvCmdBase(owner, kCmdShowAnimation),
      AnimationTimer(new QTimer(this)),
      FUi(std::make_unique<Ui::TFormEvCmd11210>()),
      FSelector(*this),
      FTargets(nullptr)
{
    FUi->setupUi(this);
    // The combo box exists only after setupUi, which is why the initialiser list starts FTargets
    // with a null pointer.
    FTargets = TTargetList(FUi->ComboBox2);
    AnimationTimer->setObjectName(QStringLiteral("AnimationTimer"));
    AnimationTimer->setInterval(TAnimationPreview::kFrameInterval);

    FSelector.OnRefresh([this] {
        SelectRecord(FUi->ComboBox1, FValues.Animation);
        Preview.SetAnimation(FValues.Animation);
        FTargets.Select(FValues.Target);
    });
    // An animation counts as showable only if its id is in the list, so the answer depends on
    // FormShow having filled it.
    FSelector.Watch(FValues.Animation, [this](int32_t id) { return FUi->ComboBox1->findData(id) >= 0; });
    // A target counts as showable only when Valid gives it back unchanged.
    FSelector.Watch(FValues.Target, [this](int32_t target) { return FTargets.Valid(target) == target; });
    FWaitBox = &FSelector.CheckBox(FUi->CheckBox1, FValues.Wait, TFlagSet::WhenOne);
    FSelector.CheckBox(FUi->CheckBox2, FValues.FullScreen, TFlagSet::WhenNonZero);
    connect(FUi->ComboBox1, &QComboBox::activated, this, &TFormEvCmd11210::ComboBox1Change);
    connect(FUi->ComboBox2, &QComboBox::activated, this, &TFormEvCmd11210::ComboBox2Change);
    connect(AnimationTimer, &QTimer::timeout, this, &TFormEvCmd11210::AnimationTimerTimer);
    connect(FUi->AnimationArea, &TOpaquePaintBox::OnPaint, this, &TFormEvCmd11210::AnimationAreaPaint);
    ConnectCommandButtons(this, FUi->ButtonOk, FUi->ButtonCancel, FUi->ButtonHelp, [this] { ButtonOkClick(); });
}

TFormEvCmd11210::~TFormEvCmd11210() = default;

void TFormEvCmd11210::showEvent(QShowEvent* event)
{
    TFormEvCmdBase::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFormEvCmd11210::FormShow()
{
    // Both lists are filled before any value is recalled or refreshed, because the watches and the
    // selection look values up in them.
    FillRecordList(FUi->ComboBox1, DBAnimation);
    FTargets.Fill(CharacterTargets(), Map, EventId, Event);
    FSelector.Recall(FValues, EvCmd11210Remembered);
    // The wait flag comes from the value shared between commands and replaces the one just
    // recalled with this dialog's own set. An existing line then has the last word.
    FValues.Wait = SharedCommandValues.LastWait;
    if (Lines->Count() > 0) {
        const TZynEventScriptLine& line = *Lines->GetLine(0);
        FValues.Animation = line.GetParam(0);
        FValues.Target = line.GetParam(1);
        FValues.Wait = line.GetParam(2);
        FValues.FullScreen = line.GetParam(3);
    }
    FSelector.Refresh();
    Preview.Restart(kShowLead);
    AnimationTimer->start();
}

void TFormEvCmd11210::ComboBox1Change(int)
{
    // A selection made by a refresh is not a user's choice and must not restart the preview.
    if (FSelector.Updating())
        return;
    FValues.Animation = ChosenRecordId(FUi->ComboBox1, FValues.Animation);
    Preview.Restart(kChoiceLead);
    FSelector.Refresh();
}

void TFormEvCmd11210::ComboBox2Change(int index)
{
    if (!FSelector.Updating())
        FValues.Target = FTargets.ValueAt(index);
}

void TFormEvCmd11210::AnimationTimerTimer()
{
    // Repaints only when Tick returns true, not on every timeout.
    if (Preview.Tick())
        FUi->AnimationArea->update();
}

void TFormEvCmd11210::AnimationAreaPaint(QPainter& canvas)
{
    Preview.Paint(canvas, FUi->AnimationArea->width(), FUi->AnimationArea->height());
}

void TFormEvCmd11210::ButtonOkClick()
{
    FSelector.Remember(EvCmd11210Remembered, FValues);
    // Wait is remembered separately, as FormShow takes it from SharedCommandValues.
    RememberWait(*FWaitBox);
    // The order of the four values is the order FormShow reads them in, indexes 0 to 3.
    WriteCommandLine(*Lines, kCmdShowAnimation,
                     {FValues.Animation, FValues.Target, FValues.Wait, FValues.FullScreen});
}
