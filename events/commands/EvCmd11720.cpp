/*
 * Edits the command that changes the map's background picture and its scrolling, with a small
 * preview of the picture. FValues holds the picture's name, the scroll flags and the speeds;
 * FSelector binds the flags and speeds to controls, while the name changes through the picker.
 * Loading the values or picking a picture loads Sheet first and then refreshes, and the paint
 * handler draws from Sheet. OK remembers FValues and writes them to the line.
 */
#include "events/commands/EvCmd11720.h"

#include <QCheckBox>
#include <QShowEvent>

#include "TOV_RT/Routines.h"
#include "TOV_RT/RuntimeData.h"
#include "TOV_RT/ZD_Event.h"
#include "controls/BoardCanvas.h"
#include "controls/ScrollFrame.h"
#include "events/EventCommands.h"
#include "events/commands/CommandDialogUtils.h"
#include "platform/GlobalReset.h"
#include "platform/qt/QtStrings.h"
#include "platform/qt/WindowPosition.h"
#include "shell/SelPanorama.h"
#include "ui_EvCmd11720.h"

namespace {

constexpr int32_t kEvCmd11720PreviewWidth = 160;
constexpr int32_t kEvCmd11720PreviewHeight = 120;

TFormEvCmd11720::TValues EvCmd11720Remembered;
const GlobalResetEntry kEvCmd11720Reset([] { EvCmd11720Remembered = {}; });
const TCommandDialogRegistration kEvCmd11720Registration(kCmdChangePanorama, &MakeCommandDialog<TFormEvCmd11720>);

}  // namespace

TFormEvCmd11720::TFormEvCmd11720(QWidget* owner)
    : TFormEvCmdBase(owner, kCmdChangePanorama), FUi(std::make_unique<Ui::TFormEvCmd11720>()), FSelector(*this)
{
    FUi->setupUi(this);
    Sheet.AutoSize = true;
    TScrollFrame* preview = FUi->ScrollFrame1;
    // The fixed size includes the frame on both sides, so the area inside it is exactly 160 by
    // 120.
    const int border = 2 * preview->frameWidth();
    preview->setFixedSize(kEvCmd11720PreviewWidth + border, kEvCmd11720PreviewHeight + border);
    preview->HorzScrollBar().SetVisible(false);
    preview->VertScrollBar().SetVisible(false);
    connect(preview, &TScrollFrame::OnPaint, this, &TFormEvCmd11720::ScrollFrame1Paint);
    // A double click on the preview opens the picker just as the button does.
    connect(preview, &TScrollFrame::OnDblClick, this, &TFormEvCmd11720::Button1Click);
    connect(FUi->Button1, &QPushButton::clicked, this, &TFormEvCmd11720::Button1Click);

    // The lambdas below capture these references and run at later refreshes, so the flag objects
    // must stay where they are in the selector for as long as the dialog lives.
    const TKeptFlag& horzScroll = FSelector.CheckBox(FUi->CheckBox1, FValues.HorzScroll, TFlagSet::WhenOne);
    const TKeptFlag& horzAuto = FSelector.CheckBox(FUi->CheckBox2, FValues.HorzAuto, TFlagSet::WhenOne);
    const TKeptFlag& vertScroll = FSelector.CheckBox(FUi->CheckBox3, FValues.VertScroll, TFlagSet::WhenOne);
    const TKeptFlag& vertAuto = FSelector.CheckBox(FUi->CheckBox4, FValues.VertAuto, TFlagSet::WhenOne);
    FSelector.DialEdit(FUi->DialEdit1, FValues.HorzSpeed);
    FSelector.DialEdit(FUi->DialEdit2, FValues.VertSpeed);
    FSelector.EnabledWhen([&horzScroll] { return horzScroll.IsSet(); }, {FUi->CheckBox2});
    FSelector.EnabledWhen([&vertScroll] { return vertScroll.IsSet(); }, {FUi->CheckBox4});
    // A speed applies to automatic scrolling only, so it needs both flags: with scrolling off, the
    // speed stays disabled even if the automatic flag is still set.
    FSelector.EnabledWhen([&horzScroll, &horzAuto] { return horzScroll.IsSet() && horzAuto.IsSet(); },
                          {FUi->Label1, FUi->DialEdit1});
    FSelector.EnabledWhen([&vertScroll, &vertAuto] { return vertScroll.IsSet() && vertAuto.IsSet(); },
                          {FUi->Label2, FUi->DialEdit2});
    // OK needs a picture name, and the preview is repainted along with the controls.
    FSelector.OnRefresh([this] {
        FUi->ButtonOk->setEnabled(!FValues.Name.empty());
        FUi->ScrollFrame1->viewport()->update();
    });
    // After the selector's own handlers, which store the flags.
    for (QCheckBox* box : {FUi->CheckBox1, FUi->CheckBox2, FUi->CheckBox3, FUi->CheckBox4})
        connect(box, &QCheckBox::toggled, this, [this] {
            if (!FSelector.Updating())
                FSelector.Refresh();
        });
    ConnectCommandButtons(this, FUi->ButtonOk, FUi->ButtonCancel, FUi->ButtonHelp, [this] { ButtonOkClick(); });
}

TFormEvCmd11720::~TFormEvCmd11720() = default;

void TFormEvCmd11720::showEvent(QShowEvent* event)
{
    TFormEvCmdBase::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFormEvCmd11720::FormShow()
{
    FSelector.Recall(FValues, EvCmd11720Remembered);
    if (Lines->Count() > 0) {
        const TZynEventScriptLine& line = *Lines->GetLine(0);
        // The values are filled by position, so the fields of TValues must keep the order of the
        // line's parameters, the same order ButtonOkClick writes. Reordering the fields would swap
        // flags and speeds without a compile error.
        FValues = {line.Text,         line.GetParam(0), line.GetParam(1), line.GetParam(2),
                   line.GetParam(3), line.GetParam(4), line.GetParam(5)};
    }
    // The refresh only repaints, so the sheet has to be loaded for the new name beforehand.
    LoadPreview();
    FSelector.Refresh();
}

void TFormEvCmd11720::LoadPreview()
{
    // FValues keeps just the material's name; the file is looked up among the panoramas with the
    // picture extensions each time.
    Sheet.LoadFromFile(FindMaterialFile(FValues.Name, "Panorama", PictureExtensions), false);
    FUi->ScrollFrame1->viewport()->update();
}

void TFormEvCmd11720::ScrollFrame1Paint(QPainter& canvas)
{
    const TScrollFrame* frame = FUi->ScrollFrame1;
    TCorviaBoard board;
    board.SetSize(frame->ClientWidth(), frame->ClientHeight());
    // The board is filled first because a picture smaller than the preview, or of other
    // proportions, leaves part of it uncovered.
    FillBoardRect(board, {0, 0, board.GetWidth(), board.GetHeight()}, 0);
    Sheet.Transparent = false;
    Sheet.Opacity = 255;
    // Shrunk with its proportions kept only when larger than the preview, and centred.
    const TRect fitted = FitRect({0, 0, board.GetWidth(), board.GetHeight()}, Sheet.GetBoundsRect());
    // In a 160 by 120 preview, a 640 by 160 picture is shrunk to 160 by 40 and starts at y 40,
    // while a 100 by 60 one keeps its size and starts at 30, 30.
    board.StretchDrawSheet(fitted, Sheet, Sheet.GetBoundsRect());
    DrawBoardTo(canvas, board, 0, 0);
}

void TFormEvCmd11720::Button1Click()
{
    TFormSelPanorama picker(this);
    CenterOnOwner(&picker);
    picker.Name = FValues.Name;
    // Cancelling keeps the name and the loaded sheet, so there is nothing to refresh.
    if (picker.exec() != QDialog::Accepted)
        return;
    FValues.Name = picker.Name;
    LoadPreview();
    FSelector.Refresh();
}

void TFormEvCmd11720::ButtonOkClick()
{
    FSelector.Remember(EvCmd11720Remembered, FValues);
    WriteCommandLine(*Lines, kCmdChangePanorama,
                     {FValues.HorzScroll, FValues.VertScroll, FValues.HorzAuto, FValues.HorzSpeed, FValues.VertAuto,
                      FValues.VertSpeed});
    // The name is the line's text rather than a parameter, and FormShow reads it back from there.
    Lines->GetLine(0)->Text = FValues.Name;
}
