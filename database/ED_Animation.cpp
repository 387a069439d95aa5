/*
 * Edits one animation record at a time: its name, picture, scope, axis, frames and the list of
 * sound, flash and shake effects tied to frames. Selecting a record leads to FillControls; from
 * then on the handlers write straight into the record and end in Modified, which flags it, tells
 * the window and refreshes the derived controls through UpdateControls. Updating is set while
 * controls are filled, so that their signals write nothing back. The preview's target enemy and
 * grid switch are kept in DBSystem, not in the record, and so are shared by all animations. The
 * effect list mirrors the record's Timings row by row and ends with a blank row that stands for a
 * new effect.
 */
#include "database/ED_Animation.h"

#include <algorithm>

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QScopedValueRollback>
#include <QTreeWidget>

#include "TOV_RT/ZD_DataBase.h"
#include "controls/DashBox.h"
#include "controls/ImageListEx.h"
#include "controls/MenuKeys.h"
#include "controls/ScrollFrame.h"
#include "controls/SmartListBox.h"
#include "database/ED_Animation2.h"
#include "database/ED_Animation3.h"
#include "database/SelBattle.h"
#include "platform/Clipboard.h"
#include "platform/GlobalReset.h"
#include "platform/Numbers.h"
#include "platform/qt/CodePageValidator.h"
#include "platform/qt/QtStrings.h"
#include "platform/qt/WindowPosition.h"
#include "shell/DataBaseUtils.h"
#include "shell/DataUnit.h"
#include "shell/QtRoutines.h"
#include "shell/RecordBoxes.h"
#include "ui_ED_Animation.h"

namespace {

// Whole animations and single effects have separate clipboard numbers, so neither list is offered
// the other's block.
constexpr uint32_t kClipboardFormat = 582;
constexpr uint32_t kTimingFormat = 570;

TDataListPosition Position;

const GlobalResetEntry kEDAnimationReset([] { Position = {}; });

const TDataBasePageRegistration kRegistration(TDataBaseTab::Animation, &MakeDataBasePage<TFormEDAnimation>);

}  // namespace

// Makes a menu entry whose key also works in the view without the menu. The view owns the action;
// a negative image, or no DataModule1, leaves it without an icon.
QAction* TFormEDAnimation::MakeAction(QWidget* view, const char* name, const QString& caption, const QKeySequence& key, int image)
{
    auto* action = new QAction(caption, view);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(key);
    // The keys act on the list only while it has the focus.
    action->setShortcutContext(Qt::WidgetShortcut);
    if (DataModule1 && image >= 0)
        action->setIcon(DataModule1->ImageListEx1->GetIcon(image));
    // A widget-only shortcut answers just for widgets that hold the action; without this line the
    // key would do nothing.
    view->addAction(action);
    return action;
}

TFormEDAnimation::TFormEDAnimation(QWidget* owner)
    : TFormDataListPage(owner, *DBAnimation, kClipboardFormat, Position), FUi(std::make_unique<Ui::TFormEDAnimation>())
{
    FUi->setupUi(this);
    SetUpRecordControls();
    SetUpPreview();
    SetUpTimingList();
    SetUpPlayback();
    SetUpFrameEditing();
    SetUpCellEditing();
    // Must stay last: it shows a record through FillControls, which uses the controls, menu and
    // preview prepared by the steps above.
    CreateRecordList(FUi->DataList, FUi->ButtonMax);
}

TFormEDAnimation::~TFormEDAnimation()
{
    // During playback the page filters the events of the whole application. The filter is taken
    // off before the members that eventFilter uses are destroyed.
    if (Playing())
        qApp->removeEventFilter(this);
}

void TFormEDAnimation::SetUpRecordControls()
{
    FUi->OverEdit1->setValidator(CodePageValidator());
    FUi->ComboBox2->addItems({QStringLiteral("Un seul ennemi"), QStringLiteral("Tous")});
    FUi->ComboBox3->addItems({QStringLiteral("Haut"), QStringLiteral("Centré"), QStringLiteral("Bas")});
    FUi->ComboBox1->setMaxVisibleItems(12);
    FillRecordBox(FUi->ComboBox1, DBMonster);
    connect(FUi->OverEdit1, &QLineEdit::textChanged, this, &TFormEDAnimation::RecordNameChange);
    // activated comes only from the user's choice, not from setCurrentIndex. The name edit's
    // textChanged and the check box's toggled also fire when the program sets them, and there the
    // Updating flag is what prevents a write.
    connect(FUi->ComboBox1, &QComboBox::activated, this, &TFormEDAnimation::ComboBox1Change);
    connect(FUi->ComboBox2, &QComboBox::activated, this, &TFormEDAnimation::ComboBox2Change);
    connect(FUi->ComboBox3, &QComboBox::activated, this, &TFormEDAnimation::ComboBox3Change);
    connect(FUi->CheckBox1, &QCheckBox::toggled, this, &TFormEDAnimation::CheckBox1Click);
    connect(FUi->DashBox1, &TDashBox::OnClick, this, &TFormEDAnimation::DashBox1Click);
    connect(FUi->DashBox2, &TDashBox::OnClick, this, &TFormEDAnimation::DashBox2Click);
}

// ---------------------------------------------------------------------------------------------
// Rules.

int32_t TFormEDAnimation::AxisShift(int32_t axis, int32_t newAxis, int32_t height)
{
    return (axis - newAxis) * height / 2;
}

// Treats the scope "Tous" as if its axis were the centre: leaving scope 0 shifts as from the axis
// to 1, returning to it shifts back by the opposite amount. With axis 0 and height 96 the cells
// move by -48, then by +48; with axis 1 they do not move.
int32_t TFormEDAnimation::ScopeShift(int32_t scope, int32_t newScope, int32_t axis, int32_t height)
{
    if (scope == newScope)
        return 0;
    return newScope == 0 ? (1 - axis) * height / 2 : (axis - 1) * height / 2;
}

// Order of the effect list: by frame, then effects with a sound before silent ones, then by sound
// name, then by ShakeTarget. The flash takes no part, so two effects differing only there compare
// as equal (0).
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

// The square a cell covers in the preview, centred on the origin plus the cell's offset; at 100 %
// it measures 96 pixels, or 128 for a large picture. Origin (100, 100), offset (10, -20) and zoom
// 50 give a half side of 24 and the bounds 86, 56, 134, 104.
TRect TFormEDAnimation::CellBounds(TPoint origin, const TZynAnimationCellItem& cell, bool large)
{
    const double half = cell.Zoom / 100.0 * (large ? 64 : 48);
    const double x = double(origin.X) + cell.X, y = double(origin.Y) + cell.Y;
    // The sums are made in double and clamped here, so an extreme offset or zoom ends at the int32
    // limit instead of overflowing.
    const auto edge = [](double value) { return static_cast<int32_t>(Clamp<int64_t>(Round(value), INT32_MIN, INT32_MAX)); };
    return {edge(x - half), edge(y - half), edge(x + half), edge(y + half)};
}

// Rounds to the nearest multiple of step, which must be positive; a value exactly halfway goes
// down. With step 8, 13 leaves 5, taken as -3, and gives 16; 12 leaves 4 and gives 8. FloorMod
// keeps the rest positive for negative values too: -3 leaves 5 and gives 0.
int32_t TFormEDAnimation::Snap(int32_t value, int32_t step)
{
    int64_t rest = FloorMod(value, step);
    if (rest > step / 2)
        rest -= step;
    // The limit is applied after the rounding, so a result held at the limit is a multiple of step
    // only if kMaxOffset is.
    return static_cast<int32_t>(Clamp<int64_t>(value - rest, -kMaxOffset, kMaxOffset));
}

bool TFormEDAnimation::CanTakeCell(const TZynAnimationCell& cells)
{
    // A frame at the limit still has room if one of its cells is hidden, since that place counts
    // as free.
    if (cells.Count() < kMaxCells)
        return true;
    for (int32_t i = 0; i < cells.Count(); ++i)
        if (!cells.GetItem(i)->Visible)
            return true;
    return false;
}

bool TFormEDAnimation::LimitCells(TZynAnimationCell& cells)
{
    // Drops the cells past kMaxCells and answers true only when it did, which tells the caller to
    // flag the record.
    if (cells.Count() <= kMaxCells)
        return false;
    cells.SetCount(kMaxCells);
    return true;
}

// ---------------------------------------------------------------------------------------------
// The record.

void TFormEDAnimation::Modified()
{
    // Flagged before the base class tells the window, so listeners find the record already marked.
    // Before the first selection there is no record to flag.
    if (Record())
        Record()->Modified = true;
    TFormDataListPage::Modified();
}

// Zero-based; with no row selected it answers the first frame rather than -1, so callers can index
// with it.
int32_t TFormEDAnimation::SelectedFrame() const { return std::max(FUi->ListBox1->ItemIndex(), 0); }

void TFormEDAnimation::RebuildFrameList()
{
    TSmartListBox* list = FUi->ListBox1;
    const int32_t count = Record()->GetFrameCount();
    // The rows depend on the count alone, so an equal count leaves the list and its selection
    // untouched. Otherwise the selected row is kept if it still exists, else the last one is
    // taken: row 9 of a list cut to 5 becomes row 4.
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
    // Frames holding too many cells are cut before anything shows them. The record's flag is set
    // directly, not through Modified(), so merely looking at a record does not enable "Appliquer".
    for (int32_t f = 0; f < record.GetFrameCount(); ++f)
        if (LimitCells(*record.Frames->GetItem(f)->Cells))
            record.Modified = true;
    FUi->OverEdit1->setText(ToQString(record.Name));
    RebuildFrameList();
    // RebuildFrameList may have kept the previous record's row; a newly shown record starts at its
    // first frame.
    FUi->ListBox1->SetItemIndex(0);
    // A scope the box has no row for shows as an empty box, and ComboBox2Change ignores that
    // index, so the stored value stays until the user picks one.
    FUi->ComboBox2->setCurrentIndex(record.Scope <= 1 ? record.Scope : -1);
    if (DBSystem) {
        // The target is repaired in DBSystem itself, because the box and the preview both rely on
        // an existing enemy.
        if (IsMissingRecord(DBMonster, DBSystem->AnimationTargetEnemy))
            DBSystem->AnimationTargetEnemy = 1;
        ShowRecordId(FUi->ComboBox1, DBSystem->AnimationTargetEnemy);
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
    // The rollback puts back the earlier value rather than false, so a call made while the
    // controls are already being filled leaves Updating set.
    QScopedValueRollback<bool> updating(Updating, true);
    FUi->DashBox1->SetText(ToQString(record->PictureName));
    FUi->DashBox2->SetText(QString::number(record->GetFrameCount()));
    // The axis applies to scope 0 only; for the other scope the box is disabled and keeps what it
    // last showed.
    EnableControls(record->Scope == 0, {FUi->ComboBox3});
    if (record->Scope == 0)
        FUi->ComboBox3->setCurrentIndex(record->Anchor <= 2 ? record->Anchor : -1);
    // The origin follows from the values just changed and must be computed before the preview is
    // repainted with it.
    ComputeOrigin();
    FUi->Button1->setEnabled(SelectedFrame() > 0);
    RepaintPreview();
}

// ---------------------------------------------------------------------------------------------
// Scope, axis, target and grid.

void TFormEDAnimation::ShiftCells(int32_t delta)
{
    // Moves every cell of every frame, hidden ones included. It does not report the change; the
    // callers do so through Modified once the matching field is written.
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
    // The shift needs the old scope, so the cells move before the field is overwritten. The height
    // is that of the target currently loaded.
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
    // As with the scope, the old axis is read here before the next line replaces it. Choosing
    // "Bas" after "Centré" on a target 96 high moves each cell up by 48.
    ShiftCells(AxisShift(record->Anchor, axis, TargetSheet.Height()));
    record->Anchor = static_cast<uint8_t>(axis);
    Modified();
}

void TFormEDAnimation::ComboBox1Change()
{
    if (Updating || !Record() || !DBSystem)
        return;
    // Only the preview changes target: the cells keep their offsets even if the new enemy has
    // another height.
    DBSystem->AnimationTargetEnemy = ChosenRecordId(FUi->ComboBox1, DBSystem->AnimationTargetEnemy);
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
    // nullptr for the blank last row as well as for no row; callers tell the two apart by the row
    // number.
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
    // An existing effect can be edited even in a full list; the blank row only while another
    // effect still fits.
    const int row = CurrentTimingRow();
    return Record() && row >= 0 && (TimingOfRow(row) || Record()->Timings->Count() < kMaxTimings);
}

bool TFormEDAnimation::CanPasteTiming() const
{
    // Pasting adds an effect and never replaces the selected one, so a full list refuses it on any
    // row.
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
        // Targets other than 1 and 2 mean no flash and leave the column empty.
        if (t.FlashTarget == 1 || t.FlashTarget == 2)
            flash = ToQString(Format(t.FlashTarget == 1 ? "Cible (R%.2d,V%.2d,B%.2d,A%.2d)" : "Ecran (R%.2d,V%.2d,B%.2d,A%.2d)",
                                     t.FlashRed, t.FlashGreen, t.FlashBlue, t.FlashStrength));
        const QString shake = t.ShakeTarget == 1 ? QStringLiteral("Cible") : t.ShakeTarget == 2 ? QStringLiteral("Ecran") : QString();
        rows << new QTreeWidgetItem({ToQString(Format(" < %.2d >", t.Frame)),
                                     t.Sound.Name == kNoSoundName ? QString() : ToQString(t.Sound.Name), flash, shake});
    }
    // The blank row is added even to a full list, so rows is never empty and front() below is
    // valid.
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
    // Playback comes first: an event it swallows reaches neither the preview nor the list.
    if (Playing() && SwallowedByPlayback(*event))
        return true;
    TScrollFrame* area = FUi->AnimationArea;
    // Any key in the preview sets the paste point to the middle of the view, counted from the
    // origin as cell offsets are. ShortcutOverride is included because it arrives before a
    // shortcut fires; the event itself goes on.
    if (watched == area && (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride))
        FPastePoint = {kPreviewWidth / 2 - FOrigin.X, kPreviewHeight / 2 - FOrigin.Y};
    QTreeWidget* view = FUi->ListView1;
    // Mouse requests arrive at the viewport and keyboard ones at the view, so both are watched.
    // The event is consumed even when no menu opens; with the mouse, the menu needs the list to
    // have the focus.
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
    // Sorting may move the changed effect, so it is looked up again by address; this needs a sort
    // that reorders the items without copying them.
    timings.Sort([](const TCatalogItem& a, const TCatalogItem& b) {
        return CompareTimings(static_cast<const TZynAnimationTimingItem&>(a), static_cast<const TZynAnimationTimingItem&>(b));
    });
    RefillTimings();
    int row = 0;
    while (row < timings.Count() && timings.GetItem(row) != timing)
        ++row;
    QTreeWidget* view = FUi->ListView1;
    view->setCurrentItem(view->topLevelItem(row));
    // Scrolling to the row after the effect brings its neighbour into view too; the blank row
    // ensures there is one.
    if (QTreeWidgetItem* next = view->topLevelItem(row + 1))
        view->scrollToItem(next);
    // Rebuilt before Modified, whose UpdateControls repaints the preview.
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
        dialog.EditEffect(*timing);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // A new effect is added only after the dialog is accepted, and the dialog edits its own Item,
    // so cancelling leaves the record untouched.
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
    // Decoded into a temporary first: a block that cannot be read adds no empty effect to the
    // record.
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
    // RemoveAt is given the effect's own Id, not its zero-based row.
    Record()->Timings->RemoveAt(timing->Id);
    QTreeWidget* view = FUi->ListView1;
    // takeTopLevelItem hands the row over, so it must be deleted here. Removal keeps the order, so
    // no sort or refill is needed, and the selection stays at the same height: removing row 2
    // selects the former row 3, or the blank row.
    delete view->takeTopLevelItem(row);
    view->setCurrentItem(view->topLevelItem(std::min(row, view->topLevelItemCount() - 1)));
    Graphic.BuildFrameEffects(false);
    Modified();
}

void TFormEDAnimation::Menu_TimingItemCutClick()
{
    // Without this check the blank row would still be harmless, as copy and delete test it again;
    // both act on the same current row, so copying must come first.
    if (!TimingOfRow(CurrentTimingRow()))
        return;
    Menu_TimingItemCopyClick();
    Menu_TimingItemDeleteClick();
}

void TFormEDAnimation::SetUpTimingList()
{
    QTreeWidget* view = FUi->ListView1;
    view->setColumnCount(4);
    view->setHeaderLabels({QStringLiteral("Image"), QStringLiteral("Effet sonore"), QStringLiteral("Flash"),
                           QStringLiteral("Tremblement")});
    SetColumnWidths(view, {45, 68, 112, 76});
    view->setRootIsDecorated(false);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Keeps a double click from opening an editor in the cell; it opens the effect's dialog
    // instead.
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Menu_TimingItemEdit = MakeAction(view, "Menu_TimingItemEdit", QStringLiteral("Editer"), Qt::Key_Return, 33);
    // Replaces the single Return key given above by the full set from EnterKeys.
    Menu_TimingItemEdit->setShortcuts(EnterKeys());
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
        // Qt ignores the shortcut of a disabled action: an entry greyed when the menu opened, such
        // as "Coller" with nothing to paste, would otherwise stay deaf to its key after a later
        // copy.
        for (QAction* action : PopupMenu1->actions())
            action->setEnabled(true);
    });
    connect(Menu_TimingItemEdit, &QAction::triggered, this, &TFormEDAnimation::Menu_TimingItemEditClick);
    connect(Menu_TimingItemCut, &QAction::triggered, this, &TFormEDAnimation::Menu_TimingItemCutClick);
    connect(Menu_TimingItemCopy, &QAction::triggered, this, &TFormEDAnimation::Menu_TimingItemCopyClick);
    connect(Menu_TimingItemPaste, &QAction::triggered, this, &TFormEDAnimation::Menu_TimingItemPasteClick);
    connect(Menu_TimingItemDelete, &QAction::triggered, this, &TFormEDAnimation::Menu_TimingItemDeleteClick);
    connect(view, &QTreeWidget::itemDoubleClicked, this, &TFormEDAnimation::Menu_TimingItemEditClick);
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
    // The size flag travels with the picture, since it decides how large a cell is drawn.
    record->Large = picker.Large;
    // The preview is loaded before Modified, which then repaints it and updates the picture's
    // caption.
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
    // The count changes only after the dialog is accepted; FramesChanged then brings the lists and
    // the effects into line with it.
    record->SetFrameCount(dialog.Count);
    FramesChanged();
}

void TFormEDAnimation::FramesChanged()
{
    {
        // Covers the clearing and refilling of the frame list only; the flag is back to its
        // earlier value before the change is reported.
        QScopedValueRollback<bool> updating(Updating, true);
        RebuildFrameList();
    }
    // Refilling puts the effect selection back on the first row, whereas the frame list keeps its
    // row where it can.
    RefillTimings();
    Graphic.BuildFrameEffects(false);
    Modified();
}

