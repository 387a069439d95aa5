#include "events/commands/EvCmd10130.h"

#include <QScopedValueRollback>
#include <QShowEvent>

#include "TOV_RT/RuntimeData.h"
#include "controls/BoardCanvas.h"
#include "controls/ScrollFrame.h"
#include "events/EventCommands.h"
#include "events/commands/CommandDialogUtils.h"
#include "platform/GlobalReset.h"
#include "platform/Numbers.h"
#include "platform/qt/WindowPosition.h"
#include "shell/SelFace.h"
#include "ui_EvCmd10130.h"

namespace {

constexpr int32_t kFaceSize = 48;
constexpr int32_t kFacesAcross = 4;
constexpr int32_t kLastFace = 15;

struct TFaceOptions {
    std::string Name;  // empty: the face is erased
    int32_t Index = 0;
    int32_t Side = 0;  // 0 left, 1 right
    bool Mirrored = false;
};
TFaceOptions Remembered;

const GlobalResetEntry kReset([] { Remembered = {}; });

const TCommandDialogRegistration kRegistration(kCmdFaceOptions, &MakeCommandDialog<TFormEvCmd10130>);

}  // namespace

TFormEvCmd10130::TFormEvCmd10130(QWidget* owner)
    : TFormEvCmdBase(owner, kCmdFaceOptions), FUi(std::make_unique<Ui::TFormEvCmd10130>())
{
    FUi->setupUi(this);
    Sheet.SetSize(kFaceSize, kFaceSize);
    TScrollFrame* preview = FUi->ScrollFrame1;
    preview->setFixedSize(100, 100);
    preview->HorzScrollBar().SetVisible(false);
    preview->VertScrollBar().SetVisible(false);
    connect(preview, &TScrollFrame::OnPaint, this, &TFormEvCmd10130::ScrollFrame1Paint);
    connect(preview, &TScrollFrame::OnDblClick, this, &TFormEvCmd10130::Button1Click);
    connect(FUi->Button1, &QPushButton::clicked, this, &TFormEvCmd10130::Button1Click);
    connect(FUi->Button2, &QPushButton::clicked, this, &TFormEvCmd10130::Button2Click);
    ConnectRadios({FUi->RadioButton1, FUi->RadioButton2}, [this](int32_t tag) {
        if (!FUpdating)
            FSide = tag;
    });
    connect(FUi->CheckBox1, &QCheckBox::toggled, this, &TFormEvCmd10130::CheckBox1Click);
    ConnectCommandButtons(this, FUi->ButtonOk, FUi->ButtonCancel, FUi->ButtonHelp, [this] { ButtonOkClick(); });
}

TFormEvCmd10130::~TFormEvCmd10130() = default;

void TFormEvCmd10130::showEvent(QShowEvent* event)
{
    TFormEvCmdBase::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFormEvCmd10130::FormShow()
{
    FName = Remembered.Name;
    FIndex = Remembered.Index;
    FSide = Remembered.Side;
    FMirrored = Remembered.Mirrored;
    if (Lines->Count() > 0) {
        const TZynEventScriptLine& line = *Lines->GetLine(0);
        FName = line.Text;
        // A face set holds sixteen faces; any other index would read outside it.
        FIndex = Clamp(line.GetParam(0), 0, kLastFace);
        FSide = line.GetParam(1);
        FMirrored = line.GetParam(2) != 0;
    }
    {
        const QScopedValueRollback updating(FUpdating, true);
        CheckRadio({FUi->RadioButton1, FUi->RadioButton2}, FSide);
        FUi->CheckBox1->setChecked(FMirrored);
    }
    LoadFace();
}

void TFormEvCmd10130::LoadFace()
{
    const TPoint origin{kFaceSize * (FIndex % kFacesAcross), kFaceSize * (FIndex / kFacesAcross)};
    if (FName.empty())
        Sheet.Clear();
    else
        Sheet.LoadFromFileAt(FindMaterialFile(FName, "FaceSet", PictureExtensions), origin, false);
    if (FMirrored)
        Sheet.FlipHorizontal();
    FUi->ScrollFrame1->viewport()->update();
}

void TFormEvCmd10130::ScrollFrame1Paint(QPainter& canvas)
{
    TCorviaBoard board;
    board.SetSize(2 * kFaceSize, 2 * kFaceSize);
    board.StretchDrawSheet({0, 0, 2 * kFaceSize, 2 * kFaceSize}, Sheet, Sheet.GetBoundsRect());
    DrawBoardTo(canvas, board, 0, 0);
}

void TFormEvCmd10130::Button1Click()
{
    TFormSelFace picker(parentWidget());
    CenterOnOwner(&picker);
    picker.Name = FName;
    picker.Index = FIndex;
    if (picker.exec() != QDialog::Accepted)
        return;
    FName = picker.Name;
    FIndex = Clamp(picker.Index, 0, kLastFace);
    LoadFace();
}

void TFormEvCmd10130::Button2Click()
{
    FName.clear();
    FIndex = 0;
    LoadFace();
}

void TFormEvCmd10130::CheckBox1Click(bool checked)
{
    if (FUpdating)
        return;
    FMirrored = checked;
    LoadFace();
}

void TFormEvCmd10130::ButtonOkClick()
{
    Remembered = {FName, FIndex, FSide, FMirrored};
    TZynEventScriptLine line;
    line.Code = kCmdFaceOptions;
    line.Text = FName;
    line.Params = {FIndex, FSide, FMirrored ? 1 : 0};
    Lines->Clear();
    Lines->Add(std::move(line));
}
