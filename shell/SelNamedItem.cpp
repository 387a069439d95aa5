/*
 * Edits a table of named records through a private copy. The constructor reads the names into
 * Names by id, the two lists split them into groups and rows, and DataListClick turns the two
 * selections back into ItemId and loads the name edit. Typing, pasting, deleting and resizing
 * change only Names and enable Apply, whose enabled state thus marks unsaved work; ApplyNames
 * alone writes to the table. Code that refills the lists must call DataListClick afterwards, or
 * ItemId no longer matches the selected row.
 */
#include "shell/SelNamedItem.h"

#include <algorithm>
#include <optional>

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QShowEvent>

#include "TOV_RT/Catalog.h"
#include "controls/ImageListEx.h"
#include "platform/CodePage.h"
#include "platform/EditorLimits.h"
#include "platform/Hourglass.h"
#include "platform/Numbers.h"
#include "platform/qt/CodePageValidator.h"
#include "platform/qt/DialogSize.h"
#include "platform/qt/QtStrings.h"
#include "platform/qt/WindowPosition.h"
#include "shell/DataMaxChg.h"
#include "shell/DataUnit.h"
#include "ui_SelNamedItem.h"
#include "shell/QtRoutines.h"

namespace {

constexpr int32_t kGroupSize = 20;

// Index restored into a list of Count rows: none gives the first, past the end the last.
int RestoredIndex(int index, int count) { return index < 0 ? 0 : std::min(index, count - 1); }

// Text the clipboard holds that a name can store, or nothing.
std::optional<QString> ClipboardName()
{
    // Pasting bypasses the name edit and its validator, so the code page check is repeated here.
    const QString text = QGuiApplication::clipboard()->text();
    if (text.isEmpty() || !IsCodePageText(ToStdString(text)))
        return std::nullopt;
    return text;
}

// An imageIndex of -1 means no icon, and without DataModule1 icons are left out too. The shortcuts
// act only while owner or one of its children has the focus, so Ctrl+C in the name edit is not
// taken by the list's copy action.
QAction* MakeAction(QWidget* owner, const QString& caption, const QList<QKeySequence>& keys, int imageIndex)
{
    auto* action = new QAction(caption, owner);
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    if (DataModule1 && imageIndex >= 0)
        action->setIcon(DataModule1->ImageListEx1->GetIcon(imageIndex));
    owner->addAction(action);
    return action;
}

}  // namespace

// Passing the table both as source and as target is what makes this picker an editing one.
TFormSelNamedItem::TFormSelNamedItem(QWidget* owner, TCatalog* table, const QString& caption)
    : TFormSelNamedItem(owner, table, table, nullptr, caption, caption, QStringLiteral("Nom : "))
{
}

// The null target keeps the names from being written back. The address of rememberedId is kept
// until OK, so the variable must outlive the picker.
TFormSelNamedItem::TFormSelNamedItem(QWidget* owner, const TCatalog* table, int32_t& rememberedId,
                                     const QString& caption, const QString& heading, const QString& nameCaption)
    : TFormSelNamedItem(owner, table, nullptr, &rememberedId, caption, heading, nameCaption)
{
}

TFormSelNamedItem::TFormSelNamedItem(QWidget* owner, const TCatalog* source, TCatalog* table, int32_t* rememberedId,
                                     const QString& caption, const QString& heading, const QString& nameCaption)
    : TFormZynBase(owner), FTable(table), FRememberedId(rememberedId), FUi(std::make_unique<Ui::TFormSelNamedItem>())
{
    FUi->setupUi(this);
    SetFontHeight(this, 10);
    setWindowTitle(caption);
    FUi->DeluxeLabel1->SetCaption(heading);
    FUi->GroupBox1->SetCaption(nameCaption);
    if (!FTable) {
        // The group list takes the place of the count button.
        FUi->ButtonMax->hide();
        FUi->ButtonApply->hide();
        FUi->GroupList->setFixedHeight(256);
    }
    for (TCustomListBox* list : {FUi->GroupList, static_cast<TCustomListBox*>(FUi->DataList)}) {
        list->SetOwnerDraw(true);
        list->SetItemHeight(12);
    }
    FUi->OverEdit1->setValidator(CodePageValidator());
    FixSizeToLayout(this, size());

    // A row stands for an id: a table made elsewhere may leave gaps, whose ids show no name. Ids
    // past any count the editor could give are not shown, and stay.
    if (source) {
        const int32_t largest = std::max(EditorLimits().MaxRecordCount, source->Count());
        for (int32_t i = 0; i < source->Count(); ++i)
            if (const int32_t id = source->IdAt(i); id >= 1 && id <= largest) {
                // Ids 1, 2 and 5 give five names, with 3 and 4 empty. The ids must come in
                // ascending order: a smaller id after a larger one would shrink the list and drop
                // names already read.
                Names.resize(id);
                Names[id - 1] = source->NameAt(i);
            }
    }
    // This is the highest id read, not the number of records: ids 1, 2 and 5 give 5.
    FReadCount = static_cast<int32_t>(Names.size());

    DataListPopupMenu = new QMenu(this);
    DataListPopupMenu->setObjectName(QStringLiteral("DataListPopupMenu"));
    ActionCopy = MakeAction(FUi->DataList, QStringLiteral("Copier"), {QKeySequence(Qt::CTRL | Qt::Key_C)}, 35);
    ActionPaste = MakeAction(FUi->DataList, QStringLiteral("Coller"), {QKeySequence(Qt::CTRL | Qt::Key_V)}, 36);
    ActionDelete = MakeAction(FUi->DataList, QStringLiteral("Effacer"), {QKeySequence(Qt::Key_Delete)}, 37);
    DataListPopupMenu->addActions({ActionCopy, ActionPaste, ActionDelete});
    FUi->DataList->SetPopupMenu(DataListPopupMenu);
    // These two belong to the whole window, so F4 and F5 also step through the records while the
    // name edit has the focus.
    ActionPrevious = MakeAction(this, QString(), {QKeySequence(Qt::Key_F4), QKeySequence(Qt::CTRL | Qt::Key_F4)}, -1);
    ActionNext = MakeAction(this, QString(), {QKeySequence(Qt::Key_F5), QKeySequence(Qt::CTRL | Qt::Key_F5)}, -1);
    ActionPrevious->setObjectName(QStringLiteral("ActionPrevious"));
    ActionNext->setObjectName(QStringLiteral("ActionNext"));

    connect(FUi->GroupList, &TCustomListBox::OnClick, this, &TFormSelNamedItem::GroupListClick);
    connect(FUi->DataList, &TCustomListBox::OnClick, this, &TFormSelNamedItem::DataListClick);
    connect(FUi->DataList, &TCustomListBox::OnDblClick, FUi->ButtonOk, &QPushButton::click);
    connect(FUi->OverEdit1, &QLineEdit::textChanged, this, &TFormSelNamedItem::OverEdit1Change);
    connect(FUi->ButtonMax, &QPushButton::clicked, this, &TFormSelNamedItem::ButtonMaxClick);
    connect(FUi->ButtonApply, &QPushButton::clicked, this, &TFormSelNamedItem::ButtonApplyClick);
    connect(FUi->ButtonOk, &QPushButton::clicked, this, &TFormSelNamedItem::ButtonOkClick);
    connect(FUi->ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(DataListPopupMenu, &QMenu::aboutToShow, this, &TFormSelNamedItem::DataListPopupMenuPopup);
    connect(ActionCopy, &QAction::triggered, this, &TFormSelNamedItem::ActionCopyExecute);
    connect(ActionPaste, &QAction::triggered, this, &TFormSelNamedItem::ActionPasteExecute);
    connect(ActionDelete, &QAction::triggered, this, &TFormSelNamedItem::ActionDeleteExecute);
    connect(ActionPrevious, &QAction::triggered, this, &TFormSelNamedItem::ActionPreviousExecute);
    connect(ActionNext, &QAction::triggered, this, &TFormSelNamedItem::ActionNextExecute);
}

TFormSelNamedItem::~TFormSelNamedItem() = default;

void TFormSelNamedItem::showEvent(QShowEvent* event)
{
    TFormZynBase::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. Running FormShow again then would put a remembered id back over the user's current
    // selection.
    if (!event->spontaneous())
        FormShow();
}

// Ids outside the copy, including the 0 that an empty list gives, yield an empty name.
std::string TFormSelNamedItem::NameOf(int32_t id) const
{
    return id >= 1 && id <= static_cast<int32_t>(Names.size()) ? Names[id - 1] : std::string();
}

void TFormSelNamedItem::FormShow()
{
    if (FRememberedId)
        ItemId = *FRememberedId;
    RefreshGroups();
    // Id 45 selects group 2 and, once that group's rows are loaded, row 4. An id out of range
    // keeps the selection RefreshGroups restored, and DataListClick then replaces ItemId with that
    // row's id.
    if (ItemId >= 1 && ItemId <= static_cast<int32_t>(Names.size())) {
        FUi->GroupList->SetItemIndex((ItemId - 1) / kGroupSize);
        RefreshDataList();
        FUi->DataList->SetItemIndex((ItemId - 1) % kGroupSize);
    }
    DataListClick();
}

void TFormSelNamedItem::RefreshGroups()
{
    TCustomListBox* list = FUi->GroupList;
    list->setUpdatesEnabled(false);
    const int kept = list->ItemIndex();
    const int32_t count = static_cast<int32_t>(Names.size());
    // 45 names need 44 / 20 + 1 = 3 groups. With no names, -1 / 20 truncates to 0, so one group
    // remains and item(last) below is valid.
    const int lines = (count - 1) / kGroupSize + 1;
    while (list->count() < lines) {
        const int32_t k = list->count();
        list->addItem(ToQString(Format("[ %.4d - %.4d ]", k * kGroupSize + 1, k * kGroupSize + kGroupSize)));
    }
    while (list->count() > lines)
        delete list->takeItem(list->count() - 1);
    // The last group ends at the real count: for 45 names it reads "[ 0041 - 0045 ]".
    const int32_t last = lines - 1;
    list->item(last)->setText(
        ToQString(Format("[ %.4d - %.4d ]", last * kGroupSize + 1, last * kGroupSize + (count - 1) % kGroupSize + 1)));
    list->SetItemIndex(RestoredIndex(kept, list->count()));
    list->setUpdatesEnabled(true);
    RefreshDataList();
}

// Keeps the row position when the group changes, limited to the rows the new group has. ItemId is
// left alone here, so callers follow up with DataListClick.
void TFormSelNamedItem::RefreshDataList()
{
    TCustomListBox* list = FUi->DataList;
    list->setUpdatesEnabled(false);
    const int kept = list->ItemIndex();
    list->clear();
    const int32_t first = FUi->GroupList->ItemIndex() * kGroupSize;
    for (int32_t i = 0; i < kGroupSize; ++i)
        if (first + i < static_cast<int32_t>(Names.size()))
            list->addItem(ToQString(Format("%.4d:%s", first + i + 1, Names[first + i])));
    if (list->count() > 0)
        list->SetItemIndex(RestoredIndex(kept, list->count()));
    list->setUpdatesEnabled(true);
}

void TFormSelNamedItem::DataListClick()
{
    // Setting the edit's text fires OverEdit1Change. The flag stops that from storing the text
    // again and enabling Apply on a mere change of selection; the scope object clears it on every
    // way out.
    struct UpdatingScope {
        explicit UpdatingScope(bool& flag) : Flag(flag) { Flag = true; }
        ~UpdatingScope() { Flag = false; }
        bool& Flag;
    } updating(Updating);
    // Group 2, row 4 gives 2 * 20 + 4 + 1 = 45. With no row selected in an empty table the index
    // -1 gives 0, which the range checks elsewhere reject.
    ItemId = FUi->GroupList->ItemIndex() * kGroupSize + FUi->DataList->ItemIndex() + 1;
    FUi->Label1->setText(ToQString(Format("%.4d:", ItemId)));
    FUi->OverEdit1->setText(ToQString(NameOf(ItemId)));
}

void TFormSelNamedItem::GroupListClick()
{
    RefreshDataList();
    DataListClick();
}

void TFormSelNamedItem::OverEdit1Change()
{
    if (Updating || ItemId < 1 || ItemId > static_cast<int32_t>(Names.size()))
        return;
    Names[ItemId - 1] = ToStdString(FUi->OverEdit1->text());
    UpdateSelectedRow();
    FUi->ButtonApply->setEnabled(true);
}

// Writes the name of ItemId into the current row, so both must already refer to the same record.
void TFormSelNamedItem::UpdateSelectedRow()
{
    QListWidgetItem* row = FUi->DataList->currentItem();
    if (row)
        row->setText(ToQString(Format("%.4d:%s", ItemId, NameOf(ItemId))));
}

void TFormSelNamedItem::ButtonMaxClick()
{
    const THourglass hourglass;
    TFormDataMaxChange dialog(this);
    PlaceOnOwner(&dialog, 14, 218);
    KeepOnScreen(&dialog);
    dialog.Count = static_cast<int32_t>(Names.size());
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Shrinking drops the names past the new count from the copy at once, but the table keeps its
    // records until Apply or OK. A negative count is raised to 0, as it would otherwise convert to
    // a huge size.
    Names.resize(std::max(dialog.Count, 0));
    RefreshGroups();
    // The restored selection may be another record: with id 45 selected and the count cut to 30,
    // group 2 becomes group 1, row 4 stays, and ItemId becomes 25.
    DataListClick();
    FUi->ButtonApply->setEnabled(true);
}

// Brings the table in line with Names: ids cut off are deleted, then the remaining ones are
// renamed or created. After reading 50 and cutting to 45, ids 46 to 50 are deleted; after growing
// from 45 to 50, they are created even when unnamed.
void TFormSelNamedItem::ApplyNames()
{
    if (!FTable)
        return;
    const int32_t count = static_cast<int32_t>(Names.size());
    for (int32_t id = count + 1; id <= FReadCount; ++id)
        FTable->Delete(id);
    // The ids added after those read are made; a gap gets its record once it is named.
    for (int32_t id = 1; id <= count; ++id) {
        const std::string& name = Names[id - 1];
        if (TCatalogItem* record = FTable->FindItem(id))
            record->Name = name;
        else if (id > FReadCount || !name.empty())
            FTable->GetOrCreate(id)->Name = name;
    }
    // The next Apply must compare with what the table holds now, or it would delete or create the
    // wrong range.
    FReadCount = count;
    DataChanged = true;
}

void TFormSelNamedItem::ButtonApplyClick()
{
    ApplyNames();
    FUi->ButtonApply->setEnabled(false);
}

void TFormSelNamedItem::ButtonOkClick()
{
    // An earlier Apply has disabled the button, so nothing is written twice. In a picker that only
    // chooses, ApplyNames returns without doing anything.
    if (FUi->ButtonApply->isEnabled())
        ApplyNames();
    // Only OK stores the id; a cancel leaves the remembered one as it was.
    if (FRememberedId)
        *FRememberedId = ItemId;
    accept();
}

void TFormSelNamedItem::PostKey(TCustomListBox* list, int key)
{
    // The event queue takes ownership of the event, hence the plain new. Posted events for these
    // lists are handled later, in the order posted.
    QCoreApplication::postEvent(list, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
}

void TFormSelNamedItem::ActionPreviousExecute()
{
    // From id 21, the first row of group 1, Up moves to group 0 and refills the rows, then End
    // selects id 20. The group key must be posted first, so that End meets the new rows.
    if (FUi->DataList->ItemIndex() == 0 && FUi->GroupList->ItemIndex() > 0) {
        PostKey(FUi->GroupList, Qt::Key_Up);
        PostKey(FUi->DataList, Qt::Key_End);
    } else {
        PostKey(FUi->DataList, Qt::Key_Up);
    }
}

void TFormSelNamedItem::ActionNextExecute()
{
    // The mirror case: from id 20, Down opens group 1 and Home selects id 21. In the last group
    // the key just goes to the row list.
    if (FUi->DataList->ItemIndex() == FUi->DataList->count() - 1 &&
        FUi->GroupList->ItemIndex() < FUi->GroupList->count() - 1) {
        PostKey(FUi->GroupList, Qt::Key_Down);
        PostKey(FUi->DataList, Qt::Key_Home);
    } else {
        PostKey(FUi->DataList, Qt::Key_Down);
    }
}

void TFormSelNamedItem::DataListPopupMenuPopup()
{
    // Brings ItemId up to date first, since the menu's actions work on it.
    DataListClick();
    ActionPaste->setEnabled(ClipboardName().has_value());
}

void TFormSelNamedItem::ActionCopyExecute() { QGuiApplication::clipboard()->setText(ToQString(NameOf(ItemId))); }

void TFormSelNamedItem::ActionPasteExecute()
{
    // The clipboard is read again because Ctrl+V arrives here without the menu having been opened.
    const std::optional<QString> text = ClipboardName();
    if (!text || ItemId < 1 || ItemId > static_cast<int32_t>(Names.size()))
        return;
    // The whole text, longer than the edit takes if need be.
    Names[ItemId - 1] = ToStdString(*text);
    UpdateSelectedRow();
    FUi->DataList->setFocus();
    // Shows the pasted name under the Updating flag, so text the edit shortens is not stored back
    // over the full name.
    DataListClick();
    FUi->ButtonApply->setEnabled(true);
}

void TFormSelNamedItem::ActionDeleteExecute()
{
    if (ItemId < 1 || ItemId > static_cast<int32_t>(Names.size()))
        return;
    // The flag keeps clearing the edit from running the store in OverEdit1Change; the row and
    // Apply are updated below instead.
    Updating = true;
    Names[ItemId - 1].clear();
    FUi->OverEdit1->clear();
    Updating = false;
    UpdateSelectedRow();
    FUi->DataList->setFocus();
    FUi->ButtonApply->setEnabled(true);
}
