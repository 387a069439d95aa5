/*
 * Edits a timer command: which timer, whether it is set, started or stopped, and the time, as
 * minutes and seconds or as a variable. The constructor binds the widgets to fields of FValues. On
 * show, FormShow takes the remembered values, lays the script line over them if there is one, and
 * calls Refresh last so that the widgets show the result. OK stores FValues for the next dialog
 * and writes its six parameters in the order FormShow reads them.
 */
#include "events/commands/EvCmd10230.h"

#include <QShowEvent>

#include "TOV_RT/ZD_Event.h"
#include "controls/DialEdits.h"
#include "events/EventCommands.h"
#include "events/commands/CommandDialogUtils.h"
#include "platform/GlobalReset.h"
#include "ui_EvCmd10230.h"

namespace {

TFormEvCmd10230::TValues EvCmd10230Remembered;
const GlobalResetEntry kEvCmd10230Reset([] { EvCmd10230Remembered = {}; });
const TCommandDialogRegistration kEvCmd10230Registration(kCmdTimer, &MakeCommandDialog<TFormEvCmd10230>);

}  // namespace

TFormEvCmd10230::TFormEvCmd10230(QWidget* owner)
    : TFormEvCmdBase(owner, kCmdTimer), FUi(std::make_unique<Ui::TFormEvCmd10230>())
{
    FUi->setupUi(this);
    FSelector.Choice(FValues.Timer, {FUi->RadioButtonA1, FUi->RadioButtonA2});
    FSelector.Choice(FValues.Operation, {FUi->RadioButtonB1, FUi->RadioButtonB2, FUi->RadioButtonB3});
    FSelector.Choice(FValues.TimeKind, {FUi->RadioButtonC1, FUi->RadioButtonC2});
    FSelector.VariableBox(FUi->DashBox1, FValues.Variable);
    FSelector.CheckBox(FUi->CheckBox1, FValues.ShowTimer, TFlagSet::WhenOne);
    FSelector.CheckBox(FUi->CheckBox2, FValues.InBattles, TFlagSet::WhenOne);
    FSelector.EnabledWith(FValues.Operation, 0, {FUi->GroupBox3, FUi->RadioButtonC1, FUi->RadioButtonC2});
    // The two edits need operation 0 and time kind 0, the variable box operation 0 and time kind
    // 1. With operation 2 none of these nor the check boxes is enabled, yet OK still writes their
    // values.
    FSelector.EnabledWhen([this] { return FValues.Operation == 0 && FValues.TimeKind == 0; },
                          {FUi->DialEdit1, FUi->Label1, FUi->DialEdit2, FUi->Label2});
    FSelector.EnabledWhen([this] { return FValues.Operation == 0 && FValues.TimeKind == 1; }, {FUi->DashBox1});
    FSelector.EnabledWith(FValues.Operation, 1, {FUi->GroupBox4, FUi->CheckBox1, FUi->CheckBox2});
    // One number of seconds is split over two edits: 125 shows as 2 and 5. A disabled edit keeps
    // what it showed.
    FSelector.OnRefresh([this] {
        if (FUi->DialEdit1->isEnabled())
            FUi->DialEdit1->SetValue(FValues.Seconds / 60);
        if (FUi->DialEdit2->isEnabled())
            FUi->DialEdit2->SetValue(FValues.Seconds % 60);
    });
    FSelector.Watch(FValues.Seconds, [this](int32_t seconds) {
        return DialEditShows(FUi->DialEdit1, seconds / 60) && DialEditShows(FUi->DialEdit2, seconds % 60);
    });
    connect(FUi->DialEdit1, &TDialEdit::OnChange, this, &TFormEvCmd10230::DialEdit1Change);
    connect(FUi->DialEdit2, &TDialEdit::OnChange, this, &TFormEvCmd10230::DialEdit2Change);
    ConnectCommandButtons(this, FUi->ButtonOk, FUi->ButtonCancel, FUi->ButtonHelp, [this] { ButtonOkClick(); });
}

TFormEvCmd10230::~TFormEvCmd10230() = default;

void TFormEvCmd10230::showEvent(QShowEvent* event)
{
    TFormEvCmdBase::showEvent(event);
    // A spontaneous show comes from the window system, as when a minimised window is restored;
    // loading again then would discard what the user has entered.
    if (!event->spontaneous())
        FormShow();
}

void TFormEvCmd10230::FormShow()
{
    FSelector.Recall(FValues, EvCmd10230Remembered);
    if (Lines->Count() > 0) {
        const TZynEventScriptLine& line = *Lines->GetLine(0);
        FValues.Operation = line.GetParam(0);
        FValues.TimeKind = line.GetParam(1);
        SetKindValue(FValues.TimeKind, line.GetParam(2), {&FValues.Seconds, &FValues.Variable}, FValues.OtherTime);
        FValues.ShowTimer = line.GetParam(3);
        FValues.InBattles = line.GetParam(4);
        FValues.Timer = line.GetParam(5);
    }
    FSelector.Refresh();
}

// A time past what the edits can show is kept until the user changes either edit; from then on
// what is written is what both edits show.
void TFormEvCmd10230::DialEdit1Change()
{
    // Either edit stores the whole time, so 2 and 5 give 125. During an update one edit may
    // already show the new time and the other still the old one, and that mix must not be stored.
    if (!FSelector.Updating())
        FValues.Seconds = FUi->DialEdit1->Value() * 60 + FUi->DialEdit2->Value();
}

void TFormEvCmd10230::DialEdit2Change()
{
    DialEdit1Change();
}

void TFormEvCmd10230::ButtonOkClick()
{
    FSelector.Remember(EvCmd10230Remembered, FValues);
    const TValues& v = FValues;
    WriteCommandLine(*Lines, kCmdTimer,
                     {v.Operation, v.TimeKind, KindValue(v.TimeKind, {v.Seconds, v.Variable}, v.OtherTime), v.ShowTimer,
                      v.InBattles, v.Timer});
}
