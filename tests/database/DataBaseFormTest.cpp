#include "database/DataBaseForm.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QPushButton>
#include <QTest>
#include <QUrl>

#include "TOV_RT/EditorMode.h"
#include "TOV_RT/RuntimeData.h"
#include "TOV_RT/ZD_DataBase.h"
#include "TOV_RT/ZD_Map.h"
#include "TOV_RT/ZD_MapTree.h"
#include "controls/ScreenCursors.h"
#include "controls/TabControl.h"
#include "platform/Errors.h"
#include "platform/Paths.h"
#include "platform/qt/Help.h"
#include "shell/SelMusic.h"
#include "shell/Services.h"
#include "tests/database/StandInPage.h"
#include "tests/support/MessageBoxScript.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowTesting.h"

namespace {

// Collects the addresses the program asks the desktop to open. QDesktopServices calls the slot by
// its name, so the class needs Q_OBJECT and the moc file included at the end.
class TUrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> Urls;
public slots:
    void Open(const QUrl& url) { Urls << url; }
};

// The tabs whose page the tests put in: a list page on the attributes table.
constexpr TDataBaseTab kPagedTabs[] = {TDataBaseTab::Player, TDataBaseTab::Attrib};
// Tab positions from 0, in the order of the captions checked in the first test; kCommonEventTab is
// the last of the 17.
constexpr int kPlayerTab = 0;
constexpr int kSkillTab = 2;
constexpr int kAttribTab = 6;
constexpr int kCommonEventTab = 16;

// Puts a project folder, a saved database and an owner window in place; the tests open the
// database window themselves, since some prepare the file or the registered pages first.
class DataBaseWindowTest : public ::testing::Test {
protected:
    DataBaseWindowTest()
    {
        SetInsideEditor(true);
        TStandInPage::Position = {};
        std::filesystem::create_directories(Project);
        // The trailing slash is added by hand, because the path object gives none.
        ProjectFolder = Project.string() + "/";
        DBAttrib->SetCount(5);
        for (int32_t id = 1; id <= 5; ++id)
            DBAttrib->FindItem(id)->Name = "A" + std::to_string(id);
        DBSystem->FormatVersion = 2003;
        // Written after the names and the format version are set, so that reading the file again
        // brings back A1 to A5.
        DataBase.SaveToFile(File.string());
        // The exact bytes serve as proof later: equal bytes mean that no save took place.
        Saved = ReadFileBytes(File);
        for (size_t i = 0; i < std::size(kPagedTabs); ++i)
            Replaced[i] = SetDataBasePage(kPagedTabs[i], &MakeDataBasePage<TStandInPage>);
        // Null takes the page away from the skills tab for the length of a test; the former class
        // is kept for the destructor.
        SkillPage = SetDataBasePage(TDataBaseTab::Skill, nullptr);
        Owner.resize(800, 600);
        Owner.show();
    }
    ~DataBaseWindowTest() override
    {
        // The window goes first, while the database and the project folder are still there for its
        // page to use.
        Window.reset();
        for (size_t i = 0; i < std::size(kPagedTabs); ++i)
            SetDataBasePage(kPagedTabs[i], Replaced[i]);
        SetDataBasePage(TDataBaseTab::Skill, SkillPage);
        ProjectFolder.clear();
        SetInsideEditor(false);
    }

    TFormDataBase& Open()
    {
        // Any earlier window is replaced; the tree and the map are handed over before the window
        // is shown.
        Window = std::make_unique<TFormDataBase>(&Owner);
        Window->MapTree = &Tree;
        Window->Map = &Map;
        Window->show();
        return *Window;
    }

    TTabControl* Tabs() const { return Window->findChild<TTabControl*>("TabControl"); }
    QPushButton* Button(const char* name) const { return Window->findChild<QPushButton*>(name); }
    QWidget* Foundation() const { return Window->findChild<QWidget*>("Foundation"); }
    // Null both when the tab has no page and when its page is of another class.
    TStandInPage* Page() const { return dynamic_cast<TStandInPage*>(Window->Page()); }
    void ClickTab(int index) { QTest::mouseClick(Tabs(), Qt::LeftButton, {}, Tabs()->TabRect(index).center()); }

    // Declared before File, which is built from it: members are initialised in the order of their
    // declaration.
    const std::filesystem::path Project = TestFolder() / "Projet";
    const std::filesystem::path File = Project / "TOV_RT.zyd";
    TZynDataBase DataBase;
    TZynMapTree Tree;
    TZynMap Map{1};
    std::string Saved;
    TDataBasePageClass Replaced[std::size(kPagedTabs)] = {};
    // The skills tab stands for a tab without a page.
    TDataBasePageClass SkillPage = nullptr;
    // Declared before Window and so destroyed after it; the other way round, the owner would
    // delete a child that the unique_ptr deletes too.
    QWidget Owner;
    std::unique_ptr<TFormDataBase> Window;
};

}  // namespace

TEST_F(DataBaseWindowTest, OpensOnTheHeroesTabAndLaterOnTheTabLastShown)
{
    TFormDataBase& window = Open();
    EXPECT_EQ(window.windowTitle(), "Base de données");
    EXPECT_EQ(window.size(), QSize(793, 570));
    EXPECT_EQ(Tabs()->Tabs(),
              (QStringList{"Héros", "Classes", "Compétences", "Objets", "Monstres", "Groupes de monstres", "Attributs",
                           "Statuts", "Animations des coups", "Animations des héros", "Options des combats",
                           "Types de terrains", "Gestion des chipsets", "Messages et dialogues", "Système", "Menus",
                           "Evènements communs"}));
    EXPECT_EQ(Tabs()->TabIndex(), kPlayerTab);
    ASSERT_NE(Page(), nullptr);
    // The page sits inside the Foundation panel as a plain child, not as a window of its own.
    EXPECT_EQ(Page()->parentWidget(), Foundation());
    EXPECT_FALSE(Page()->isWindow());
    EXPECT_EQ(Page()->MapTree, &Tree);
    EXPECT_EQ(Page()->Map, &Map);
    EXPECT_EQ(ScreenCursor(), crDefault);
    EXPECT_FALSE(Button("ButtonApply")->isEnabled());

    ClickTab(kAttribTab);
    EXPECT_EQ(Tabs()->TabIndex(), kAttribTab);
    ASSERT_NE(Page(), nullptr);
    // Changing tabs must destroy the page left behind, so just one is found.
    EXPECT_EQ(window.findChildren<TFormDataBaseBase*>().size(), 1);
    Button("ButtonCancel")->click();
    Window.reset();

    // A new window object still opens on the attributes tab, so the last tab is kept outside the
    // window.
    Open();
    EXPECT_EQ(Tabs()->TabIndex(), kAttribTab);
    EXPECT_NE(Page(), nullptr);
}

TEST_F(DataBaseWindowTest, ATabWithoutItsPageShowsAnEmptyOne)
{
    TFormDataBase& window = Open();
    ClickTab(kSkillTab);
    EXPECT_EQ(Tabs()->TabIndex(), kSkillTab);
    EXPECT_EQ(window.Page(), nullptr);
    EXPECT_TRUE(window.findChildren<TFormDataBaseBase*>().isEmpty());
    EXPECT_TRUE(Foundation()->isVisible());
    EXPECT_EQ(ScreenCursor(), crDefault);
    // The record keys find no page to move.
    window.Action_F5->trigger();
    window.Action_F4->trigger();
    QApplication::processEvents();
    window.Action_CtrlTab->trigger();
    EXPECT_EQ(Tabs()->TabIndex(), kSkillTab + 1);
}

TEST_F(DataBaseWindowTest, CtrlTabGoesRoundTheTabsBothWays)
{
    TFormDataBase& window = Open();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // Ctrl+Shift+Tab reaches Qt as the Backtab key. Going back from tab 0 wraps round to 16, and
    // Ctrl+Tab then wraps forward to 0.
    QTest::keyClick(&window, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Tabs()->TabIndex(), kCommonEventTab);
    QTest::keyClick(&window, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(Tabs()->TabIndex(), kPlayerTab);
    ASSERT_NE(Page(), nullptr);

    Tabs()->SetTabIndex(kAttribTab - 1);
    window.Action_CtrlTab->trigger();
    EXPECT_EQ(Tabs()->TabIndex(), kAttribTab);
    EXPECT_NE(Page(), nullptr);
    window.Action_ShiftCtrlTab->trigger();
    EXPECT_EQ(Tabs()->TabIndex(), kAttribTab - 1);
    EXPECT_EQ(Page(), nullptr);
}

TEST_F(DataBaseWindowTest, F4AndF5MoveThroughThePagesRecords)
{
    TFormDataBase& window = Open();
    // F5 and Ctrl+F5 each go one record forward, so record 1 becomes 3, and Ctrl+F4 goes back to
    // 2.
    window.Action_F5->trigger();
    window.Action_CtrlF5->trigger();
    QApplication::processEvents();
    EXPECT_EQ(Page()->CurrentRecord, DBAttrib->FindItem(3));
    window.Action_CtrlF4->trigger();
    QApplication::processEvents();
    EXPECT_EQ(Page()->CurrentRecord, DBAttrib->FindItem(2));
    // Moving between records is not a change, so there is still nothing to apply.
    EXPECT_FALSE(Button("ButtonApply")->isEnabled());
}

TEST_F(DataBaseWindowTest, CancelLeavesTheFileAsItWasAndDropsTheChange)
{
    TFormDataBase& window = Open();
    Page()->EditName->setText("Glace");
    EXPECT_TRUE(Button("ButtonApply")->isEnabled());
    // The edit writes into the database in memory at once; Cancel therefore has to undo it and not
    // merely close.
    EXPECT_EQ(DBAttrib->FindItem(1)->Name, "Glace");

    Button("ButtonCancel")->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.result(), QDialog::Rejected);
    // The page is destroyed with the close, so no control is left pointing at records that Cancel
    // replaces.
    EXPECT_TRUE(window.findChildren<TFormDataBaseBase*>().isEmpty());
    EXPECT_EQ(ReadFileBytes(File), Saved);
    // The name comes back from the file, whose bytes did not change.
    EXPECT_EQ(DBAttrib->FindItem(1)->Name, "A1");
    EXPECT_FALSE(DataBase.LoadFailed);
}

TEST_F(DataBaseWindowTest, ApplyThenAnotherChangeThenCancelKeepsTheFirstChange)
{
    Open();
    Page()->EditName->setText("Glace");
    Button("ButtonApply")->click();
    // A finished save disables the button until the next change.
    EXPECT_FALSE(Button("ButtonApply")->isEnabled());
    EXPECT_NE(ReadFileBytes(File), Saved);

    Page()->NextRecord();
    QApplication::processEvents();
    Page()->EditName->setText("Foudre");
    EXPECT_TRUE(Button("ButtonApply")->isEnabled());
    Button("ButtonCancel")->click();
    // Cancel goes back to the last save and not to the state at opening: Glace was applied and
    // stays, Foudre was not and goes.
    EXPECT_EQ(DBAttrib->FindItem(1)->Name, "Glace");
    EXPECT_EQ(DBAttrib->FindItem(2)->Name, "A2");
}

TEST_F(DataBaseWindowTest, OkSavesAndCloses)
{
    TFormDataBase& window = Open();
    Page()->EditName->setText("Glace");
    Button("ButtonOk")->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(DBAttrib->FindItem(1)->Name, "Glace");
    EXPECT_NE(ReadFileBytes(File), Saved);
}

TEST_F(DataBaseWindowTest, AFailedSaveKeepsTheWindowOpenWithApplyEnabled)
{
    TFormDataBase& window = Open();
    Page()->EditName->setText("Glace");
    DBSystem->FormatVersion = 2000;  // the conversion is asked for, and refused
    // Each attempt shows a question, answered No, and then the failure message. Two attempts make
    // four boxes, the last of them beyond the three scripted answers.
    TMessageBoxScript boxes({IDNO, IDOK, IDNO});
    Button("ButtonApply")->click();
    EXPECT_TRUE(Button("ButtonApply")->isEnabled());
    Button("ButtonOk")->click();
    // OK closes the window just when the save succeeds; closing here would lose the change.
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(Button("ButtonApply")->isEnabled());
    ASSERT_NE(Page(), nullptr);
    EXPECT_EQ(DBAttrib->FindItem(1)->Name, "Glace");
    EXPECT_EQ(ReadFileBytes(File), Saved);
    ASSERT_EQ(boxes.Texts().size(), 4u);
    EXPECT_EQ(boxes.Texts()[3], "Les données n'ont pas pu être compilées.");
}

// The file was read in part when the window opened: reading it again leaves the tables in part,
// and the next save asks before it writes them.
TEST_F(DataBaseWindowTest, AFailedReloadIsReportedAndMarksTheDataBase)
{
    // Half of the saved bytes gives a file that begins properly and ends too early.
    WriteFileBytes(File, Saved.substr(0, Saved.size() / 2));
    DataBase.LoadFromProject();
    ASSERT_TRUE(DataBase.LoadFailed);
    Open();
    TMessageBoxScript boxes;
    Button("ButtonCancel")->click();
    EXPECT_TRUE(DataBase.LoadFailed);
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_EQ(boxes.Texts()[0], "Le fichier TOV_RT.zyd du projet n'a pas pu être relu.\nLe fichier « " + File.string() +
                                    " » est incomplet ou endommagé.\nLa base de données en mémoire est incomplète : le "
                                    "prochain OK ou « Appliquer » l'écrira ainsi dans ce fichier, après confirmation si "
                                    "le fichier existe.");
    // The box belongs to the owner and not to the database window, which Cancel is closing.
    EXPECT_EQ(boxes.Shown[0].Owner, &Owner);
}

// Another program spoilt or replaced the file while the window was open: Annuler undoes the
// window's changes from what the editor last read or saved, tells why the file was refused and
// what the next save writes, once; OK then puts the database back in the file.
TEST_F(DataBaseWindowTest, AnnulerOverARefusedFileGoesBackToWhatTheEditorLastReadOrSaved)
{
    const std::string refused = "Le fichier TOV_RT.zyd du projet n'a pas pu être relu.\n";
    const std::string damaged = "Le fichier « " + File.string() + " » est incomplet ou endommagé.";
    const std::string unreadable = "Impossible de lire le fichier « " + File.string() + " » : ";
    const std::string undone = "\nLes modifications non appliquées sont annulées : la base de données est revenue à ce "
                               "que l'éditeur avait lu ou enregistré en dernier. Le prochain OK ou « Appliquer » "
                               "l'écrira dans ce fichier.";
    // One way of spoiling the file each, with the reason the message must give. The lambdas run
    // later, after the window has been opened and edited.
    const struct {
        const char* Name;
        std::function<void()> Spoil;
        std::string Cause;
    } cases[] = {
        {"cut short", [&] { WriteFileBytes(File, Saved.substr(0, Saved.size() / 2)); }, damaged},
        {"not a database", [&] { WriteFileBytes(File, "not a database"); }, damaged},
        {"removed", [&] { std::filesystem::remove(File); }, unreadable + SystemErrorText(ENOENT) + "."},
        {"a FIFO", [&] { NotAFiles()[0].Put(File); }, unreadable + NotAFiles()[0].Reason + "."},
    };
    // One case puts a FIFO in place of the file, and a plain open of a FIFO for reading waits for
    // a writer.
    const TNoWaitGuard guard;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Removes whatever the round before left under this name, then writes a regular file with
        // A1 and A2 again.
        std::filesystem::remove(File);
        DBAttrib->FindItem(1)->Name = "A1";
        DBAttrib->FindItem(2)->Name = "A2";
        DataBase.SaveToFile(File.string());
        // Back to the first row, so that the first edit below falls on record 1 and the second on
        // record 2.
        TStandInPage::Position = {};
        // One change applied, then another.
        Open();
        Page()->EditName->setText("Glace");
        Button("ButtonApply")->click();
        Page()->NextRecord();
        QApplication::processEvents();
        Page()->EditName->setText("Foudre");
        // Spoilt after the edits and before Cancel, so the file was still good when the window
        // opened and when Apply wrote it.
        c.Spoil();
        {
            TMessageBoxScript boxes;
            Button("ButtonCancel")->click();
            // The whole list is compared, so a second box would fail the test as surely as a wrong
            // text.
            EXPECT_EQ(boxes.Texts(), std::vector<std::string>{refused + c.Cause + undone});
            ASSERT_EQ(boxes.Shown.size(), 1u);
            EXPECT_EQ(boxes.Shown[0].Owner, &Owner);
        }
        // The tables went back to a complete state, so the database is not marked as read in part
        // and the next save need not ask.
        EXPECT_FALSE(DataBase.LoadFailed);
        EXPECT_EQ(DBAttrib->FindItem(1)->Name, "Glace");
        EXPECT_EQ(DBAttrib->FindItem(2)->Name, "A2");

        // The same refusal is not told again at a close that drops nothing; each close that
        // drops a change tells it.
        for (const bool change : {false, true, false, true, true}) {
            TMessageBoxScript boxes;
            Open();
            if (change)
                Page()->EditName->setText("Foudre");
            Button("ButtonCancel")->click();
            EXPECT_EQ(boxes.Texts(), change ? std::vector<std::string>{refused + c.Cause + undone}
                                            : std::vector<std::string>{})
                << change;
            EXPECT_EQ(DBAttrib->FindItem(2)->Name, "A2") << change;
        }

        // OK writes the database into the file without a question, and the file reads again.
        TMessageBoxScript none;
        Open();
        // No edit was made: OK writes the file all the same, which is what repairs it.
        Button("ButtonOk")->click();
        EXPECT_TRUE(none.Shown.empty());
        // Emptied before reading, so the names checked next can come from the file alone.
        DataBase.Reset();
        DataBase.LoadFromProject();
        EXPECT_FALSE(DataBase.LoadFailed);
        EXPECT_EQ(DBAttrib->FindItem(1)->Name, "Glace");
        EXPECT_EQ(DBAttrib->FindItem(2)->Name, "A2");
    }
}

// A database with no copy of its file to go back to (never read whole nor written) keeps what it
// holds, and says so.
TEST_F(DataBaseWindowTest, AnnulerWithoutACopyKeepsTheDataBaseAndSaysWhatTheNextSaveWrites)
{
    for (const bool change : {true, false}) {
        SCOPED_TRACE(change);
        // Forgets which refusal was last told. Both rounds meet the same one, and the second drops
        // no change, so it would otherwise stay silent.
        DataBaseWindowValues.RefusalTold.clear();
        // The fixture saved this database, so it has a copy to go back to; the reset leaves it
        // without one.
        DataBase.Reset();
        // The two new records have no names, so an empty name is expected when nothing is typed.
        DBAttrib->SetCount(2);
        Open();
        if (change)
            Page()->EditName->setText("Glace");
        WriteFileBytes(File, "not a database");
        TMessageBoxScript boxes;
        Button("ButtonCancel")->click();
        EXPECT_EQ(boxes.Texts(),
                  std::vector<std::string>{
                      "Le fichier TOV_RT.zyd du projet n'a pas pu être relu.\nLe fichier « " + File.string() +
                      " » est incomplet ou endommagé.\nLa base de données en mémoire est gardée telle quelle" +
                      (change ? ", avec les modifications non appliquées" : "") +
                      " : le prochain OK ou « Appliquer » l'écrira ainsi dans ce fichier."});
        // The typed name survives Cancel here, because there is no earlier state to return to; the
        // message says that it will be saved.
        EXPECT_EQ(DBAttrib->FindItem(1)->Name, change ? "Glace" : "");
    }
}

TEST_F(DataBaseWindowTest, EscapeInsideThePageClosesTheWindow)
{
    TFormDataBase& window = Open();
    TStandInPage* page = Page();
    // The key is sent to the name edit, deep inside the page, and has to reach the window, where
    // it counts as Cancel.
    QTest::keyClick(page->EditName, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.result(), QDialog::Rejected);
}

TEST_F(DataBaseWindowTest, AFailingPageLeavesTheWindowUsable)
{
    // A page class whose construction throws, standing for a page that cannot be built.
    const TDataBasePageClass before = SetDataBasePage(TDataBaseTab::Item, [](QWidget*) -> std::unique_ptr<TFormDataBaseBase> {
        throw std::runtime_error("page");
    });
    TFormDataBase& window = Open();
    Tabs()->SetTabIndex(3);
    // Setting the index does not build the page, so the handler is called directly, where the
    // exception can be caught; Qt does not support exceptions passing through its event handling.
    EXPECT_THROW(window.TabControlChange(), std::runtime_error);
    // Put back before the checks, so the failing class is gone whatever they find.
    SetDataBasePage(TDataBaseTab::Item, before);
    EXPECT_EQ(ScreenCursor(), crDefault);
    EXPECT_TRUE(Foundation()->isVisible());
    EXPECT_EQ(window.Page(), nullptr);
    // The next tab must still open: the failure may not leave the window stuck between two pages.
    window.Action_CtrlTab->trigger();
    EXPECT_EQ(Tabs()->TabIndex(), 4);
}

TEST_F(DataBaseWindowTest, HelpOpensTheTopicOfTheSelectedTab)
{
    SetProgramFolder(TestFolder().string());
    WriteFileBytes(HelpFileName(), "<html></html>");
    TUrlCatcher catcher;
    // Takes over addresses of the file scheme, so the help page is caught here instead of opening
    // in a browser.
    QDesktopServices::setUrlHandler("file", &catcher, "Open");
    Open();
    for (int tab = 0; tab < kDataBaseTabCount; ++tab) {
        Tabs()->SetTabIndex(tab);
        Button("ButtonHelp")->click();
    }
    // The catcher is a local object, so the handler must be removed before it goes out of scope.
    QDesktopServices::unsetUrlHandler("file");
    QStringList topics;
    for (const QUrl& url : catcher.Urls)
        topics << url.fragment();
    // One topic for each tab, in tab order. The run from 2 to 14 is broken by the numbers from
    // 1001 on, so a topic cannot be worked out from the tab's index.
    EXPECT_EQ(topics, (QStringList{"context-2", "context-1001", "context-3", "context-4", "context-5", "context-6",
                                   "context-7", "context-8", "context-9", "context-1002", "context-1003", "context-10",
                                   "context-11", "context-12", "context-13", "context-1004", "context-14"}));
}

TEST_F(DataBaseWindowTest, TheMusicButtonOpensThePlainMusicPlayer)
{
    TFormDataBase& window = Open();
    // Without this flag the test would pass even if the picker never opened, as its checks run
    // inside the callback.
    bool seen = false;
    WhenShown<TFormSelMusic>([&](TFormSelMusic& picker) {
        seen = true;
        EXPECT_TRUE(picker.BrowseOnly);
        EXPECT_EQ(picker.parentWidget(), &window);
        // The picker stands 8 pixels right of and 176 below the window's top left corner, without
        // the frame, in screen coordinates.
        EXPECT_EQ(picker.pos(), window.geometry().topLeft() + QPoint(8, 176));
        picker.reject();
    });
    window.MenuButtonMusicClick();
    EXPECT_TRUE(seen);
    // Listening to music changes no record, so there is nothing to apply.
    EXPECT_FALSE(Button("ButtonApply")->isEnabled());
}

TEST_F(DataBaseWindowTest, TheMainWindowMakesItThroughTheRegisteredFactory)
{
    ASSERT_TRUE(HasDataBase());
    const std::unique_ptr<TFormZynBase> made = CreateDataBase(&Owner, &Tree, &Map);
    // The factory returns the base class; the cast shows that the registered window is the real
    // one and gives access to its tree and map.
    auto* window = dynamic_cast<TFormDataBase*>(made.get());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->parentWidget(), &Owner);
    EXPECT_EQ(window->MapTree, &Tree);
    EXPECT_EQ(window->Map, &Map);
}

#include "DataBaseFormTest.moc"
