/*
 * Edits the scrolling command: an operation, and for some operations a direction, distance, speed
 * and wait. The constructor ties each control to its field through FSelector and states which
 * operations enable it, so no change handlers are written here. FormShow loads the remembered
 * values or the existing line and refreshes the controls; OK remembers them and writes the line.
 */
#include "events/commands/EvCmd11060.h"

#include <QShowEvent>

#include "TOV_RT/ZD_Event.h"
#include "events/EventCommands.h"
#include "events/commands/CommandDialogUtils.h"
#include "platform/GlobalReset.h"
#include "ui_EvCmd11060.h"

namespace {

constexpr int32_t kScroll = 2;
constexpr int32_t kBackToOrigin = 3;

TFormEvCmd11060::TValues EvCmd11060Remembered;
const GlobalResetEntry kEvCmd11060Reset([] { EvCmd11060Remembered = {}; });
const TCommandDialogRegistration kEvCmd11060Registration(kCmdScrollScreen, &MakeCommandDialog<TFormEvCmd11060>);

}  // namespace

TFormEvCmd11060::TFormEvCmd11060(QWidget* owner)
    : TFormEvCmdBase(owner, kCmdScrollScreen), FUi(std::make_unique<Ui::TFormEvCmd11060>())
{
    FUi->setupUi(this);
    FillNumberedList(FUi->ComboBox1,
        {"1: Très lente", "2: Lente", "3: Moyenne", "4: Normale", "5: Rapide", "6: Très rapide"});
    FSelector.Choice(FValues.Operation,
                     {FUi->RadioButtonA1, FUi->RadioButtonA2, FUi->RadioButtonA3, FUi->RadioButtonA4});
    // Tags 0, 3, 1, 2: the buttons stand in a cross, up, left, right, down.
    FSelector.Choice(FValues.Direction,
                     {FUi->RadioButtonB1, FUi->RadioButtonB2, FUi->RadioButtonB3, FUi->RadioButtonB4}, false);
    FSelector.DialEdit(FUi->DialEdit1, FValues.Distance);
    FSelector.NumberedList(FUi->ComboBox1, FValues.Speed);
    // Only points at the flag FSelector returns; it is kept because ButtonOkClick needs it to
    // remember the wait.
    FWaitBox = &FSelector.CheckBox(FUi->CheckBox1, FWait, TFlagSet::WhenOne);
    // Direction and distance matter only for operation 2, since going back to the origin already
    // settles where the screen ends up.
    FSelector.EnabledWith(FValues.Operation, kScroll,
                          {FUi->GroupBox2, FUi->RadioButtonB1, FUi->RadioButtonB2, FUi->RadioButtonB3,
                           FUi->RadioButtonB4, FUi->GroupBox3, FUi->DialEdit1});
    // Speed and wait serve both operations that move the screen, 2 and 3; locking and unlocking, 0
    // and 1, leave them disabled.
    FSelector.EnabledWhen([this] { return FValues.Operation == kScroll || FValues.Operation == kBackToOrigin; },
                          {FUi->GroupBox4, FUi->ComboBox1, FUi->GroupBox5, FUi->CheckBox1});
    ConnectCommandButtons(this, FUi->ButtonOk, FUi->ButtonCancel, FUi->ButtonHelp, [this] { ButtonOkClick(); });
}

TFormEvCmd11060::~TFormEvCmd11060() = default;

void TFormEvCmd11060::showEvent(QShowEvent* event)
{
    TFormEvCmdBase::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFormEvCmd11060::FormShow()
{
    FSelector.Recall(FValues, EvCmd11060Remembered);
    // The wait is not part of TValues, so Recall does not load it; it starts from the choice
    // shared between commands.
    FWait = SharedCommandValues.LastWait;
    if (Lines->Count() > 0) {
        const TZynEventScriptLine& line = *Lines->GetLine(0);
        FValues = {line.GetParam(0), line.GetParam(1), line.GetParam(2), line.GetParam(3)};
        FWait = line.GetParam(4);
    }
    FSelector.Refresh();
}

void TFormEvCmd11060::ButtonOkClick()
{
    FSelector.Remember(EvCmd11060Remembered, FValues);
    RememberWait(*FWaitBox);
    const TValues& v = FValues;
    // All five parameters are written whatever the operation, in the order FormShow reads them, so
    // disabled settings survive in the line.
    WriteCommandLine(*Lines, kCmdScrollScreen, {v.Operation, v.Direction, v.Distance, v.Speed, FWait});
}
