/*
 * Edits the command that replaces one tile of the map with another on a chosen layer. The two
 * tiles share their handlers, which take 0 for the replaced tile and 1 for the replacement and
 * reach the value and preview through Index and Preview. Drawing and picking both need the map's
 * tile renderer. FormShow loads FValues from the remembered values or the line, and OK writes them
 * back to both.
 */
#include "events/commands/EvCmd11750.h"

#include <QShowEvent>

#include "TOV_RT/GR_ChipSet.h"
#include "TOV_RT/Routines.h"
#include "TOV_RT/ZD_Event.h"
#include "controls/BoardCanvas.h"
#include "controls/ScrollFrame.h"
#include "events/EventCommands.h"
#include "events/commands/CommandDialogUtils.h"
#include "events/commands/SelReplChip.h"
#include "platform/GlobalReset.h"
#include "platform/qt/WindowPosition.h"
#include "ui_EvCmd11750.h"

namespace {

constexpr int32_t kTileSize = 32;
constexpr int32_t kBoardWidth = 240;
constexpr int32_t kBoardHeight = 128;

TFormEvCmd11750::TValues EvCmd11750Remembered;
const GlobalResetEntry kEvCmd11750Reset([] { EvCmd11750Remembered = {}; });
const TCommandDialogRegistration kEvCmd11750Registration(kCmdChangeTile, &MakeCommandDialog<TFormEvCmd11750>);

}  // namespace

TFormEvCmd11750::TFormEvCmd11750(QWidget* owner)
    : TFormEvCmdBase(owner, kCmdChangeTile), FUi(std::make_unique<Ui::TFormEvCmd11750>()), FSelector(*this)
{
    FUi->setupUi(this);
    FSelector.Choice(FValues.Layer, {FUi->RadioButtonA1, FUi->RadioButtonA2});
    // The tile indexes have no bound control, so they are watched with the test that tells whether
    // an index names a tile.
    FSelector.Watch(FValues.Replaced, &IsReplaceTileIndex);
    FSelector.Watch(FValues.Replacement, &IsReplaceTileIndex);
    FSelector.OnRefresh([this] {
        // Without the map's renderer nothing can be drawn, so nothing can be chosen either.
        const bool drawable = ReplaceTileRenderer(Map) != nullptr;
        FUi->Button1->setEnabled(drawable);
        FUi->Button2->setEnabled(drawable);
        FUi->ScrollFrame1->viewport()->update();
        FUi->ScrollFrame2->viewport()->update();
    });
    const QPushButton* buttons[] = {FUi->Button1, FUi->Button2};
    for (int32_t which = 0; which < 2; ++which) {
        TScrollFrame* preview = Preview(which);
        const int border = 2 * preview->frameWidth();
        preview->setFixedSize(kTileSize + border, kTileSize + border);
        preview->HorzScrollBar().SetVisible(false);
        preview->VertScrollBar().SetVisible(false);
        // The number is captured by value because the handlers run long after the loop variable is
        // gone.
        connect(preview, &TScrollFrame::OnPaint, this,
                [this, which](QPainter& canvas) { ScrollFramePaint(which, canvas); });
        connect(preview, &TScrollFrame::OnDblClick, this, [this, which] { ButtonClick(which); });
        connect(buttons[which], &QPushButton::clicked, this, [this, which] { ButtonClick(which); });
    }
    ConnectCommandButtons(this, FUi->ButtonOk, FUi->ButtonCancel, FUi->ButtonHelp, [this] { ButtonOkClick(); });
}

TFormEvCmd11750::~TFormEvCmd11750() = default;

void TFormEvCmd11750::showEvent(QShowEvent* event)
{
    TFormEvCmdBase::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFormEvCmd11750::FormShow()
{
    FSelector.Recall(FValues, EvCmd11750Remembered);
    if (Lines->Count() > 0) {
        const TZynEventScriptLine& line = *Lines->GetLine(0);
        // The fields are filled by position: layer, replaced tile, replacement, as ButtonOkClick
        // writes them.
        FValues = {line.GetParam(0), line.GetParam(1), line.GetParam(2)};
    }
    FSelector.Refresh();
}

// Returns a reference so that ButtonClick can store the picked tile through it as well as read the
// current one.
int32_t& TFormEvCmd11750::Index(int32_t which) { return which == 0 ? FValues.Replaced : FValues.Replacement; }

TScrollFrame* TFormEvCmd11750::Preview(int32_t which) const
{
    return which == 0 ? FUi->ScrollFrame1 : FUi->ScrollFrame2;
}

void TFormEvCmd11750::ScrollFramePaint(int32_t which, QPainter& canvas)
{
    TCorviaBoard board;
    // The tile is drawn at the board's top-left corner, and the 32 by 32 preview shows just that
    // corner of the 240 by 128 board.
    board.SetSize(kBoardWidth, kBoardHeight);
    FillBoardRect(board, {0, 0, kBoardWidth, kBoardHeight}, 0);
    TZynChipSetGraphic* renderer = ReplaceTileRenderer(Map);
    // A damaged index names no tile to draw.
    if (renderer && IsReplaceTileIndex(Index(which))) {
        renderer->SetTransparent(false);
        // The index counts within its layer, so the layer is needed to turn it into the value the
        // renderer draws; the same index can stand for different tiles on the two layers.
        renderer->DrawTile(board, 0, 0, kTileSize, false, ReplaceTileValue(FValues.Layer, Index(which)), 0);
    }
    DrawBoardTo(canvas, board, 0, 0);
}

void TFormEvCmd11750::ButtonClick(int32_t which)
{
    // Disabling the buttons does not stop a double click on a preview, so the renderer is tested
    // here again.
    if (!ReplaceTileRenderer(Map))
        return;
    TFormSelReplChip picker(this);
    CenterOnOwner(&picker);
    // The picker takes the title of the group it was opened from, which tells the user which of
    // the two tiles is being chosen.
    picker.setWindowTitle((which == 0 ? FUi->GroupBox2 : FUi->GroupBox3)->title());
    picker.Map = Map;
    picker.Layer = FValues.Layer;
    picker.TileIndex = Index(which);
    if (picker.exec() != QDialog::Accepted)
        return;
    // Both tiles share one layer. Changing it while picking the replacement also changes how the
    // replaced tile's index is read, and the refresh repaints both previews to show that.
    FValues.Layer = picker.Layer;
    Index(which) = picker.TileIndex;
    FSelector.Refresh();
}

void TFormEvCmd11750::ButtonOkClick()
{
    // Confirming remembers the layer and both tiles together, and the next new command starts from
    // them.
    FSelector.Remember(EvCmd11750Remembered, FValues);
    WriteCommandLine(*Lines, kCmdChangeTile, {FValues.Layer, FValues.Replaced, FValues.Replacement});
}
