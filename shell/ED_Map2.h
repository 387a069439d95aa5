#pragma once
// "Groupe de monstres": the monster group of one random encounter. And the encounter list that
// the map and area dialogs share: a row per encounter and one empty row for adding, its menu,
// and the clipboard block 569 of one encounter.
#include <cstdint>
#include <memory>

#include <QObject>
#include <QPoint>

#include "TOV_RT/FileBounds.h"
#include "shell/ZynBase.h"

class QAction;
class QDialog;
class QMenu;
class QTreeWidget;
class TZynEncount;
class TZynEncountItem;
namespace Ui {
class TFormEDMapEncount;
}

class TFormEDMapEncount : public TFormZynBase {
    Q_OBJECT

public:
    // The list holds the monster groups; MonsterGroupId starts as the group last chosen.
    explicit TFormEDMapEncount(QWidget* owner);
    ~TFormEDMapEncount() override;

    // In: the group to preselect; out: the chosen one. The last choice is kept for the run,
    // also when the window is cancelled.
    int32_t MonsterGroupId;

    void FormShow();
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TFormEDMapEncount> FUi;
};

// The clipboard format of one encounter (the database editor copies monster actions under the
// same number).
inline constexpr uint32_t kEncounterClipboardFormat = 569;
// An encounter list holds at most this many entries.
inline constexpr int32_t kMaxEncounters = kMostEncounters;

// Reads the clipboard's block 569 into Item. False, with Item unchanged, when there is none or
// when it is not one encounter: sizes that do not fit, another count, or chunks of another
// record class.
bool PasteEncounter(TZynEncountItem& item);

// The encounter list of a dialog: ListView1 with its menu PopupMenu1 over Encounters.
class TEncounterList : public QObject {
    Q_OBJECT

public:
    // The encounter dialog opens at Place of Dialog's client area.
    TEncounterList(QDialog* dialog, QTreeWidget* listView, QPoint place);

    TZynEncount* Encounters = nullptr;

    QMenu* PopupMenu1;
    QAction* MenuEdit;
    QAction* MenuCut;
    QAction* MenuCopy;
    QAction* MenuPaste;
    QAction* MenuDelete;

    // A row per entry and the empty row; Row is selected and focused, the one after it shown.
    void Fill(int32_t row = 0);
    void UpdateMenu();
    void EditClick();
    void CutClick();
    void CopyClick();
    void PasteClick();
    void DeleteClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The selected row, -1 for none; and its entry, null for the empty row.
    int32_t SelectedRow() const;
    TZynEncountItem* SelectedEntry() const;
    void Popup(const QPoint& globalPosition);

    QDialog* FDialog;
    QTreeWidget* FListView1;
    QWidget* FViewport;
    QPoint FPlace;
};
