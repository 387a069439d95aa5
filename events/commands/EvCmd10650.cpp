/*
 * Edits the single line of the vehicle-graphic command: the vehicle and the character's index are
 * its parameters, the character set's name its text. FormShow starts from the recalled vehicle and
 * its graphic in DBSystem, lets an existing line replace these values, loads Sheet and starts the
 * timer. A tick just advances Tick and asks for a repaint, so the file is read again only when the
 * graphic may have changed. Choosing a vehicle replaces the name and index, while the picker
 * replaces them and leaves the vehicle alone.
 */
#include "events/commands/EvCmd10650.h"

#include <array>

#include <QShowEvent>
#include <QTimer>

#include "TOV_RT/Routines.h"
#include "TOV_RT/RuntimeData.h"
#include "TOV_RT/ZD_DataBase.h"
#include "TOV_RT/ZD_Event.h"
#include "TOV_RT/ZD_System.h"
#include "controls/BoardCanvas.h"
#include "controls/ScrollFrame.h"
#include "events/EventCommands.h"
#include "events/commands/CharacterPreview.h"
#include "events/commands/CommandDialogUtils.h"
#include "platform/GlobalReset.h"
#include "platform/Numbers.h"
#include "platform/qt/WindowPosition.h"
#include "shell/SelChar.h"
#include "ui_EvCmd10650.h"

namespace {

// Last valid index of kVehicleGraphics, to be kept in step with that array's size.
constexpr int32_t kLastVehicle = 2;
constexpr int32_t kPreviewSize = 64;
// In milliseconds, so a little under four ticks a second.
constexpr int kEvCmd10650TickInterval = 266;

// The system settings' graphic of each vehicle.
struct TVehicleGraphic {
    // Pointers to members, so the settings are read when TakeVehicleGraphic runs and not when the
    // table is built.
    std::string TZynSystem::*Name;
    int32_t TZynSystem::*Index;
};
// Indexed by FVehicle, so the order must stay that of the radio buttons and of the number stored
// in the command.
constexpr std::array<TVehicleGraphic, 3> kVehicleGraphics = {{
    {&TZynSystem::RaftCharSet, &TZynSystem::RaftIndex},
    {&TZynSystem::BoatCharSet, &TZynSystem::BoatIndex},
    {&TZynSystem::AirshipCharSet, &TZynSystem::AirshipIndex},
}};

int32_t RememberedVehicle = 0;
const GlobalResetEntry kEvCmd10650Reset([] { RememberedVehicle = 0; });
const TCommandDialogRegistration kEvCmd10650Registration(kCmdVehicleGraphic, &MakeCommandDialog<TFormEvCmd10650>);

}  // namespace

TFormEvCmd10650::TFormEvCmd10650(QWidget* owner)
    : TFormEvCmdBase(owner, kCmdVehicleGraphic), Timer1(new QTimer(this)),
      FUi(std::make_unique<Ui::TFormEvCmd10650>()), FSelector(*this)
{
    FUi->setupUi(this);
    Sheet.SetSize(kCharacterBlockWidth, kCharacterBlockHeight);
    TScrollFrame* preview = FUi->ScrollFrame1;
    // setFixedSize counts the frame on both sides: with a frame 2 pixels wide the widget is 68
    // pixels across and the viewport keeps its 64.
    const int border = 2 * preview->frameWidth();
    preview->setFixedSize(kPreviewSize + border, kPreviewSize + border);
    preview->HorzScrollBar().SetVisible(false);
    preview->VertScrollBar().SetVisible(false);
    connect(preview, &TScrollFrame::OnPaint, this, &TFormEvCmd10650::ScrollFrame1Paint);
    connect(preview, &TScrollFrame::OnDblClick, this, &TFormEvCmd10650::Button1Click);
    connect(FUi->Button1, &QPushButton::clicked, this, &TFormEvCmd10650::Button1Click);
    Timer1->setInterval(kEvCmd10650TickInterval);
    connect(Timer1, &QTimer::timeout, this, &TFormEvCmd10650::Timer1Timer);
    FSelector.Choice(FVehicle, {FUi->RadioButton1, FUi->RadioButton2, FUi->RadioButton3}, false);
    // After the selector's own handlers, which store the vehicle.
    for (QRadioButton* button : {FUi->RadioButton1, FUi->RadioButton2, FUi->RadioButton3})
        connect(button, &QRadioButton::toggled, this, [this](bool checked) {
            // A change of vehicle toggles two buttons, the one losing its check and the one
            // gaining it; acting on the latter alone loads the graphic once.
            if (checked)
                RadioButton1Click();
        });
    ConnectCommandButtons(this, FUi->ButtonOk, FUi->ButtonCancel, FUi->ButtonHelp, [this] { ButtonOkClick(); });
}

TFormEvCmd10650::~TFormEvCmd10650() = default;

void TFormEvCmd10650::showEvent(QShowEvent* event)
{
    TFormEvCmdBase::showEvent(event);
    // A show event from the window system, as after minimising, must not reset the choices made so
    // far.
    if (!event->spontaneous())
        FormShow();
}

void TFormEvCmd10650::FormShow()
{
    FSelector.Recall(FVehicle, RememberedVehicle);
    TakeVehicleGraphic();
    if (Lines->Count() > 0) {
        const TZynEventScriptLine& line = *Lines->GetLine(0);
        // A vehicle that no button stands for checks none and is kept as read.
        FVehicle = line.GetParam(0);
        FName = line.Text;
        // An index past the set's characters is previewed as the nearest and kept as read.
        FIndex = line.GetParam(1);
    }
    LoadPreview();
    FSelector.Refresh();
    // Started here and not in the constructor, so the animation begins once Sheet is loaded.
    Timer1->start();
}

void TFormEvCmd10650::TakeVehicleGraphic()
{
    // The clamp guards the lookup and leaves FVehicle unchanged: a vehicle of 7 takes the
    // airship's graphic, one of -1 the raft's.
    const TVehicleGraphic& graphic = kVehicleGraphics[static_cast<size_t>(Clamp(FVehicle, 0, kLastVehicle))];
    FName = DBSystem->*graphic.Name;
    FIndex = DBSystem->*graphic.Index;
}

void TFormEvCmd10650::LoadPreview()
{
    LoadCharacterBlock(Sheet, FName, FIndex);
    FUi->ScrollFrame1->viewport()->update();
}

void TFormEvCmd10650::ScrollFrame1Paint(QPainter& canvas)
{
    // The command has no parameter for translucency, so the preview is painted at a fixed opacity.
    Sheet.Transparent = false;
    Sheet.Opacity = 255;
    PaintWalkingFrame(canvas, Sheet, QSize(kPreviewSize, kPreviewSize), 8, VehicleGraphicFrame(Tick));
}

void TFormEvCmd10650::Timer1Timer()
{
    // Wraps to 0 after kWalkingCycle - 1, which keeps Tick within one cycle however long the
    // dialog stays open.
    Tick = (Tick + 1) % kWalkingCycle;
    FUi->ScrollFrame1->viewport()->update();
}

void TFormEvCmd10650::RadioButton1Click()
{
    // Unlike clicked, toggled also fires when code checks a button. Without this return, an update
    // by the selector could replace the graphic read from the line with the system's.
    if (FSelector.Updating())
        return;
    TakeVehicleGraphic();
    LoadPreview();
}

void TFormEvCmd10650::Button1Click()
{
    TFormSelChar picker(parentWidget());
    CenterOnOwner(&picker);
    picker.Name = FName;
    picker.Index = FIndex;
    if (picker.exec() != QDialog::Accepted)
        return;
    FName = picker.Name;
    FIndex = picker.Index;
    LoadPreview();
}

void TFormEvCmd10650::ButtonOkClick()
{
    FSelector.Remember(RememberedVehicle, FVehicle);
    // Both numbers are written unclamped, so pressing OK at once keeps values that the preview
    // could not show exactly.
    WriteCommandLine(*Lines, kCmdVehicleGraphic, {FVehicle, FIndex});
    Lines->GetLine(0)->Text = FName;
}
