/*
 * Edits the tiles of a chip set on two sheets, lower and upper, by clicks whose meaning depends on
 * the mode button that is down. Mode() and UpperTab() are read from the controls each time, so
 * there is no separate state to keep in step. Both sheets are drawn into the one Board:
 * RedrawSheet rebuilds it whole, DrawCell renews a single tile with its marks, and the paint boxes
 * just copy it. Pointer holds the position whose marks are highlighted, Painting whether a terrain
 * stroke is under way. Timer1 follows the pointer while it is over a sheet, Timer2 plays the water
 * preview.
 */
#include "database/ED_ChipSet.h"

#include <algorithm>

#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QPainter>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QWheelEvent>

#include "TOV_RT/CorviaPng.h"
#include "TOV_RT/ZD_DataBase.h"
#include "controls/BoardCanvas.h"
#include "controls/DashBox.h"
#include "controls/OpaquePaint.h"
#include "controls/ScrollFrame.h"
#include "controls/WheelMaster.h"
#include "database/ED_ChipSet2.h"
#include "database/PreviewTimer.h"
#include "database/SelChipSet.h"
#include "platform/GlobalReset.h"
#include "platform/qt/CodePageValidator.h"
#include "platform/qt/QtStrings.h"
#include "platform/qt/WindowPosition.h"
#include "shell/QtRoutines.h"
#include "shell/RecordBoxes.h"
#include "ui_ED_ChipSet.h"

namespace {

constexpr uint32_t kEDChipSetClipboardFormat = 583;
constexpr int32_t kSheetWidth = TFormEDChipSet::kColumns * TFormEDChipSet::kCellSize;
constexpr int32_t kVisibleHeight = 352;
constexpr int32_t kMarkOpacity = 192;

// The marks of the mark sheets, below their row of digits.
enum : int32_t { kCircle, kCross, kStarMark, kSquare, kDiamond, kDownArrow, kLeftArrow, kRightArrow, kUpArrow, kDot };

// Outlives the page, so that a page opened later comes back to the same list position and tab.
struct TRemembered {
    TDataListPosition Position;
    int Tab = 0;
};
TRemembered Remembered;

const GlobalResetEntry kEDChipSetReset([] { Remembered = {}; });

const TDataBasePageRegistration kEDChipSetRegistration(TDataBaseTab::ChipSet, &MakeDataBasePage<TFormEDChipSet>);

// Leaves the sheet as it was when the resource cannot be opened. ReadPng gets a view into bytes,
// which therefore has to stay alive through the call.
void LoadMarks(TCorviaSheet& sheet, const char* resource)
{
    QFile file(QString::fromLatin1(resource));
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = file.readAll();
    Picture picture;
    ReadPng(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())), picture);
    sheet.LoadFromBitmap(picture, {0, 0});
}

// Checks one of two radio buttons from a value, neither for a value that is neither.
void ShowChoice(QRadioButton* first, QRadioButton* second, int32_t value)
{
    // In an exclusive group Qt does not let the checked button be unchecked, so a value such as 2
    // could not clear both; exclusiveness is off while the two are set.
    first->setAutoExclusive(false);
    second->setAutoExclusive(false);
    first->setChecked(value == 0);
    second->setChecked(value == 1);
    first->setAutoExclusive(true);
    second->setAutoExclusive(true);
}

}  // namespace

TFormEDChipSet::TFormEDChipSet(QWidget* owner)
    : TFormDataListPage(owner, *DBChipSet, kEDChipSetClipboardFormat, Remembered.Position),
      FUi(std::make_unique<Ui::TFormEDChipSet>())
{
    FUi->setupUi(this);
    PaintBox1 = new TOpaquePaintBox(FUi->ScrollFrame1->viewport());
    PaintBox1->setObjectName(QStringLiteral("PaintBox1"));
    PaintBox2 = new TOpaquePaintBox(FUi->ScrollFrame2->viewport());
    PaintBox2->setObjectName(QStringLiteral("PaintBox2"));
    DummyPaintBox1 = new QWidget(PaintBox1);
    DummyPaintBox1->setObjectName(QStringLiteral("DummyPaintBox1"));
    DummyPaintBox2 = new QWidget(PaintBox2);
    DummyPaintBox2->setObjectName(QStringLiteral("DummyPaintBox2"));
    SetUpSheet(FUi->ScrollFrame1, PaintBox1, kLowerRows);
    SetUpSheet(FUi->ScrollFrame2, PaintBox2, kUpperRows);
    FUi->OverEdit1->setValidator(CodePageValidator());

    Marks.SetSize(80, 48);
    HotMarks.SetSize(80, 48);
    // Both sheets share one layout: ten digits of 8 by 16 pixels in the top row, then two rows of
    // five marks of 16 by 16, which makes 80 by 48.
    LoadMarks(Marks, ":/marks/TILEMARKS1.png");
    LoadMarks(HotMarks, ":/marks/TILEMARKS2.png");
    Marks.Transparent = true;
    // Only the ordinary marks get this opacity; the hot ones are left as they are, which sets the
    // tile under the pointer apart.
    Marks.Opacity = kMarkOpacity;
    HotMarks.Transparent = true;
    // Both tabs use this one board, so kUpperRows must not be greater than kLowerRows.
    Board.SetSize(kSheetWidth, kLowerRows * kCellSize);
    WaterBoard.SetSize(kCellSize, kCellSize);

    FillRecordList(FUi->ListBox1, DBGround);
    FUi->ListBox1->setCurrentRow(0);

    Timer1 = new TPreviewTimer(this, "Timer1", 100);
    Timer2 = new TPreviewTimer(this, "Timer2", 200);
    WheelMaster1 = new TWheelMaster(this);
    WheelMaster1->setObjectName(QStringLiteral("WheelMaster1"));

    connect(FUi->OverEdit1, &QLineEdit::textChanged, this, &TFormEDChipSet::RecordNameChange);
    connect(FUi->DashBox1, &TDashBox::OnClick, this, &TFormEDChipSet::DashBox1Click);
    connect(FUi->Button1, &QPushButton::clicked, this, &TFormEDChipSet::Button1Click);
    for (QToolButton* button : {FUi->SpeedButton1, FUi->SpeedButton2, FUi->SpeedButton3, FUi->SpeedButton4,
                                FUi->SpeedButton5, FUi->SpeedButton6})
        connect(button, &QToolButton::clicked, this, &TFormEDChipSet::ModeButtonClick);
    const std::pair<QRadioButton*, bool> water[] = {
        {FUi->RadioButtonA1, false}, {FUi->RadioButtonA2, false}, {FUi->RadioButtonB1, true}, {FUi->RadioButtonB2, true}};
    for (const auto& [button, speed] : water) {
        const int32_t tag = button == FUi->RadioButtonA2 || button == FUi->RadioButtonB2 ? 1 : 0;
        // toggled comes from both buttons of a pair, the one going off too, so only the one turned
        // on writes its value. The speed = speed form is there because a structured binding cannot
        // be captured directly before C++20.
        connect(button, &QRadioButton::toggled, this, [this, speed = speed, tag](bool checked) {
            if (checked)
                WaterButtonClick(speed, tag);
        });
    }
    // The two boxes share all their handlers; these find out which sheet is meant from the current
    // tab, not from the box.
    for (TOpaquePaintBox* box : {PaintBox1, PaintBox2}) {
        connect(box, &TOpaquePaintBox::OnPaint, this, [this](QPainter& canvas) { DrawBoardTo(canvas, Board, 0, 0); });
        connect(box, &TOpaquePaintBox::OnMouseDown, this,
                [this](Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) { SheetMouseDown(button, x, y); });
        connect(box, &TOpaquePaintBox::OnMouseMove, this,
                [this](Qt::KeyboardModifiers, int x, int y) { SheetMouseMove(x, y); });
        connect(box, &TOpaquePaintBox::OnMouseUp, this, [this] { SheetMouseUp(); });
        // The filter sees the pointer enter and leave the box, which starts and stops Timer1.
        box->installEventFilter(this);
    }
    connect(FUi->PaintBox3, &TOpaquePaintBox::OnPaint, this, [this](QPainter& canvas) {
        // Without a record the cleared board is what gets painted.
        WaterBoard.Clear();
        if (ChipSet()) {
            Graphic.SetTransparent(false);
            Graphic.DrawTile(WaterBoard, 0, 0, kCellSize, false, 0, WaterTicks * 12);
        }
        DrawBoardTo(canvas, WaterBoard, 0, 0);
    });
    connect(Timer1, &QTimer::timeout, this, &TFormEDChipSet::Timer1Timer);
    connect(Timer2, &QTimer::timeout, this, &TFormEDChipSet::Timer2Timer);
    connect(WheelMaster1, &TWheelMaster::OnScrolled, this, [this] { ActiveFrame()->setFocus(); });
    // Leaving the application ends a terrain stroke as a release would.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive)
            SheetMouseUp();
    });

    // Set before the signal is connected, so restoring the tab does not run PageControl1Change
    // while the page is still being built.
    FUi->PageControl1->setCurrentIndex(std::clamp(Remembered.Tab, 0, 1));
    connect(FUi->PageControl1, &QTabWidget::currentChanged, this, &TFormEDChipSet::PageControl1Change);
    CreateRecordList(FUi->DataList, FUi->ButtonMax);
}

// Saves the tab for the next page; the constructor clamps it to 0 or 1 when it reads it back.
TFormEDChipSet::~TFormEDChipSet() { Remembered.Tab = FUi->PageControl1->currentIndex(); }

// Makes the frame exactly as wide as the sheet plus its border and scroll bar, with the whole
// sheet as a child box that slides behind the viewport.
void TFormEDChipSet::SetUpSheet(TScrollFrame* frame, TOpaquePaintBox* box, int32_t rows)
{
    frame->SetColor(palette().color(QPalette::Dark));
    frame->HorzScrollBar().SetVisible(false);
    TScrollFrameBar& bar = frame->VertScrollBar();
    bar.SetIncrement(kCellSize);
    bar.SetRange(rows * kCellSize);
    bar.SetPageSize(kVisibleHeight);
    // Sized from its parts: its viewport takes its size only when the frame is laid out, after
    // the page's layout, so the viewport's size here would put the bar out of the frame.
    const int border = 2 * frame->frameWidth();
    int barWidth = frame->verticalScrollBar()->sizeHint().width();
    if (frame->style()->styleHint(QStyle::SH_ScrollView_FrameOnlyAroundContents, nullptr, frame))
        barWidth += frame->style()->pixelMetric(QStyle::PM_ScrollView_ScrollBarSpacing, nullptr, frame);
    frame->setFixedSize(kSheetWidth + border + barWidth, kVisibleHeight + border);
    box->setGeometry(0, 0, kSheetWidth, rows * kCellSize);
    // Without tracking, Qt would send moves only while a button is held, and the highlight could
    // not follow a free pointer.
    box->setMouseTracking(true);
    // Scrolling moves the box itself: at position 64 its top lies at -64. Mouse coordinates in the
    // box therefore stay sheet coordinates, whatever the scroll position.
    connect(frame, &TScrollFrame::OnChange, box, [frame, box] { box->move(0, -frame->VertScrollBar().Position()); });
}

TZynChipSetItem* TFormEDChipSet::ChipSet() const { return Current<TZynChipSetItem>(); }

bool TFormEDChipSet::UpperTab() const { return FUi->PageControl1->currentIndex() == 1; }

TScrollFrame* TFormEDChipSet::ActiveFrame() const { return UpperTab() ? FUi->ScrollFrame2 : FUi->ScrollFrame1; }

TOpaquePaintBox* TFormEDChipSet::ActivePaintBox() const { return UpperTab() ? PaintBox2 : PaintBox1; }

// The lower tab never gives Interaction and the upper never Terrain. DrawMarks counts on this when
// it reads terrain by index, and so do the default branches of SheetMouseDown.
TFormEDChipSet::TSheetMode TFormEDChipSet::Mode() const
{
    if (UpperTab()) {
        if (FUi->SpeedButton5->isChecked())
            return TSheetMode::Directions;
        return FUi->SpeedButton6->isChecked() ? TSheetMode::Interaction : TSheetMode::Passability;
    }
    if (FUi->SpeedButton2->isChecked())
        return TSheetMode::Passability;
    return FUi->SpeedButton3->isChecked() ? TSheetMode::Directions : TSheetMode::Terrain;
}

// ---------------------------------------------------------------------------------------------
// The rules of the sheet.

int32_t TFormEDChipSet::TileValueOf(int32_t index, bool upper)
{
    if (upper)
        return index + 10000;
    if (index < 3)
        return index * 1000 + 49;
    if (index < 6)
        return 3000 + (index - 3) * 50;
    if (index < 18)
        return 4049 + (index - 6) * 50;
    return index + 4982;
}

// Four states are told apart by the flags. The left button goes from circle to cross to star to
// wall and back to circle, any other button the opposite way; without wallAllowed the wall step is
// left out. Bits other than these are kept.
uint8_t TFormEDChipSet::CyclePassability(uint8_t flags, Qt::MouseButton button, bool wallAllowed)
{
    const bool wall = flags & kWall;
    const bool star = flags & kStar;
    const bool cross = !(flags & kDirections);
    if (button == Qt::LeftButton) {
        // The wall is tested before the star because a wall carries the star bit as well; the
        // other order would take each wall for a star.
        if (wall)
            return (flags | kDirections) & ~(kWall | kStar);
        if (star && wallAllowed)
            return (flags | kWall | kStar) & ~kDirections;
        if (star)
            return flags & ~kStar;
        if (cross)
            return flags | kStar | kDirections;
        return flags & ~kDirections;
    }
    if (wall)
        return (flags | kStar | kDirections) & ~kWall;
    if (star)
        return flags & ~(kStar | kDirections);
    if (cross)
        return flags | kDirections;
    if (wallAllowed)
        return (flags | kWall | kStar) & ~kDirections;
    return flags | kStar;
}

// The two diagonals of the cell divide it in four. In a cell of 32 pixels, (20, 5) is Up, (28, 10)
// Right, (5, 20) Left and (16, 28) Down. Points on a diagonal fall to Left or Down in the upper
// left half and at the centre respectively: (5, 5) is Left, (16, 16) Down.
TFormEDChipSet::TCellQuarter TFormEDChipSet::QuarterOf(int32_t x, int32_t y)
{
    if (y < x && y < kCellSize - x)
        return TCellQuarter::Up;
    if (y < x)
        return TCellQuarter::Right;
    if (y < kCellSize - x)
        return TCellQuarter::Left;
    return TCellQuarter::Down;
}

uint8_t TFormEDChipSet::ToggleDirection(uint8_t flags, TCellQuarter quarter)
{
    // Indexed by the quarter's enum value, so this order has to match that of TCellQuarter.
    static constexpr uint8_t kBits[] = {kUp, kRight, kLeft, kDown};
    return flags ^ kBits[static_cast<int>(quarter)];
}

// ---------------------------------------------------------------------------------------------
// Drawing.

void TFormEDChipSet::DrawCell(int32_t column, int32_t row)
{
    const bool upper = UpperTab();
    if (column < 0 || column >= kColumns || row < 0 || row >= (upper ? kUpperRows : kLowerRows) || !ChipSet())
        return;
    const int32_t index = column + row * kColumns;
    const int32_t left = column * kCellSize;
    const int32_t top = row * kCellSize;
    Graphic.SetTransparent(false);
    Graphic.DrawTile(Board, left, top, kCellSize, false, TileValueOf(index, upper), 0);
    // The last row and last column of the cell are set to 0, which gives the sheet its grid. This
    // comes after the tile, which would cover it, and before the marks.
    std::fill_n(Board.GetScanLine(top + kCellSize - 1) + left, kCellSize, 0);
    for (int32_t y = top; y < top + kCellSize; ++y)
        Board.GetScanLine(y)[left + kCellSize - 1] = 0;
    // The signs are tested first because division rounds towards zero: -5 / 32 is 0 and would
    // light up column 0.
    const bool hot = Pointer.X >= 0 && Pointer.Y >= 0 && Pointer.X / kCellSize == column && Pointer.Y / kCellSize == row;
    DrawMarks(index, left, top, hot);
}

void TFormEDChipSet::DrawMarks(int32_t index, int32_t left, int32_t top, bool hot)
{
    const TZynChipSetItem& chipSet = *ChipSet();
    const bool upper = UpperTab();
    const int32_t flags = upper ? chipSet.GetUpperFlags(index) : chipSet.GetLowerFlags(index);
    switch (Mode()) {
    case TSheetMode::Terrain: {
        const std::string digits = std::to_string(chipSet.GetTerrain(index));
        // Terrain 0 gets no number at all.
        if (digits == "0")
            return;
        const int32_t count = static_cast<int32_t>(digits.size());
        for (int32_t i = 0; i < count; ++i) {
            const int32_t digit = digits[i] - '0';
            // Centres the number around left + 16 with 8 pixels a digit: one digit starts at left
            // + 12, two at left + 8 and left + 16.
            Board.DrawSheet(left + 16 - 4 * count + 8 * i, top + 8, hot ? HotMarks : Marks, Bounds(digit * 8, 0, 8, 16));
        }
        return;
    }
    case TSheetMode::Passability: {
        // The order matters: a wall also has the star bit and no direction bits, so it would pass
        // for a star or a cross if tested later.
        const int32_t mark = flags & kWall ? kSquare : flags & kStar ? kStarMark : !(flags & kDirections) ? kCross : kCircle;
        DrawMark(mark, left + 8, top + 8, hot);
        return;
    }
    case TSheetMode::Directions: {
        struct TArrow {
            TCellQuarter Quarter;
            uint8_t Bit;
            int32_t Mark;
            int32_t X;
            int32_t Y;
        };
        static constexpr TArrow kArrows[] = {{TCellQuarter::Down, kDown, kDownArrow, 8, 16},
                                             {TCellQuarter::Left, kLeft, kLeftArrow, 0, 8},
                                             {TCellQuarter::Right, kRight, kRightArrow, 16, 8},
                                             {TCellQuarter::Up, kUp, kUpArrow, 8, 0}};
        // Of no consequence when Pointer is {-1, -1}, since hot is then false and the quarter is
        // not used.
        const TCellQuarter pointed = QuarterOf(Pointer.X % kCellSize, Pointer.Y % kCellSize);
        // All four places are drawn, a dot standing for a direction that is off. Only the mark in
        // the quarter under the pointer is hot, the one a click would toggle.
        for (const TArrow& arrow : kArrows)
            DrawMark(flags & arrow.Bit ? arrow.Mark : kDot, left + arrow.X, top + arrow.Y,
                     hot && arrow.Quarter == pointed);
        return;
    }
    case TSheetMode::Interaction:
        DrawMark(flags & kCounter ? kDiamond : kDot, left + 8, top + 8, hot);
        return;
    }
}

void TFormEDChipSet::DrawMark(int32_t mark, int32_t x, int32_t y, bool hot)
{
    // Five marks a row below the 16 pixels of digits: mark 7, the right arrow, is cut from x = 32,
    // y = 32.
    Board.DrawSheet(x, y, hot ? HotMarks : Marks, Bounds((mark % 5) * 16, 16 + (mark / 5) * 16, 16, 16));
}

// Needed whenever the tab, the mode, the record or the picture changes, as each of these alters
// all the cells at once.
void TFormEDChipSet::RedrawSheet()
{
    Board.Clear();
    const int32_t rows = UpperTab() ? kUpperRows : kLowerRows;
    for (int32_t row = 0; row < rows; ++row)
        for (int32_t column = 0; column < kColumns; ++column)
            DrawCell(column, row);
    RepaintSheets();
}

void TFormEDChipSet::RepaintSheets()
{
    PaintBox1->update();
    PaintBox2->update();
}

void TFormEDChipSet::RepaintWater() { FUi->PaintBox3->update(); }

void TFormEDChipSet::FollowWater()
{
    // The water frames come from the picture's water area alone.
    Timer2->SetMoving(ChipSet() && !Graphic.Sheet.IsAreaEmpty(Bounds(0, 0, 96, 128)));
}

TPoint TFormEDChipSet::PointerAt(TPoint p) const
{
    // Upper tile 0 is never edited, so it never lights up.
    if (UpperTab() && p.X >= 0 && p.X < kCellSize && p.Y >= 0 && p.Y < kCellSize)
        return {-1, -1};
    return p;
}

void TFormEDChipSet::TrackPointer(TPoint p)
{
    p = PointerAt(p);
    const TPoint old = Pointer;
    // Set before the old cell is redrawn, so that DrawCell no longer finds the pointer there and
    // draws it with ordinary marks.
    Pointer = p;
    if (old.X >= 0 && old.Y >= 0)
        DrawCell(old.X / kCellSize, old.Y / kCellSize);
    if (p.X >= 0 && p.Y >= 0)
        DrawCell(p.X / kCellSize, p.Y / kCellSize);
    RepaintSheets();
}

bool TFormEDChipSet::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == PaintBox1 || watched == PaintBox2) {
        if (event->type() == QEvent::Enter) {
            Timer1->SetMoving(true);
        } else if (event->type() == QEvent::Leave) {
            // One last look at the pointer, now outside the box, takes the highlight off the cell
            // it left; after that the timer has nothing to follow.
            Timer1Timer();
            Timer1->SetMoving(false);
        }
    }
    // Passed on in all cases, so the base page still sees the events of these boxes.
    return TFormDataListPage::eventFilter(watched, event);
}

// Works from the cursor's position on the screen, so the highlight also moves when the sheet is
// scrolled under a pointer at rest, for which no mouse move arrives.
void TFormEDChipSet::Timer1Timer()
{
    const QPoint p = ActivePaintBox()->mapFromGlobal(QCursor::pos());
    // A pointer at rest leaves the sheets as they are.
    if (PointerAt({p.x(), p.y()}) != Pointer)
        TrackPointer({p.x(), p.y()});
}

// ---------------------------------------------------------------------------------------------
// The mouse on a sheet.

void TFormEDChipSet::SheetMouseDown(Qt::MouseButton button, int32_t x, int32_t y)
{
    if (button == Qt::MiddleButton) {
        WheelMaster1->Start(ActiveFrame());
        return;
    }
    // A second button ends a terrain stroke.
    if (Painting) {
        Painting = false;
        return;
    }
    TZynChipSetItem* chipSet = ChipSet();
    ActiveFrame()->setFocus();
    const bool upper = UpperTab();
    const int32_t column = x / kCellSize;
    const int32_t row = y / kCellSize;
    // x and y are tested as well as column and row, because a small negative coordinate divides to
    // cell 0.
    if (!chipSet || x < 0 || y < 0 || column >= kColumns || row >= (upper ? kUpperRows : kLowerRows))
        return;
    const int32_t index = column + row * kColumns;
    if (upper && index == 0)
        return;
    // Moves the highlight here first, so the DrawCell below already shows the changed tile with
    // hot marks.
    TrackPointer({x, y});
    const TCellQuarter quarter = QuarterOf(x % kCellSize, y % kCellSize);
    if (upper) {
        const uint8_t flags = static_cast<uint8_t>(chipSet->GetUpperFlags(index));
        switch (Mode()) {
        case TSheetMode::Passability:
            // Upper tiles have no wall state, so their cycle has three steps.
            chipSet->SetUpperFlags(index, CyclePassability(flags, button, false));
            break;
        case TSheetMode::Directions:
            chipSet->SetUpperFlags(index, ToggleDirection(flags, quarter));
            break;
        default:
            // Interaction mode: either button flips the counter flag and leaves the other bits
            // alone.
            chipSet->SetUpperFlags(index, flags ^ kCounter);
            break;
        }
    } else {
        const uint8_t flags = static_cast<uint8_t>(chipSet->GetLowerFlags(index));
        switch (Mode()) {
        case TSheetMode::Terrain:
            if (button == Qt::LeftButton) {
                Painting = true;
                PaintTerrain({x, y});
            } else {
                // Any button but the left picks up the tile's terrain into the list, ready to
                // paint with.
                ShowRecordId(FUi->ListBox1, chipSet->GetTerrain(index));
            }
            break;
        case TSheetMode::Passability:
            // Only the twelve autotiles of rows 1 and 2 may be walls.
            chipSet->SetLowerFlags(index, CyclePassability(flags, button, row == 1 || row == 2));
            break;
        default:
            chipSet->SetLowerFlags(index, ToggleDirection(flags, quarter));
            break;
        }
    }
    DrawCell(column, row);
    RepaintSheets();
    Modified();
}

// The pointer is tracked with or without a stroke; painting happens only while Painting is set.
void TFormEDChipSet::SheetMouseMove(int32_t x, int32_t y)
{
    TrackPointer({x, y});
    if (Painting && PaintTerrain({x, y}))
        Modified();
}

// Returns whether the tile really changed. A drag sends many moves within one cell, and those
// after the first give false, so SheetMouseMove does not call Modified for them.
bool TFormEDChipSet::PaintTerrain(TPoint p)
{
    const int32_t column = p.X / kCellSize;
    const int32_t row = p.Y / kCellSize;
    // Not above 0 when the list offers no terrain to paint with; the stroke then leaves the sheet
    // untouched.
    const int32_t terrain = ChosenRecordId(FUi->ListBox1);
    if (p.X < 0 || p.Y < 0 || column >= kColumns || row >= kLowerRows || terrain <= 0)
        return false;
    const int32_t index = column + row * kColumns;
    if (ChipSet()->GetTerrain(index) == terrain)
        return false;
    ChipSet()->SetTerrain(index, terrain);
    DrawCell(column, row);
    RepaintSheets();
    return true;
}

void TFormEDChipSet::SheetMouseUp() { Painting = false; }

void TFormEDChipSet::wheelEvent(QWheelEvent* event)
{
    const int32_t delta = event->angleDelta().y();
    // One event scrolls by one cell however large its delta is; a purely horizontal turn has delta
    // 0 and is accepted without scrolling.
    if (delta != 0)
        ActiveFrame()->ScrollBy(0, delta < 0 ? kCellSize : -kCellSize);
    event->accept();
}

// ---------------------------------------------------------------------------------------------
// The record and the controls.

void TFormEDChipSet::FillControls()
{
    TZynChipSetItem& chipSet = *ChipSet();
    FUi->OverEdit1->setText(ToQString(chipSet.Name));
    ShowChoice(FUi->RadioButtonA1, FUi->RadioButtonA2, chipSet.WaterSequence);
    ShowChoice(FUi->RadioButtonB1, FUi->RadioButtonB2, chipSet.WaterSpeed);
    // Comes before the three calls below: the tiles, the water preview and the test for an empty
    // water area all read Graphic.
    Graphic.SetChipSet(&chipSet);
    RedrawSheet();
    RepaintWater();
    FollowWater();
}

void TFormEDChipSet::UpdateControls()
{
    if (ChipSet())
        FUi->DashBox1->SetText(ToQString(ChipSet()->PictureName));
}

void TFormEDChipSet::PageControl1Change()
{
    // A stroke belongs to the lower sheet and must not go on across a change of tab. The pointer
    // is forgotten too, as the same position would light up an unrelated tile on the other sheet.
    Painting = false;
    Pointer = {-1, -1};
    ActiveFrame()->setFocus();
    // Board still holds the other sheet until this is done.
    RedrawSheet();
}

// The terrain list is usable only in terrain mode. On leaving that mode its row is put away in
// TerrainSelection and the list is cleared; on coming back the row is selected again.
void TFormEDChipSet::ModeButtonClick()
{
    RedrawSheet();
    QListWidget* list = FUi->ListBox1;
    if (FUi->SpeedButton1->isChecked()) {
        EnableControls(true, {list, FUi->Button1});
        if (TerrainSelection != -1)
            list->setCurrentRow(TerrainSelection);
    } else {
        // Going from one mode without terrain to another finds the list already cleared, and -1
        // must not replace the row saved earlier.
        if (list->currentRow() != -1)
            TerrainSelection = list->currentRow();
        EnableControls(false, {list, FUi->Button1});
        list->setCurrentRow(-1);
    }
    ActiveFrame()->setFocus();
}

// Gives all lower tiles the same terrain. The dialog starts from the terrain selected in the list,
// and cancelling it or ending with no terrain changes nothing.
void TFormEDChipSet::Button1Click()
{
    TZynChipSetItem* chipSet = ChipSet();
    if (!chipSet)
        return;
    TFormEDChipSetGroundAll dialog(window());
    PlaceOnOwner(&dialog, 212, 220);
    dialog.Terrain = ChosenRecordId(FUi->ListBox1);
    if (dialog.exec() != QDialog::Accepted || dialog.Terrain <= 0)
        return;
    for (int32_t index = 0; index < TZynChipSetItem::kLowerTiles; ++index)
        chipSet->SetTerrain(index, dialog.Terrain);
    RedrawSheet();
    Modified();
}

void TFormEDChipSet::DashBox1Click()
{
    TZynChipSetItem* chipSet = ChipSet();
    if (!chipSet)
        return;
    TFormSelChipSet picker(window());
    PlaceOnOwner(&picker, 212, 44);
    picker.Name = chipSet->PictureName;
    if (picker.exec() != QDialog::Accepted)
        return;
    chipSet->PictureName = picker.Name;
    // Graphic has to take the new picture before the sheet is redrawn and before FollowWater tests
    // the water area.
    Graphic.SetChipSet(chipSet);
    RedrawSheet();
    FollowWater();
    Modified();
}

void TFormEDChipSet::WaterButtonClick(bool speed, int32_t tag)
{
    TZynChipSetItem* chipSet = ChipSet();
    // ShowChoice sets the buttons while a record is loaded, and that must not count as a choice by
    // the user.
    if (Updating || !chipSet)
        return;
    (speed ? chipSet->WaterSpeed : chipSet->WaterSequence) = tag;
    Modified();
    // The preview starts over from its first frame, with the timer stopped so that FollowWater
    // sets it going anew, or leaves it off when there is no water to show.
    WaterTicks = 0;
    RepaintWater();
    Timer2->stop();
    FollowWater();
}

void TFormEDChipSet::Timer2Timer()
{
    ++WaterTicks;
    RepaintWater();
}
