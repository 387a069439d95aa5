#pragma once
// "Base de données": the modal window in which every table of the project's database is
// edited, one tab per table. Only the selected tab's page exists; it edits the records in
// place. OK and "Appliquer" write the database file; every way of closing reads it back, so
// changes neither applied nor confirmed are dropped.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "database/DataBaseBase.h"
#include "shell/ZynBase.h"

class QAction;
class TZynMap;
class TZynMapTree;
namespace Ui { class TFormDataBase; }

// What the window remembers for the whole run.
struct TDataBaseWindowValues {
    int32_t LastTab = 0;  // the tab selected when the window was last destroyed
    // Why the file last refused to be read back and what became of the database, as last
    // told: the same is not told again at a later close that drops no change. Empty once the
    // file reads.
    std::string RefusalTold;
};
extern TDataBaseWindowValues DataBaseWindowValues;

class TFormDataBase : public TFormZynBase {
    Q_OBJECT

public:
    explicit TFormDataBase(QWidget* owner);
    // Remembers the selected tab.
    ~TFormDataBase() override;

    // Lent by the main window and handed to each page; not owned.
    TZynMapTree* MapTree = nullptr;
    TZynMap* Map = nullptr;

    QAction* Action_F4;
    QAction* Action_CtrlF4;
    QAction* Action_F5;
    QAction* Action_CtrlF5;
    QAction* Action_CtrlTab;
    QAction* Action_ShiftCtrlTab;

    // The selected tab's page; nullptr while none is built or for a tab without a page.
    TFormDataBaseBase* Page() const;
    // The help topic of a tab.
    static int HelpContext(TDataBaseTab tab);

    // At the first showing: the remembered tab and its page.
    void FormActivate();
    // Releases the page and builds the selected tab's; a failure goes on to the caller.
    void TabControlChange();
    void ButtonApplyClick();
    // Saves and closes; a failed save keeps the window open with "Appliquer" enabled.
    void ButtonOkClick();
    void ButtonHelpClick();
    void MenuButtonMusicClick();
    void Action_F4Execute();
    void Action_F5Execute();
    void Action_CtrlTabExecute();
    void Action_ShiftCtrlTabExecute();

    // Every way of closing: the page goes and the database is read back from the project.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ReleasePages();
    // The file did not read back: the window's changes are undone from the database's own copy
    // of the file where it has one, and the user is told why and what the next save writes.
    void FileRefused();
    void SelectTab(int index);

    std::array<std::unique_ptr<TFormDataBaseBase>, kDataBaseTabCount> FPages;
    bool FActivated = false;
    std::unique_ptr<Ui::TFormDataBase> FUi;
};
