#pragma once
// The list of the skills a hero or a class learns by level ("Evolution des compétences : "):
// one row per entry, "Lv" and the level with the skill's name, then an empty row that adds an
// entry; its menu "Editer" and "Supprimer". The entries stay sorted by level, then by skill.
#include <cstdint>
#include <functional>

#include <QObject>

#include "TOV_RT/FileBounds.h"

class QAction;
class QMenu;
class QTreeWidget;
class QWidget;
class TCatalog;

class TLearnedSkillList : public QObject {
    Q_OBJECT

public:
    static constexpr int32_t kMaxEntries = kMostLearnedSkills;

    // View: the page's two-column list view; the dialogs open over Page's window.
    TLearnedSkillList(QTreeWidget* view, QWidget* page);

    // The entries shown and edited (a list of TZynPlayerLearningItem or of its descendants);
    // nullptr for none. The list is rebuilt with its first row selected.
    void SetLearning(TCatalog* learning);
    // The rows afresh from the entries, row Selected current.
    void Rebuild(int selected = 0);

    // "Editer" and a double click: the learned-skill dialog on the current row; the empty row
    // adds an entry while there are fewer than kMaxEntries.
    void EditClick();
    // "Supprimer": the current row's entry goes.
    void DeleteClick();

    // Told after every change of the entries.
    std::function<void()> OnChanged;

    QMenu* PopupMenu1;
    QAction* Menu_LearningItemEdit;
    QAction* Menu_LearningItemDelete;

protected:
    // The context menu opens at the pointer, or from the keyboard at the list's top-left corner.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int CurrentRow() const;
    bool RowHoldsEntry(int row) const;
    void UpdateMenu();

    QTreeWidget* FView;
    QWidget* FPage;
    TCatalog* FLearning = nullptr;
};
