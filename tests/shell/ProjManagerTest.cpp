/*
 * Drives the project dialogs and TProjectManager against real folders under Base, then checks
 * dialog results, message boxes and what is left on disk. Dialog tests fill Base by hand, show a
 * form, type into its edits, click its buttons by object name and read back its result and fields.
 * Manager tests install their callbacks first, because those decide whether a project is made or
 * opened and can look at the state midway. Boxes lives as long as a test, so box counts add up
 * unless Boxes.Shown is cleared. The working directory and the global ProjectFolder are shared
 * state, and manager tests check that both are restored.
 */
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <stdexcept>

#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "TOV_RT/Routines.h"
#include "TOV_RT/RuntimeData.h"
#include "controls/DashBox.h"
#include "controls/DialEdits.h"
#include "platform/Paths.h"
#include "platform/RegistryIniFile.h"
#include "shell/ProjBasePath.h"
#include "shell/ProjDiskPath.h"
#include "shell/ProjManager.h"
#include "shell/ProjNew.h"
#include "shell/ProjOpen.h"
#include "shell/ProjRename.h"
#include "tests/shell/ProjectBaseTest.h"
#include "tests/shell/ShellDialogs.h"
#include "tests/support/MessageBoxScript.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

// Projects made by hand in the base folder, and the dialogs pressed and typed into.
class ProjManagerTest : public TProjectBaseTest {
protected:
    // A project folder: TOV_RT.exe and, with a title, its TOV_RT.ini.
    void MakeProject(const std::string& name, const std::string& title = "")
    {
        // An existing folder is accepted too, so a test may call this on a folder it has already
        // begun.
        fs::create_directories(Base / name);
        // The content does not matter to the open list: a folder with just this file gets a row
        // there, and a folder without it gets none.
        WriteFileBytes(Base / name / "TOV_RT.exe", "player");
        // Without a title no ini is written, and the open list then shows "Untitled" for the
        // project.
        if (!title.empty())
            WriteGameTitle((Base / name).string() + "/", title);
    }

    // The name must be the button's objectName, as findChild gives null for a name it does not
    // find. click() does nothing on a disabled button.
    static void Press(QWidget& form, const char* button) { form.findChild<QPushButton*>(button)->click(); }
    static void Type(QWidget& form, const char* edit, const std::string& text)
    {
        // setText replaces the whole content, so typing "" empties the edit. The text is read as
        // UTF-8.
        form.findChild<QLineEdit*>(edit)->setText(QString::fromStdString(text));
    }

    // A member rather than a local, so that the boxes from every step of a test gather in one
    // script.
    TMessageBoxScript Boxes;
};

// The same text is expected whether a folder or a plain file holds the name.
std::string TakenNameMessage(const std::string& name)
{
    return "Le répertoire du projet n'a pas pu être créé : « " + name + " » existe déjà dans le répertoire des projets.";
}

// Reads the top-level rows in display order, so comparing the result with a vector checks the
// sorting as well as the content.
std::vector<std::string> Captions(QTreeWidget* list, int column)
{
    std::vector<std::string> texts;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        texts.push_back(list->topLevelItem(i)->text(column).toStdString());
    return texts;
}

}  // namespace

TEST_F(ProjManagerTest, NewDialogProposesTheFirstFreeNumberAndTheBaseFolder)
{
    // One number is taken by a folder and the next by a plain file, so the first free one is 3.
    fs::create_directories(Base / "Projet 1");
    WriteFileBytes(Base / "Projet 2", "a file takes the name too");
    TFormProjectNew form;
    form.show();
    EXPECT_EQ(form.findChild<QLineEdit*>("OverEdit1")->text(), "Projet 3");
    EXPECT_EQ(form.findChild<QLineEdit*>("OverEdit2")->text(), "Sans titre");
    // The same edit is found above as a QLineEdit and here as a TOverEdit, since findChild also
    // matches on a base class.
    EXPECT_EQ(form.findChild<TOverEdit*>("OverEdit1")->maxLength(), 40);
    EXPECT_EQ(form.findChild<TDashBox*>("DashBox1")->Text().toStdString(), Base.string() + "/");
}

TEST_F(ProjManagerTest, NewDialogRefusesIllegalAndUncreatableNames)
{
    fs::create_directories(Base / "Pris");
    WriteFileBytes(Base / "Fichier", "");
    // Each row pairs a typed name with the one box expected. A colon or a slash is an illegal
    // character, and a name held by a folder or a file is taken. "" and ".." contain no illegal
    // character but cannot name a new folder either, so they get the plain failure text.
    const struct {
        std::string Name;
        std::string Message;
    } cases[] = {
        {"Mon:jeu", "Le nom du répertoire contient des caractères illégaux : échec à la création du répertoire."},
        {"a/b", "Le nom du répertoire contient des caractères illégaux : échec à la création du répertoire."},
        {"Pris", TakenNameMessage("Pris")},
        {"Fichier", TakenNameMessage("Fichier")},
        {"", "Le répertoire du projet n'a pas pu être créé."},
        {"..", "Le répertoire du projet n'a pas pu être créé."},
    };
    for (const auto& c : cases) {
        // A new form for each case keeps the previous result and text out of this one.
        TFormProjectNew form;
        form.show();
        Type(form, "OverEdit1", c.Name);
        // Boxes outlives the form, so it is emptied to count this case alone.
        Boxes.Shown.clear();
        Press(form, "ButtonOK");
        // Rejected is also the result of a dialog that was never closed, so it is the box below
        // that shows the click was handled.
        EXPECT_EQ(form.result(), QDialog::Rejected) << c.Name;
        EXPECT_EQ(Boxes.Texts(), std::vector<std::string>{c.Message}) << c.Name;
    }
    // Still just "Pris" and "Fichier": no refused name left a folder behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(Base), fs::directory_iterator()), 2);
}

TEST_F(ProjManagerTest, WhatAKilledCreationLeftIsMadeAgainAndNoOtherFolderIsTouched)
{
    const fs::path folder = Base / "Projet 1";
    // As a creation killed while it copied the player leaves its folder.
    const auto killedCreation = [&] {
        fs::create_directories(folder / "Backdrop");
        fs::create_directories(folder / "Battle");
        // The mark is empty. What tells a killed creation from a running one is whether someone
        // holds a lock on this file.
        WriteFileBytes(folder / ".TovStudio-creation", "");
        // The half-copied player still has its temporary name. Once TOV_RT.exe itself exists, the
        // folder counts as a project, as a case below checks.
        WriteFileBytes(folder / ".TOV_RT.exe.tmp-k1ll3d00", "début du joueur");
    };
    // Holds the lock of the running case. It must stay open while the dialog works, since closing
    // it releases the lock.
    std::optional<int> runningCreation;
    // The first case is the plain leftover. Most of the others start from that same folder and add
    // one thing, so that each refusal has a single cause.
    const struct {
        const char* Name;
        std::function<void()> Make;
        bool MadeAgain;
    } cases[] = {
        {"a killed creation's", killedCreation, true},
        {"a creation still running", [&] {
             // The mark has to exist before it can be opened and locked. A flock belongs to the
             // open file and not to the process, so a second open of the mark inside this test
             // conflicts with it just as one in another process would.
             killedCreation();
             runningCreation = open((folder / ".TovStudio-creation").c_str(), O_RDONLY);
             flock(*runningCreation, LOCK_EX);
         }, false},
        {"the user's, without the mark", [&] { fs::create_directories(folder / "Backdrop"); }, false},
        {"holding a file of the user's", [&] {
             killedCreation();
             WriteFileBytes(folder / "notes.txt", "à garder");
         }, false},
        {"holding a hidden file of the user's", [&] {
             // The name has the same ".tmp-" part as the player's half-made copy, but looking like
             // a temporary file is not enough to be deleted.
             killedCreation();
             WriteFileBytes(folder / ".notes.tmp-anciennes", "à garder");
         }, false},
        {"holding something in a folder", [&] {
             killedCreation();
             WriteFileBytes(folder / "Battle" / "Combat.png", "à garder");
         }, false},
        {"a project already", [&] {
             killedCreation();
             WriteFileBytes(folder / "TOV_RT.exe", "player");
         }, false},
        {"a link to a killed creation's", [&] {
             // The target would pass as a leftover by itself. It lies outside Base and is reached
             // only through a link, so it must be left alone.
             const fs::path elsewhere = TestFolder() / "ailleurs";
             fs::create_directories(elsewhere / "Backdrop");
             WriteFileBytes(elsewhere / ".TovStudio-creation", "");
             fs::create_directory_symlink(elsewhere, folder);
         }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        fs::remove_all(Base);
        // remove_all deletes a link without entering its target, so the linked folder needs a
        // removal of its own.
        fs::remove_all(TestFolder() / "ailleurs");
        fs::create_directories(Base);
        c.Make();
        // Records paths, not contents. The iterator does not enter linked folders, so the link
        // case lists the link alone.
        std::set<std::string> before;
        for (const auto& entry : fs::recursive_directory_iterator(Base))
            before.insert(entry.path().string());

        TFormProjectNew form;
        form.show();
        // A leftover that can be made again counts as a free name, so 1 is offered; otherwise that
        // number is taken and the dialog moves on to 2.
        EXPECT_EQ(form.findChild<QLineEdit*>("OverEdit1")->text(), c.MadeAgain ? "Projet 1" : "Projet 2");
        // Asks for the folder by name whatever was proposed, so the refused cases meet it as well.
        Type(form, "OverEdit1", "Projet 1");
        Boxes.Shown.clear();
        Press(form, "ButtonOK");
        if (c.MadeAgain) {
            EXPECT_EQ(form.result(), QDialog::Accepted);
            EXPECT_TRUE(Boxes.Shown.empty());
            EXPECT_TRUE(fs::is_directory(folder));
            // Backdrop, Battle, the mark and the partial copy are all gone: the leftover is
            // cleared, not built upon.
            EXPECT_TRUE(fs::is_empty(folder)) << "a fresh folder for the new project";
        } else {
            EXPECT_EQ(form.result(), QDialog::Rejected);
            EXPECT_EQ(Boxes.Texts(), std::vector<std::string>{TakenNameMessage("Projet 1")});
            std::set<std::string> after;
            for (const auto& entry : fs::recursive_directory_iterator(Base))
                after.insert(entry.path().string());
            // A refusal may neither remove a path nor leave one of its own, such as a new mark.
            EXPECT_EQ(after, before);
        }
        if (runningCreation) {
            // Releases the lock before the next round clears Base.
            close(*runningCreation);
            runningCreation.reset();
        }
    }
}

TEST_F(ProjManagerTest, NewDialogMakesTheFolderAndKeepsAnEmptyTitle)
{
    TFormProjectNew form;
    form.show();
    Type(form, "OverEdit1", "Aventure");
    Type(form, "OverEdit2", "");
    Press(form, "ButtonOK");
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // The dialog makes the folder itself on OK; the caller gets the name and the title from the
    // form's fields.
    EXPECT_TRUE(fs::is_directory(Base / "Aventure"));
    EXPECT_EQ(form.FolderName, "Aventure");
    // An emptied title stays empty and does not fall back to the "Sans titre" offered at first.
    EXPECT_EQ(form.Title, "");
    EXPECT_TRUE(Boxes.Shown.empty());
}

TEST_F(ProjManagerTest, NewDialogMakesTheBaseFolderThatTheSettingsNameOrSaysWhichCannotBe)
{
    // As a set-up assistant leaves it: a folder named that nothing has made.
    const fs::path missing = TestFolder() / "Maison" / "TovStudio Projects";
    // Neither "Maison" nor the folder in it exists, so two levels have to be made.
    SetProjectBasePath(missing.string() + "/");
    {
        TFormProjectNew form;
        form.show();
        // Nothing is typed: a base folder that does not exist yet holds no taken names, so the
        // proposal is "Projet 1".
        Press(form, "ButtonOK");
        EXPECT_EQ(form.result(), QDialog::Accepted);
        EXPECT_TRUE(Boxes.Shown.empty());
        EXPECT_TRUE(fs::is_directory(missing / "Projet 1"));
        EXPECT_EQ(GetProjectBasePath(), missing.string() + "/");
    }
    // A file stands where the folder would go.
    WriteFileBytes(TestFolder() / "Occupé", "");
    // "Occupé" is a regular file, so no folder can be made below it. The message has to name the
    // whole base path and give that cause.
    const std::string blocked = (TestFolder() / "Occupé" / "Projets").string() + "/";
    SetProjectBasePath(blocked);
    TFormProjectNew form;
    form.show();
    Press(form, "ButtonOK");
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_EQ(Boxes.Texts(), std::vector<std::string>{"Le répertoire des projets « " + blocked +
                                                      " » n'a pas pu être créé : un élément du chemin n'est pas "
                                                      "un dossier."});
    // The file in the way is not replaced by a folder.
    EXPECT_TRUE(fs::is_regular_file(TestFolder() / "Occupé"));
}

TEST_F(ProjManagerTest, OpenListShowsOnlyProjectsSortedWithTheirTitles)
{
    // Made out of alphabetical order so that the list has to sort. The hidden .cache is left out
    // although it has a player, Vide has no player and Fichier is no folder. Casse is listed
    // because the player's name is matched without regard to case.
    MakeProject("Zeta", "Le dernier");
    MakeProject("Alpha");
    MakeProject(".cache");
    fs::create_directories(Base / "Vide");
    WriteFileBytes(Base / "Fichier", "");
    fs::create_directories(Base / "Casse");
    WriteFileBytes(Base / "Casse" / "tov_rt.EXE", "player");
    TFormProjectOpen form;
    form.show();
    auto* list = form.findChild<QTreeWidget*>("ListView1");
    EXPECT_EQ(Captions(list, 0), (std::vector<std::string>{"Alpha", "Casse", "Zeta"}));
    EXPECT_EQ(Captions(list, 1), (std::vector<std::string>{"Untitled", "Untitled", "Le dernier"}));
    // The first row is selected on showing, so OK can be pressed at once and gives "Alpha".
    EXPECT_EQ(list->currentItem(), list->topLevelItem(0));
    Press(form, "ButtonOK");
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.FolderName, "Alpha");
}

TEST_F(ProjManagerTest, OpenListShowsEveryProjectAndNamesTheSettingsThatCannotBeRead)
{
    const TNoWaitGuard guard;
    MakeProject("Alpha", "Le premier");
    // The three lists grow in step, one entry for each project. folders starts with "Alpha", so
    // its size gives 1 for the first project made in the loop.
    std::vector<std::string> folders{"Alpha"}, titles{"Le premier"}, messages;
    for (const TNotAFile& kind : NotAFiles()) {
        const std::string name = "Projet " + std::to_string(folders.size());
        // Called without a title, so that nothing stands at the ini path when Put fills it.
        MakeProject(name);
        const std::string ini = GameIniFileName((Base / name).string() + "/");
        kind.Put(ini);
        folders.push_back(name);
        // Settings that cannot be read give an empty title, unlike missing settings, which give
        // "Untitled".
        titles.push_back("");
        messages.push_back("Impossible de lire le fichier « " + ini + " » : " + kind.Reason + ".");
    }
    TFormProjectOpen form;
    form.show();
    auto* list = form.findChild<QTreeWidget*>("ListView1");
    EXPECT_EQ(Captions(list, 0), folders);
    EXPECT_EQ(Captions(list, 1), titles);
    ASSERT_EQ(Boxes.Shown.size(), 1u);
    EXPECT_EQ(Boxes.Shown[0].Flags & MB_ICONMASK, MB_ICONERROR);
    // The failures share one box, a line for each in the order of the rows, with no line break
    // after the last.
    std::string all;
    for (const std::string& message : messages)
        all += (all.empty() ? "" : "\n") + message;
    EXPECT_EQ(Boxes.Shown[0].Text, all);
    EXPECT_EQ(list->currentItem(), list->topLevelItem(0));
}

TEST_F(ProjManagerTest, AFolderNameThatIsNotUtf8IsChosenByItsBytesAndRefusedWithAMessage)
{
    // In UTF-8 each of these bytes would have to be followed by continuation bytes, so the name is
    // not valid text. Passing it through a QString would change it and the folder would not be
    // found, so FolderName must carry the raw bytes.
    const std::string name = "Jeu\xE9\xE8";  // Latin-1 bytes
    MakeProject(name);
    TFormProjectOpen form;
    form.show();
    Press(form, "ButtonOK");
    ASSERT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.FolderName, name);

    TProjectManager manager(nullptr);
    int opened = 0;
    // ++opened > 0 is true on every call, so the callback would count and succeed if it ran. A
    // count of 0 then shows that the manager refused the name before calling it.
    manager.OnOpenProject = [&](TProjectManager&, bool& success) { success = ++opened > 0; };
    manager.OpenProject(form.FolderName);
    EXPECT_FALSE(manager.IsOpen);
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(fs::current_path(), Base);
    ASSERT_EQ(Boxes.Shown.size(), 1u);
    EXPECT_EQ(Boxes.Shown[0].Flags & MB_ICONMASK, MB_ICONERROR);
    EXPECT_NE(Boxes.Shown[0].Text.find("ne peut pas être ouvert"), std::string::npos) << Boxes.Shown[0].Text;
    // The round trip through QString gives the same bytes only for valid UTF-8, so the raw name
    // cannot stand in the message.
    EXPECT_EQ(QString::fromStdString(Boxes.Shown[0].Text).toStdString(), Boxes.Shown[0].Text);

    // Deleting the row deletes that folder.
    Boxes.Answer(IDYES);
    // The Yes is queued before the click, because the confirmation box is answered while the click
    // runs. Accepting the form did not clear its rows, so the same project is still selected.
    Press(form, "ButtonDelete");
    EXPECT_FALSE(fs::exists(Base / name));
}

TEST_F(ProjManagerTest, OpenWithoutARowDoesNothing)
{
    // Base holds no project, so the list has no row for the buttons to act on.
    TFormProjectOpen form;
    form.show();
    form.setResult(QDialog::Rejected);
    Press(form, "ButtonOK");
    Press(form, "ButtonRename");
    Press(form, "ButtonDelete");
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_TRUE(Boxes.Shown.empty());
}

TEST_F(ProjManagerTest, RenameToItsOwnNameRewritesOnlyTheTitle)
{
    MakeProject("Jeu", "Ancien");
    TFormProjectRename form;
    form.FolderName = "Jeu";
    form.Title = "Ancien";
    form.show();
    Type(form, "OverEdit2", "Nouveau");
    // The folder edit still says "Jeu", so OK asks for the name the project already has. The
    // existing folder is then the project itself and no conflict.
    Press(form, "ButtonOK");
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(ReadGameTitle((Base / "Jeu").string() + "/"), "Nouveau");
}

TEST_F(ProjManagerTest, RenameRefusesAnExistingFolderEvenAnEmptyOne)
{
    MakeProject("Jeu", "Titre");
    fs::create_directories(Base / "Vide");
    TFormProjectRename form;
    form.FolderName = "Jeu";
    form.Title = "Titre";
    form.show();
    // One form serves both refusals and the success that follows. "Vide" matters because a POSIX
    // rename silently replaces an empty folder, so the dialog cannot rely on the system call to
    // fail.
    for (const std::string name : {"Vide", "a?b"}) {
        Type(form, "OverEdit1", name);
        Press(form, "ButtonOK");
        EXPECT_EQ(form.result(), QDialog::Rejected) << name;
    }
    // One box for each round, in order, as Boxes is not cleared between them.
    EXPECT_EQ(Boxes.Texts(), (std::vector<std::string>{"Le nom du répertoire du projet n'a pas pu être modifié.",
                                                       "Le nom du répertoire contient des caractères illégaux."}));
    EXPECT_TRUE(fs::exists(Base / "Jeu" / "TOV_RT.exe"));
    EXPECT_TRUE(fs::is_empty(Base / "Vide"));

    // After two refusals the form still works on "Jeu". Folder and title change in one press, so
    // the title is read back from the new folder.
    Type(form, "OverEdit1", "Suite");
    Type(form, "OverEdit2", "Deux");
    Press(form, "ButtonOK");
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_FALSE(fs::exists(Base / "Jeu"));
    EXPECT_EQ(ReadGameTitle((Base / "Suite").string() + "/"), "Deux");
}

TEST_F(ProjManagerTest, DeleteAsksAndNeverFollowsLinks)
{
    // Lies outside Base and is linked from inside the project, so a deletion that followed links
    // would take precieux.txt with it.
    const fs::path outside = TestFolder() / "ailleurs";
    fs::create_directories(outside);
    WriteFileBytes(outside / "precieux.txt", "garder");
    MakeProject("Jeu");
    fs::create_directory_symlink(outside, Base / "Jeu" / "Lien");
    TFormProjectOpen form;
    form.show();
    Boxes.Answer(IDNO);
    Press(form, "ButtonDelete");
    EXPECT_TRUE(fs::exists(Base / "Jeu"));
    ASSERT_EQ(Boxes.Shown.size(), 1u);
    EXPECT_EQ(Boxes.Shown[0].Text, "Le projet 'Jeu' est sur le point d'être effacé. Il ne pourra plus être récupéré. "
                                   "Etes-vous sûr(e) de vouloir procéder?");
    // After No the row and the folder are still there, so the second press asks about the same
    // project.
    Boxes.Answer(IDYES);
    Press(form, "ButtonDelete");
    EXPECT_FALSE(fs::exists(Base / "Jeu"));
    EXPECT_EQ(ReadFileBytes(outside / "precieux.txt"), "garder");
    EXPECT_EQ(form.findChild<QTreeWidget*>("ListView1")->topLevelItemCount(), 0);
}

TEST_F(ProjManagerTest, BasePathNeedsAnAbsoluteExistingFolder)
{
    TFormProjectBasePath form;
    form.show();
    auto* ok = form.findChild<QPushButton*>("ButtonOK");
    // Empty, relative, and absolute but missing: each keeps OK disabled, so the user meets no
    // message.
    for (const std::string& text : {std::string(), std::string("Projets"), (Base / "absent").string()}) {
        Type(form, "Edit1", text);
        EXPECT_FALSE(ok->isEnabled()) << text;
    }
    // The added "/./" still names Base. The accepted path is brought to one form with a single
    // slash at the end.
    Type(form, "Edit1", Base.string() + "/./");
    ASSERT_TRUE(ok->isEnabled());
    Press(form, "ButtonOK");
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.Path, Base.string() + "/");
}

TEST_F(ProjManagerTest, BasePathRefusesRemovableDrivesAndReadOnlyFolders)
{
    // Base is an ordinary folder here; only this hook makes it count as a removable drive.
    DiskDrives().IsCDRomDrive = [](const std::string&) { return true; };
    TFormProjectBasePath form;
    form.show();
    Type(form, "Edit1", Base.string());
    Press(form, "ButtonOK");
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_EQ(Boxes.Texts(), std::vector<std::string>{"Les données n'ont pas pu être créées."});
    // With the hook answering no, the missing write permission is the only reason left to refuse.
    DiskDrives().IsCDRomDrive = [](const std::string&) { return false; };
    if (::geteuid() == 0)
        return;  // root writes everywhere
    fs::permissions(Base, fs::perms::owner_write, fs::perm_options::remove);
    Press(form, "ButtonOK");
    // Given back right after the press, since nothing can be created or removed in Base without
    // it.
    fs::permissions(Base, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(form.result(), QDialog::Rejected);
    // One box for each refusal, counted together.
    EXPECT_EQ(Boxes.Shown.size(), 2u);
}

TEST_F(ProjManagerTest, OpenAndCloseSetTheFolderAndTheRecord)
{
    MakeProject("Jeu");
    // A temporary file left by a save that never finished; opening the project clears it away.
    WriteFileBytes(Base / "Jeu" / ".TOV_RT.zyd.tmp-killed01", "a save killed midway");
    TProjectManager manager(nullptr);
    EXPECT_EQ(fs::current_path(), Base);
    int opened = 0;
    // Runs inside OpenProject, when ProjectFolder and the working directory already point at the
    // project, so a handler can load its files. It reports the outcome through success.
    manager.OnOpenProject = [&](TProjectManager&, bool& success) {
        ++opened;
        EXPECT_EQ(ProjectFolder, Base.string() + "/Jeu/");
        EXPECT_EQ(fs::current_path(), Base / "Jeu");
        success = true;
    };
    int closed = 0;
    manager.OnCloseProject = [&](TProjectManager&) { ++closed; };
    manager.OpenProject("Jeu");
    EXPECT_TRUE(manager.IsOpen);
    EXPECT_FALSE(fs::exists(Base / "Jeu" / ".TOV_RT.zyd.tmp-killed01"));
    EXPECT_EQ(manager.FolderName, "Jeu");
    EXPECT_EQ(GetOpenedProjectFolder(), "Jeu");
    // Opening the project that is already open does not call the handler again.
    manager.OpenProject("Jeu");
    EXPECT_EQ(opened, 1);
    manager.CloseProject();
    EXPECT_FALSE(manager.IsOpen);
    EXPECT_EQ(closed, 1);
    // Closing takes back what opening set: the global folder, the record of the opened project and
    // the working directory.
    EXPECT_EQ(ProjectFolder, "");
    EXPECT_EQ(GetOpenedProjectFolder(), "");
    EXPECT_EQ(fs::current_path(), Base);
    EXPECT_EQ(EditorSettings().ReadString("", "ApplicationPath", ""), ProgramFolder());
}

TEST_F(ProjManagerTest, AFailedOpenLeavesNoProject)
{
    MakeProject("Jeu");
    TProjectManager manager(nullptr);
    // A handler can fail in two ways. Reporting false makes OpenProject return normally, while an
    // exception passes through to the caller; the state has to be undone in both.
    manager.OnOpenProject = [](TProjectManager&, bool& success) { success = false; };
    manager.OpenProject("Jeu");
    EXPECT_FALSE(manager.IsOpen);
    EXPECT_EQ(fs::current_path(), Base);
    manager.OnOpenProject = [](TProjectManager&, bool&) { throw std::runtime_error("cassé"); };
    EXPECT_THROW(manager.OpenProject("Jeu"), std::runtime_error);
    EXPECT_FALSE(manager.IsOpen);
    EXPECT_EQ(fs::current_path(), Base);
    EXPECT_EQ(ProjectFolder, "");
}

TEST_F(ProjManagerTest, LastProjectThatIsGoneOrOutsideOpensNothingSilently)
{
    // A real folder beside Base, so that "../dehors" is not turned down merely for being missing.
    fs::create_directories(Base / ".." / "dehors");
    TProjectManager manager(nullptr);
    int opened = 0;
    manager.OnOpenProject = [&](TProjectManager&, bool& success) { success = ++opened > 0; };
    for (const char* name : {"Disparu", "../dehors", ".."}) {
        // OpenLastProject takes the name from this record, so it is written before each attempt.
        SetOpenedProjectFolder(name);
        manager.OpenLastProject();
        EXPECT_FALSE(manager.IsOpen) << name;
    }
    EXPECT_EQ(opened, 0);
    EXPECT_TRUE(Boxes.Shown.empty());
}

TEST_F(ProjManagerTest, AFailedCreationLeavesNoFolderBehind)
{
    TProjectManager manager(nullptr);
    // CreateProject works in a folder that already exists, as the new-project dialog leaves it
    // after OK.
    fs::create_directories(Base / "Neuf");
    manager.OnNewProject = [&](TProjectManager&, const std::string& title, bool& success) {
        EXPECT_EQ(title, "Titre");
        WriteFileBytes(Base / "Neuf" / "TOV_RT.exe", "player");
        success = true;
    };
    // Making the project succeeds and opening it throws, so the failure comes when the folder
    // already holds a player and has to be removed with its content.
    manager.OnOpenProject = [](TProjectManager&, bool&) { throw std::runtime_error("cassé"); };
    try {
        manager.CreateProject("Neuf", "Titre");
        FAIL();
    } catch (const std::exception& error) {
        // The caller gets the general message; the handler's own text is not in it.
        EXPECT_STREQ(error.what(), "La création du projet n'a pas pu se terminer.");
    }
    EXPECT_FALSE(fs::exists(Base / "Neuf"));
    EXPECT_FALSE(manager.IsOpen);
    EXPECT_EQ(manager.FolderName, "");
    EXPECT_EQ(ProjectFolder, "");
    EXPECT_EQ(fs::current_path(), Base);
}

TEST_F(ProjManagerTest, ACreationThatFindsAnotherCreationsMarkDoesNotBegin)
{
    const fs::path mark = Base / "Jeu" / ".TovStudio-creation";
    // Held: another creation runs there, or a leftover test looks at it at that very moment.
    for (const bool held : {true, false}) {
        SCOPED_TRACE(held ? "held" : "left");
        fs::remove_all(Base / "Jeu");
        fs::create_directories(Base / "Jeu" / "Backdrop");
        // The mark is made in both rounds but locked in only one. In the other its mere presence
        // has to stop the creation.
        const int other = open(mark.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        ASSERT_GE(other, 0);
        if (held) {
            ASSERT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);
        }
        TProjectManager manager(nullptr);
        bool began = false;
        // Notes the call and reports success in one go, so a creation that wrongly went on would
        // show in began.
        manager.OnNewProject = [&](TProjectManager&, const std::string&, bool& success) { success = began = true; };
        manager.OnOpenProject = [](TProjectManager&, bool& success) { success = true; };
        try {
            manager.CreateProject("Jeu", "Titre");
            // Unlike FAIL, this does not leave the test, so the descriptor below is still closed.
            ADD_FAILURE() << "created";
        } catch (const std::exception& error) {
            EXPECT_EQ(error.what(), "La création du projet n'a pas pu se terminer. Le dossier « " +
                                        (Base / "Jeu").string() + "/ » est déjà en cours de création.");
        }
        // Closed only after the attempt, because closing drops the lock.
        close(other);
        EXPECT_FALSE(began);
        EXPECT_FALSE(manager.IsOpen);
        // A creation that fails midway removes its folder, but one that never began must not clean
        // up what belongs to another.
        EXPECT_EQ(FolderNames(Base / "Jeu"), (std::vector<std::string>{".TovStudio-creation", "Backdrop"}))
            << "the other's folder stays as it was";
        EXPECT_EQ(ProjectFolder, "");
    }
}

TEST_F(ProjManagerTest, ALiveCreationIsNeverTakenForALeftoverByAnotherOfItsName)
{
    const fs::path folder = Base / "Projet 1";
    fs::create_directories(folder);
    TProjectManager manager(nullptr);
    // The dialog runs inside the handler, while CreateProject is still at work. That gives two
    // creations of one name without a second process.
    manager.OnNewProject = [&](TProjectManager&, const std::string&, bool& success) {
        // Midway, the folder looks as a killed creation leaves it.
        fs::create_directories(folder / "Backdrop");
        EXPECT_FALSE(IsUnfinishedProject(folder.string()));
        TFormProjectNew form;
        form.show();
        EXPECT_EQ(form.findChild<QLineEdit*>("OverEdit1")->text(), "Projet 2");
        Type(form, "OverEdit1", "Projet 1");
        Press(form, "ButtonOK");
        EXPECT_EQ(form.result(), QDialog::Rejected);
        EXPECT_EQ(Boxes.Texts(), std::vector<std::string>{TakenNameMessage("Projet 1")});
        EXPECT_TRUE(fs::is_directory(folder / "Backdrop"));
        // Written only now: while the dialog looked there was no player, so it was the running
        // creation that kept the name taken, not a finished project.
        WriteFileBytes(folder / "TOV_RT.exe", "player");
        success = true;
    };
    manager.OnOpenProject = [](TProjectManager&, bool& success) { success = true; };
    manager.CreateProject("Projet 1", "Titre");
    EXPECT_TRUE(manager.IsOpen);
    EXPECT_EQ(FolderNames(folder), (std::vector<std::string>{"Backdrop", "TOV_RT.exe"})) << "no mark is left";
}

TEST_F(ProjManagerTest, TheDefaultBaseFolderIsMadeAtStart)
{
    // With no base folder in the settings the default in the home folder applies, and constructing
    // the manager is enough to make it.
    EditorSettings().DeleteKey("", "ProjectBasePath");
    TProjectManager manager(nullptr);
    EXPECT_TRUE(fs::is_directory(HomeFolder() + "/TovStudio Projects"));
}
