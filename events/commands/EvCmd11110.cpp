/*
 * Edits one show-picture command: FormShow loads FValues from the shared picture settings, or from
 * the existing line on top of them, and ButtonOkClick writes them back. FSelector links FValues to
 * the controls, so code that changes a value calls Refresh to make it visible. The picture name
 * travels as the line's Text, the rest as numbered parameters.
 */
#include "events/commands/EvCmd11110.h"

#include <QRadioButton>
#include <QShowEvent>

#include "TOV_RT/ZD_Event.h"
#include "controls/DialEdits.h"
#include "events/EventCommands.h"
#include "events/commands/CommandDialogUtils.h"
#include "events/commands/PictureCommand.h"
#include "events/commands/SelPicture.h"
#include "platform/qt/QtStrings.h"
#include "platform/qt/WindowPosition.h"
#include "ui_EvCmd11110.h"

namespace {

const TCommandDialogRegistration kEvCmd11110Registration(kCmdShowPicture, &MakeCommandDialog<TFormEvCmd11110>);

}  // namespace

TFormEvCmd11110::TFormEvCmd11110(QWidget* owner)
    : TFormEvCmdBase(owner, kCmdShowPicture), FUi(std::make_unique<Ui::TFormEvCmd11110>())
{
    FUi->setupUi(this);
    BindPictureControls(FSelector, FValues, *FUi, this);
    FSelector.CheckBox(FUi->CheckBox1, FValues.ScrollWithMap, TFlagSet::WhenNonZero);
    FSelector.Choice(FValues.TransparentColor, {FUi->RadioButtonB1, FUi->RadioButtonB2}, false);
    // Runs on a refresh, so OK stays disabled until a picture name is present.
    FSelector.OnRefresh([this] {
        FUi->DashBox1->SetText(ToQString(FValues.Name));
        FUi->ButtonOk->setEnabled(!FValues.Name.empty());
    });
    connect(FUi->DashBox1, &TDashBox::OnClick, this, &TFormEvCmd11110::DashBox1Click);
    ConnectCommandButtons(this, FUi->ButtonOk, FUi->ButtonCancel, FUi->ButtonHelp, [this] { ButtonOkClick(); });
}

TFormEvCmd11110::~TFormEvCmd11110() = default;

void TFormEvCmd11110::showEvent(QShowEvent* event)
{
    TFormEvCmdBase::showEvent(event);
    // A spontaneous show comes from the window system, as on restoring a minimised window;
    // reloading then would discard the user's edits.
    if (!event->spontaneous())
        FormShow();
}

void TFormEvCmd11110::FormShow()
{
    FSelector.Recall(FValues, SharedCommandValues.LastPictureSettings);
    if (Lines->Count() > 0) {
        const TZynEventScriptLine& line = *Lines->GetLine(0);
        ReadPictureLine(FValues, line);
        FValues.Name = line.Text;
        FValues.ScrollWithMap = line.GetParam(4);
        FValues.TransparentColor = line.GetParam(7);
        // Index 14 is read only from a line of at least sixteen parameters, the length
        // ButtonOkClick writes.
        if (line.ParamCount() > 15)
            FValues.LowerTransparency = line.GetParam(14);
    }
    FSelector.Refresh();
}

void TFormEvCmd11110::DashBox1Click()
{
    if (FSelector.Updating())
        return;
    TFormSelPicture picker(this);
    CenterOnOwner(&picker);
    picker.Name = FValues.Name;
    if (picker.exec() == QDialog::Accepted)
        FValues.Name = picker.Name;
    FSelector.Refresh();
}

void TFormEvCmd11110::ButtonOkClick()
{
    FSelector.Remember(SharedCommandValues.LastPictureSettings, FValues);
    std::vector<int32_t> params = PictureParams(FValues);
    // Slots 4 and 7 are overwritten in place; FormShow reads the same two indexes.
    params[4] = FValues.ScrollWithMap;
    params[7] = FValues.TransparentColor;
    // The last parameter is not used; the game reads a line of sixteen.
    params.insert(params.end(), {FValues.LowerTransparency, 0});
    WriteCommandLine(*Lines, kCmdShowPicture, params);
    Lines->GetLine(0)->Text = FValues.Name;
}
