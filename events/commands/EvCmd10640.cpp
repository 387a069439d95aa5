/*
 * Edits the single line of the hero-face command, whose text is the face set's name and whose two
 * parameters are the hero and the face's index. FormShow settles these values in rising priority:
 * the recalled hero, then that hero's record, then a line already in Lines. A change of hero or of
 * face goes through LoadPreview, which refills Sheet, and the paint handler draws from Sheet
 * alone. The choices stay in the members until ButtonOkClick writes them to Lines.
 */
#include "events/commands/EvCmd10640.h"

#include <QShowEvent>

#include "TOV_RT/RecordNames.h"
#include "TOV_RT/RuntimeData.h"
#include "TOV_RT/ZD_DataBase.h"
#include "TOV_RT/ZD_Event.h"
#include "controls/BoardCanvas.h"
#include "controls/ScrollFrame.h"
#include "events/EventCommands.h"
#include "events/commands/CommandDialogUtils.h"
#include "platform/GlobalReset.h"
#include "platform/Numbers.h"
#include "platform/qt/WindowPosition.h"
#include "shell/SelFace.h"
#include "ui_EvCmd10640.h"

namespace {

constexpr int32_t kEvCmd10640FaceSize = 48;
constexpr int32_t kEvCmd10640FacesAcross = 4;
constexpr int32_t kEvCmd10640LastFace = 15;

int32_t EvCmd10640RememberedHero = 1;
const GlobalResetEntry kEvCmd10640Reset([] { EvCmd10640RememberedHero = 1; });
const TCommandDialogRegistration kEvCmd10640Registration(kCmdHeroFace, &MakeCommandDialog<TFormEvCmd10640>);

}  // namespace

TFormEvCmd10640::TFormEvCmd10640(QWidget* owner)
    : TFormEvCmdBase(owner, kCmdHeroFace), FUi(std::make_unique<Ui::TFormEvCmd10640>()), FSelector(*this)
{
    FUi->setupUi(this);
    Sheet.SetSize(kEvCmd10640FaceSize, kEvCmd10640FaceSize);
    TScrollFrame* preview = FUi->ScrollFrame1;
    // The face is drawn at twice its size, so a side is 2 * 48 + 4 = 100 pixels.
    preview->setFixedSize(2 * kEvCmd10640FaceSize + 4, 2 * kEvCmd10640FaceSize + 4);
    preview->HorzScrollBar().SetVisible(false);
    preview->VertScrollBar().SetVisible(false);
    connect(preview, &TScrollFrame::OnPaint, this, &TFormEvCmd10640::ScrollFrame1Paint);
    connect(preview, &TScrollFrame::OnDblClick, this, &TFormEvCmd10640::Button1Click);
    connect(FUi->Button1, &QPushButton::clicked, this, &TFormEvCmd10640::Button1Click);
    FSelector.RecordList(FUi->ComboBox1, FHero);
    // After the selector's own handler, which stores the hero.
    connect(FUi->ComboBox1, &QComboBox::activated, this, &TFormEvCmd10640::ComboBox1Change);
    ConnectCommandButtons(this, FUi->ButtonOk, FUi->ButtonCancel, FUi->ButtonHelp, [this] { ButtonOkClick(); });
}

TFormEvCmd10640::~TFormEvCmd10640() = default;

void TFormEvCmd10640::showEvent(QShowEvent* event)
{
    TFormEvCmdBase::showEvent(event);
    // Qt also sends spontaneous show events, for instance when a minimised window is restored;
    // running FormShow then would discard choices not yet confirmed.
    if (!event->spontaneous())
        FormShow();
}

void TFormEvCmd10640::FormShow()
{
    FillRecordList(FUi->ComboBox1, DBPlayer);
    FSelector.Recall(FHero, EvCmd10640RememberedHero);
    // Needs the hero recalled just above, and must come before the line is read, since the line's
    // own face has to win.
    TakeHeroFace();
    if (Lines->Count() > 0) {
        const TZynEventScriptLine& line = *Lines->GetLine(0);
        FHero = line.GetParam(0);
        FName = line.Text;
        FIndex = line.GetParam(1);
    }
    LoadPreview();
    FSelector.Refresh();
}

void TFormEvCmd10640::TakeHeroFace()
{
    // A hero without a record leaves FName and FIndex as they were.
    if (const auto* hero = static_cast<const TZynPlayerItem*>(FindRecord(DBPlayer, FHero))) {
        FName = hero->FaceName;
        FIndex = hero->FaceIndex;
    }
}

void TFormEvCmd10640::LoadPreview()
{
    // A set holds sixteen faces: an index past them is previewed as the nearest and kept as read.
    const int32_t face = Clamp(FIndex, 0, kEvCmd10640LastFace);
    // Faces are numbered row by row: face 6 is in column 6 % 4 = 2 and row 6 / 4 = 1, so its
    // origin is (96, 48).
    const TPoint origin{kEvCmd10640FaceSize * (face % kEvCmd10640FacesAcross),
                        kEvCmd10640FaceSize * (face / kEvCmd10640FacesAcross)};
    Sheet.LoadFromFileAt(FindMaterialFile(FName, "FaceSet", PictureExtensions), origin, false);
    // Only queues a repaint; ScrollFrame1Paint runs later and uses whatever Sheet then holds.
    FUi->ScrollFrame1->viewport()->update();
}

void TFormEvCmd10640::ScrollFrame1Paint(QPainter& canvas)
{
    TCorviaBoard board;
    board.SetSize(2 * kEvCmd10640FaceSize, 2 * kEvCmd10640FaceSize);
    board.StretchDrawSheet({0, 0, 2 * kEvCmd10640FaceSize, 2 * kEvCmd10640FaceSize}, Sheet, Sheet.GetBoundsRect());
    DrawBoardTo(canvas, board, 0, 0);
}

void TFormEvCmd10640::ComboBox1Change()
{
    if (FSelector.Updating())
        return;
    // FHero is already the new hero here, because Qt calls slots in the order they were connected.
    TakeHeroFace();
    LoadPreview();
    FSelector.Refresh();
}

void TFormEvCmd10640::Button1Click()
{
    // Owned by the window that opened the dialog, so centred on that one.
    TFormSelFace picker(parentWidget());
    CenterOnOwner(&picker);
    // The picker gets the index as read, not the clamped one of the preview.
    picker.Name = FName;
    picker.Index = FIndex;
    if (picker.exec() != QDialog::Accepted)
        return;
    FName = picker.Name;
    FIndex = picker.Index;
    LoadPreview();
}

void TFormEvCmd10640::ButtonOkClick()
{
    FSelector.Remember(EvCmd10640RememberedHero, FHero);
    WriteCommandLine(*Lines, kCmdHeroFace, {FHero, FIndex});
    Lines->GetLine(0)->Text = FName;
}
