#include "database/ED_Animation.h"

#include <algorithm>
#include <array>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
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
#include "controls/MobileHint.h"
#include "controls/ScrollFrame.h"
#include "controls/SmartListBox.h"
#include "controls/WheelMaster.h"
#include "database/ED_Animation2.h"
#include "database/ED_Animation3.h"
#include "database/ED_Animation4.h"
#include "database/ED_Animation5.h"
#include "database/ED_Animation6.h"
#include "database/ED_Animation7.h"
#include "database/SelBattle.h"
#include "platform/Clipboard.h"
#include "platform/EditorLimits.h"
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
constexpr uint32_t kFrameFormat = 572;
constexpr uint32_t kCellFormat = 573;
constexpr int32_t kGridStep = 8;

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
    if (DataModule1 && image >= 0)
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

    DummyPaintBox = new QWidget(area->viewport());
    DummyPaintBox->setObjectName(QStringLiteral("DummyPaintBox"));
    DummyPaintBox->setGeometry(0, 0, 0, 0);
    MobileHint1 = new TMobileHint(this);
    MobileHint1->setObjectName(QStringLiteral("MobileHint1"));
    QFont hintFont(QStringLiteral("Comic sans ms"));
    hintFont.setBold(true);
    hintFont.setPixelSize(14);
    MobileHint1->SetFont(hintFont);
    WheelMaster1 = new TWheelMaster(this);
    WheelMaster1->setObjectName(QStringLiteral("WheelMaster1"));
    WheelMaster2 = new TWheelMaster(this);
    WheelMaster2->setObjectName(QStringLiteral("WheelMaster2"));

    TSmartListBox* frames = FUi->ListBox1;
    FrameListPopupMenu = new QMenu(this);
    FrameListPopupMenu->setObjectName(QStringLiteral("FrameListPopupMenu"));
    Menu_FrameCopy = MakeAction(frames, "Menu_FrameCopy", QStringLiteral("Copier"), Qt::CTRL | Qt::Key_C, 35);
    Menu_FramePaste = MakeAction(frames, "Menu_FramePaste", QStringLiteral("Coller"), Qt::CTRL | Qt::Key_V, 36);
    Menu_FrameClear = MakeAction(frames, "Menu_FrameClear", QStringLiteral("Effacer"), Qt::Key_Delete, 47);
    Menu_FrameCut = MakeAction(frames, "Menu_FrameCut", QStringLiteral("Couper"), Qt::CTRL | Qt::Key_X, 34);
    Menu_FrameInsert = MakeAction(frames, "Menu_FrameInsert", QStringLiteral("Insérer"), Qt::Key_Insert, 32);
    Menu_FrameDelete = MakeAction(frames, "Menu_FrameDelete", QStringLiteral("Supprimer"), Qt::SHIFT | Qt::Key_Delete, 37);
    // "Couper" has its key only.
    FrameListPopupMenu->addActions({Menu_FrameCopy, Menu_FramePaste, Menu_FrameClear, Menu_FrameInsert, Menu_FrameDelete});
    frames->SetPopupMenu(FrameListPopupMenu);
    connect(FrameListPopupMenu, &QMenu::aboutToShow, this, &TFormEDAnimation::FrameListPopupMenuPopup);
    connect(FrameListPopupMenu, &QMenu::aboutToHide, this, [this] {
        for (QAction* action : FrameListPopupMenu->actions())
            action->setEnabled(true);
    });
    connect(Menu_FrameCopy, &QAction::triggered, this, &TFormEDAnimation::Menu_FrameCopyClick);
    connect(Menu_FramePaste, &QAction::triggered, this, &TFormEDAnimation::Menu_FramePasteClick);
    connect(Menu_FrameClear, &QAction::triggered, this, &TFormEDAnimation::Menu_FrameClearClick);
    connect(Menu_FrameCut, &QAction::triggered, this, &TFormEDAnimation::Menu_FrameCutClick);
    connect(Menu_FrameInsert, &QAction::triggered, this, &TFormEDAnimation::Menu_FrameInsertClick);
    connect(Menu_FrameDelete, &QAction::triggered, this, &TFormEDAnimation::Menu_FrameDeleteClick);
    connect(FUi->Button1, &QPushButton::clicked, this, &TFormEDAnimation::Button1Click);
    connect(FUi->Button2, &QPushButton::clicked, this, &TFormEDAnimation::Button2Click);
    connect(FUi->Button3, &QPushButton::clicked, this, &TFormEDAnimation::Button3Click);
    connect(FUi->Button4, &QPushButton::clicked, this, &TFormEDAnimation::Button4Click);

    CellPopupMenu = new QMenu(this);
    CellPopupMenu->setObjectName(QStringLiteral("CellPopupMenu"));
    Menu_CellItemProperty =
        MakeAction(area, "Menu_CellItemProperty", QStringLiteral("Propriétés de cellule..."), {}, 33);
    Menu_CellItemCut = MakeAction(area, "Menu_CellItemCut", QStringLiteral("Couper"), Qt::CTRL | Qt::Key_X, 34);
    Menu_CellItemCopy = MakeAction(area, "Menu_CellItemCopy", QStringLiteral("Copier"), Qt::CTRL | Qt::Key_C, 35);
    Menu_CellItemPaste = MakeAction(area, "Menu_CellItemPaste", QStringLiteral("Coller"), Qt::CTRL | Qt::Key_V, 36);
    Menu_CellItemDelete = MakeAction(area, "Menu_CellItemDelete", QStringLiteral("Supprimer"), Qt::Key_Delete, 37);
    Menu_CellItemUp =
        MakeAction(area, "Menu_CellItemUp", QStringLiteral("Incrémenter le n° de l'image"), Qt::Key_PageUp, 25);
    Menu_CellItemDown =
        MakeAction(area, "Menu_CellItemDown", QStringLiteral("Décrémenter le n° de l'image"), Qt::Key_PageDown, 24);
    CellPopupMenu->addActions(
        {Menu_CellItemProperty, Menu_CellItemCut, Menu_CellItemCopy, Menu_CellItemPaste, Menu_CellItemDelete});
    CellPopupMenu->addSeparator()->setObjectName(QStringLiteral("Menu_CellItem_N1"));
    CellPopupMenu->addActions({Menu_CellItemUp, Menu_CellItemDown});
    CellPopupMenu->setDefaultAction(Menu_CellItemProperty);
    connect(CellPopupMenu, &QMenu::aboutToShow, this, &TFormEDAnimation::CellPopupMenuPopup);
    connect(CellPopupMenu, &QMenu::aboutToHide, this, [this] {
        for (QAction* action : CellPopupMenu->actions())
            action->setEnabled(true);
    });
    connect(Menu_CellItemProperty, &QAction::triggered, this, &TFormEDAnimation::Menu_CellItemPropertyClick);
    connect(Menu_CellItemCut, &QAction::triggered, this, &TFormEDAnimation::Menu_CellItemCutClick);
    connect(Menu_CellItemCopy, &QAction::triggered, this, &TFormEDAnimation::Menu_CellItemCopyClick);
    connect(Menu_CellItemPaste, &QAction::triggered, this, &TFormEDAnimation::Menu_CellItemPasteClick);
    connect(Menu_CellItemDelete, &QAction::triggered, this, &TFormEDAnimation::Menu_CellItemDeleteClick);
    connect(Menu_CellItemUp, &QAction::triggered, this, &TFormEDAnimation::Menu_CellItemUpClick);
    connect(Menu_CellItemDown, &QAction::triggered, this, &TFormEDAnimation::Menu_CellItemDownClick);
    // The preview's keys: hidden entries, the arrows alone and with Shift (tags down, left, right, up).
    const std::pair<const char*, Qt::Key> arrows[] = {
        {"Down", Qt::Key_Down}, {"Left", Qt::Key_Left}, {"Right", Qt::Key_Right}, {"Up", Qt::Key_Up}};
    for (int32_t tag = 0; tag < 4; ++tag) {
        const auto [name, key] = arrows[tag];
        QAction* plain = MakeAction(area, ("Menu_Key_" + std::string(name)).c_str(), QString(), key, -1);
        QAction* shifted =
            MakeAction(area, ("Menu_ShiftKey_" + std::string(name)).c_str(), QString(), Qt::SHIFT | key, -1);
        connect(plain, &QAction::triggered, this, [this, tag] { Menu_ArrowKeyClick(tag); });
        connect(shifted, &QAction::triggered, this, [this, tag] { Menu_ShiftArrowKeyClick(tag); });
    }

    connect(FUi->DashBox1, &TDashBox::OnClick, this, &TFormEDAnimation::DashBox1Click);
    connect(FUi->DashBox2, &TDashBox::OnClick, this, &TFormEDAnimation::DashBox2Click);
    connect(strip, &TScrollFrame::OnMouseDown, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, int x, int) { PatternAreaMouseDown(button, x); });
    connect(area, &TScrollFrame::OnMouseDown, this, &TFormEDAnimation::AnimationAreaMouseDown);
    connect(area, &TScrollFrame::OnMouseMove, this, &TFormEDAnimation::DummyPaintBoxMouseMove);
    connect(area, &TScrollFrame::OnMouseUp, this,
            [this](Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) { DummyPaintBoxMouseUp(x, y); });
    connect(area, &TScrollFrame::OnDblClick, this, &TFormEDAnimation::AnimationAreaDblClick);
    area->installEventFilter(this);
    // Leaving the application ends a drag as a release would.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive && FCaptured)
            DummyPaintBoxMouseUp(-1, -1);
    });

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

int32_t TFormEDAnimation::Snap(int32_t value, int32_t step)
{
    int64_t rest = FloorMod(value, step);
    if (rest > step / 2)
        rest -= step;
    return static_cast<int32_t>(Clamp<int64_t>(value - rest, -kMaxOffset, kMaxOffset));
}

bool TFormEDAnimation::CanTakeCell(const TZynAnimationCell& cells)
{
    if (cells.Count() < kMaxCells)
        return true;
    for (int32_t i = 0; i < cells.Count(); ++i)
        if (!cells.GetItem(i)->Visible)
            return true;
    return false;
}

bool TFormEDAnimation::LimitCells(TZynAnimationCell& cells)
{
    if (cells.Count() <= kMaxCells)
        return false;
    cells.SetCount(kMaxCells);
    return true;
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
    for (int32_t f = 0; f < record.GetFrameCount(); ++f)
        if (LimitCells(*record.Frames->GetItem(f)->Cells))
            record.Modified = true;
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
    // The folder follows the large flag, so the same name may stand for another picture: a
    // name no picture has makes the renderer load afresh.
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
    TScrollFrame* area = FUi->AnimationArea;
    if (watched == area && (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride))
        FPastePoint = {kPreviewWidth / 2 - FOrigin.X, kPreviewHeight / 2 - FOrigin.Y};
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
// The picture and the number of frames.

void TFormEDAnimation::DashBox1Click()
{
    TZynAnimationItem* record = Record();
    if (!record)
        return;
    TFormSelBattle picker(window());
    PlaceOnOwner(&picker, 212, 44);
    picker.Name = record->PictureName;
    picker.Large = record->Large;
    if (picker.exec() != QDialog::Accepted)
        return;
    record->PictureName = picker.Name;
    record->Large = picker.Large;
    LoadPreview();
    Modified();
}

void TFormEDAnimation::DashBox2Click()
{
    TZynAnimationItem* record = Record();
    if (!record)
        return;
    TFormEDAnimationFrameMax dialog(window());
    PlaceOnOwner(&dialog, 212, 44);
    dialog.Count = record->GetFrameCount();
    if (dialog.exec() != QDialog::Accepted)
        return;
    record->SetFrameCount(dialog.Count);
    FramesChanged();
}

void TFormEDAnimation::FramesChanged()
{
    {
        QScopedValueRollback<bool> updating(Updating, true);
        RebuildFrameList();
    }
    RefillTimings();
    Graphic.BuildFrameEffects(false);
    Modified();
}

// ---------------------------------------------------------------------------------------------
// The frames.

TZynAnimationCell& TFormEDAnimation::FrameCells() const { return *Record()->Frames->GetItem(SelectedFrame())->Cells; }

void TFormEDAnimation::FrameListPopupMenuPopup()
{
    const TZynAnimationItem* record = Record();
    Menu_FramePaste->setEnabled(Clipboard().HasFormat(kFrameFormat));
    Menu_FrameInsert->setEnabled(record && record->GetFrameCount() < EditorLimits().MaxAnimationFrames);
    Menu_FrameDelete->setEnabled(record && record->GetFrameCount() > 1);
}

void TFormEDAnimation::Menu_FrameCopyClick()
{
    if (Record())
        Record()->Frames->GetItem(SelectedFrame())->CopyToClipboard(kFrameFormat);
}

void TFormEDAnimation::Menu_FramePasteClick()
{
    if (!Record())
        return;
    TZynAnimationPatternItem pasted(1);
    if (!pasted.PasteFromClipboard(kFrameFormat))
        return;
    LimitCells(*pasted.Cells);
    Record()->Frames->GetItem(SelectedFrame())->Assign(pasted);
    Modified();
}

void TFormEDAnimation::Menu_FrameClearClick()
{
    if (!Record())
        return;
    FrameCells().Clear();
    Modified();
}

void TFormEDAnimation::Menu_FrameCutClick()
{
    Menu_FrameCopyClick();
    Menu_FrameClearClick();
}

void TFormEDAnimation::Menu_FrameInsertClick()
{
    TZynAnimationItem* record = Record();
    if (!record || record->GetFrameCount() >= EditorLimits().MaxAnimationFrames)
        return;
    // The selected frame stands twice, at its place and after it.
    const int32_t s = SelectedFrame();
    record->Frames->InsertAt(s + 2)->Assign(*record->Frames->GetItem(s));
    for (int32_t i = 0; i < record->Timings->Count(); ++i)
        if (TZynAnimationTimingItem& timing = *record->Timings->GetItem(i); timing.Frame >= s + 1)
            ++timing.Frame;
    FramesChanged();
}

void TFormEDAnimation::Menu_FrameDeleteClick()
{
    TZynAnimationItem* record = Record();
    if (!record || record->GetFrameCount() <= 1)
        return;
    // The effects of the frame deleted go to the frame that followed it.
    const int32_t s = SelectedFrame();
    record->Frames->RemoveAt(s + 1);
    for (int32_t i = 0; i < record->Timings->Count(); ++i)
        if (TZynAnimationTimingItem& timing = *record->Timings->GetItem(i); timing.Frame > s + 1)
            --timing.Frame;
    FramesChanged();
}

void TFormEDAnimation::Button1Click()
{
    const int32_t s = SelectedFrame();
    if (!Record() || s == 0)
        return;
    Record()->Frames->GetItem(s)->Assign(*Record()->Frames->GetItem(s - 1));
    Modified();
}

template <class TDialog>
void TFormEDAnimation::RunTool(int x, int y)
{
    TZynAnimationItem* record = Record();
    if (!record)
        return;
    TDialog dialog(window());
    PlaceOnOwner(&dialog, x, y);
    // Copied from its fields, not from bytes stored before the last changes.
    record->Modified = true;
    dialog.Item.Assign(*record);
    if (dialog.exec() != QDialog::Accepted)
        return;
    dialog.Item.Modified = true;
    record->Assign(dialog.Item);
    RefillTimings();
    Graphic.BuildFrameEffects(false);
    Modified();
}

void TFormEDAnimation::Button2Click() { RunTool<TFormEDAnimationFrameTool>(544, 180); }

void TFormEDAnimation::Button3Click() { RunTool<TFormEDAnimationComplement>(440, 190); }

void TFormEDAnimation::Button4Click() { RunTool<TFormEDAnimationManyCell>(232, 110); }

// ---------------------------------------------------------------------------------------------
// The cells.

int32_t TFormEDAnimation::GridStep() const { return DBSystem && DBSystem->AnimationGrid ? kGridStep : 1; }

TZynAnimationCellItem* TFormEDAnimation::CellOfSelection() const
{
    if (!Record() || SelectedCell < 0)
        return nullptr;
    return FrameCells().GetItem(SelectedCell);
}

TZynAnimationCellItem* TFormEDAnimation::FreeCell()
{
    TZynAnimationCell& cells = FrameCells();
    for (int32_t i = 0; i < cells.Count(); ++i)
        if (TZynAnimationCellItem* cell = cells.GetItem(i); !cell->Visible) {
            cell->Reset();
            SelectedCell = i;
            return cell;
        }
    if (cells.Count() >= kMaxCells)
        return nullptr;
    SelectedCell = cells.Count();
    return cells.Append();
}

void TFormEDAnimation::PatternAreaMouseDown(Qt::MouseButton button, int32_t x)
{
    TScrollFrame* strip = FUi->PatternArea;
    strip->setFocus(Qt::MouseFocusReason);
    if (button == Qt::MiddleButton) {
        WheelMaster1->Start(strip);
        return;
    }
    SelectedPattern = Clamp((x + strip->HorzScrollBar().Position()) / kStripCell, 0, kPictureCells - 1);
    RedrawStrip();
}

void TFormEDAnimation::StartDrag(Qt::MouseButton button, int32_t x, int32_t y)
{
    FCaptured = true;
    FDragging = button == Qt::LeftButton;
    FHintPoint = QCursor::pos();
    FReference = {x - FOrigin.X, y - FOrigin.Y};
    RepaintPreview();
    RefreshCursorPos();
}

void TFormEDAnimation::AnimationAreaMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int32_t x, int32_t y)
{
    TScrollFrame* area = FUi->AnimationArea;
    if (button == Qt::MiddleButton && !FCaptured) {
        area->setFocus(Qt::MouseFocusReason);
        WheelMaster2->Start(area);
        return;
    }
    MobileHint1->HideHint();
    if (FCaptured) {
        DummyPaintBoxMouseDown(button);
        return;
    }
    if (FSkipPress) {
        FSkipPress = false;
        return;
    }
    area->setFocus(Qt::MouseFocusReason);
    TZynAnimationItem* record = Record();
    if (!record)
        return;
    TZynAnimationCell& cells = FrameCells();
    const bool large = record->Large != 0;
    const auto hit = [&](int32_t from) {
        for (int32_t i = from; i >= 0; --i) {
            const TZynAnimationCellItem& cell = *cells.GetItem(i);
            if (cell.Visible && CellBounds(FOrigin, cell, large).Contains({x, y}))
                return i;
        }
        return -1;
    };
    int32_t found = hit(cells.Count() - 1);
    if (found >= 0) {
        // Ctrl reaches the cell beneath.
        if (shift & Qt::ControlModifier)
            if (const int32_t beneath = hit(found - 1); beneath >= 0)
                found = beneath;
        FBackup.Assign(cells);
        SelectedCell = found;
        StartDrag(button, x, y);
        return;
    }
    SelectedCell = -1;
    RepaintPreview();
    const int32_t dx = x - FOrigin.X, dy = y - FOrigin.Y;
    if (dx < -kMaxOffset || dx >= kMaxOffset || dy < -kMaxOffset || dy >= kMaxOffset)
        return;
    FBackup.Assign(cells);
    if (button == Qt::LeftButton)
        if (TZynAnimationCellItem* cell = FreeCell()) {
            cell->Section = SelectedPattern;
            cell->X = dx;
            cell->Y = dy;
            Modified();
        }
    StartDrag(button, x, y);
}

void TFormEDAnimation::DummyPaintBoxMouseDown(Qt::MouseButton button)
{
    if (button != Qt::RightButton || !FDragging)
        return;
    // The whole drag undone.
    FrameCells().Assign(FBackup);
    MobileHint1->HideHint();
    FCaptured = false;
    FDragging = false;
    RepaintPreview();
}

void TFormEDAnimation::DummyPaintBoxMouseMove(Qt::KeyboardModifiers shift, int32_t x, int32_t y)
{
    TZynAnimationCellItem* cell = CellOfSelection();
    if (!FDragging || !cell)
        return;
    const int32_t c = GridStep();
    const int32_t mx = x - FOrigin.X, my = y - FOrigin.Y;
    const int32_t oldX = cell->X, oldY = cell->Y;
    while (FReference.X < mx - c / 2 && cell->X < kMaxOffset) {
        FReference.X += c;
        cell->X += c;
        FHintPoint.rx() += c;
    }
    while (mx + c / 2 < FReference.X && cell->X >= -kMaxOffset + 1) {
        FReference.X -= c;
        cell->X -= c;
        FHintPoint.rx() -= c;
    }
    while (FReference.Y < my - c / 2 && cell->Y < kMaxOffset) {
        FReference.Y += c;
        cell->Y += c;
        FHintPoint.ry() += c;
    }
    while (my + c / 2 < FReference.Y && cell->Y >= -kMaxOffset + 1) {
        FReference.Y -= c;
        cell->Y -= c;
        FHintPoint.ry() -= c;
    }
    cell->X = Snap(cell->X, c);
    cell->Y = Snap(cell->Y, c);
    if (shift & Qt::ShiftModifier) {
        TZynAnimationCell& cells = FrameCells();
        for (int32_t i = 0; i < cells.Count(); ++i)
            if (TZynAnimationCellItem* other = cells.GetItem(i); other != cell) {
                other->X = Snap(other->X + cell->X - oldX, c);
                other->Y = Snap(other->Y + cell->Y - oldY, c);
            }
    }
    MobileHint1->ShowHint(FHintPoint, ToQString(Format("%d, %d", cell->X, cell->Y)));
    Modified();
}

void TFormEDAnimation::DummyPaintBoxMouseUp(int32_t x, int32_t y)
{
    if (!FCaptured)
        return;
    MobileHint1->HideHint();
    FCaptured = false;
    if (FDragging) {
        FDragging = false;
        return;
    }
    if (!Record() || !FUi->AnimationArea->viewport()->rect().contains(x, y))
        return;
    const int32_t dx = x - FOrigin.X, dy = y - FOrigin.Y;
    const TZynAnimationCellItem* cell = CellOfSelection();
    const bool inside = dx >= -kMaxOffset && dx < kMaxOffset && dy >= -kMaxOffset && dy < kMaxOffset;
    if ((SelectedCell < 0 && inside) ||
        (cell && CellBounds(FOrigin, *cell, Record()->Large != 0).Contains({x, y}))) {
        FPastePoint = {dx, dy};
        CellPopupMenu->popup(QCursor::pos());
    }
}

void TFormEDAnimation::AnimationAreaDblClick()
{
    FSkipPress = true;
    CellPopupMenuPopup();
    Menu_CellItemPropertyClick();
}

bool TFormEDAnimation::CanPasteCell() const { return Record() && Clipboard().HasFormat(kCellFormat) && CanTakeCell(FrameCells()); }

void TFormEDAnimation::CellPopupMenuPopup()
{
    const bool selected = CellOfSelection() != nullptr;
    for (QAction* action : {Menu_CellItemProperty, Menu_CellItemCut, Menu_CellItemCopy, Menu_CellItemDelete})
        action->setEnabled(selected);
    Menu_CellItemPaste->setEnabled(CanPasteCell());
    Menu_CellItemUp->setEnabled(selected && SelectedCell <= kMaxCells - 2);
    Menu_CellItemDown->setEnabled(selected && SelectedCell >= 1);
}

void TFormEDAnimation::Menu_CellItemPropertyClick()
{
    TZynAnimationCellItem* cell = CellOfSelection();
    if (!cell || !cell->Visible)
        return;
    TFormEDAnimationCell dialog(window());
    PlaceOnOwner(&dialog, 240, 100);
    dialog.Item.Assign(*cell);
    if (dialog.exec() != QDialog::Accepted)
        return;
    cell->Assign(dialog.Item);
    Modified();
}

void TFormEDAnimation::Menu_CellItemCopyClick()
{
    if (TZynAnimationCellItem* cell = CellOfSelection())
        cell->CopyToClipboard(kCellFormat);
}

void TFormEDAnimation::Menu_CellItemCutClick()
{
    if (!CellOfSelection())
        return;
    Menu_CellItemCopyClick();
    Menu_CellItemDeleteClick();
}

void TFormEDAnimation::Menu_CellItemDeleteClick()
{
    TZynAnimationCellItem* cell = CellOfSelection();
    if (!cell)
        return;
    // A placeholder keeps the numbers of the cells after it; the last ones go.
    cell->Visible = 0;
    TZynAnimationCell& cells = FrameCells();
    while (cells.Count() > 0 && !cells.GetItem(cells.Count() - 1)->Visible)
        cells.RemoveAt(cells.Count());
    SelectedCell = cells.Count() - 1;
    Modified();
}

void TFormEDAnimation::Menu_CellItemPasteClick()
{
    if (!CanPasteCell())
        return;
    TZynAnimationCellItem pasted(1);
    if (!pasted.PasteFromClipboard(kCellFormat))
        return;
    TZynAnimationCellItem* cell = FreeCell();
    cell->Assign(pasted);
    const int32_t c = GridStep();
    TPoint at = {Snap(FPastePoint.X, c), Snap(FPastePoint.Y, c)};
    TZynAnimationCell& cells = FrameCells();
    const auto taken = [&] {
        for (int32_t i = 0; i < cells.Count(); ++i)
            if (const TZynAnimationCellItem* other = cells.GetItem(i);
                other != cell && other->Visible && other->X == at.X && other->Y == at.Y && other->Zoom == cell->Zoom)
                return true;
        return false;
    };
    // Each other cell stands at one place: the search ends within eight moves.
    while (taken()) {
        at.X += kGridStep;
        at.Y += kGridStep;
    }
    cell->X = Snap(at.X, c);
    cell->Y = Snap(at.Y, c);
    Modified();
}

void TFormEDAnimation::SwapCells(int32_t a, int32_t b)
{
    TZynAnimationCell& cells = FrameCells();
    TZynAnimationCellItem held(1);
    held.Assign(*cells.GetItem(a));
    cells.GetItem(a)->Assign(*cells.GetItem(b));
    cells.GetItem(b)->Assign(held);
}

void TFormEDAnimation::Menu_CellItemUpClick()
{
    if (!CellOfSelection() || SelectedCell > kMaxCells - 2)
        return;
    TZynAnimationCell& cells = FrameCells();
    if (SelectedCell == cells.Count() - 1)
        cells.Append()->Visible = 0;
    SwapCells(SelectedCell, SelectedCell + 1);
    ++SelectedCell;
    Modified();
}

void TFormEDAnimation::Menu_CellItemDownClick()
{
    if (!CellOfSelection() || SelectedCell < 1)
        return;
    SwapCells(SelectedCell, SelectedCell - 1);
    --SelectedCell;
    TZynAnimationCell& cells = FrameCells();
    if (!cells.GetItem(cells.Count() - 1)->Visible)
        cells.RemoveAt(cells.Count());
    Modified();
}

void TFormEDAnimation::MoveCell(TZynAnimationCellItem& cell, int32_t tag)
{
    const int32_t c = GridStep();
    const int32_t dx[] = {0, -c, c, 0}, dy[] = {c, 0, 0, -c};
    cell.X = Snap(cell.X + dx[tag], c);
    cell.Y = Snap(cell.Y + dy[tag], c);
}

void TFormEDAnimation::Menu_ArrowKeyClick(int32_t tag)
{
    if (TZynAnimationCellItem* cell = CellOfSelection()) {
        MoveCell(*cell, tag);
        Modified();
    }
}

void TFormEDAnimation::Menu_ShiftArrowKeyClick(int32_t tag)
{
    if (!Record())
        return;
    TZynAnimationCell& cells = FrameCells();
    for (int32_t i = 0; i < cells.Count(); ++i) {
        MoveCell(*cells.GetItem(i), tag);
        Modified();
    }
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
