#pragma once
// The window the switch and variable pickers share: one record of a table of named records
// chosen in groups of 20 ids, while the names and the number of records can be changed.
// Changes stay in a copy of the names until Apply or OK writes them into the table.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "shell/ZynBase.h"

class QAction;
class QMenu;
class TCatalog;
class TCustomListBox;
namespace Ui {
class TFormSelNamedItem;
}

class TFormSelNamedItem : public TFormZynBase {
    Q_OBJECT

public:
    ~TFormSelNamedItem() override;

    // In, the id to show at opening; out, the id of the selected row.
    int32_t ItemId = 0;
    // Names or the number of records were written into the table; stays set after a cancel.
    bool DataChanged = false;
    // The working copy of the names: position i holds the name of id i + 1.
    std::vector<std::string> Names;
    // The picker itself fills the name edit, whose change then stores nothing.
    bool Updating = false;

    QMenu* DataListPopupMenu;
    QAction* ActionCopy;
    QAction* ActionPaste;
    QAction* ActionDelete;
    QAction* ActionPrevious;
    QAction* ActionNext;

    void FormShow();
    void RefreshGroups();
    void RefreshDataList();
    // Takes the id of the selected row as the current one and shows its name.
    void DataListClick();
    void GroupListClick();
    void OverEdit1Change();
    void UpdateSelectedRow();
    void ButtonMaxClick();
    void ButtonApplyClick();
    void ButtonOkClick();
    void ApplyNames();
    void ActionPreviousExecute();
    void ActionNextExecute();
    void DataListPopupMenuPopup();
    void ActionCopyExecute();
    void ActionPasteExecute();
    void ActionDeleteExecute();

protected:
    // A picker that renames the table's records and changes their number; Caption names the
    // window and its heading.
    TFormSelNamedItem(QWidget* owner, TCatalog* table, const QString& caption);
    // A picker that only chooses: its names are a private copy that never reaches the table,
    // and it has neither the number of records nor Apply. It opens on RememberedId, which OK
    // sets to the chosen id.
    TFormSelNamedItem(QWidget* owner, const TCatalog* table, int32_t& rememberedId, const QString& caption,
                      const QString& heading, const QString& nameCaption);
    void showEvent(QShowEvent* event) override;

private:
    TFormSelNamedItem(QWidget* owner, const TCatalog* source, TCatalog* table, int32_t* rememberedId,
                      const QString& caption, const QString& heading, const QString& nameCaption);
    std::string NameOf(int32_t id) const;
    // Posts a key-down to a list, which handles it as if the user typed it.
    static void PostKey(TCustomListBox* list, int key);

    TCatalog* FTable;  // null in a picker that only chooses
    int32_t* FRememberedId;
    // The ids the table had when the picker read it or last wrote into it.
    int32_t FReadCount = 0;
    std::unique_ptr<Ui::TFormSelNamedItem> FUi;
};
