/*
 * Shows a catalog of learned skills as rows of level and skill, and lets the user add, change and
 * delete them. A blank row follows the entries, and editing it adds a new one. Edits go straight
 * into the catalog given to SetLearning; Rebuild then makes all the rows again and OnChanged is
 * called. A row's number is taken as the entry's position in the catalog, so the rows must be
 * rebuilt whenever the catalog changes.
 */
#include "database/LearnedSkills.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTreeWidget>

#include "TOV_RT/RecordNames.h"
#include "TOV_RT/ZD_DataBase.h"
#include "TOV_RT/ZD_Player.h"
#include "controls/MenuKeys.h"
#include "database/ED_Player4.h"
#include "platform/Numbers.h"
#include "platform/qt/QtStrings.h"
#include "platform/qt/WindowPosition.h"
#include "shell/QtRoutines.h"

namespace {

TZynPlayerLearningItem* Entry(const TCatalog& learning, int index)
{
    return static_cast<TZynPlayerLearningItem*>(learning.GetItem(index));
}

QAction* MakeAction(QTreeWidget* view, const char* name, const QString& caption, QList<QKeySequence> keys)
{
    auto* action = new QAction(caption, view);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcuts(keys);
    // Enter and Del act on the list only while it has the focus.
    action->setShortcutContext(Qt::WidgetShortcut);
    view->addAction(action);
    return action;
}

}  // namespace

TLearnedSkillList::TLearnedSkillList(QTreeWidget* view, QWidget* page) : QObject(page), FView(view), FPage(page)
{
    FView->setColumnCount(2);
    FView->setHeaderLabels({QStringLiteral("Niveau"), QStringLiteral("Compétence apprise")});
    FView->setRootIsDecorated(false);
    SetColumnWidths(FView, {48});
    FView->setSelectionBehavior(QAbstractItemView::SelectRows);
    FView->setToolTip(QStringLiteral("Double-cliquez pour ajouter une compétence"));
    PopupMenu1 = new QMenu(page);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Menu_LearningItemEdit =
        MakeAction(FView, "Menu_LearningItemEdit", QStringLiteral("Editer"), EnterKeys());
    Menu_LearningItemDelete = MakeAction(FView, "Menu_LearningItemDelete", QStringLiteral("Supprimer"), {Qt::Key_Delete});
    PopupMenu1->addActions({Menu_LearningItemEdit, Menu_LearningItemDelete});
    PopupMenu1->setDefaultAction(Menu_LearningItemEdit);
    // A context menu asked for by key reaches the view, one asked for by mouse its viewport, so
    // both are watched.
    FView->installEventFilter(this);
    FView->viewport()->installEventFilter(this);
    connect(Menu_LearningItemEdit, &QAction::triggered, this, &TLearnedSkillList::EditClick);
    connect(Menu_LearningItemDelete, &QAction::triggered, this, &TLearnedSkillList::DeleteClick);
    connect(FView, &QTreeWidget::itemDoubleClicked, this, &TLearnedSkillList::EditClick);
    connect(FView, &QTreeWidget::currentItemChanged, this, &TLearnedSkillList::UpdateMenu);
}

// Only the pointer is kept, so the catalog must live as long as it is set here; null empties the
// list.
void TLearnedSkillList::SetLearning(TCatalog* learning)
{
    FLearning = learning;
    Rebuild();
}

void TLearnedSkillList::Rebuild(int selected)
{
    FView->clear();
    const int32_t count = FLearning ? FLearning->Count() : 0;
    QList<QTreeWidgetItem*> rows;
    rows.reserve(count + 1);
    for (int32_t index = 0; index < count; ++index) {
        const TZynPlayerLearningItem* entry = Entry(*FLearning, index);
        rows << new QTreeWidgetItem(
            QStringList{ToQString(Format("Lv%2d", entry->Level)), ToQString(SkillName(entry->SkillId))});
    }
    if (FLearning)
        rows << new QTreeWidgetItem(QStringList{QString(), QString()});
    FView->addTopLevelItems(rows);
    // The clamp keeps the selection in range: with two entries and the blank row, 5 becomes 2.
    if (!rows.isEmpty())
        FView->setCurrentItem(FView->topLevelItem(Clamp(selected, 0, static_cast<int>(rows.size()) - 1)));
    UpdateMenu();
}

int TLearnedSkillList::CurrentRow() const
{
    QTreeWidgetItem* item = FView->currentItem();
    return item ? FView->indexOfTopLevelItem(item) : -1;
}

// The blank row's number equals Count(), so it holds no entry.
bool TLearnedSkillList::RowHoldsEntry(int row) const { return FLearning && row >= 0 && row < FLearning->Count(); }

void TLearnedSkillList::UpdateMenu()
{
    const int row = CurrentRow();
    const bool entry = RowHoldsEntry(row);
    // An entry can be edited even in a full list, while the blank row needs room for one more.
    Menu_LearningItemEdit->setEnabled(entry || (FLearning && row >= 0 && FLearning->Count() < kMaxEntries));
    Menu_LearningItemDelete->setEnabled(entry);
}

bool TLearnedSkillList::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::ContextMenu)
        return QObject::eventFilter(watched, event);
    auto* menuEvent = static_cast<QContextMenuEvent*>(event);
    if (CurrentRow() >= 0) {
        UpdateMenu();
        const bool keyboard = menuEvent->reason() == QContextMenuEvent::Keyboard;
        PopupMenu1->popup(keyboard ? FView->mapToGlobal(QPoint(0, 0)) : menuEvent->globalPos());
    }
    return true;
}

void TLearnedSkillList::EditClick()
{
    const int row = CurrentRow();
    if (!FLearning || row < 0)
        return;
    const bool existing = RowHoldsEntry(row);
    // Checked here as well as in UpdateMenu, because a double click arrives without passing
    // through the action and its enabled state.
    if (!existing && FLearning->Count() >= kMaxEntries)
        return;
    TFormEDPlayerLearning dialog(FPage->window());
    // The skills of the other rows are excluded, while the edited row's own skill is not, so it
    // can be kept.
    for (int32_t index = 0; index < FLearning->Count(); ++index)
        if (index != row)
            dialog.ExcludeSkill(Entry(*FLearning, index)->SkillId);
    if (existing) {
        dialog.Level = Entry(*FLearning, row)->Level;
        dialog.SkillId = Entry(*FLearning, row)->SkillId;
    }
    PlaceOnOwner(&dialog, 540, 200);
    if (dialog.exec() != QDialog::Accepted || dialog.SkillId == 0)
        return;
    // Append waits until the dialog is accepted, so cancelling leaves no empty entry behind.
    auto* entry = existing ? Entry(*FLearning, row) : static_cast<TZynPlayerLearningItem*>(FLearning->Append());
    entry->Level = dialog.Level;
    entry->SkillId = dialog.SkillId;
    // Orders by level, then by skill id: (3, 7), (3, 2), (1, 9) become (1, 9), (3, 2), (3, 7).
    FLearning->Sort([](const TCatalogItem& a, const TCatalogItem& b) {
        const auto& left = static_cast<const TZynPlayerLearningItem&>(a);
        const auto& right = static_cast<const TZynPlayerLearningItem&>(b);
        if (left.Level != right.Level)
            return left.Level < right.Level ? -1 : 1;
        return left.SkillId < right.SkillId ? -1 : (left.SkillId > right.SkillId ? 1 : 0);
    });
    int position = 0;
    // Looks for the entry by its address, since sorting may have moved it. The loop has no bound
    // of its own and relies on the entry being in the catalog.
    while (Entry(*FLearning, position) != entry)
        ++position;
    Rebuild(position);
    // Row position + 1 exists even for the last entry, thanks to the blank row; scrolling to it
    // shows what follows the entry.
    FView->scrollToItem(FView->topLevelItem(position + 1));
    // The edited entry is the keyboard's next: Enter and Del act on it.
    FView->setFocus();
    if (OnChanged)
        OnChanged();
}

void TLearnedSkillList::DeleteClick()
{
    const int row = CurrentRow();
    if (!RowHoldsEntry(row))
        return;
    // Removal takes the entry's id, not its position. Rebuild(row) then selects the entry that
    // moved up, or the blank row after the last one is deleted.
    FLearning->RemoveAt(Entry(*FLearning, row)->Id);
    Rebuild(row);
    if (OnChanged)
        OnChanged();
}
