// The frames and the cells of the page of the battle animations: the frame list and its menu,
// the batch tools, and the cells placed, dragged, moved by keys and edited on the preview.
#include "database/ED_Animation.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QShortcut>

#include "TOV_RT/ZD_DataBase.h"
#include "controls/MobileHint.h"
#include "controls/ScrollFrame.h"
#include "controls/SmartListBox.h"
#include "controls/WheelMaster.h"
#include "database/ED_Animation4.h"
#include "database/ED_Animation5.h"
#include "database/ED_Animation6.h"
#include "database/ED_Animation7.h"
#include "platform/Clipboard.h"
#include "platform/EditorLimits.h"
#include "platform/Numbers.h"
#include "platform/qt/QtStrings.h"
#include "platform/qt/WindowPosition.h"
#include "shell/QtRoutines.h"
#include "ui_ED_Animation.h"

namespace {

constexpr uint32_t kFrameFormat = 572;
constexpr uint32_t kCellFormat = 573;
constexpr int32_t kGridStep = 8;

}  // namespace

void TFormEDAnimation::SetUpFrameEditing()
{
    FUi->ListBox1->SetOwnerDraw(true);
    FUi->ListBox1->SetItemHeight(12);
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
}

void TFormEDAnimation::SetUpCellEditing()
{
    TScrollFrame* area = FUi->AnimationArea;
    TScrollFrame* strip = FUi->PatternArea;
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
    record->Frames->InsertBefore(s + 1)->Assign(*record->Frames->GetItem(s));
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
    record->Frames->RemoveAt(record->Frames->GetItem(s)->Id);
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
        cells.SetCount(cells.Count() - 1);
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
        cells.SetCount(cells.Count() - 1);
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

