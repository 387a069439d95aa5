/*
 * Edits the command that stores a pressed key in a variable, with a check box for each kind of key
 * it accepts. The constructor ties the controls to FValues through FSelector and makes the time
 * controls depend on waiting. FormShow loads the remembered values and then the line, whose layout
 * it tells by the number of parameters. OK remembers FValues and writes them in the order Params
 * gives.
 */
#include "events/commands/EvCmd11610.h"

#include <QCheckBox>
#include <QShowEvent>

#include "TOV_RT/RecordNames.h"
#include "TOV_RT/ZD_Event.h"
#include "controls/DashBox.h"
#include "events/EventCommands.h"
#include "events/commands/CommandDialogUtils.h"
#include "platform/GlobalReset.h"
#include "platform/qt/QtStrings.h"
#include "ui_EvCmd11610.h"

namespace {

TEvCmd11610Values EvCmd11610Remembered;
const GlobalResetEntry kEvCmd11610Reset([] { EvCmd11610Remembered = {}; });
const TCommandDialogRegistration kEvCmd11610Registration(kCmdKeyInput, &MakeCommandDialog<TFormEvCmd11610>);

}  // namespace

// The order is the line's format and must match the indexes FormShow reads. All 14 values are
// written, so Shift lands at index 9 and Up at 13, where FormShow looks for them in a line of that
// length.
std::vector<int32_t> TEvCmd11610Values::Params() const
{
    return {KeyVariable, Wait, Arrows, Decision, Cancel, Digits, Operators,
            TimeVariable, StoreTime, Shift, Down, Left, Right, Up};
}

TFormEvCmd11610::TFormEvCmd11610(QWidget* owner)
    : TFormEvCmdBase(owner, kCmdKeyInput), FUi(std::make_unique<Ui::TFormEvCmd11610>())
{
    FUi->setupUi(this);
    TEvCmd11610Values& v = FValues;
    FSelector.VariableBox(FUi->DashBox1, v.KeyVariable);
    FSelector.VariableBox(FUi->DashBox2, v.TimeVariable);
    // The boxes are numbered in another order than the parameters: CheckBox2 stands for Down,
    // which is parameter 10, and CheckBox3 for Decision, which is parameter 3.
    const std::pair<QCheckBox*, int32_t*> boxes[] = {
        {FUi->CheckBox1, &v.Wait},     {FUi->CheckBox2, &v.Down},   {FUi->CheckBox3, &v.Decision},
        {FUi->CheckBox4, &v.Cancel},   {FUi->CheckBox5, &v.Digits}, {FUi->CheckBox6, &v.Operators},
        {FUi->CheckBox7, &v.StoreTime}, {FUi->CheckBox8, &v.Left},  {FUi->CheckBox9, &v.Right},
        {FUi->CheckBox10, &v.Up},      {FUi->CheckBox11, &v.Shift},
    };
    for (const auto& [box, flag] : boxes)
        FSelector.CheckBox(box, *flag, TFlagSet::WhenNonZero);
    // No control shows the arrow keys together: a new command never takes them from a line.
    FSelector.Watch(v.Arrows, [](int32_t) { return false; });
    FSelector.EnabledWhen([&v] { return v.Wait != 0; }, {FUi->CheckBox7});
    // Both flags are tested because disabling CheckBox7 leaves its flag alone: with Wait 0 and
    // StoreTime still 1, the variable box must stay disabled.
    FSelector.EnabledWhen([&v] { return v.Wait != 0 && v.StoreTime != 0; }, {FUi->DashBox2});
    // The time variable shows while disabled too.
    FSelector.OnRefresh([this] { FUi->DashBox2->SetText(ToQString(VariableName(FValues.TimeVariable))); });
    // Waiting and storing the time enable what depends on them at once.
    for (QCheckBox* box : {FUi->CheckBox1, FUi->CheckBox7}) {
        // These connections come after the selector's CheckBox calls, so the flags are already
        // stored when the refresh reads them. The Updating test keeps a refresh that sets the
        // boxes from starting another one.
        connect(box, &QCheckBox::toggled, this, [this] {
            if (!FSelector.Updating())
                FSelector.Refresh();
        });
    }
    ConnectCommandButtons(this, FUi->ButtonOk, FUi->ButtonCancel, FUi->ButtonHelp, [this] { ButtonOkClick(); });
}

TFormEvCmd11610::~TFormEvCmd11610() = default;

void TFormEvCmd11610::showEvent(QShowEvent* event)
{
    TFormEvCmdBase::showEvent(event);
    // A spontaneous show event comes from the window system, for instance on restoring the window,
    // and must not reload the values over the user's edits.
    if (!event->spontaneous())
        FormShow();
}

void TFormEvCmd11610::FormShow()
{
    FSelector.Recall(FValues, EvCmd11610Remembered);
    if (Lines->Count() > 0) {
        const TZynEventScriptLine& line = *Lines->GetLine(0);
        const auto p = [&line](int32_t index) { return line.GetParam(index); };
        TEvCmd11610Values& v = FValues;
        v.KeyVariable = p(0);
        v.Wait = p(1);
        v.Arrows = p(2);
        v.Decision = p(3);
        v.Cancel = p(4);
        // Older lines knew fewer keys, and lines of ten parameters put the shift and arrow keys
        // where the others have the digits.
        const int32_t count = line.ParamCount();
        // Ten is left out because in such a line index 5 holds Shift, not Digits.
        if (count >= 6 && count != 10) {
            v.Digits = p(5);
            v.Operators = p(6);
            v.TimeVariable = p(7);
            v.StoreTime = p(8);
        }
        if (count >= 10) {
            // With 10 parameters Shift is at 5 and the directions at 6 to 9; with 14, Shift is at
            // 9 and the directions at 10 to 13.
            const int32_t first = count == 10 ? 5 : 9;
            v.Shift = p(first);
            v.Down = p(first + 1);
            v.Left = p(first + 2);
            v.Right = p(first + 3);
            v.Up = p(first + 4);
        } else if (count <= 5) {
            // Lines this short have one flag for all arrow keys and none for Shift. With Arrows 1,
            // each of the four directions becomes 1.
            v.Shift = 0;
            v.Down = v.Left = v.Right = v.Up = v.Arrows;
        }
    }
    FSelector.Refresh();
}

void TFormEvCmd11610::ButtonOkClick()
{
    FSelector.Remember(EvCmd11610Remembered, FValues);
    WriteCommandLine(*Lines, kCmdKeyInput, FValues.Params());
}
