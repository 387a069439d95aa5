/*
 * Lets the user pick the monster group of one random encounter, and keeps a dialog's encounter
 * list in step with its catalog. Row i stands for entry i, and one more row at the end has no
 * entry and serves for adding. The handlers change Encounters first and then rebuild or trim the
 * rows to match. The owner has to set Encounters and call Fill before the list can be used. Menu,
 * keys and double click lead to the same handlers, which check selection and limit themselves.
 */
#include "shell/ED_Map2.h"

#include <optional>

#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QShowEvent>
#include <QTreeWidget>

#include "TOV_RT/Catalog.h"
#include "TOV_RT/FileBounds.h"
#include "TOV_RT/StreamUtils.h"
#include "TOV_RT/ZD_DataBase.h"
#include "TOV_RT/ZD_MapTree.h"
#include "TOV_RT/ZD_MonGroup.h"
#include "controls/MenuKeys.h"
#include "platform/Clipboard.h"
#include "platform/GlobalReset.h"
#include "platform/qt/QtStrings.h"
#include "platform/qt/WindowPosition.h"
#include "shell/QtRoutines.h"
#include "shell/RecordBoxes.h"
#include "ui_ED_Map2.h"

namespace {

struct TEncounterMemory {
    int32_t MonsterGroupId = 1;
};
TEncounterMemory Memory;

const GlobalResetEntry kReset([] { Memory = TEncounterMemory(); });

// The one chunk an encounter stores: its monster group.
constexpr int32_t kMonGroupChunk = 1;

}  // namespace

// MonsterGroupId starts from Memory, but the box is set only when the window is shown, so a caller
// can still replace the id between construction and exec.
TFormEDMapEncount::TFormEDMapEncount(QWidget* owner)
    : TFormZynBase(owner), MonsterGroupId(Memory.MonsterGroupId), FUi(std::make_unique<Ui::TFormEDMapEncount>())
{
    FUi->setupUi(this);
    FUi->ComboBox1->setMaxVisibleItems(12);
    FillRecordBox(FUi->ComboBox1, DBMonGroup);
    connect(FUi->ButtonOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(FUi->ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TFormEDMapEncount::~TFormEDMapEncount() = default;

void TFormEDMapEncount::showEvent(QShowEvent* event)
{
    TFormZynBase::showEvent(event);
    // A spontaneous show comes from the window system, for instance on restoring a minimised
    // window. Selecting again then would throw away what the user has chosen in the box.
    if (!event->spontaneous())
        FormShow();
}

void TFormEDMapEncount::FormShow()
{
    SelectRecord(FUi->ComboBox1, MonsterGroupId);
}

// OK and Cancel both end here, so MonsterGroupId changes either way. A caller must look at the
// result of exec before it uses the id, as EditClick does.
void TFormEDMapEncount::done(int result)
{
    MonsterGroupId = ChosenRecordId(FUi->ComboBox1, MonsterGroupId);
    Memory.MonsterGroupId = MonsterGroupId;
    TFormZynBase::done(result);
}

// ---------------------------------------------------------------------------------------------

bool PasteEncounter(TZynEncountItem& item)
{
    try {
        const std::optional<TRecordBlock> block = GetRecordBlock(kEncounterClipboardFormat, RecordBlockMaxSize(item, 1));
        if (!block || block->Count != 1)
            return false;
        // Exactly the group's chunk and the end: the actions of a monster hold other chunks.
        TMemoryStream stream(block->Data);
        if (ReadInteger(stream) != kMonGroupChunk)
            return false;
        // Steps over the data by its length without decoding it. Chunk 1, its length, its data, a
        // 0 and the end of the stream pass; a second chunk number in place of the 0 is refused.
        const int32_t size = ReadLength(stream);
        stream.SetPosition(stream.Position() + size);
        if (ReadInteger(stream) != 0 || !stream.AtEnd())
            return false;
        // The check has used up the stream, so it goes back to the first chunk number for the real
        // reading.
        stream.SetPosition(0);
        item.LoadFromStream(stream);
        return true;
    } catch (const EReadError&) {
        // A block that breaks off early counts as no encounter, so the paste does nothing instead
        // of raising an error.
        return false;
    }
}

TEncounterList::TEncounterList(QDialog* dialog, QTreeWidget* listView, QPoint place)
    : QObject(dialog), FDialog(dialog), FListView1(listView), FViewport(listView->viewport()), FPlace(place)
{
    FListView1->setHeaderLabels({QStringLiteral("Groupes de monstres")});
    SetColumnWidths(FListView1, {});
    FListView1->setRootIsDecorated(false);
    FListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    FListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    FListView1->setToolTip(QStringLiteral("Double-cliquez pour choisir les groupes de monstres"));
    // The menu opens only from the press and the key below.
    FListView1->setContextMenuPolicy(Qt::NoContextMenu);
    // Qt delivers key presses to the list itself and mouse presses to its viewport, so each needs
    // the filter.
    FListView1->installEventFilter(this);
    FViewport->installEventFilter(this);

    PopupMenu1 = new QMenu(dialog);
    PopupMenu1->setObjectName("PopupMenu1");
    struct TItem {
        QAction** Action;
        const char* Name;
        const char* Caption;
        QList<QKeySequence> Shortcuts;
        void (TEncounterList::*Handler)();
    };
    const TItem items[] = {
        {&MenuEdit, "MenuEdit", "Editer", EnterKeys(), &TEncounterList::EditClick},
        {&MenuCut, "MenuCut", "Couper", {QKeySequence(Qt::CTRL | Qt::Key_X)}, &TEncounterList::CutClick},
        {&MenuCopy, "MenuCopy", "Copier", {QKeySequence(Qt::CTRL | Qt::Key_C)}, &TEncounterList::CopyClick},
        {&MenuPaste, "MenuPaste", "Coller", {QKeySequence(Qt::CTRL | Qt::Key_V)}, &TEncounterList::PasteClick},
        {&MenuDelete, "MenuDelete", "Supprimer", {QKeySequence(Qt::Key_Delete)}, &TEncounterList::DeleteClick},
    };
    for (const TItem& item : items) {
        QAction* action = PopupMenu1->addAction(QString::fromUtf8(item.Caption));
        action->setObjectName(item.Name);
        action->setShortcuts(item.Shortcuts);
        // The keys work while the list has the focus.
        action->setShortcutContext(Qt::WidgetShortcut);
        // A widget shortcut fires only for a focused widget that owns the action; being in the
        // menu alone would leave the keys dead.
        FListView1->addAction(action);
        connect(action, &QAction::triggered, this, item.Handler);
        *item.Action = action;
    }
    connect(FListView1, &QTreeWidget::currentItemChanged, this, &TEncounterList::UpdateMenu);
    connect(FListView1, &QTreeWidget::itemDoubleClicked, this, &TEncounterList::EditClick);
}

// Qt keeps the current item and the selection apart, so a current item that is not selected counts
// as no row.
int32_t TEncounterList::SelectedRow() const
{
    QTreeWidgetItem* item = FListView1->currentItem();
    return item && item->isSelected() ? FListView1->indexOfTopLevelItem(item) : -1;
}

// With 3 entries the empty row is row 3, and GetItem(3) has to give null for it. The callers read
// null on a valid row as the place for adding.
TZynEncountItem* TEncounterList::SelectedEntry() const
{
    const int32_t row = SelectedRow();
    return row >= 0 ? Encounters->GetItem(row) : nullptr;
}

void TEncounterList::Fill(int32_t row)
{
    FListView1->clear();
    for (int32_t i = 0; i < Encounters->Count(); ++i) {
        const TZynMonGroupItem* group = DBMonGroup->FindItem(Encounters->GetItem(i)->MonGroupId);
        // A group id without a record still gets a row, with a blank name, or the rows would no
        // longer match the entries.
        new QTreeWidgetItem(FListView1, {group ? ToQString(group->Name) : QString()});
    }
    new QTreeWidgetItem(FListView1, {QString()});
    if (QTreeWidgetItem* selected = FListView1->topLevelItem(row)) {
        FListView1->setCurrentItem(selected);
        // After an entry is added at row 3, row 4 is the new empty row; it is scrolled into view,
        // ready for the next one.
        if (QTreeWidgetItem* next = FListView1->topLevelItem(row + 1))
            FListView1->scrollToItem(next);
    }
    UpdateMenu();
}

void TEncounterList::UpdateMenu()
{
    const bool selected = SelectedRow() >= 0;
    const bool entry = SelectedEntry() != nullptr;
    // The current item can change before the owner has set Encounters, hence the null test. At the
    // limit entries can still be edited or removed, but nothing can be added.
    const bool room = Encounters && Encounters->Count() < kMaxEncounters;
    MenuEdit->setEnabled(selected && (entry || room));
    MenuCut->setEnabled(entry);
    MenuCopy->setEnabled(entry);
    MenuDelete->setEnabled(entry);
    MenuPaste->setEnabled(selected && room && Clipboard().HasFormat(kEncounterClipboardFormat));
}

void TEncounterList::Popup(const QPoint& globalPosition)
{
    if (SelectedRow() < 0)
        return;
    // The clipboard may have changed since the row was selected, so Paste is judged afresh.
    UpdateMenu();
    PopupMenu1->popup(globalPosition);
}

bool TEncounterList::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress && watched == FViewport) {
        auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() == Qt::RightButton) {
            // The list selects the row under the mouse first.
            FViewport->removeEventFilter(this);
            // The filter is off during this call, since sendEvent would otherwise lead straight
            // back here without end.
            QCoreApplication::sendEvent(FViewport, event);
            FViewport->installEventFilter(this);
            if (FListView1->hasFocus())
                Popup(press->globalPosition().toPoint());
            // The list has already handled the press and must not get it twice.
            return true;
        }
    }
    if (event->type() == QEvent::KeyPress && watched == FListView1 &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Menu) {
        Popup(FListView1->mapToGlobal(QPoint(0, 0)));
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void TEncounterList::EditClick()
{
    const int32_t row = SelectedRow();
    if (row < 0)
        return;
    TZynEncountItem* entry = SelectedEntry();
    if (!entry && Encounters->Count() >= kMaxEncounters)
        return;
    TFormEDMapEncount dialog(FDialog);
    PlaceOnOwner(&dialog, FPlace.x(), FPlace.y());
    KeepOnScreen(&dialog);
    // For the empty row the dialog keeps the group last chosen as its proposal.
    if (entry)
        dialog.MonsterGroupId = entry->MonGroupId;
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The entry is added only after OK, so cancelling leaves the list as it was. It takes the
    // index of the empty row, which is why Fill(row) selects it.
    if (!entry)
        entry = Encounters->Append();
    entry->MonGroupId = dialog.MonsterGroupId;
    Fill(row);
}

void TEncounterList::CopyClick()
{
    if (TZynEncountItem* entry = SelectedEntry())
        entry->CopyToClipboard(kEncounterClipboardFormat);
    // The clipboard now holds an encounter, which may make Paste available.
    UpdateMenu();
}

void TEncounterList::CutClick()
{
    CopyClick();
    DeleteClick();
}

void TEncounterList::DeleteClick()
{
    TZynEncountItem* entry = SelectedEntry();
    if (!entry)
        return;
    // Row and id are both read while the entry still exists.
    const int32_t row = SelectedRow();
    Encounters->RemoveAt(entry->Id);
    // takeTopLevelItem hands the item over to the caller, who has to delete it.
    delete FListView1->takeTopLevelItem(row);
    // The row below has moved up to this index. There is one, because the empty row cannot be
    // deleted: removing entry 2 of 0 to 2 makes the empty row the current one.
    FListView1->setCurrentItem(FListView1->topLevelItem(row));
    UpdateMenu();
}

void TEncounterList::PasteClick()
{
    const int32_t row = SelectedRow();
    if (row < 0 || Encounters->Count() >= kMaxEncounters)
        return;
    // Read into a spare item first, so that a block which does not fit adds no entry.
    TZynEncountItem pasted(0);
    if (!PasteEncounter(pasted))
        return;
    // On the empty row the index equals Count(), so the entry goes to the end; on another row it
    // goes before the entry there.
    Encounters->InsertBefore(row)->Assign(pasted);
    Fill(row);
}
