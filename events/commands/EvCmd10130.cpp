/*
 * Edits which face accompanies messages, with a live preview. FValues holds the set's name, the
 * index, the side and the mirror flag; LoadFace turns them into the picture in Sheet, and
 * ScrollFrame1Paint draws that picture at double size. Whatever changes the name, the index or the
 * mirror flag must therefore call LoadFace again. OK remembers the values and writes the name as
 * the line's text and the rest as its parameters.
 */
#include "events/commands/EvCmd10130.h"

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
// Four rows of four faces, numbered from 0.
constexpr int32_t kLastFace = 15;

TFaceOptions EvCmd10130Remembered;

const GlobalResetEntry kEvCmd10130Reset([] { EvCmd10130Remembered = {}; });

const TCommandDialogRegistration kEvCmd10130Registration(kCmdFaceOptions, &MakeCommandDialog<TFormEvCmd10130>);

}  // namespace

TFormEvCmd10130::TFormEvCmd10130(QWidget* owner)
    : TFormEvCmdBase(owner, kCmdFaceOptions), FUi(std::make_unique<Ui::TFormEvCmd10130>()), FSelector(*this)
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
    FSelector.Choice(FValues.Side, {FUi->RadioButton1, FUi->RadioButton2}, false);
    // The flag's address is kept so that LoadFace can ask whether the face is mirrored.
    FMirrored = &FSelector.CheckBox(FUi->CheckBox1, FValues.Mirrored, TFlagSet::WhenNonZero);
    FSelector.Watch(FValues.Index, [](int32_t index) { return index >= 0 && index <= kLastFace; });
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
    FSelector.Recall(FValues, EvCmd10130Remembered);
    if (Lines->Count() > 0) {
        const TZynEventScriptLine& line = *Lines->GetLine(0);
        // The face set's name is the line's text, not a parameter.
        FValues = {line.Text, line.GetParam(0), line.GetParam(1), line.GetParam(2)};
    }
    FSelector.Refresh();
    // The preview is loaded explicitly because CheckBox1Click ignores toggles made during a
    // refresh.
    LoadFace();
}

void TFormEvCmd10130::LoadFace()
{
    // A set holds sixteen faces: an index past them is previewed as the nearest and kept as read.
    const int32_t face = Clamp(FValues.Index, 0, kLastFace);
    // Faces are numbered row by row: index 6 gives column 2 and row 1, so the origin is (96, 48).
    // An index of 20 is clamped to 15, at (144, 144).
    const TPoint origin{kFaceSize * (face % kFacesAcross), kFaceSize * (face / kFacesAcross)};
    if (FValues.Name.empty())
        Sheet.Clear();
    else
        Sheet.LoadFromFileAt(FindMaterialFile(FValues.Name, "FaceSet", PictureExtensions), origin, false);
    // The flip works on the freshly loaded, unmirrored face; flipping without a reload would turn
    // an already mirrored face back.
    if (FMirrored->IsSet())
        Sheet.FlipHorizontal();
    FUi->ScrollFrame1->viewport()->update();
}

void TFormEvCmd10130::ScrollFrame1Paint(QPainter& canvas)
{
    TCorviaBoard board;
    board.SetSize(2 * kFaceSize, 2 * kFaceSize);
    // The 48 x 48 sheet is stretched to 96 x 96, which fits the 100 x 100 frame.
    board.StretchDrawSheet({0, 0, 2 * kFaceSize, 2 * kFaceSize}, Sheet, Sheet.GetBoundsRect());
    DrawBoardTo(canvas, board, 0, 0);
}

void TFormEvCmd10130::Button1Click()
{
    TFormSelFace picker(parentWidget());
    CenterOnOwner(&picker);
    picker.Name = FValues.Name;
    picker.Index = FValues.Index;
    // A cancelled picker leaves the name, the index and the preview as they were.
    if (picker.exec() != QDialog::Accepted)
        return;
    FValues.Name = picker.Name;
    FValues.Index = picker.Index;
    LoadFace();
}

void TFormEvCmd10130::Button2Click()
{
    FValues.Name.clear();
    FValues.Index = 0;
    LoadFace();
}

void TFormEvCmd10130::CheckBox1Click()
{
    if (!FSelector.Updating())
        LoadFace();
}

void TFormEvCmd10130::ButtonOkClick()
{
    FSelector.Remember(EvCmd10130Remembered, FValues);
    WriteCommandLine(*Lines, kCmdFaceOptions, {FValues.Index, FValues.Side, FValues.Mirrored});
    Lines->GetLine(0)->Text = FValues.Name;
}
