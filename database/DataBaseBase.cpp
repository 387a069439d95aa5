/*
 * Provides the common behaviour of the database pages, from the registry that creates them to the
 * record list many of their actions work on. A page is registered per tab, made by
 * CreateDataBasePage, and laid into its host by LayInPage or ShowSubPage. In a list page,
 * selecting a row leads through DataListClick to CurrentRecord and FillControls, and edits report
 * back through Modified. Commands that change records in place call ShowRecord to force a refill,
 * and the Updating flag keeps that refill from counting as an edit.
 */
#include "database/DataBaseBase.h"

#include <array>

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QMenu>
#include <QShowEvent>

#include "TOV_RT/Catalog.h"
#include "controls/ImageListEx.h"
#include "controls/ScreenCursors.h"
#include "controls/SmartListBox.h"
#include "platform/Clipboard.h"
#include "platform/Errors.h"
#include "platform/qt/QtStrings.h"
#include "shell/DataBaseUtils.h"
#include "shell/DataUnit.h"
#include "shell/QtRoutines.h"

namespace {

std::array<TDataBasePageClass, kDataBaseTabCount>& PageClasses()
{
    // Built on the first call, so a registration that runs during static initialisation finds the
    // table ready whatever the order of the source files.
    static std::array<TDataBasePageClass, kDataBaseTabCount> classes{};
    return classes;
}

int TabSlot(TDataBaseTab tab)
{
    const int slot = static_cast<int>(tab);
    TOV_ASSERT(slot >= 0 && slot < kDataBaseTabCount);
    return slot;
}

// Holds a flag true for a scope and clears it on the way out, also when an exception passes. It
// does not restore the previous value, so scopes on the same flag must not be nested.
class TUpdatingScope {
public:
    explicit TUpdatingScope(bool& flag) : FFlag(flag) { FFlag = true; }
    ~TUpdatingScope() { FFlag = false; }
    TUpdatingScope(const TUpdatingScope&) = delete;
    TUpdatingScope& operator=(const TUpdatingScope&) = delete;

private:
    bool& FFlag;
};

// The menu's shortcuts act only while the list has the focus: Del in a name edit deletes text.
QAction* MakeListAction(TSmartListBox* list, const char* name, const QString& caption, const QKeySequence& key,
                        int imageIndex)
{
    auto* action = new QAction(caption, list);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(key);
    // A widget shortcut works only for a widget that holds the action, which is why the action is
    // also added to the list below and not just to a menu.
    action->setShortcutContext(Qt::WidgetShortcut);
    if (DataModule1)
        action->setIcon(DataModule1->ImageListEx1->GetIcon(imageIndex));
    list->addAction(action);
    return action;
}

}  // namespace

TFormDataBaseBase::TFormDataBaseBase(QWidget* owner) : TFormZynBase(owner)
{
    SetFontHeight(this, 12);
    resize(279, 183);
}

TFormDataBaseBase::~TFormDataBaseBase() = default;

TFormDataBaseBase* LayInPage(QWidget* foundation, QLayout* layout, std::span<std::unique_ptr<TFormDataBaseBase>> pages,
                             size_t index, const std::function<std::unique_ptr<TFormDataBaseBase>()>& make,
                             const std::function<void(TFormDataBaseBase& page)>& setUp)
{
    SetScreenCursor(crHourGlass);
    foundation->hide();
    TFormDataBaseBase* page = nullptr;
    try {
        // The old pages go before the new one is made, so at most one page exists at a time. A
        // list page stores its scroll position in its destructor, and a new page of the same kind
        // can then pick it up.
        for (std::unique_ptr<TFormDataBaseBase>& held : pages)
            held.reset();
        pages[index] = make();
        page = pages[index].get();
        if (page) {
            page->setParent(foundation, Qt::Widget);
            layout->addWidget(page);
            // The foundation is still hidden, so this only marks the page as shown. Its show event
            // comes once the foundation is visible, after setUp has run, and FormShow then ends
            // the hourglass.
            page->show();
            setUp(*page);
        }
    } catch (...) {
        // Brings the host back to a usable state before passing the error on, since no FormShow
        // can be counted on to reset the cursor.
        foundation->show();
        SetScreenCursor(crDefault);
        throw;
    }
    foundation->show();
    return page;
}

void ShowSubPage(TFormDataBaseBase& host, QWidget* foundation, QLayout* layout,
                 std::span<std::unique_ptr<TFormDataBaseBase>> pages, size_t index,
                 const std::function<std::unique_ptr<TFormDataBaseBase>()>& make)
{
    LayInPage(foundation, layout, pages, index, make, [&host](TFormDataBaseBase& page) {
        // The host is captured by reference and must outlive the sub-page. A change in the
        // sub-page goes on through the host's own OnModified and also refreshes the host's
        // controls.
        page.OnModified = [&host](TFormDataBaseBase*) { host.Modified(); };
    });
}

void TFormDataBaseBase::Modified()
{
    if (OnModified)
        OnModified(this);
    UpdateControls();
}

void TFormDataBaseBase::FormShow() { SetScreenCursor(crDefault); }

void TFormDataBaseBase::showEvent(QShowEvent* event)
{
    TFormZynBase::showEvent(event);
    // Spontaneous show events come from the window system, such as when a minimised window is
    // restored, and are not a new opening of the page.
    if (!event->spontaneous())
        FormShow();
}

// ---------------------------------------------------------------------------------------------

TFormDataListPage::TFormDataListPage(QWidget* owner, TCatalog& catalog, uint32_t clipboardFormat,
                                     TDataListPosition& position)
    : TFormDataBaseBase(owner), Catalog(catalog), ClipboardFormat(clipboardFormat), FPosition(position)
{
}

TFormDataListPage::~TFormDataListPage()
{
    // DataList stays null until CreateRecordList runs; the stored position is then left alone.
    if (DataList)
        FPosition = {ListTopIndex(DataList), DataList->ItemIndex()};
}

void TFormDataListPage::CreateRecordList(TSmartListBox* dataList, QAbstractButton* buttonMax)
{
    DataList = dataList;
    DataList->SetOwnerDraw(true);
    DataList->SetItemHeight(12);
    FitRecordList(DataList);
    DataListPopupMenu = new QMenu(this);
    DataListPopupMenu->setObjectName(QStringLiteral("DataListPopupMenu"));
    Menu_DataCopy = MakeListAction(DataList, "Menu_DataCopy", QStringLiteral("Copier"), Qt::CTRL | Qt::Key_C, 35);
    Menu_DataPaste = MakeListAction(DataList, "Menu_DataPaste", QStringLiteral("Coller"), Qt::CTRL | Qt::Key_V, 36);
    Menu_DataClear = MakeListAction(DataList, "Menu_DataClear", QStringLiteral("Effacer"), Qt::Key_Delete, 47);
    Menu_DataCut = MakeListAction(DataList, "Menu_DataCut", QStringLiteral("Couper"), Qt::CTRL | Qt::Key_X, 34);
    Menu_DataMultiCopy = MakeListAction(DataList, "Menu_DataMultiCopy", QStringLiteral("Multi-Copie..."), {}, 35);
    // "Couper" has its key only: a hidden action would be disabled, and its key with it.
    DataListPopupMenu->addActions({Menu_DataCopy, Menu_DataPaste, Menu_DataClear});
    DataListPopupMenu->addSeparator()->setObjectName(QStringLiteral("Menu_N1"));
    DataListPopupMenu->addAction(Menu_DataMultiCopy);
    // Copy, paste, clear and cut act on CurrentRecord, so the menu and the shortcuts share the
    // same handlers.
    DataList->SetPopupMenu(DataListPopupMenu);

    connect(DataList, &TCustomListBox::OnClick, this, &TFormDataListPage::DataListClick);
    connect(buttonMax, &QAbstractButton::clicked, this, &TFormDataListPage::ButtonMaxClick);
    connect(DataListPopupMenu, &QMenu::aboutToShow, this, &TFormDataListPage::DataListPopupMenuPopup);
    // Between two openings of the menu Ctrl+V checks the clipboard itself when pressed.
    connect(DataListPopupMenu, &QMenu::aboutToHide, this, [this] { Menu_DataPaste->setEnabled(true); });
    connect(Menu_DataCopy, &QAction::triggered, this, &TFormDataListPage::Menu_DataCopyClick);
    connect(Menu_DataPaste, &QAction::triggered, this, &TFormDataListPage::Menu_DataPasteClick);
    connect(Menu_DataClear, &QAction::triggered, this, &TFormDataListPage::Menu_DataClearClick);
    connect(Menu_DataCut, &QAction::triggered, this, &TFormDataListPage::Menu_DataCutClick);
    connect(Menu_DataMultiCopy, &QAction::triggered, this, &TFormDataListPage::Menu_DataMultiCopyClick);

    // A page whose records cannot all be shown still opens.
    try {
        FillList(DataList, Catalog);
        // The list has to be filled before a position can be restored, and ShowRecord then loads
        // the record of the restored row.
        RestoreListPosition(DataList, FPosition.TopIndex, FPosition.ItemIndex);
        ShowRecord();
    } catch (const std::exception&) {
    }
}

void TFormDataListPage::DataListClick()
{
    const int index = DataList->ItemIndex();
    TCatalogItem* record = index >= 0 ? Catalog.GetItem(index) : nullptr;
    // Compares records, not rows: clicking the same record again does not refill the controls.
    // Code that changed the record in place must therefore use ShowRecord.
    if (record == CurrentRecord)
        return;
    CurrentRecord = record;
    if (CurrentRecord) {
        // FillControls sets the edits, whose change signals would otherwise be taken for user
        // input; RecordNameChange checks this flag.
        const TUpdatingScope updating(Updating);
        FillControls();
    }
    UpdateControls();
    repaint();
}

void TFormDataListPage::ShowRecord()
{
    // Forgetting the current record makes the comparison in DataListClick fail for a selected row,
    // so its controls are filled again.
    CurrentRecord = nullptr;
    DataListClick();
}

void TFormDataListPage::PreviousRecord()
{
    // The key press is queued and handled later by the list, so CurrentRecord is still the old one
    // when this returns. The event queue takes ownership of the event.
    QCoreApplication::postEvent(DataList, new QKeyEvent(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier));
}

void TFormDataListPage::NextRecord()
{
    QCoreApplication::postEvent(DataList, new QKeyEvent(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier));
}

void TFormDataListPage::ButtonMaxClick()
{
    if (!ChangeMaxCount(this, DataList, Catalog))
        return;
    // Looks the record up again from the list's row instead of relying on the pointer from before
    // the change of size.
    ShowRecord();
    Modified();
}

void TFormDataListPage::DataListPopupMenuPopup()
{
    // Brings CurrentRecord in line with the selected row before the menu's commands can act on it.
    DataListClick();
    Menu_DataPaste->setEnabled(Clipboard().HasFormat(ClipboardFormat));
}

void TFormDataListPage::Menu_DataCopyClick()
{
    if (CurrentRecord)
        CurrentRecord->CopyToClipboard(ClipboardFormat);
}

void TFormDataListPage::Menu_DataPasteClick()
{
    if (!CurrentRecord)
        return;
    int32_t pasted = 0;
    try {
        // Record ids count from 1 and the paste position from 0: with record 5 selected, 4 is
        // passed.
        pasted = Catalog.PasteFromClipboard(ClipboardFormat, CurrentRecord->Id - 1);
    } catch (const EReadError&) {
        return;
    }
    if (pasted == 0)
        return;
    DataList->setFocus();
    // A single record changes one row, while several may change the names of following rows, so
    // the whole list is refilled.
    if (pasted == 1)
        UpdateListItem(DataList, Catalog);
    else
        FillList(DataList, Catalog);
    ShowRecord();
    Modified();
}

void TFormDataListPage::Menu_DataClearClick()
{
    if (!CurrentRecord)
        return;
    // The record is reset in place and its pointer stays the same, so DataListClick alone would
    // not refresh the controls.
    CurrentRecord->Reset();
    DataList->setFocus();
    UpdateListItem(DataList, Catalog);
    ShowRecord();
    Modified();
}

void TFormDataListPage::Menu_DataCutClick()
{
    // The copy must come first, because clearing resets the record that is copied.
    Menu_DataCopyClick();
    Menu_DataClearClick();
}

void TFormDataListPage::Menu_DataMultiCopyClick()
{
    if (CurrentRecord)
        MultiCopy(this, DataList, Catalog, ClipboardFormat, CurrentRecord);
}

void TFormDataListPage::RecordNameChange(const QString& name)
{
    // Without the check on Updating, filling the name edit for a newly selected record would mark
    // the database as modified.
    if (Updating || !CurrentRecord)
        return;
    CurrentRecord->Name = ToStdString(name);
    UpdateListItem(DataList, Catalog);
    Modified();
}

// ---------------------------------------------------------------------------------------------

TDataBasePageRegistration::TDataBasePageRegistration(TDataBaseTab tab, TDataBasePageClass pageClass)
{
    const TDataBasePageClass replaced = SetDataBasePage(tab, pageClass);
    // Two registrations for one tab are an error; SetDataBasePage is the way to replace a page on
    // purpose.
    TOV_ASSERT(!replaced);
}

bool HasDataBasePage(TDataBaseTab tab) { return PageClasses()[TabSlot(tab)] != nullptr; }

std::unique_ptr<TFormDataBaseBase> CreateDataBasePage(TDataBaseTab tab, QWidget* owner)
{
    const TDataBasePageClass pageClass = PageClasses()[TabSlot(tab)];
    // The caller owns the page; a tab without a registered class gives null, which LayInPage
    // accepts.
    return pageClass ? pageClass(owner) : nullptr;
}

TDataBasePageClass SetDataBasePage(TDataBaseTab tab, TDataBasePageClass pageClass)
{
    TDataBasePageClass& slot = PageClasses()[TabSlot(tab)];
    const TDataBasePageClass replaced = slot;
    slot = pageClass;
    // Returning the former class lets a caller put it back later; passing null empties the tab.
    return replaced;
}
