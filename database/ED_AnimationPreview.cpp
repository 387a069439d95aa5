// The preview of the page of the battle animations: the battle screen around the chosen enemy
// with the frame's cells and their markers, and the strip of the picture's cells.
#include "database/ED_Animation.h"

#include <array>

#include <QPainter>

#include "TOV_RT/Picture.h"
#include "TOV_RT/Routines.h"
#include "TOV_RT/RuntimeData.h"
#include "TOV_RT/ZD_DataBase.h"
#include "controls/BoardCanvas.h"
#include "controls/ScrollFrame.h"
#include "platform/Numbers.h"
#include "ui_ED_Animation.h"

namespace {

// The plane the preview scrolls over, and where it starts.
constexpr int32_t kPlaneWidth = 960;
constexpr int32_t kPlaneHeight = 800;
// At this scroll position the middle of the plane, (480, 400), lies at (160, 80) in the view. The
// grey 320 x 240 screen frame of RepaintPreview then starts exactly at (0, 0).
constexpr int32_t kPlaneStart = 320;
constexpr int32_t kBoardHeight = 240;
constexpr int32_t kStripRange = 2400;
constexpr int32_t kStripPage = 541;

// The markers: 16 x 16 each, eight to a row, one row per use.
constexpr int32_t kMarkerSize = 16;
// The values are row numbers in the marker sheet, so they must keep the order of the boxes and
// inks arrays in MarkerPicture.
enum TMarkerRow { mrFrame = 0, mrSelected = 1, mrPrevious = 2 };

// The digits 1 to 8, three pixels by five, a row of bits each.
constexpr std::array<std::array<uint8_t, 5>, 8> kDigits = {{
    {2, 6, 2, 2, 7},
    {7, 1, 7, 4, 7},
    {7, 1, 7, 1, 7},
    {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7},
    {7, 4, 7, 5, 7},
    {7, 1, 1, 2, 2},
    {7, 5, 7, 5, 7},
}};

// Three rows of eight numbered markers: red, white and blue boxes with the cell number.
Picture MarkerPicture()
{
    Picture picture;
    picture.Palette.assign(256, {});
    picture.Palette[1] = {255, 0, 0, 0};
    picture.Palette[2] = {255, 255, 255, 0};
    picture.Palette[3] = {0, 0, 255, 0};
    picture.Palette[4] = {16, 16, 16, 0};
    picture.SetFormat(8 * kMarkerSize, 3 * kMarkerSize, 8);
    const uint8_t boxes[3] = {1, 2, 3};
    const uint8_t inks[3] = {2, 4, 2};
    for (int32_t row = 0; row < 3; ++row)
        for (int32_t number = 0; number < 8; ++number)
            for (int32_t y = 0; y < 14; ++y)
                for (int32_t x = 0; x < 10; ++x) {
                    // Each digit pixel is drawn two by two, so x from 2 to 7 gives dx 0 to 2 and y
                    // from 2 to 11 gives dy 0 to 4.
                    const int32_t dx = (x - 2) / 2, dy = (y - 2) / 2;
                    // Bit 2 is the left column: the second row of the digit 1 holds 6, binary 110,
                    // and inks the left two columns. The range tests must come first, because at y
                    // = 13 dy is 5 and would index past the digit's rows.
                    const bool ink = x >= 2 && x < 8 && y >= 2 && y < 12 && (kDigits[number][dy] >> (2 - dx) & 1);
                    picture.ScanLine(row * kMarkerSize + y)[number * kMarkerSize + x] = ink ? inks[row] : boxes[row];
                }
    return picture;
}

// A one-pixel frame just inside Rect, drawn on the board.
void FrameRect(TCorviaBoard& board, const TRect& rect, const QColor& colour)
{
    if (rect.Right <= rect.Left || rect.Bottom <= rect.Top)
        return;
    QImage image = BoardImage(board);
    QPainter canvas(&image);
    canvas.setPen(colour);
    canvas.setBrush(Qt::NoBrush);
    // A one-pixel pen covers one pixel more than the width and height given, hence the minus one:
    // a rectangle from 0 to 16 is outlined on pixels 0 to 15.
    canvas.drawRect(rect.Left, rect.Top, rect.Right - rect.Left - 1, rect.Bottom - rect.Top - 1);
}

void Line(TCorviaBoard& board, TPoint from, TPoint to, const QColor& colour)
{
    QImage image = BoardImage(board);
    QPainter canvas(&image);
    canvas.setPen(colour);
    canvas.drawLine(from.X, from.Y, to.X, to.Y);
}

const QColor kGreen(0, 255, 0);

}  // namespace

void TFormEDAnimation::SetUpPreview()
{
    TScrollFrame* area = FUi->AnimationArea;
    area->SetBarSizeFixed(true);
    area->SetOpaque(true);
    const int border = 2 * area->frameWidth();
    // The frame's two edges and 16 pixels for the scroll bars are added, so that the visible part
    // keeps the full preview size.
    area->setFixedSize(kPreviewWidth + border + 16, kPreviewHeight + border + 16);
    area->HorzScrollBar().SetRange(kPlaneWidth);
    area->HorzScrollBar().SetPageSize(kPreviewWidth);
    area->HorzScrollBar().SetPosition(kPlaneStart);
    area->VertScrollBar().SetRange(kPlaneHeight);
    area->VertScrollBar().SetPageSize(kPreviewHeight);
    area->VertScrollBar().SetPosition(kPlaneStart);
    area->setFocusPolicy(Qt::StrongFocus);
    TScrollFrame* strip = FUi->PatternArea;
    strip->SetBarSizeFixed(true);
    strip->SetOpaque(true);
    strip->VertScrollBar().SetVisible(false);
    strip->setFixedSize(kStripPage + 2 * strip->frameWidth(), kStripCell + 2 * strip->frameWidth() + 16);
    strip->HorzScrollBar().SetRange(kStripRange);
    strip->HorzScrollBar().SetPageSize(kStripPage);
    strip->HorzScrollBar().SetIncrement(kStripCell);

    MarkerSheet.Transparent = true;
    MarkerSheet.AutoSize = true;
    MarkerSheet.LoadFromBitmap(MarkerPicture(), {0, 0});
    TargetSheet.Transparent = true;
    TargetSheet.AutoSize = true;
    BackdropSheet.SetSize(kPreviewWidth, kPreviewHeight);
    StripBoard.SetSize(kStripPage, kStripCell);
    PreviewBoard.SetSize(kPreviewWidth, kBoardHeight);
    // The signals are connected after the bars and boards are set up, so the changes above cannot
    // start a repaint on boards that have no size yet.
    connect(area, &TScrollFrame::OnPaint, this, &TFormEDAnimation::AnimationAreaPaint);
    // The origin depends on the scroll position and has to be renewed before the repaint that uses
    // it.
    connect(area, &TScrollFrame::OnChange, this, [this] {
        ComputeOrigin();
        RepaintPreview();
    });
    // Focus decides whether the selected cell is marked in white, so gaining or losing it needs a
    // repaint.
    connect(area, &TScrollFrame::OnEnter, this, &TFormEDAnimation::RepaintPreview);
    connect(area, &TScrollFrame::OnExit, this, &TFormEDAnimation::RepaintPreview);
    connect(strip, &TScrollFrame::OnPaint, this, [this](QPainter& canvas) { DrawBoardTo(canvas, StripBoard, 0, 0); });
    connect(strip, &TScrollFrame::OnChange, this, &TFormEDAnimation::RedrawStrip);
}

// The middle of the plane in view coordinates. Scrolling right or down moves it left or up: at
// positions 400 and 320 it is (80, 80).
TPoint TFormEDAnimation::BasePoint() const
{
    return {kPlaneWidth / 2 - FUi->AnimationArea->HorzScrollBar().Position(),
            kPlaneHeight / 2 - FUi->AnimationArea->VertScrollBar().Position()};
}

// The point the cells are placed around. For Scope 0 the Anchor moves it from the target's middle
// to its top edge (0) or bottom edge (2): with a target 96 high and a base Y of 80 that gives 32
// or 128. TargetSheet must already hold the current picture, as its height is used.
void TFormEDAnimation::ComputeOrigin()
{
    FOrigin = BasePoint();
    const TZynAnimationItem* record = Record();
    if (!record || record->Scope != 0)
        return;
    const int32_t half = TargetSheet.Height() / 2;
    if (record->Anchor == 0)
        FOrigin.Y -= half;
    else if (record->Anchor == 2)
        FOrigin.Y += half;
}

void TFormEDAnimation::LoadPreview()
{
    TZynAnimationItem* record = Record();
    // The folder follows the large flag, so the same name may stand for another picture: a
    // name no picture has makes the renderer load afresh.
    Graphic.PictureName = "\x01";
    Graphic.SetAnimation(record, false, false);
    // With no enemy picture the sheet stays at size zero, so ComputeOrigin shifts by nothing and
    // no picture of an earlier enemy remains.
    TargetSheet.Clear();
    TargetSheet.SetSize(0, 0);
    const TZynMonsterItem* enemy =
        DBMonster && DBSystem ? static_cast<TZynMonsterItem*>(DBMonster->FindItem(DBSystem->AnimationTargetEnemy)) : nullptr;
    if (enemy && !enemy->PictureName.empty()) {
        TargetSheet.LoadFromFile(FindMaterialFile(enemy->PictureName, "Monster", PictureExtensions), false);
        TargetSheet.ShiftHue(enemy->Hue);
    }
    // This has to follow the loading of the target, whose height moves the origin, and precede
    // RepaintPreview, which draws around it.
    ComputeOrigin();
    RedrawStrip();
    RepaintPreview();
}

void TFormEDAnimation::DrawMarker(TCorviaBoard& board, TPoint at, int32_t row, int32_t number)
{
    if (number < 1 || number > kMaxCells)
        return;
    // Number 3 in row 2, for example, is cut from (32, 32) in the marker sheet.
    board.DrawSheet(at.X, at.Y, MarkerSheet, Bounds((number - 1) * kMarkerSize, row * kMarkerSize, kMarkerSize, kMarkerSize));
}

void TFormEDAnimation::RepaintPreview()
{
    // Builds the whole still picture from back to front: guides, target, outlines of the previous
    // frame, then the cells of the selected one. The board is cleared first, so without a record
    // the preview is blank.
    PreviewBoard.Clear();
    TZynAnimationItem* record = Record();
    if (record) {
        const TPoint base = BasePoint();
        const TPoint o = FOrigin;
        const bool large = record->Large != 0;
        FrameRect(PreviewBoard, Bounds(base.X - 160, base.Y - 80, 320, 240), QColor(128, 128, 128));
        // The end point is drawn too, so stopping at kMaxOffset - 1 makes the line exactly 2 *
        // kMaxOffset pixels long.
        if (record->Scope == 0)
            Line(PreviewBoard, {o.X - kMaxOffset, o.Y}, {o.X + kMaxOffset - 1, o.Y}, kGreen);
        FrameRect(PreviewBoard, Bounds(o.X - 320, o.Y - 320, 640, 640), kGreen);
        FrameRect(PreviewBoard, Bounds(o.X - 320, o.Y - 160, 640, 320), kGreen);
        Line(PreviewBoard, {o.X, o.Y - kMaxOffset}, {o.X, o.Y + kMaxOffset - 1}, kGreen);
        // Playback puts its flashes on this same sheet, so both colour controls are reset before
        // the preview sets its own tone.
        TargetSheet.ColorControl1->Reset(false);
        TargetSheet.ColorControl2->Reset(false);
        TargetSheet.ColorControl1->SetTone(40, 40, 40, 100, true);
        PreviewBoard.DrawSheet(base.X - TargetSheet.Width() / 2, base.Y - TargetSheet.Height() / 2, TargetSheet,
                               TargetSheet.GetBoundsRect());
        const int32_t frame = SelectedFrame();
        // Frame 0 has no predecessor. For later frames the previous cells appear as numbered blue
        // outlines without their pictures.
        if (frame > 0) {
            const TZynAnimationCell& previous = *record->Frames->GetItem(frame - 1)->Cells;
            for (int32_t i = 0; i < previous.Count(); ++i) {
                const TZynAnimationCellItem& cell = *previous.GetItem(i);
                if (!cell.Visible)
                    continue;
                const TRect rect = CellBounds(o, cell, large);
                FrameRect(PreviewBoard, rect, QColor(0, 0, 255));
                DrawMarker(PreviewBoard, {rect.Left + 1, rect.Top + 1}, mrPrevious, i + 1);
            }
        }
        // GetItem may find no frame for the selection, in which case no cells are drawn.
        if (const TZynAnimationPatternItem* pattern = record->Frames->GetItem(frame)) {
            const bool focused = FUi->AnimationArea->hasFocus();
            for (int32_t i = 0; i < pattern->Cells->Count(); ++i) {
                const TZynAnimationCellItem& cell = *pattern->Cells->GetItem(i);
                if (!cell.Visible)
                    continue;
                Graphic.DrawCell(PreviewBoard, o.X, o.Y, frame, i, false, large);
                const bool selected = focused && i == SelectedCell;
                const TRect rect = CellBounds(o, cell, large);
                // The outline and number are drawn after the cell's picture, so that the picture
                // cannot cover them. Markers count from 1 while the cells count from 0.
                FrameRect(PreviewBoard, rect, selected ? QColor(255, 255, 255) : QColor(255, 0, 0));
                DrawMarker(PreviewBoard, {rect.Left + 1, rect.Top + 1}, selected ? mrSelected : mrFrame, i + 1);
            }
        }
    }
    FUi->AnimationArea->viewport()->update();
}

void TFormEDAnimation::AnimationAreaPaint(QPainter& canvas)
{
    try {
        // During playback the play board takes the place of the still preview. An exception must
        // not pass from a paint handler into Qt's event loop, so on failure this paint is given
        // up.
        DrawBoardTo(canvas, FPlayBoard ? *FPlayBoard : PreviewBoard, 0, 0);
    } catch (const std::exception&) {
    }
}

void TFormEDAnimation::RedrawStrip()
{
    StripBoard.Clear();
    if (TZynAnimationItem* record = Record()) {
        // The renderer is shared with the preview and the playback, so its effects are reset
        // before the strip shows the picture's cells.
        Graphic.ResetEffects();
        FillBoardRect(StripBoard, {0, 0, kStripPage, kStripCell}, Graphic.Sheet.HighPalette[0]);
        const int32_t scroll = FUi->PatternArea->HorzScrollBar().Position();
        for (int32_t i = 0; i < kPictureCells; ++i) {
            const int32_t x = kStripCell * i - scroll;
            // Cells wholly to the left or right of the visible part are skipped, while those cut
            // by an edge are still drawn.
            if (x + kStripCell <= 0 || x >= kStripPage)
                continue;
            if (record->Large)
                Graphic.DrawLargeCellSmall(StripBoard, x, 0, i);
            else
                Graphic.DrawCellPicture(StripBoard, x, 0, i, false);
            // The last pixel row and column of each cell form the grid lines.
            FillBoardRect(StripBoard, Bounds(x, kStripCell - 1, kStripCell, 1), 0);
            FillBoardRect(StripBoard, Bounds(x + kStripCell - 1, 0, 1, kStripCell), 0);
            // The cursor rectangle reaches from the previous cell's grid line at x - 1 to this
            // cell's own at x + kStripCell - 1. The next cell starts just beyond it and does not
            // paint over it.
            if (i == SelectedPattern)
                DrawCursorFrame(StripBoard, 0xFFFFFF, Bounds(x - 1, -1, kStripCell + 1, kStripCell + 1));
        }
    }
    FUi->PatternArea->viewport()->update();
}

