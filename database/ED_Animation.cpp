#include "database/ED_Animation.h"

#include <algorithm>
#include <array>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScopedValueRollback>
#include <QShortcut>
#include <QTimer>
#include <QTreeWidget>

#include "TOV_RT/Picture.h"
#include "TOV_RT/Routines.h"
#include "TOV_RT/RuntimeData.h"
#include "TOV_RT/ZD_DataBase.h"
#include "TOV_RT/ZD_Monster.h"
#include "TOV_RT/ZD_System.h"
#include "controls/BoardCanvas.h"
#include "controls/DashBox.h"
#include "controls/ImageButton.h"
#include "controls/ImageListEx.h"
#include "controls/ScreenCursors.h"
#include "controls/ScrollFrame.h"
#include "controls/SmartListBox.h"
#include "database/ED_Animation3.h"
#include "platform/Clipboard.h"
#include "platform/GlobalReset.h"
#include "platform/Numbers.h"
#include "platform/qt/CodePageValidator.h"
#include "platform/qt/QtStrings.h"
#include "platform/qt/WindowPosition.h"
#include "shell/DataBaseUtils.h"
#include "shell/DataUnit.h"
#include "shell/QtRoutines.h"
#include "ui_ED_Animation.h"

namespace {

constexpr uint32_t kClipboardFormat = 582;
constexpr uint32_t kTimingFormat = 570;

// The plane the preview scrolls over, and where it starts.
constexpr int32_t kPlaneWidth = 960;
constexpr int32_t kPlaneHeight = 800;
constexpr int32_t kPlaneStart = 320;
constexpr int32_t kBoardHeight = 240;
constexpr int32_t kStripRange = 2400;
constexpr int32_t kStripPage = 541;
constexpr int32_t kPictureCells = 25;

// The markers: 16 x 16 each, eight to a row, one row per use.
constexpr int32_t kMarkerSize = 16;
enum TMarkerRow { mrFrame = 0, mrSelected = 1, mrPrevious = 2 };

TDataListPosition Position;

const GlobalResetEntry kReset([] { Position = {}; });

const TDataBasePageRegistration kRegistration(TDataBaseTab::Animation, &MakeDataBasePage<TFormEDAnimation>);

QAction* MakeAction(QWidget* view, const char* name, const QString& caption, const QKeySequence& key, int image)
{
    auto* action = new QAction(caption, view);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(key);
    // The keys act on the list only while it has the focus.
    action->setShortcutContext(Qt::WidgetShortcut);
    if (DataModule1)
        action->setIcon(DataModule1->ImageListEx1->GetIcon(image));
    view->addAction(action);
    return action;
}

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
                    const int32_t dx = (x - 2) / 2, dy = (y - 2) / 2;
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

TFormEDAnimation::TFormEDAnimation(QWidget* owner)
    : TFormDataListPage(owner, *DBAnimation, kClipboardFormat, Position), FUi(std::make_unique<Ui::TFormEDAnimation>())
{
    FUi->setupUi(this);
    FUi->OverEdit1->setValidator(CodePageValidator());
    FUi->ComboBox2->addItems({QStringLiteral("Un seul ennemi"), QStringLiteral("Tous")});
    FUi->ComboBox3->addItems({QStringLiteral("Haut"), QStringLiteral("Centré"), QStringLiteral("Bas")});
    FUi->ComboBox1->setMaxVisibleItems(12);
    for (int32_t i = 0; DBMonster && i < DBMonster->Count(); ++i)
        FUi->ComboBox1->addItem(ToQString(DBMonster->GetItem(i)->Name));
    if (DataModule1)
        FUi->Button5->SetImages(DataModule1->ImageListEx1);
    FUi->Button5->SetImageIndex(22);

    TScrollFrame* area = FUi->AnimationArea;
    area->SetBarSizeFixed(true);
    area->SetOpaque(true);
    const int border = 2 * area->frameWidth();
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

    QTreeWidget* view = FUi->ListView1;
    view->setColumnCount(4);
    view->setHeaderLabels({QStringLiteral("Image"), QStringLiteral("Effet sonore"), QStringLiteral("Flash"),
                           QStringLiteral("Tremblement")});
    const int widths[] = {45, 68, 112, 76};
    for (int column = 0; column < 4; ++column)
        view->setColumnWidth(column, widths[column]);
    view->setRootIsDecorated(false);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Menu_TimingItemEdit = MakeAction(view, "Menu_TimingItemEdit", QStringLiteral("Editer"), Qt::Key_Return, 33);
    Menu_TimingItemEdit->setShortcuts({Qt::Key_Return, Qt::Key_Enter});
    Menu_TimingItemCut = MakeAction(view, "Menu_TimingItemCut", QStringLiteral("Couper"), Qt::CTRL | Qt::Key_X, 34);
    Menu_TimingItemCopy = MakeAction(view, "Menu_TimingItemCopy", QStringLiteral("Copier"), Qt::CTRL | Qt::Key_C, 35);
    Menu_TimingItemPaste = MakeAction(view, "Menu_TimingItemPaste", QStringLiteral("Coller"), Qt::CTRL | Qt::Key_V, 36);
    Menu_TimingItemDelete = MakeAction(view, "Menu_TimingItemDelete", QStringLiteral("Supprimer"), Qt::Key_Delete, 37);
    PopupMenu1->addActions(
        {Menu_TimingItemEdit, Menu_TimingItemCut, Menu_TimingItemCopy, Menu_TimingItemPaste, Menu_TimingItemDelete});
    PopupMenu1->setDefaultAction(Menu_TimingItemEdit);
    view->installEventFilter(this);
    view->viewport()->installEventFilter(this);
    connect(PopupMenu1, &QMenu::aboutToShow, this, &TFormEDAnimation::UpdateTimingMenu);
    // Between two openings of the menu the keys check their own conditions.
    connect(PopupMenu1, &QMenu::aboutToHide, this, [this] {
        for (QAction* action : PopupMenu1->actions())
            action->setEnabled(true);
    });
    connect(Menu_TimingItemEdit, &QAction::triggered, this, &TFormEDAnimation::Menu_TimingItemEditClick);
    connect(Menu_TimingItemCut, &QAction::triggered, this, &TFormEDAnimation::Menu_TimingItemCutClick);
    connect(Menu_TimingItemCopy, &QAction::triggered, this, &TFormEDAnimation::Menu_TimingItemCopyClick);
    connect(Menu_TimingItemPaste, &QAction::triggered, this, &TFormEDAnimation::Menu_TimingItemPasteClick);
    connect(Menu_TimingItemDelete, &QAction::triggered, this, &TFormEDAnimation::Menu_TimingItemDeleteClick);
    connect(view, &QTreeWidget::itemDoubleClicked, this, &TFormEDAnimation::Menu_TimingItemEditClick);

    PlaybackTimer = new QTimer(this);
    PlaybackTimer->setObjectName(QStringLiteral("PlaybackTimer"));
    PlaybackTimer->setInterval(1);
    connect(PlaybackTimer, &QTimer::timeout, this, &TFormEDAnimation::PlaybackTimerTimer);

    FUi->ListBox1->SetOwnerDraw(true);
    FUi->ListBox1->SetItemHeight(12);
    connect(FUi->OverEdit1, &QLineEdit::textChanged, this, &TFormEDAnimation::RecordNameChange);
    connect(FUi->ComboBox1, &QComboBox::activated, this, &TFormEDAnimation::ComboBox1Change);
    connect(FUi->ComboBox2, &QComboBox::activated, this, &TFormEDAnimation::ComboBox2Change);
    connect(FUi->ComboBox3, &QComboBox::activated, this, &TFormEDAnimation::ComboBox3Change);
    connect(FUi->CheckBox1, &QCheckBox::toggled, this, &TFormEDAnimation::CheckBox1Click);
    connect(FUi->ListBox1, &QListWidget::currentRowChanged, this, [this] {
        if (!Updating)
            UpdateControls();
    });
    const auto post = [this](Qt::Key key) {
        QCoreApplication::postEvent(FUi->ListBox1, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
    };
    connect(FUi->SpeedButton1, &QToolButton::clicked, this, [post] { post(Qt::Key_Up); });
    connect(FUi->SpeedButton2, &QToolButton::clicked, this, [post] { post(Qt::Key_Down); });
    for (auto [key, arrow] : {std::pair{Qt::Key_B, Qt::Key_Up}, std::pair{Qt::Key_N, Qt::Key_Down}}) {
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, [post, arrow = arrow] { post(arrow); });
    }
    connect(FUi->Button5, &QPushButton::clicked, this, &TFormEDAnimation::Button5Click);
    connect(area, &TScrollFrame::OnPaint, this, &TFormEDAnimation::AnimationAreaPaint);
    connect(area, &TScrollFrame::OnChange, this, [this] {
        ComputeOrigin();
        RepaintPreview();
    });
    connect(area, &TScrollFrame::OnEnter, this, &TFormEDAnimation::RepaintPreview);
    connect(area, &TScrollFrame::OnExit, this, &TFormEDAnimation::RepaintPreview);
    connect(strip, &TScrollFrame::OnPaint, this, [this](QPainter& canvas) { DrawBoardTo(canvas, StripBoard, 0, 0); });
    connect(strip, &TScrollFrame::OnChange, this, &TFormEDAnimation::RedrawStrip);

    CreateRecordList(FUi->DataList, FUi->ButtonMax);
}

TFormEDAnimation::~TFormEDAnimation()
{
    if (Playing())
        qApp->removeEventFilter(this);
}

// ---------------------------------------------------------------------------------------------
// Rules.

int32_t TFormEDAnimation::AxisShift(int32_t axis, int32_t newAxis, int32_t height)
{
    return (axis - newAxis) * height / 2;
}

int32_t TFormEDAnimation::ScopeShift(int32_t scope, int32_t newScope, int32_t axis, int32_t height)
{
    if (scope == newScope)
        return 0;
    return newScope == 0 ? (1 - axis) * height / 2 : (axis - 1) * height / 2;
}

int TFormEDAnimation::CompareTimings(const TZynAnimationTimingItem& a, const TZynAnimationTimingItem& b)
{
    if (a.Frame != b.Frame)
        return a.Frame < b.Frame ? -1 : 1;
    const bool aOff = a.Sound.Name == kNoSoundName, bOff = b.Sound.Name == kNoSoundName;
    if (aOff != bOff)
        return aOff ? 1 : -1;
    if (const int order = a.Sound.Name.compare(b.Sound.Name); order != 0)
        return order < 0 ? -1 : 1;
    return a.ShakeTarget < b.ShakeTarget ? -1 : (a.ShakeTarget > b.ShakeTarget ? 1 : 0);
}

TRect TFormEDAnimation::CellBounds(TPoint origin, const TZynAnimationCellItem& cell, bool large)
{
    const double half = cell.Zoom / 100.0 * (large ? 64 : 48);
    const double x = double(origin.X) + cell.X, y = double(origin.Y) + cell.Y;
    const auto edge = [](double value) { return static_cast<int32_t>(Clamp<int64_t>(Round(value), INT32_MIN, INT32_MAX)); };
    return {edge(x - half), edge(y - half), edge(x + half), edge(y + half)};
}

// ---------------------------------------------------------------------------------------------
// The record.

void TFormEDAnimation::Modified()
{
    if (Record())
        Record()->Modified = true;
    TFormDataListPage::Modified();
}

int32_t TFormEDAnimation::SelectedFrame() const { return std::max(FUi->ListBox1->ItemIndex(), 0); }

TPoint TFormEDAnimation::BasePoint() const
{
    return {kPlaneWidth / 2 - FUi->AnimationArea->HorzScrollBar().Position(),
            kPlaneHeight / 2 - FUi->AnimationArea->VertScrollBar().Position()};
}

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

void TFormEDAnimation::RebuildFrameList()
{
    TSmartListBox* list = FUi->ListBox1;
    const int32_t count = Record()->GetFrameCount();
    if (list->count() != count) {
        const int previous = list->ItemIndex();
        list->clear();
        QStringList rows;
        rows.reserve(count);
        for (int32_t i = 1; i <= count; ++i)
            rows << ToQString(Format(" < %3d >", i));
        list->addItems(rows);
        list->SetItemIndex(previous >= 0 && previous < count ? previous : count - 1);
    }
}

void TFormEDAnimation::FillControls()
{
    TZynAnimationItem& record = *Record();
    FUi->OverEdit1->setText(ToQString(record.Name));
    RebuildFrameList();
    FUi->ListBox1->SetItemIndex(0);
    FUi->ComboBox2->setCurrentIndex(record.Scope <= 1 ? record.Scope : -1);
    if (DBSystem) {
        if (FUi->ComboBox1->count() < DBSystem->AnimationTargetEnemy)
            DBSystem->AnimationTargetEnemy = 1;
        FUi->ComboBox1->setCurrentIndex(DBSystem->AnimationTargetEnemy - 1);
        FUi->CheckBox1->setChecked(DBSystem->AnimationGrid != 0);
    }
    RefillTimings();
    LoadPreview();
}

void TFormEDAnimation::UpdateControls()
{
    TZynAnimationItem* record = Record();
    if (!record)
        return;
    QScopedValueRollback<bool> updating(Updating, true);
    FUi->DashBox1->SetText(ToQString(record->PictureName));
    FUi->DashBox2->SetText(QString::number(record->GetFrameCount()));
    EnableControls(record->Scope == 0, {FUi->ComboBox3});
    if (record->Scope == 0)
        FUi->ComboBox3->setCurrentIndex(record->Anchor <= 2 ? record->Anchor : -1);
    ComputeOrigin();
    FUi->Button1->setEnabled(SelectedFrame() > 0);
    RepaintPreview();
}

void TFormEDAnimation::LoadPreview()
{
    TZynAnimationItem* record = Record();
    // The folder follows the large flag: the same name may stand for another picture.
    Graphic.PictureName = "\x01";
    Graphic.SetAnimation(record, false, false);
    TargetSheet.Clear();
    TargetSheet.SetSize(0, 0);
    const TZynMonsterItem* enemy =
        DBMonster && DBSystem ? static_cast<TZynMonsterItem*>(DBMonster->FindItem(DBSystem->AnimationTargetEnemy)) : nullptr;
    if (enemy && !enemy->PictureName.empty()) {
        TargetSheet.LoadFromFile(FindMaterialFile(enemy->PictureName, "Monster", PictureExtensions), false);
        TargetSheet.ShiftHue(enemy->Hue);
    }
    ComputeOrigin();
    RedrawStrip();
    RepaintPreview();
}

// ---------------------------------------------------------------------------------------------
// The preview.

void TFormEDAnimation::DrawMarker(TCorviaBoard& board, TPoint at, int32_t row, int32_t number)
{
    if (number < 1 || number > kMaxCells)
        return;
    board.DrawSheet(at.X, at.Y, MarkerSheet, Bounds((number - 1) * kMarkerSize, row * kMarkerSize, kMarkerSize, kMarkerSize));
}

void TFormEDAnimation::RepaintPreview()
{
    PreviewBoard.Clear();
    TZynAnimationItem* record = Record();
    if (record) {
        const TPoint base = BasePoint();
        const TPoint o = FOrigin;
        const bool large = record->Large != 0;
        FrameRect(PreviewBoard, Bounds(base.X - 160, base.Y - 80, 320, 240), QColor(128, 128, 128));
        if (record->Scope == 0)
            Line(PreviewBoard, {o.X - kMaxOffset, o.Y}, {o.X + kMaxOffset - 1, o.Y}, kGreen);
        FrameRect(PreviewBoard, Bounds(o.X - 320, o.Y - 320, 640, 640), kGreen);
        FrameRect(PreviewBoard, Bounds(o.X - 320, o.Y - 160, 640, 320), kGreen);
        Line(PreviewBoard, {o.X, o.Y - kMaxOffset}, {o.X, o.Y + kMaxOffset - 1}, kGreen);
        TargetSheet.ColorControl1->Reset(false);
        TargetSheet.ColorControl2->Reset(false);
        TargetSheet.ColorControl1->SetTone(40, 40, 40, 100, true);
        PreviewBoard.DrawSheet(base.X - TargetSheet.Width() / 2, base.Y - TargetSheet.Height() / 2, TargetSheet,
                               TargetSheet.GetBoundsRect());
        const int32_t frame = SelectedFrame();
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
        if (const TZynAnimationPatternItem* pattern = record->Frames->GetItem(frame)) {
            const bool focused = FUi->AnimationArea->hasFocus();
            for (int32_t i = 0; i < pattern->Cells->Count(); ++i) {
                const TZynAnimationCellItem& cell = *pattern->Cells->GetItem(i);
                if (!cell.Visible)
                    continue;
                Graphic.DrawCell(PreviewBoard, o.X, o.Y, frame, i, false, large);
                const bool selected = focused && i == SelectedCell;
                const TRect rect = CellBounds(o, cell, large);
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
        DrawBoardTo(canvas, FPlayBoard ? *FPlayBoard : PreviewBoard, 0, 0);
    } catch (const std::exception&) {
    }
}

void TFormEDAnimation::RedrawStrip()
{
    StripBoard.Clear();
    if (TZynAnimationItem* record = Record()) {
        Graphic.ResetEffects();
        FillBoardRect(StripBoard, {0, 0, kStripPage, kStripCell}, Graphic.Sheet.HighPalette[0]);
        const int32_t scroll = FUi->PatternArea->HorzScrollBar().Position();
        for (int32_t i = 0; i < kPictureCells; ++i) {
            const int32_t x = kStripCell * i - scroll;
            if (x + kStripCell <= 0 || x >= kStripPage)
                continue;
            if (record->Large)
                Graphic.DrawLargeCellSmall(StripBoard, x, 0, i);
            else
                Graphic.DrawCellPicture(StripBoard, x, 0, i, false);
            FillBoardRect(StripBoard, Bounds(x, kStripCell - 1, kStripCell, 1), 0);
            FillBoardRect(StripBoard, Bounds(x + kStripCell - 1, 0, 1, kStripCell), 0);
            if (i == SelectedPattern)
                DrawCursorFrame(StripBoard, 0xFFFFFF, Bounds(x - 1, -1, kStripCell + 1, kStripCell + 1));
        }
    }
    FUi->PatternArea->viewport()->update();
}

// ---------------------------------------------------------------------------------------------
// Scope, axis, target and grid.

void TFormEDAnimation::ShiftCells(int32_t delta)
{
    if (delta == 0)
        return;
    TZynAnimationPattern& frames = *Record()->Frames;
    for (int32_t f = 0; f < frames.Count(); ++f) {
        TZynAnimationCell& cells = *frames.GetItem(f)->Cells;
        for (int32_t i = 0; i < cells.Count(); ++i)
            cells.GetItem(i)->Y += delta;
    }
}

void TFormEDAnimation::ComboBox2Change()
{
    TZynAnimationItem* record = Record();
    if (Updating || !record || FUi->ComboBox2->currentIndex() < 0)
        return;
    const int32_t scope = FUi->ComboBox2->currentIndex();
    ShiftCells(ScopeShift(record->Scope, scope, record->Anchor, TargetSheet.Height()));
    record->Scope = static_cast<uint8_t>(scope);
    Modified();
}

void TFormEDAnimation::ComboBox3Change()
{
    TZynAnimationItem* record = Record();
    if (Updating || !record || FUi->ComboBox3->currentIndex() < 0)
        return;
    const int32_t axis = FUi->ComboBox3->currentIndex();
    ShiftCells(AxisShift(record->Anchor, axis, TargetSheet.Height()));
    record->Anchor = static_cast<uint8_t>(axis);
    Modified();
}

void TFormEDAnimation::ComboBox1Change()
{
    if (Updating || !Record() || !DBSystem)
        return;
    DBSystem->AnimationTargetEnemy = FUi->ComboBox1->currentIndex() + 1;
    LoadPreview();
    Modified();
}

void TFormEDAnimation::CheckBox1Click()
{
    if (Updating || !Record() || !DBSystem)
        return;
    DBSystem->AnimationGrid = FUi->CheckBox1->isChecked() ? 1 : 0;
    Modified();
}

// ---------------------------------------------------------------------------------------------
// The effect list.

TZynAnimationTimingItem* TFormEDAnimation::TimingOfRow(int row) const
{
    const TZynAnimationItem* record = Record();
    return record && row >= 0 && row < record->Timings->Count() ? record->Timings->GetItem(row) : nullptr;
}

int TFormEDAnimation::CurrentTimingRow() const
{
    QTreeWidgetItem* item = FUi->ListView1->currentItem();
    return item ? FUi->ListView1->indexOfTopLevelItem(item) : -1;
}

bool TFormEDAnimation::CanEditTiming() const
{
    const int row = CurrentTimingRow();
    return Record() && row >= 0 && (TimingOfRow(row) || Record()->Timings->Count() < kMaxTimings);
}

bool TFormEDAnimation::CanPasteTiming() const
{
    return Record() && CurrentTimingRow() >= 0 && Record()->Timings->Count() < kMaxTimings &&
           Clipboard().HasFormat(kTimingFormat);
}

void TFormEDAnimation::RefillTimings()
{
    QTreeWidget* view = FUi->ListView1;
    view->clear();
    const TZynAnimationItem* record = Record();
    if (!record)
        return;
    QList<QTreeWidgetItem*> rows;
    rows.reserve(record->Timings->Count() + 1);
    for (int32_t i = 0; i < record->Timings->Count(); ++i) {
        const TZynAnimationTimingItem& t = *record->Timings->GetItem(i);
        QString flash;
        if (t.FlashTarget == 1 || t.FlashTarget == 2)
            flash = ToQString(Format(t.FlashTarget == 1 ? "Cible (R%.2d,V%.2d,B%.2d,A%.2d)" : "Ecran (R%.2d,V%.2d,B%.2d,A%.2d)",
                                     t.FlashRed, t.FlashGreen, t.FlashBlue, t.FlashStrength));
        const QString shake = t.ShakeTarget == 1 ? QStringLiteral("Cible") : t.ShakeTarget == 2 ? QStringLiteral("Ecran") : QString();
        rows << new QTreeWidgetItem({ToQString(Format(" < %.2d >", t.Frame)),
                                     t.Sound.Name == kNoSoundName ? QString() : ToQString(t.Sound.Name), flash, shake});
    }
    rows << new QTreeWidgetItem(QStringList{QString(), QString(), QString(), QString()});
    view->addTopLevelItems(rows);
    view->setCurrentItem(rows.front());
}

void TFormEDAnimation::UpdateTimingMenu()
{
    const bool effect = TimingOfRow(CurrentTimingRow()) != nullptr;
    Menu_TimingItemEdit->setEnabled(CanEditTiming());
    Menu_TimingItemCut->setEnabled(effect);
    Menu_TimingItemCopy->setEnabled(effect);
    Menu_TimingItemPaste->setEnabled(CanPasteTiming());
    Menu_TimingItemDelete->setEnabled(effect);
}

bool TFormEDAnimation::eventFilter(QObject* watched, QEvent* event)
{
    if (Playing()) {
        // The playback swallows what the user does meanwhile.
        switch (event->type()) {
        case QEvent::ShortcutOverride:
            event->accept();
            return true;
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
            return true;
        default:
            break;
        }
    }
    QTreeWidget* view = FUi->ListView1;
    if ((watched == view || watched == view->viewport()) && event->type() == QEvent::ContextMenu) {
        auto* menuEvent = static_cast<QContextMenuEvent*>(event);
        const bool keyboard = menuEvent->reason() == QContextMenuEvent::Keyboard;
        if (CurrentTimingRow() >= 0 && (keyboard || view->hasFocus()))
            PopupMenu1->popup(keyboard ? view->mapToGlobal(QPoint(0, 0)) : menuEvent->globalPos());
        return true;
    }
    return TFormDataListPage::eventFilter(watched, event);
}

void TFormEDAnimation::TimingsChanged(const TZynAnimationTimingItem* timing)
{
    TZynAnimationTiming& timings = *Record()->Timings;
    timings.Sort([](const TCatalogItem& a, const TCatalogItem& b) {
        return CompareTimings(static_cast<const TZynAnimationTimingItem&>(a), static_cast<const TZynAnimationTimingItem&>(b));
    });
    RefillTimings();
    int row = 0;
    while (row < timings.Count() && timings.GetItem(row) != timing)
        ++row;
    QTreeWidget* view = FUi->ListView1;
    view->setCurrentItem(view->topLevelItem(row));
    if (QTreeWidgetItem* next = view->topLevelItem(row + 1))
        view->scrollToItem(next);
    Graphic.BuildFrameEffects(false);
    Modified();
}

void TFormEDAnimation::Menu_TimingItemEditClick()
{
    if (!CanEditTiming())
        return;
    TZynAnimationItem& record = *Record();
    TZynAnimationTimingItem* timing = TimingOfRow(CurrentTimingRow());
    TFormEDAnimationTiming dialog(window());
    PlaceOnOwner(&dialog, 304, 80);
    dialog.MaxFrame = record.GetFrameCount();
    if (timing)
        dialog.Item.Assign(*timing);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (!timing)
        timing = record.Timings->Append();
    timing->Assign(dialog.Item);
    TimingsChanged(timing);
}

void TFormEDAnimation::Menu_TimingItemCopyClick()
{
    if (TZynAnimationTimingItem* timing = TimingOfRow(CurrentTimingRow()))
        timing->CopyToClipboard(kTimingFormat);
}

void TFormEDAnimation::Menu_TimingItemPasteClick()
{
    if (!CanPasteTiming())
        return;
    TZynAnimationTimingItem pasted(1);
    if (!pasted.PasteFromClipboard(kTimingFormat))
        return;
    TZynAnimationTimingItem* timing = Record()->Timings->Append();
    timing->Assign(pasted);
    TimingsChanged(timing);
}

void TFormEDAnimation::Menu_TimingItemDeleteClick()
{
    const int row = CurrentTimingRow();
    TZynAnimationTimingItem* timing = TimingOfRow(row);
    if (!timing)
        return;
    Record()->Timings->RemoveAt(timing->Id);
    QTreeWidget* view = FUi->ListView1;
    delete view->takeTopLevelItem(row);
    view->setCurrentItem(view->topLevelItem(std::min(row, view->topLevelItemCount() - 1)));
    Graphic.BuildFrameEffects(false);
    Modified();
}

void TFormEDAnimation::Menu_TimingItemCutClick()
{
    if (!TimingOfRow(CurrentTimingRow()))
        return;
    Menu_TimingItemCopyClick();
    Menu_TimingItemDeleteClick();
}

// ---------------------------------------------------------------------------------------------
// The playback.

void TFormEDAnimation::Button5Click()
{
    if (Playing() || !Record())
        return;
    SetScreenCursor(crHourGlass);
    FPlayBoard = std::make_unique<TCorviaBoard>();
    FPlayBoard->SetSize(kPreviewWidth, kPreviewHeight);
    Graphic.BuildFrameEffects(false);
    qApp->installEventFilter(this);
    FPlayStart = TickCount();
    FPlayStep = -kExtraSteps;
    FPlayedSteps = 0;
    PlaybackTimer->start();
    PlaybackTimerTimer();
}

void TFormEDAnimation::DrawPlaybackStep(int32_t step)
{
    TCorviaBoard& board = *FPlayBoard;
    const TPoint base = BasePoint();
    Graphic.ApplyScreenFlash(BackdropSheet, step);
    board.DrawSheet(0, 0, BackdropSheet, BackdropSheet.GetBoundsRect());
    TargetSheet.ColorControl1->SetTone(100, 100, 100, 100, false);
    Graphic.ApplyTargetFlash(TargetSheet, step);
    Graphic.ApplyScreenFlash(TargetSheet, step);
    board.DrawSheet(base.X - TargetSheet.Width() / 2, base.Y - TargetSheet.Height() / 2, TargetSheet,
                    TargetSheet.GetBoundsRect());
    if (step >= 0 && step < Record()->GetFrameCount()) {
        Graphic.PlayFrameSound(step);
        Graphic.DrawFrame(board, FOrigin.X, FOrigin.Y, step, Record()->Large != 0);
    }
}

void TFormEDAnimation::PlaybackTimerTimer()
{
    if (!Playing())
        return;
    try {
        const int64_t elapsed = TickCount() - FPlayStart;
        const int32_t last = Record()->GetFrameCount() + kExtraSteps - 1;
        bool drawn = false;
        while (FPlayStep <= last && elapsed >= int64_t{FPlayStep + kExtraSteps} * kStepTime) {
            DrawPlaybackStep(FPlayStep++);
            ++FPlayedSteps;
            drawn = true;
        }
        if (drawn)
            FUi->AnimationArea->viewport()->update();
        if (FPlayStep > last && elapsed >= int64_t{last + 1 + kExtraSteps} * kStepTime)
            EndPlayback();
    } catch (...) {
        EndPlayback();
        throw;
    }
}

void TFormEDAnimation::EndPlayback()
{
    PlaybackTimer->stop();
    qApp->removeEventFilter(this);
    FPlayBoard.reset();
    RepaintPreview();
    SetScreenCursor(crDefault);
}
