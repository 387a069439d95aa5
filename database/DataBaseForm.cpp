/*
 * Keeps the project's database open for editing behind seventeen tabs and settles it with its file
 * when the window closes. The first showing selects the remembered tab; every later change of tab
 * also goes through TabControlChange, which has LayInPage release the old page, build the new one
 * and link it to the window. The enabled state of ButtonApply is the sole mark of unapplied
 * changes: a page's OnModified sets it, a successful save clears it, and FileRefused reads it to
 * word its message. Closing must release the pages before the file is read back, because they
 * point into the tables.
 */
#include "database/DataBaseForm.h"

#include <QAction>
#include <QShowEvent>

#include "TOV_RT/ZD_DataBase.h"
#include "controls/ImageListEx.h"
#include "controls/ScreenCursors.h"
#include "platform/GlobalReset.h"
#include "platform/MessageBox.h"
#include "platform/qt/Help.h"
#include "platform/qt/WindowPosition.h"
#include "shell/DataUnit.h"
#include "shell/SelMusic.h"
#include "shell/Services.h"
#include "ui_DataBaseForm.h"

TDataBaseWindowValues DataBaseWindowValues;

namespace {

// After a reset the next window opens on the first tab and tells a refusal again even if it was
// already told.
const GlobalResetEntry kDataBaseFormReset([] { DataBaseWindowValues = {}; });

struct TTabEntry {
    const char* Caption;
    int HelpContext;
};

// In the order of TDataBaseTab.
constexpr TTabEntry kTabs[kDataBaseTabCount] = {
    {"Héros", 2},
    {"Classes", 1001},
    {"Compétences", 3},
    {"Objets", 4},
    {"Monstres", 5},
    {"Groupes de monstres", 6},
    {"Attributs", 7},
    {"Statuts", 8},
    {"Animations des coups", 9},
    {"Animations des héros", 1002},
    {"Options des combats", 1003},
    {"Types de terrains", 10},
    {"Gestion des chipsets", 11},
    {"Messages et dialogues", 12},
    {"Système", 13},
    {"Menus", 1004},
    {"Evènements communs", 14},
};

constexpr const char* kReloadFailed = "Le fichier TOV_RT.zyd du projet n'a pas pu être relu.";

// What became of the database when its file did not read back.
enum class TRefusalOutcome { Restored, Kept, Incomplete };

// The outcome told after the cause: what the next save writes.
const char* OutcomeText(TRefusalOutcome outcome, bool changed)
{
    // Restored and Kept each have two wordings, depending on whether changes were pending.
    // Incomplete ignores the flag and leaves the switch for the single text below.
    switch (outcome) {
    case TRefusalOutcome::Restored:
        return changed ? "Les modifications non appliquées sont annulées : la base de données est revenue à ce "
                         "que l'éditeur avait lu ou enregistré en dernier. Le prochain OK ou « Appliquer » "
                         "l'écrira dans ce fichier."
                       : "La base de données est ce que l'éditeur avait lu ou enregistré en dernier. Le prochain "
                         "OK ou « Appliquer » l'écrira dans ce fichier.";
    case TRefusalOutcome::Kept:
        return changed ? "La base de données en mémoire est gardée telle quelle, avec les modifications non "
                         "appliquées : le prochain OK ou « Appliquer » l'écrira ainsi dans ce fichier."
                       : "La base de données en mémoire est gardée telle quelle : le prochain OK ou "
                         "« Appliquer » l'écrira ainsi dans ce fichier.";
    case TRefusalOutcome::Incomplete:
        break;
    }
    return "La base de données en mémoire est incomplète : le prochain OK ou « Appliquer » l'écrira ainsi dans "
           "ce fichier, après confirmation si le fichier existe.";
}

// Registers the window's maker while the program starts; the comma expression only gives the
// constant its value, true. The maker sets MapTree and Map before it hands the window over, thus
// before the first showing builds a page that receives them.
const bool kRegistered = (RegisterDataBase([](QWidget* owner, TZynMapTree* tree, TZynMap* map) {
                              auto window = std::make_unique<TFormDataBase>(owner);
                              window->MapTree = tree;
                              window->Map = map;
                              return std::unique_ptr<TFormZynBase>(std::move(window));
                          }),
                          true);

}  // namespace

TFormDataBase::TFormDataBase(QWidget* owner) : TFormZynBase(owner), FUi(std::make_unique<Ui::TFormDataBase>())
{
    FUi->setupUi(this);
    setFixedSize(size());
    QStringList captions;
    for (const TTabEntry& tab : kTabs)
        captions << QString::fromUtf8(tab.Caption);
    FUi->TabControl->SetTabs(captions);
    // No tab is selected until the first showing: Page() answers nullptr meanwhile, and a window
    // destroyed without having been shown leaves LastTab as it was.
    FUi->TabControl->SetTabIndex(-1);
    if (DataModule1)
        FUi->MenuButtonMusic->SetImages(DataModule1->ImageListEx1);

    Action_F4 = FUi->Action_F4;
    Action_CtrlF4 = FUi->Action_CtrlF4;
    Action_F5 = FUi->Action_F5;
    Action_CtrlF5 = FUi->Action_CtrlF5;
    Action_CtrlTab = FUi->Action_CtrlTab;
    Action_ShiftCtrlTab = FUi->Action_ShiftCtrlTab;
    // With Shift held the desktop reports Tab as Backtab.
    Action_ShiftCtrlTab->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab)});
    // The actions sit on the window itself, since a shortcut works only once its action belongs to
    // a widget.
    addActions({Action_F4, Action_CtrlF4, Action_F5, Action_CtrlF5, Action_CtrlTab, Action_ShiftCtrlTab});

    connect(FUi->TabControl, &TTabControl::OnChange, this, &TFormDataBase::TabControlChange);
    connect(FUi->ButtonOk, &QPushButton::clicked, this, &TFormDataBase::ButtonOkClick);
    // reject, like accept, ends in done, so cancelling also reads the database back from the file.
    connect(FUi->ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(FUi->ButtonApply, &QPushButton::clicked, this, &TFormDataBase::ButtonApplyClick);
    connect(FUi->ButtonHelp, &QPushButton::clicked, this, &TFormDataBase::ButtonHelpClick);
    connect(FUi->MenuButtonMusic, &TMenuButton::OnClick, this, &TFormDataBase::MenuButtonMusicClick);
    for (QAction* action : {Action_F4, Action_CtrlF4})
        connect(action, &QAction::triggered, this, &TFormDataBase::Action_F4Execute);
    for (QAction* action : {Action_F5, Action_CtrlF5})
        connect(action, &QAction::triggered, this, &TFormDataBase::Action_F5Execute);
    connect(Action_CtrlTab, &QAction::triggered, this, &TFormDataBase::Action_CtrlTabExecute);
    connect(Action_ShiftCtrlTab, &QAction::triggered, this, &TFormDataBase::Action_ShiftCtrlTabExecute);
}

// The pages go first, explicitly: FUi is declared after FPages and would otherwise be destroyed
// before them.
TFormDataBase::~TFormDataBase()
{
    ReleasePages();
    if (FUi->TabControl->TabIndex() >= 0)
        DataBaseWindowValues.LastTab = FUi->TabControl->TabIndex();
}

TFormDataBaseBase* TFormDataBase::Page() const
{
    const int index = FUi->TabControl->TabIndex();
    return index >= 0 ? FPages[index].get() : nullptr;
}

int TFormDataBase::HelpContext(TDataBaseTab tab) { return kTabs[static_cast<int>(tab)].HelpContext; }

void TFormDataBase::showEvent(QShowEvent* event)
{
    TFormZynBase::showEvent(event);
    // A spontaneous event comes from the window system, for instance when a minimized window
    // returns. FActivated also keeps a later hide and show from building the page a second time.
    if (!event->spontaneous() && !FActivated) {
        FActivated = true;
        FormActivate();
    }
}

void TFormDataBase::FormActivate()
{
    // Draws the still empty window at once instead of leaving it to the event loop, which waits
    // until the page is built.
    repaint();
    const int last = DataBaseWindowValues.LastTab;
    // A remembered index outside 0 to 16 falls back to the first tab.
    SelectTab(last >= 0 && last < kDataBaseTabCount ? last : 0);
}

void TFormDataBase::SelectTab(int index)
{
    FUi->TabControl->SetTabIndex(index);
    TabControlChange();
}

void TFormDataBase::ReleasePages()
{
    for (std::unique_ptr<TFormDataBaseBase>& page : FPages)
        page.reset();
}

void TFormDataBase::TabControlChange()
{
    const int index = FUi->TabControl->TabIndex();
    if (index < 0)
        return;
    // Should the focus be inside the old page, it moves away before that page is destroyed.
    FUi->TabControl->setFocus();
    const TFormDataBaseBase* page = LayInPage(
        FUi->Foundation, FUi->FoundationLayout, FPages, static_cast<size_t>(index),
        [&] { return CreateDataBasePage(static_cast<TDataBaseTab>(index), this); },
        [this](TFormDataBaseBase& shown) {
            // Linked only after the page is made, so what its constructor changes does not enable
            // "Appliquer".
            shown.OnModified = [this](TFormDataBaseBase*) { FUi->ButtonApply->setEnabled(true); };
            shown.MapTree = MapTree;
            shown.Map = Map;
        });
    // The page's own showing, which puts the arrow back, comes with its parent's.
    if (!page)
        SetScreenCursor(crDefault);
}

void TFormDataBase::ButtonApplyClick()
{
    // A failed save leaves the button enabled: the changes still count as unapplied.
    if (DBDataBase && DBDataBase->SaveToProject())
        FUi->ButtonApply->setEnabled(false);
}

void TFormDataBase::ButtonOkClick()
{
    // OK writes the file even when nothing was changed here, which is what the refusal messages
    // promise for the next OK.
    if (!DBDataBase || !DBDataBase->SaveToProject()) {
        // Closing now would read the file back and lose the changes.
        FUi->ButtonApply->setEnabled(true);
        return;
    }
    // Nothing is left unapplied, should the file then not read back.
    FUi->ButtonApply->setEnabled(false);
    accept();
}

void TFormDataBase::done(int result)
{
    // Pages hold pointers to the tables' own records, which the reload below may replace.
    ReleasePages();
    TFormZynBase::done(result);
    // The parent is redrawn where the window stood before the file is read, rather than after.
    if (parentWidget())
        parentWidget()->repaint();
    if (!DBDataBase)
        return;
    // A successful read forgets the last refusal, so the same cause is told again if it comes
    // back.
    if (DBDataBase->ReloadFromProject())
        DataBaseWindowValues.RefusalTold.clear();
    else
        FileRefused();
}

// Three ways out: a complete database whose last copy can be put back is Restored, a complete one
// without a copy is Kept, and one with LoadFailed set is Incomplete, with no restoring tried.
void TFormDataBase::FileRefused()
{
    TZynDataBase& database = *DBDataBase;
    // Copied before RestoreLastFile works on the same object, so the message gives the cause of
    // this refusal.
    const std::string cause = database.LoadError;
    TRefusalOutcome outcome = TRefusalOutcome::Kept;
    // Held in part, the tables have nothing to go back to.
    if (!database.LoadFailed && database.RestoreLastFile())
        outcome = TRefusalOutcome::Restored;
    else if (database.LoadFailed)
        outcome = TRefusalOutcome::Incomplete;
    const bool changed = FUi->ButtonApply->isEnabled();
    // Told once for one cause and one outcome while nothing more is lost; a close that drops
    // changes always tells it.
    const std::string told = cause + "\n" + std::to_string(static_cast<int>(outcome));
    const bool dropped = changed && outcome == TRefusalOutcome::Restored;
    if (told == DataBaseWindowValues.RefusalTold && !dropped)
        return;
    DataBaseWindowValues.RefusalTold = told;
    // The message belongs to the parent, as this window is already hidden by done.
    ShowError(std::string(kReloadFailed) + "\n" + cause + "\n" + OutcomeText(outcome, changed), parentWidget());
}

void TFormDataBase::ButtonHelpClick()
{
    const int index = FUi->TabControl->TabIndex();
    if (index >= 0)
        ShowHelp(HelpContext(static_cast<TDataBaseTab>(index)), this);
}

void TFormDataBase::MenuButtonMusicClick()
{
    // The result of exec is not read: nothing chosen in the picker reaches the database.
    TFormSelMusic picker(this);
    picker.BrowseOnly = true;
    PlaceOnOwner(&picker, 8, 176);
    picker.exec();
}

void TFormDataBase::Action_F4Execute()
{
    if (TFormDataBaseBase* page = Page())
        page->PreviousRecord();
}

void TFormDataBase::Action_F5Execute()
{
    if (TFormDataBaseBase* page = Page())
        page->NextRecord();
}

void TFormDataBase::Action_CtrlTabExecute()
{
    const int index = FUi->TabControl->TabIndex();
    // Wraps forward: with 17 tabs, index 16 gives 17, which is not below the count, so tab 0
    // follows.
    SelectTab(index + 1 < FUi->TabControl->Count() ? index + 1 : 0);
}

void TFormDataBase::Action_ShiftCtrlTabExecute()
{
    const int index = FUi->TabControl->TabIndex();
    // Wraps backward: index 0, or -1 when no tab is selected, goes to the last tab, 16.
    SelectTab(index > 0 ? index - 1 : FUi->TabControl->Count() - 1);
}
