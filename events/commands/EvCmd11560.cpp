/*
 * Edits the command that plays a movie: its name, its size and a position given either as numbers
 * or by two variables. The constructor binds the controls to FValues through FSelector, and each
 * first showing loads FValues from the remembered values and then from the line. OK stores FValues
 * as the new remembered values and writes them as the command's line.
 */
#include "events/commands/EvCmd11560.h"

#include <QShowEvent>

#include "TOV_RT/ZD_Event.h"
#include "controls/DashBox.h"
#include "controls/DialEdits.h"
#include "events/EventCommands.h"
#include "events/commands/CommandDialogUtils.h"
#include "events/commands/SelMovie.h"
#include "platform/GlobalReset.h"
#include "platform/qt/QtStrings.h"
#include "platform/qt/WindowPosition.h"
#include "ui_EvCmd11560.h"

namespace {

TEvCmd11560Values EvCmd11560Remembered;
const GlobalResetEntry kEvCmd11560Reset([] { EvCmd11560Remembered = {}; });
const TCommandDialogRegistration kEvCmd11560Registration(kCmdPlayMovie, &MakeCommandDialog<TFormEvCmd11560>);

}  // namespace

TFormEvCmd11560::TFormEvCmd11560(QWidget* owner)
    : TFormEvCmdBase(owner, kCmdPlayMovie), FUi(std::make_unique<Ui::TFormEvCmd11560>())
{
    FUi->setupUi(this);
    TEvCmd11560Values& v = FValues;
    FSelector.Choice(v.PositionMode, {FUi->RadioButtonA1, FUi->RadioButtonA2});
    FSelector.DialEdit(FUi->DialEditA1X, v.X);
    FSelector.DialEdit(FUi->DialEditA1Y, v.Y);
    FSelector.VariableBox(FUi->DashBoxA2X, v.XVariable);
    FSelector.VariableBox(FUi->DashBoxA2Y, v.YVariable);
    FSelector.DialEdit(FUi->DialEdit1, v.Width);
    FSelector.DialEdit(FUi->DialEdit2, v.Height);
    // Both sets of position controls stay visible, and the mode decides which one can be used: 0
    // the numbers, 1 the variables.
    FSelector.EnabledWith(v.PositionMode, 0, {FUi->LabelA1X, FUi->DialEditA1X, FUi->LabelA1Y, FUi->DialEditA1Y});
    FSelector.EnabledWith(v.PositionMode, 1, {FUi->LabelA2X, FUi->DashBoxA2X, FUi->LabelA2Y, FUi->DashBoxA2Y});
    // The movie name has no bound control, so each refresh copies it to the box and keeps OK
    // disabled while it is empty.
    FSelector.OnRefresh([this] {
        FUi->DashBox1->SetText(ToQString(FValues.Name));
        FUi->ButtonOk->setEnabled(!FValues.Name.empty());
    });
    connect(FUi->DashBox1, &TDashBox::OnClick, this, &TFormEvCmd11560::DashBox1Click);
    ConnectCommandButtons(this, FUi->ButtonOk, FUi->ButtonCancel, FUi->ButtonHelp, [this] { ButtonOkClick(); });
}

TFormEvCmd11560::~TFormEvCmd11560() = default;

void TFormEvCmd11560::showEvent(QShowEvent* event)
{
    TFormEvCmdBase::showEvent(event);
    // Qt also sends a spontaneous show event when the window system brings the window back, for
    // instance after minimizing; loading again then would discard the user's edits.
    if (!event->spontaneous())
        FormShow();
}

void TFormEvCmd11560::FormShow()
{
    FSelector.Recall(FValues, EvCmd11560Remembered);
    if (Lines->Count() > 0) {
        const TZynEventScriptLine& line = *Lines->GetLine(0);
        TEvCmd11560Values& v = FValues;
        v.Name = line.Text;
        v.PositionMode = line.GetParam(0);
        // The mode must be read first, as it decides where the number goes. With mode 1 and a
        // parameter of 7, XVariable becomes 7 and X keeps its recalled value.
        SetKindValue(v.PositionMode, line.GetParam(1), {&v.X, &v.XVariable}, v.OtherX);
        SetKindValue(v.PositionMode, line.GetParam(2), {&v.Y, &v.YVariable}, v.OtherY);
        v.Width = line.GetParam(3);
        v.Height = line.GetParam(4);
    }
    FSelector.Refresh();
}

void TFormEvCmd11560::DashBox1Click()
{
    if (FSelector.Updating())
        return;
    TFormSelMovie picker(this);
    CenterOnOwner(&picker);
    picker.MovieName = FValues.Name;
    if (picker.exec() == QDialog::Accepted)
        FValues.Name = picker.MovieName;
    // After a cancelled picker the name is unchanged, and this refresh shows the same state again.
    FSelector.Refresh();
}

void TFormEvCmd11560::ButtonOkClick()
{
    FSelector.Remember(EvCmd11560Remembered, FValues);
    const TEvCmd11560Values& v = FValues;
    // One parameter serves both ways of giving a coordinate. With mode 0, X 40 and XVariable 3,
    // the second parameter is 40; with mode 1 it is 3.
    WriteCommandLine(*Lines, kCmdPlayMovie,
                     {v.PositionMode, KindValue(v.PositionMode, {v.X, v.XVariable}, v.OtherX),
                      KindValue(v.PositionMode, {v.Y, v.YVariable}, v.OtherY), v.Width, v.Height});
    Lines->GetLine(0)->Text = v.Name;
}
