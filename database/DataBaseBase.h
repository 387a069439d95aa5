#pragma once
// The base of the database window's pages, of the sub-pages that some pages embed and of the
// database pickers; the protocol every page with a record list follows; and the pages by tab.
//
// Pages edit the database's records in place and report every change through Modified; they
// never write the project's files: the database window saves or reloads the whole database.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>

#include "shell/ZynBase.h"

class QAbstractButton;
class QAction;
class QLayout;
class QMenu;
class TCatalog;
class TCatalogItem;
class TSmartListBox;
class TZynMap;
class TZynMapTree;

class TFormDataBaseBase : public TFormZynBase {
    Q_OBJECT

public:
    explicit TFormDataBaseBase(QWidget* owner);
    ~TFormDataBaseBase() override;

    // Told of every change the page makes; the window sets it once the page is shown.
    std::function<void(TFormDataBaseBase* sender)> OnModified;
    // Lent by the database window once the page is shown (empty during its creation); pages
    // whose scripts open command dialogs pass both on to them.
    TZynMapTree* MapTree = nullptr;
    TZynMap* Map = nullptr;

    // Reports a change: OnModified, then UpdateControls.
    virtual void Modified();
    // Refreshes what derives from the current record: enabled states, computed captions.
    virtual void UpdateControls() {}
    // Shows the current record afresh.
    virtual void ShowRecord() {}
    virtual void PreviousRecord() {}
    virtual void NextRecord() {}

    // The arrow again: the window shows the hourglass while it makes the page.
    void FormShow();

protected:
    void showEvent(QShowEvent* event) override;
};

// For a window that shows one of its pages at a time: every page held is released, then the one
// Make builds (none for a tab without a page) is laid into Foundation's layout and SetUp links
// it to its host. Foundation stays hidden meanwhile, so nothing half made is drawn. Returns the
// page laid in.
TFormDataBaseBase* LayInPage(QWidget* foundation, QLayout* layout, std::span<std::unique_ptr<TFormDataBaseBase>> pages,
                             size_t index, const std::function<std::unique_ptr<TFormDataBaseBase>()>& make,
                             const std::function<void(TFormDataBaseBase& page)>& setUp);
// For a page that shows one of its sub-pages at a time: LayInPage, the sub-page's changes
// reported as the host's.
void ShowSubPage(TFormDataBaseBase& host, QWidget* foundation, QLayout* layout,
                 std::span<std::unique_ptr<TFormDataBaseBase>> pages, size_t index,
                 const std::function<std::unique_ptr<TFormDataBaseBase>()>& make);

// The list position a list page keeps for the whole run: each page's unit holds one (reset
// with the unit's other remembered values) and hands it to TFormDataListPage.
struct TDataListPosition {
    int32_t TopIndex = 0;
    int32_t ItemIndex = 0;
};

// A page whose left list shows the records of one table ("0004:Name", row i the record of id
// i + 1) with the list menu Copier, Coller, Effacer, Multi-Copie and the button
// "Nb max d'éléments...". A page derives from it, sets up its form, connects its own edit
// handlers, builds its own lists, and as the last step of its constructor calls
// CreateRecordList. It overrides FillControls (and UpdateControls as it needs); its edit
// handlers do nothing while Updating is set, else write into Current<T>() and call Modified.
class TFormDataListPage : public TFormDataBaseBase {
    Q_OBJECT

public:
    ~TFormDataListPage() override;

    TCatalog& Catalog;
    // The page's number on the clipboard.
    const uint32_t ClipboardFormat;
    TSmartListBox* DataList = nullptr;
    // The record shown, the table's own; nullptr before the first selection.
    TCatalogItem* CurrentRecord = nullptr;
    // Set while the controls are filled from the record, so that their changes write nothing.
    bool Updating = false;

    QMenu* DataListPopupMenu;
    QAction* Menu_DataCopy;
    QAction* Menu_DataPaste;
    QAction* Menu_DataClear;
    QAction* Menu_DataCut;
    QAction* Menu_DataMultiCopy;

    // The current record filled in again; used after the table changed under the current row.
    void ShowRecord() override;
    // The selection moves one row up or down, once the shortcut's handler has returned.
    void PreviousRecord() override;
    void NextRecord() override;

    // Makes the selected row's record current and fills the controls, unless it is already.
    void DataListClick();
    void ButtonMaxClick();
    // The menu acts on the row under it; "Coller" only with a block of the page's number.
    void DataListPopupMenuPopup();
    void Menu_DataCopyClick();
    // Writes the block from the current record on; nothing when the clipboard holds no
    // block of the page's number or one that does not decode whole.
    void Menu_DataPasteClick();
    // Every field of the current record to its default; the id stays.
    void Menu_DataClearClick();
    void Menu_DataCutClick();
    void Menu_DataMultiCopyClick();

protected:
    // Position: the page unit's remembered list position, written back when the page goes.
    TFormDataListPage(QWidget* owner, TCatalog& catalog, uint32_t clipboardFormat,
                      TDataListPosition& position);

    // Fills the list from the table (an empty table first gets record 1), restores the
    // remembered position and shows the selected record. A failure leaves the page open.
    void CreateRecordList(TSmartListBox* dataList, QAbstractButton* buttonMax);
    // Fills every control from CurrentRecord, never null here, with Updating set; repairs
    // first the record's references that no longer fit the database.
    virtual void FillControls() = 0;
    // The name edit's handler: the current record's name, its row rewritten, Modified.
    void RecordNameChange(const QString& name);

    template <class T>
    T* Current() const
    {
        return static_cast<T*>(CurrentRecord);
    }

private:
    TDataListPosition& FPosition;
};

// The seventeen tabs of the database window, in their order.
enum class TDataBaseTab {
    Player,
    Job,
    Skill,
    Item,
    Monster,
    MonGroup,
    Attrib,
    Status,
    Animation,
    CBA,
    Battle,
    Ground,
    ChipSet,
    Vocabulary,
    System,
    System2,
    CommonEvent,
};
constexpr int kDataBaseTabCount = 17;

// The pages by tab. Each page's unit registers its class as the program starts:
//   const TDataBasePageRegistration kRegistration(TDataBaseTab::Attrib, &MakeDataBasePage<TFormEDAttrib>);
// A tab without a page shows an empty one.
using TDataBasePageClass = std::unique_ptr<TFormDataBaseBase> (*)(QWidget* owner);

template <class T>
std::unique_ptr<TFormDataBaseBase> MakeDataBasePage(QWidget* owner)
{
    return std::make_unique<T>(owner);
}

struct TDataBasePageRegistration {
    TDataBasePageRegistration(TDataBaseTab tab, TDataBasePageClass pageClass);
};

bool HasDataBasePage(TDataBaseTab tab);
// The tab's page with Owner as owner; nullptr for a tab without one.
std::unique_ptr<TFormDataBaseBase> CreateDataBasePage(TDataBaseTab tab, QWidget* owner);
// Puts another class (nullptr for none) on a tab and answers the one it replaces: tests put
// their stand-ins this way and restore the page afterwards.
TDataBasePageClass SetDataBasePage(TDataBaseTab tab, TDataBasePageClass pageClass);
