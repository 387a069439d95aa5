/*
 * Runs the window the graphic pickers share. On show it lists the pictures of one folder; a
 * selection then sets Name, loads that picture into Sheet and repaints the view through the
 * derived class's PaintPreview. IconListBox1Click keeps list, Name and Sheet in step, so code that
 * changes the selection must call it or cause it to run. The drawing helpers work on a board that
 * is then copied to the canvas.
 */
#include "shell/SelGraphic.h"

#include <QShowEvent>

#include "TOV_RT/Routines.h"
#include "TOV_RT/RuntimeData.h"
#include "controls/BoardCanvas.h"
#include "controls/IconListBox.h"
#include "controls/ScrollFrame.h"
#include "shell/PickerUtils.h"
#include "ui_SelGraphic.h"

TFormSelGraphic::TFormSelGraphic(QWidget* owner, const TGraphicPickerKind& kind)
    : TFormZynBase(owner),
      FFolder(kind.Folder),
      FUi(std::make_unique<Ui::TFormSelGraphic>()),
      FListDoubleClickPressesOk(kind.ListDoubleClickPressesOk)
{
    FUi->setupUi(this);
    setWindowTitle(QString::fromUtf8(kind.Caption));
    resize(kind.Client);
    FUi->IconListBox1->SetGlyph(MaterialFileGlyph());
    // The callbacks reach the virtual methods when an event comes, not during construction, so the
    // derived picker's overrides run.
    SetUpView(
        FUi->ScrollFrame1, kind.Frame, [this](QPainter& canvas) { PaintPreview(canvas); },
        [this](int x, int y) { PreviewMouseDown(x, y); });
    if (kind.Sheet.isEmpty())
        Sheet.AutoSize = true;
    else
        Sheet.SetSize(kind.Sheet.width(), kind.Sheet.height());
    Sheet.Transparent = kind.Transparent;

    connect(FUi->IconListBox1, &TCustomListBox::OnClick, this, [this] { IconListBox1Click(); });
    connect(FUi->IconListBox1, &TCustomListBox::OnDblClick, this, [this] {
        if (FListDoubleClickPressesOk)
            FUi->ButtonOk->click();
    });
    connect(FUi->ButtonOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(FUi->ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TFormSelGraphic::~TFormSelGraphic() = default;

void TFormSelGraphic::SetUpView(TScrollFrame* frame, QSize size, std::function<void(QPainter&)> paint,
                                std::function<void(int x, int y)> mouseDown)
{
    frame->SetOpaque(false);
    frame->SetColor(palette().color(QPalette::Dark));
    frame->HorzScrollBar().SetVisible(false);
    frame->VertScrollBar().SetVisible(false);
    frame->setFixedSize(size);
    connect(frame, &TScrollFrame::OnPaint, this, [paint = std::move(paint)](QPainter& canvas) {
        // Qt does not support exceptions leaving an event handler, so a failed paint ends here and
        // leaves the view as far as it got.
        try {
            paint(canvas);
        } catch (const std::exception&) {
        }
    });
    connect(frame, &TScrollFrame::OnMouseDown, this,
            [frame, mouseDown = std::move(mouseDown)](Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) {
                frame->setFocus(Qt::MouseFocusReason);
                mouseDown(x, y);
            });
    // This needs ButtonOk, so setupUi must run before any view is set up.
    connect(frame, &TScrollFrame::OnDblClick, FUi->ButtonOk, &QPushButton::click);
}

void TFormSelGraphic::showEvent(QShowEvent* event)
{
    TFormZynBase::showEvent(event);
    // A spontaneous show comes from the window system, such as a restore after minimizing;
    // refilling the list then would be needless.
    if (!event->spontaneous())
        FormShow();
}

void TFormSelGraphic::FormShow() { FillList(); }

void TFormSelGraphic::FillList()
{
    FillPickerList(FUi->IconListBox1, GetMaterialList(FFolder, PictureExtensions), Name);
    // Reads the selected row back into Name and loads its picture, so the sheet is ready for the
    // first paint.
    IconListBox1Click();
}

void TFormSelGraphic::IconListBox1Click()
{
    // Name must be set before LoadSheet, which looks the file up by it.
    Name = SelectedMaterialName(FUi->IconListBox1, std::string());
    LoadSheet();
    FUi->ScrollFrame1->viewport()->update();
}

void TFormSelGraphic::LoadSheet() { Sheet.LoadFromFile(FindMaterialFile(Name, FFolder, PictureExtensions), false); }

void TFormSelGraphic::PaintSheet(QPainter& canvas, int32_t width, int32_t height, const TRect& region)
{
    TCorviaBoard board;
    board.SetSize(width, height);
    board.DrawSheet(0, 0, Sheet, region);
    DrawBoardTo(canvas, board, 0, 0);
}

void TFormSelGraphic::DrawCellCursor(TCorviaBoard& board, int32_t index, int32_t columns, int32_t rows, QSize cell)
{
    if (index < 0 || index >= columns * rows)
        return;
    // Cell 6 of 4 columns with 48 x 64 cells is column 2, row 1, so its frame starts at (96, 64).
    DrawCursorFrame(board, 0xFFFFFF,
                    Bounds((index % columns) * cell.width(), (index / columns) * cell.height(), cell.width(), cell.height()));
}

void TFormSelGraphic::DrawCharacters(TCorviaBoard& board, TCorviaSheet& sheet, int32_t pattern, int32_t direction,
                                     int32_t index)
{
    board.SetSize(192, 128);
    // The sheet's first palette colour is the ground, which stays visible wherever a frame is
    // skipped.
    FillBoardRect(board, {0, 0, 192, 128}, sheet.HighPalette[0]);
    // Each character takes 72 x 128 of the sheet: three steps of 24 across, four directions of 32
    // down. Character 5 with step 1 and direction 2 is read from left 24 + 72 = 96 and top 64 +
    // 128 = 192.
    for (int32_t k = 0; k < 8; ++k) {
        // Reckoned wide, since a stored step or direction may be far out of range; a frame
        // wholly off the sheet would draw nothing.
        const int64_t left = int64_t{pattern} * 24 + (k % 4) * 72;
        const int64_t top = int64_t{direction} * 32 + (k / 4) * 128;
        // A frame that is partly on the sheet passes. What passes lies near the sheet's bounds, so
        // the narrowing casts below lose nothing.
        if (left <= -24 || left >= sheet.Width() || top <= -32 || top >= sheet.Height())
            continue;
        board.StretchDrawSheet(Bounds((k % 4) * 48, (k / 4) * 64, 48, 64), sheet,
                               Bounds(static_cast<int32_t>(left), static_cast<int32_t>(top), 24, 32));
    }
    // Drawn last, so no character covers the cursor.
    DrawCellCursor(board, index, 4, 2, {48, 64});
}
