/*
 * Drives the real main window through the life of a project (creation, reopening, drawing, saving,
 * reverting, closing) and checks the files on disk, the window's state and the message boxes
 * shown. Many tests make the project with one window in an inner block, then build a second one,
 * whose constructor reopens the last project by itself. Damage to a file therefore has to be done
 * between the two. The tests share the global ProjectFolder, the base folder of the fixture and
 * the script of message boxes, whose answers have to be given before the call that asks.
 */
#include <csignal>
#include <filesystem>
#include <functional>
#include <optional>

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "TOV_RT/Routines.h"
#include "TOV_RT/RuntimeData.h"
#include "TOV_RT/ZD_DataBase.h"
#include "TOV_RT/ZD_Map.h"
#include "TOV_RT/ZD_MapTree.h"
#include "controls/ScrollFrame.h"
#include "controls/SmartTree.h"
#include "platform/EditorLimits.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "shell/ChipSelector.h"
#include "shell/MainUnit.h"
#include "shell/MapEditor.h"
#include "shell/MapTreeView.h"
#include "shell/ProjManager.h"
#include "shell/ProjNew.h"
#include "shell/ProjPack.h"
#include "tests/shell/ProjectBaseTest.h"
#include "tests/shell/ShellDialogs.h"
#include "tests/support/MessageBoxScript.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

// The real main window on a base folder of its own; projects are made with the templates
// beside the test program.
class ProjectCallbacksTest : public TProjectBaseTest {
protected:
    // Every file of the project with its bytes.
    std::map<std::string, std::string> Snapshot(const std::string& name) const
    {
        // The keys are full paths, so two snapshots are equal when the same files hold the same
        // bytes. Only regular files are entered: a folder or a special file standing in a file's
        // place is neither read nor listed.
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(Base / name))
            if (entry.is_regular_file())
                files[entry.path().string()] = ReadFileBytes(entry.path());
        return files;
    }

    // The pair is stored as given, out of range or not, which lets a test see what opening makes
    // of 5 and 7.
    void SetGameIni(const std::string& name, int mode, int zoom)
    {
        TIniFile ini(GameIniFileName((Base / name).string() + "/"));
        ini.WriteInteger(GameIniSection, "MapEditMode", mode);
        ini.WriteInteger(GameIniSection, "MapEditZoom", zoom);
        ini.UpdateFile();
    }
    // The default of -1 is no mode or zoom that the tests expect, so a missing key cannot pass for
    // a stored 0.
    std::pair<int, int> GameIni(const std::string& name) const
    {
        const TIniFile ini(GameIniFileName((Base / name).string() + "/"));
        return {ini.ReadInteger(GameIniSection, "MapEditMode", -1), ini.ReadInteger(GameIniSection, "MapEditZoom", -1)};
    }

    // As the new-project dialog leaves it: the folder made, then the manager's creation.
    void Create(TFormZynMain& window, const std::string& name = "Jeu")
    {
        fs::create_directories(Base / name);
        window.ProjectManager->CreateProject(name, "Mon jeu");
    }

    // The creation's process dies in the middle of the player's copy, as under a kill.
    void CreateKilledHalfWay(TFormZynMain& window)
    {
        // EXPECT_EXIT runs its statement in a child process, so the signal ends that process
        // alone. What the child wrote under the base folder stays for the test to look at, while
        // the window of the parent knows nothing of the project. A player of 1000 bytes would give
        // a limit of 500, which its copy has to cross.
        const size_t player = ReadFileBytes(ProgramFolder() + "TOV_RT.exe.dat").size();
        EXPECT_EXIT(
            {
                DieOnWritingPast(player / 2);
                Create(window);
            },
            ::testing::KilledBySignal(SIGXFSZ), "");
    }

    // Writes straight into the lower layer, past the editor's tools, and raises Modified by hand
    // so that the map counts as changed.
    static void Draw(TFormZynMain& window, int32_t x, int32_t y, int32_t value)
    {
        window.Map->LowerLayer->SetChip(x, y, value);
        window.Map->Modified = true;
    }

    // Shown keeps growing through a test until it is cleared, so a count such as 2 includes the
    // boxes checked earlier.
    TMessageBoxScript Boxes;
};

}  // namespace

TEST_F(ProjectCallbacksTest, ANewProjectHasItsFoldersFilesAndFirstMap)
{
    TFormZynMain window;
    Create(window);
    ASSERT_TRUE(window.ProjectManager->IsOpen);
    const fs::path project = Base / "Jeu";
    std::set<std::string> entries;
    for (const auto& entry : fs::directory_iterator(project))
        entries.insert(entry.path().filename().string());
    // The whole set is compared, not just the presence of each name: a temporary file or a
    // creation mark left in the project folder fails the test as well.
    std::set<std::string> expected(GameDiskFolders.begin(), GameDiskFolders.end());
    expected.insert({"TOV_RT.exe", "TOV_RT.zyd", "TOV_RT.ini", "TOV_RT.zyt", "Map0001.zym"});
    EXPECT_EQ(entries, expected);
    for (std::string_view folder : GameDiskFolders)
        EXPECT_TRUE(fs::is_directory(project / folder)) << folder;
    EXPECT_EQ(ReadFileBytes(project / "TOV_RT.zyd"), ReadFileBytes(ProgramFolder() + "TOV_RT.zyd.dat"));
    EXPECT_EQ(ReadFileBytes(project / "TOV_RT.exe"), ReadFileBytes(ProgramFolder() + "TOV_RT.exe.dat"));
    // Equal bytes say nothing of the file's mode, and the template is a .dat file, so the right to
    // execute is checked apart.
    EXPECT_NE(fs::status(project / "TOV_RT.exe").permissions() & fs::perms::owner_exec, fs::perms::none);
    EXPECT_EQ(ReadGameTitle(project.string() + "/"), "Mon jeu");

    // A second map object reads the record through ProjectFolder, so the size comes from the
    // project's files and not from the map the window holds.
    TZynMap map(0);
    map.LoadFromProject(1);
    EXPECT_EQ(map.Width, 100);
    EXPECT_EQ(map.Height, 100);
    QTreeWidget* view = window.MapTreePane->TreeView1;
    ASSERT_EQ(view->topLevelItemCount(), 1);
    EXPECT_EQ(view->topLevelItem(0)->text(0), "Mon jeu");
    ASSERT_EQ(view->topLevelItem(0)->childCount(), 1);
    // The space at the end belongs to the map's name.
    EXPECT_EQ(view->topLevelItem(0)->child(0)->text(0), "Carte1 ");
    const TZynMapTreeItem& first = *window.MapTree->TCatalogOf::FindItem(1);
    EXPECT_EQ(first.EncounterRate, 25);
    EXPECT_EQ(first.MusicMode, 1);
    EXPECT_EQ(first.TeleportMode, 1);
    EXPECT_EQ(window.MapTree->CurrentId, 1);
    EXPECT_EQ(window.Map->Width, 100);
    // A project just made has nothing to save, so closing it at once has no reason to ask.
    EXPECT_FALSE(window.MapTreePane->IsModified());
    EXPECT_TRUE(Boxes.Shown.empty());
}

TEST_F(ProjectCallbacksTest, ACreationThatFailsLeavesNothing)
{
    TFormZynMain window;
    // Backdrop is the first folder the creation makes, and one already there counts as a failure.
    // The creation thus stops at its first folder, and the manager has to remove the project
    // folder with everything in it, this Backdrop included.
    fs::create_directories(Base / "Jeu" / "Backdrop");
    EXPECT_THROW(window.ProjectManager->CreateProject("Jeu", "Mon jeu"), std::exception);
    EXPECT_FALSE(fs::exists(Base / "Jeu"));
    EXPECT_FALSE(window.ProjectManager->IsOpen);
}

TEST_F(ProjectCallbacksTest, ACreationKilledWhileItCopiesThePlayerLeavesNoPartOfIt)
{
    TFormZynMain window;
    CreateKilledHalfWay(window);
    // The copy was cut in its middle, so a file with the final name would be a player that looks
    // complete and is not.
    EXPECT_FALSE(fs::exists(Base / "Jeu" / "TOV_RT.exe")) << "no part of a player under its name";
    EXPECT_FALSE(fs::exists(Base / "Jeu" / "TOV_RT.zyd"));
}

TEST_F(ProjectCallbacksTest, AProjectWhoseCreationWasKilledIsMadeAgainUnderItsName)
{
    {
        TFormZynMain window;
        CreateKilledHalfWay(window);
    }
    // Without a folder left by the killed process the rest would only test an ordinary creation.
    ASSERT_TRUE(fs::is_directory(Base / "Jeu")) << "what the kill left";
    TFormZynMain window;
    TFormProjectNew dialog;
    dialog.show();
    dialog.findChild<QLineEdit*>("OverEdit1")->setText("Jeu");
    dialog.findChild<QPushButton*>("ButtonOK")->click();
    // The dialog has to take the name although a folder of that name already exists, because that
    // folder is the remains of an unfinished creation.
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    // The manager is called directly rather than through Create, since the dialog has already
    // dealt with the folder.
    window.ProjectManager->CreateProject("Jeu", "Mon jeu");
    ASSERT_TRUE(window.ProjectManager->IsOpen);
    std::set<std::string> entries;
    for (const auto& entry : fs::directory_iterator(Base / "Jeu"))
        entries.insert(entry.path().filename().string());
    std::set<std::string> expected(GameDiskFolders.begin(), GameDiskFolders.end());
    expected.insert({"TOV_RT.exe", "TOV_RT.zyd", "TOV_RT.ini", "TOV_RT.zyt", "Map0001.zym"});
    // An exact comparison again: a partial copy from the first attempt, under whatever name, would
    // show up here as an extra entry.
    EXPECT_EQ(entries, expected);
    // Comparing inside EXPECT_TRUE keeps a failure from printing the bytes of both programs.
    EXPECT_TRUE(ReadFileBytes(Base / "Jeu" / "TOV_RT.exe") == ReadFileBytes(ProgramFolder() + "TOV_RT.exe.dat"));
    EXPECT_TRUE(Boxes.Shown.empty());
}

TEST_F(ProjectCallbacksTest, ACreationThatFailsSaysWhy)
{
    const std::string player = ReadFileBytes(ProgramFolder() + "TOV_RT.exe.dat");
    const std::string project = (Base / "Jeu").string();
    // Each case prepares the project's path in its own way. The first makes a good folder but
    // limits file sizes to half the player, so the copy fails with an error the program can
    // report, not with a signal. The second puts a plain file where the folder should be, so no
    // path below it can be created and the mark fails before any copy.
    const struct {
        const char* Name;
        std::function<void()> Make;
        std::optional<rlim_t> FileSizeLimit;
        std::string Cause;
    } cases[] = {
        {"the player's copy", [&] { fs::create_directories(project); }, player.size() / 2,
         "Impossible d'enregistrer le fichier « " + project + "/TOV_RT.exe » : le fichier est trop grand."},
        {"the creation's mark", [&] { WriteFileBytes(project, ""); }, std::nullopt,
         "Le fichier « " + project + "/.TovStudio-creation » n'a pas pu être créé et verrouillé : un élément du "
         "chemin n'est pas un dossier."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The second case needs the path free to write its file there, whatever the case before
        // has left.
        fs::remove_all(project);
        c.Make();
        TFormZynMain window;
        std::string message;
        {
            // The limit holds for this block only: the window is built before it, and it is lifted
            // before the results are checked.
            std::optional<TFileSizeLimit> limit;
            if (c.FileSizeLimit)
                limit.emplace(*c.FileSizeLimit);
            try {
                window.ProjectManager->CreateProject("Jeu", "Mon jeu");
            } catch (const std::exception& error) {
                message = error.what();
            }
        }
        EXPECT_EQ(message, "La création du projet n'a pas pu se terminer. " + c.Cause);
        // Asks for a folder and not for mere existence, because in the second case the path starts
        // out as a plain file.
        EXPECT_FALSE(fs::is_directory(project));
        EXPECT_FALSE(window.ProjectManager->IsOpen);
    }

    // A material folder that cannot be made is named as well.
    WriteFileBytes(project, "");
    // DoCreateProject is called without the manager here, so the folder it works in has to be set
    // by hand. The path is a plain file, so Backdrop cannot be made below it. That is an exception
    // with a message, unlike a Backdrop that already exists, which only sets success to false.
    ProjectFolder = project + "/";
    TFormZynMain window;
    bool success = true;
    try {
        window.DoCreateProject(*window.ProjectManager, "Mon jeu", success);
        ADD_FAILURE() << "created";
    } catch (const std::exception& error) {
        EXPECT_EQ(error.what(), "Le dossier « " + project +
                                    "/Backdrop » n'a pas pu être créé : un élément du chemin n'est pas un dossier.");
    }
}

TEST_F(ProjectCallbacksTest, ALastProjectWhoseTreeOrSettingsCannotBeReadStartsClosedAndSaysWhy)
{
    const TNoWaitGuard guard;
    {
        TFormZynMain window;
        Create(window);
    }
    for (const char* file : {"TOV_RT.zyt", "TOV_RT.ini"}) {
        const std::string path = (Base / "Jeu" / file).string();
        // The good bytes are kept so that the settings are tested with a sound tree beside them,
        // and so that the last window finds a complete project.
        const std::string kept = ReadFileBytes(path);
        for (const TNotAFile& kind : UnreadableFiles()) {
            SCOPED_TRACE(std::string(file) + ", " + kind.Name);
            kind.Put(path);
            Boxes.Shown.clear();
            TFormZynMain window;
            EXPECT_FALSE(window.ProjectManager->IsOpen);
            EXPECT_EQ(Boxes.Texts(),
                      std::vector<std::string>{"Impossible de lire le fichier « " + path + " » : " + kind.Reason + "."});
            // The name of the last project has to survive the refusal. The loop relies on it too:
            // each new window tries the same project again without anything opening it by hand.
            EXPECT_EQ(GetOpenedProjectFolder(), "Jeu") << "the next start tries again";
        }
        // What was put in the file's place may be a folder or another thing that cannot simply be
        // written over, so it is removed before the bytes go back.
        fs::remove_all(path);
        WriteFileBytes(path, kept);
    }
    Boxes.Shown.clear();
    TFormZynMain window;
    EXPECT_TRUE(window.ProjectManager->IsOpen);
    EXPECT_TRUE(Boxes.Shown.empty());
}

TEST_F(ProjectCallbacksTest, TheFoldersAreMadeInTheirOrderUntilTheFirstThatFails)
{
    // The order is written out here instead of being taken from GameDiskFolders, so that a change
    // in the order of creation is noticed.
    const std::vector<std::string> order = {"Backdrop", "Battle",  "CharSet", "ChipSet",       "FaceSet",
                                            "GameOver", "Monster", "Movie",   "Music",         "Panorama",
                                            "Picture",  "Sound",   "System",  "Title",         "Battle2",
                                            "BattleCharSet", "BattleWeapon", "Frame", "System2"};
    TFormZynMain window;
    const fs::path project = Base / "Jeu";
    // The creation finds its target in this global, which the manager would otherwise have set.
    ProjectFolder = project.string() + "/";
    // Called without the manager, which would delete the folder: what was made stays to be seen.
    for (size_t failing = 0; failing < order.size(); ++failing) {
        fs::remove_all(project);
        fs::create_directories(project);
        // A folder or a file already there: each counts as a failure.
        if (failing % 2 == 0)
            fs::create_directory(project / order[failing]);
        else
            WriteFileBytes(project / order[failing], "");
        // Starts as true, so a false afterwards can only come from the call.
        bool success = true;
        window.DoCreateProject(*window.ProjectManager, "Mon jeu", success);
        EXPECT_FALSE(success) << order[failing];
        std::set<std::string> entries;
        for (const auto& entry : fs::directory_iterator(project))
            entries.insert(entry.path().filename().string());
        // The obstacle itself is in the folder, hence the + 1. With failing at 2, Backdrop and
        // Battle have been made and CharSet was there before, so three names are expected and
        // ChipSet must be missing.
        const std::set<std::string> expected(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(failing) + 1);
        EXPECT_EQ(entries, expected) << order[failing];
    }
    EXPECT_FALSE(window.ProjectManager->IsOpen);
}

TEST_F(ProjectCallbacksTest, ModeAndZoomAreReadAndWrittenInTheGameSettings)
{
    {
        TFormZynMain window;
        Create(window);
        // Closed here and at the end of each case, so that the settings are rewritten while no
        // project is open and OpenProject then reads the new pair.
        window.ProjectManager->CloseProject();
    }
    // Each row gives the stored pair, the actions that must be checked, the cell size and the pair
    // found in the file afterwards. The cell size is 32 halved once per zoom step: 0 gives 32, 1
    // gives 16, 2 gives 8 and 3 gives 4. In the first row 5 and 7 are out of range, and both fall
    // back to 0.
    const struct {
        int StoredMode, StoredZoom;
        // Pointers to members, because the table is built before the windows whose actions it
        // names.
        QAction* TFormZynMain::*Mode;
        QAction* TFormZynMain::*Zoom;
        int CellSize;
        int Mode2, Zoom2;
    } cases[] = {
        {5, 7, &TFormZynMain::Action_MapModeLayer1, &TFormZynMain::Action_MapScale1, 32, 0, 0},
        {2, 2, &TFormZynMain::Action_MapModeEvent, &TFormZynMain::Action_MapScale3, 8, 2, 2},
        {1, 3, &TFormZynMain::Action_MapModeLayer2, &TFormZynMain::Action_MapScale4, 4, 1, 3},
        {0, 1, &TFormZynMain::Action_MapModeLayer1, &TFormZynMain::Action_MapScale2, 16, 0, 1},
    };
    for (const auto& c : cases) {
        SetGameIni("Jeu", c.StoredMode, c.StoredZoom);
        TFormZynMain window;
        window.ProjectManager->OpenProject("Jeu");
        ASSERT_TRUE(window.ProjectManager->IsOpen);
        EXPECT_TRUE((window.*c.Mode)->isChecked()) << c.StoredMode;
        EXPECT_TRUE((window.*c.Zoom)->isChecked()) << c.StoredZoom;
        EXPECT_EQ(window.MapEditor->CellSize, c.CellSize) << c.StoredZoom;
        EXPECT_TRUE(window.Action_MapToolPen->isChecked());
        EXPECT_TRUE(window.CanCloseProject());
        // Read after CanCloseProject has agreed to the closing. Valid pairs come back as they
        // were, and 5 with 7 comes back as 0 with 0.
        EXPECT_EQ(GameIni("Jeu"), std::make_pair(c.Mode2, c.Zoom2));
        window.ProjectManager->CloseProject();
    }
}

TEST_F(ProjectCallbacksTest, TheSaveQuestionBeforeClosing)
{
    {
        TFormZynMain window;
        Create(window);
        // Lets closing write what it has to write before the snapshot is taken. Otherwise a
        // settings file updated later could look like a drawing saved against the answer.
        window.CanCloseProject();
    }
    const auto saved = Snapshot("Jeu");
    TFormZynMain window;
    ASSERT_TRUE(window.ProjectManager->IsOpen);

    Draw(window, 5, 6, 5003);
    Boxes.Answer(IDCANCEL);
    EXPECT_FALSE(window.CanCloseProject());
    Boxes.Answer(IDNO);
    // A no lets the project close without writing, but it does not drop the drawing: the window is
    // still open with its change, which is why the yes further down can still save it.
    EXPECT_TRUE(window.CanCloseProject());
    EXPECT_EQ(Snapshot("Jeu"), saved);
    ASSERT_EQ(Boxes.Shown.size(), 2u);
    EXPECT_EQ(Boxes.Shown[0].Text, "La carte a été modifiée, souhaitez-vous la sauvegarder?");
    EXPECT_EQ(Boxes.Shown[0].Flags & MB_BUTTONMASK, static_cast<uint32_t>(MB_YESNOCANCEL));

    Boxes.Answer(IDYES);
    EXPECT_TRUE(window.CanCloseProject());
    // Reads the map again from the project, since the window's own map would hold the tile even if
    // nothing had been saved.
    TZynMap map(0);
    map.LoadFromProject(1);
    EXPECT_EQ(map.LowerLayer->GetChip(5, 6), 5003);
}

TEST_F(ProjectCallbacksTest, ASaveThatCannotWriteKeepsTheEditorOpen)
{
    TFormZynMain window;
    Create(window);
    Draw(window, 1, 1, 5001);
    // A folder in the tree file's place: the tree cannot be written.
    fs::remove(Base / "Jeu" / "TOV_RT.zyt");
    fs::create_directory(Base / "Jeu" / "TOV_RT.zyt");
    Boxes.Answer(IDYES);
    // A yes whose save fails has to count as a refusal to close, or the drawing would be lost with
    // the window.
    EXPECT_FALSE(window.CanCloseProject());
    EXPECT_EQ(Boxes.Shown.size(), 2u);  // the question, then the failure
    EXPECT_TRUE(window.MapTreePane->IsModified());
    Boxes.Answer(IDCANCEL);
    // Closing the window goes through the same question, so a cancel keeps it open and a no gives
    // the changes up.
    EXPECT_FALSE(window.close());
    Boxes.Answer(IDNO);
    EXPECT_TRUE(window.close());
}

TEST_F(ProjectCallbacksTest, SaveWritesTheTreeAndNeverTheDatabase)
{
    TFormZynMain window;
    Create(window);
    const fs::path project = Base / "Jeu";
    // The time is kept as well as the bytes: a database rewritten with the same content would pass
    // a comparison of bytes alone.
    const auto databaseTime = fs::last_write_time(project / "TOV_RT.zyd");
    const std::string database = ReadFileBytes(project / "TOV_RT.zyd");
    // With the tree file gone, its return proves that the save wrote it, even though nothing was
    // changed in this project.
    fs::remove(project / "TOV_RT.zyt");
    window.Action_MapSaveExecute();
    EXPECT_TRUE(fs::exists(project / "TOV_RT.zyt"));
    EXPECT_EQ(ReadFileBytes(project / "TOV_RT.zyd"), database);
    EXPECT_EQ(fs::last_write_time(project / "TOV_RT.zyd"), databaseTime);
}

TEST_F(ProjectCallbacksTest, RevertDropsTheWorkCopies)
{
    TFormZynMain window;
    Create(window);
    Draw(window, 2, 3, 5007);
    // Puts the drawn map into the work folder. The check that follows makes sure there is a copy
    // to drop, without which its absence at the end would prove nothing.
    window.MapTreePane->FlushCurrentMap();
    ASSERT_TRUE(fs::exists(MapWorkFolder() + "Map0001.zym"));
    Boxes.Answer(IDNO);
    window.Action_MapRevertExecute();
    // A no leaves everything as it was, so the second call still has something to revert.
    EXPECT_TRUE(window.MapTreePane->IsModified());
    Boxes.Answer(IDYES);
    window.Action_MapRevertExecute();
    EXPECT_EQ(Boxes.Shown.back().Text, "Les données du projet redeviendront comme elles étaient lors de la dernière "
                                        "sauvegarde, êtes-vous sûr(e) de vouloir procéder?");
    EXPECT_FALSE(window.MapTreePane->IsModified());
    EXPECT_FALSE(fs::exists(MapWorkFolder() + "Map0001.zym"));
    // The map in memory has to be read again too, not just the work file deleted.
    EXPECT_NE(window.Map->LowerLayer->GetChip(2, 3), 5007);
}

TEST_F(ProjectCallbacksTest, AMapThatCannotBeReadIsReportedAndItsFileKept)
{
    struct TCase {
        const char* Name;
        void (*Damage)(const fs::path& file);
        const char* Reason;
    };
    std::vector<TCase> cases = {
        {"truncated",
         [](const fs::path& file) { fs::resize_file(file, fs::file_size(file) / 2); },
         "est incomplet ou endommagé."},
        {"not a map", [](const fs::path& file) { WriteFileBytes(file, std::string(300, '\x5A')); },
         "est incomplet ou endommagé."},
        // A folder cannot be read even by root, as a file without read permission.
        {"unreadable",
         [](const fs::path& file) {
             fs::remove(file);
             fs::create_directory(file);
         },
         "Impossible de lire le fichier"},
    };
    // Nor does what is not a file at all make the start wait or grow.
    for (const TNotAFile& kind : NotAFiles())
        cases.push_back({kind.Name, kind.Put, kind.Reason});
    const TNoWaitGuard guard;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        fs::remove_all(Base / "Jeu");
        {
            TFormZynMain window;
            Create(window);
            // The cell lies beyond the 20 by 15 map shown when the file cannot be read, so the
            // real map and its replacement are easy to tell apart.
            Draw(window, 50, 60, 5003);
            window.Action_MapSaveExecute();
            // As in the test of the save question, what closing writes is on disk before the
            // snapshot.
            window.CanCloseProject();
        }
        const fs::path file = Base / "Jeu" / "Map0001.zym";
        c.Damage(file);
        // Snapshot passes over what is not a regular file, so it does not itself try to read a
        // folder or special file put in the map's place.
        const auto damaged = Snapshot("Jeu");
        Boxes.Shown.clear();

        TFormZynMain window;
        // A map that cannot be read does not stop the project from opening, unlike an unreadable
        // tree or settings file.
        ASSERT_TRUE(window.ProjectManager->IsOpen);
        ASSERT_EQ(Boxes.Shown.size(), 1u);
        const std::string& text = Boxes.Shown[0].Text;
        // Two spaces before the closing mark: one ends the name of the map, the other belongs to
        // the quotation marks.
        EXPECT_NE(text.find("« Carte1  »"), std::string::npos) << text;
        EXPECT_NE(text.find(file.string()), std::string::npos) << text;
        EXPECT_NE(text.find(c.Reason), std::string::npos) << text;
        // Nothing half read is shown as the map.
        EXPECT_EQ(window.Map->Width, 20);
        // Wrapped into the 20 by 15 map, cell (50, 60) becomes (10, 0). It must hold the same tile
        // as the corner, so no trace of the saved drawing shows.
        EXPECT_EQ(window.Map->LowerLayer->GetChip(50 % 20, 60 % 15), window.Map->LowerLayer->GetChip(0, 0));

        // Saving asks first and keeps the file by default; the drawing stays in the work copy.
        Draw(window, 1, 1, 5001);
        window.Action_MapSaveExecute();
        // The report at the opening and now the question. No answer was prepared for it, so the
        // second button, the default, decides and the file is kept.
        ASSERT_EQ(Boxes.Shown.size(), 2u);
        EXPECT_NE(Boxes.Shown[1].Text.find("Map0001.zym"), std::string::npos);
        EXPECT_TRUE(Boxes.Shown[1].Flags & MB_DEFBUTTON2);
        EXPECT_EQ(Snapshot("Jeu"), damaged);
        EXPECT_TRUE(window.MapTreePane->IsModified());

        // Only a yes replaces it.
        if (fs::is_regular_file(file)) {
            // Saving over the file is tried only where a regular file stands at the path, so the
            // cases with a folder or another kind of thing skip this part.
            Boxes.Answer(IDYES);
            window.Action_MapSaveExecute();
            EXPECT_FALSE(window.MapTreePane->IsModified());
            TZynMap map(0);
            // Reads the project's own file by its path, so the tile found is the one that replaced
            // the damaged map.
            map.LoadRecordFromFile(file.string(), true);
            EXPECT_EQ(map.LowerLayer->GetChip(1, 1), 5001);
        }
        // Where the save was not made the change is still pending, and the no lets the window
        // close without it.
        Boxes.Answer(IDNO);
        EXPECT_TRUE(window.close());
    }
}

TEST_F(ProjectCallbacksTest, ADatabaseThatCannotBeReadIsReportedAtOpening)
{
    {
        TFormZynMain window;
        Create(window);
        window.CanCloseProject();
    }
    // The signature, then a chunk longer than the file.
    const fs::path file = Base / "Jeu" / "TOV_RT.zyd";
    // The first byte, 11, is the length of the word ZynDataBase. The last, 0x7F, announces 127
    // bytes of which none follows, so reading has to stop at the end of the file.
    WriteFileBytes(file, "\x0BZynDataBase\x07\x7F");
    TFormZynMain window;
    // The project still opens with a damaged database; the box is the only sign of it.
    ASSERT_TRUE(window.ProjectManager->IsOpen);
    ASSERT_EQ(Boxes.Shown.size(), 1u);
    EXPECT_NE(Boxes.Shown[0].Text.find("La base de données du projet n'a pas pu être lue en entier"), std::string::npos);
    EXPECT_NE(Boxes.Shown[0].Text.find(file.string()), std::string::npos) << Boxes.Shown[0].Text;
}

// The last project reopens at every start: a file of it larger than any an editor makes, or
// one of the database's size that is no database, is refused at once, naming the file, without
// taking its size in memory.
TEST_F(ProjectCallbacksTest, AProjectFileLargerThanAnyIsRefusedAtTheStartWithItsName)
{
    {
        TFormZynMain window;
        Create(window);
        window.CanCloseProject();
    }
    struct TCase {
        const char* FileName;
        uint64_t Size;
        const char* Reason;  // null: the project is not opened without its map tree
    };
    // 3ull << 30 is 3 GiB. That is too large for a map but still within the database's limit, so
    // the third row is refused for its content and not for its size. The second row takes the
    // first size past that limit.
    const TCase cases[] = {
        {"Map0001.zym", 3ull << 30, " : le fichier est trop grand."},
        {"TOV_RT.zyd", TZynDataBase::FileMaxSize(EditorLimits()) + 1, " : le fichier est trop grand."},
        {"TOV_RT.zyd", 3ull << 30, " est incomplet ou endommagé."},
        {"TOV_RT.zyt", 3ull << 30, nullptr},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.FileName) + " of " + std::to_string(c.Size));
        const fs::path file = Base / "Jeu" / c.FileName;
        const std::string kept = ReadFileBytes(file);
        PutSparseFile(file, c.Size);  // it takes no disk
        Boxes.Shown.clear();
        {
            // Built before the window, so that all the window takes while it opens the project is
            // counted.
            const TMemoryGrowth growth;
            TFormZynMain window;
            // The bound is 1 GiB, a third of the 3 GiB files, so reading one of them whole into
            // memory would break it.
            EXPECT_LT(growth.Bytes(), 1u << 30);
            EXPECT_EQ(window.ProjectManager->IsOpen, c.Reason != nullptr);
            if (c.Reason) {
                ASSERT_EQ(Boxes.Shown.size(), 1u);
                EXPECT_NE(Boxes.Shown[0].Text.find("« " + file.string() + " »" + c.Reason), std::string::npos)
                    << Boxes.Shown[0].Text;
            }
            Boxes.Answer(IDNO);
            EXPECT_TRUE(window.close());
        }
        // All rows use the same project, so each file is made good again before the next one is
        // replaced.
        WriteFileBytes(file, kept);
    }
}

TEST_F(ProjectCallbacksTest, AnAreaIsCentredInTheViewFromTheFirstSelection)
{
    {
        TFormZynMain window;
        Create(window);
        window.MapTree->AddItem(1, 2);
        TZynMapTreeItem& area = *window.MapTree->TCatalogOf::FindItem(2);
        area.Kind = kMapTreeArea;
        area.Name = "Forêt";
        area.SetAreaRect({60, 70, 70, 80});
        // The area is written to the tree file, which the second window then reads at its start.
        window.MapTree->SaveToProject();
    }
    TFormZynMain window;
    // The view gets its real size only once it is shown, and the centring depends on that size.
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTreeWidgetItemIterator it(window.MapTreePane->TreeView1);
    while (*it && (*it)->data(0, kMapTreeIdRole).toInt() != 2)
        ++it;
    ASSERT_TRUE(*it);
    // This is the first time the area is selected in this window, with no earlier selection of it
    // to have set the scrolling right.
    window.MapTreePane->TreeView1->setCurrentItem(*it);
    const TFormMapEditor& editor = *window.MapEditor;
    ASSERT_GT(editor.VisibleWidth(), 0);
    // The area runs from 60 to 70 and from 70 to 80, so its middle is cell (65, 75), or pixel
    // (2080, 2400) at 32 pixels a cell. A view 640 pixels wide would start at 2080 - 320 = 1760.
    EXPECT_EQ(editor.ScrollX, 65 * 32 - editor.VisibleWidth() / 2);
    EXPECT_EQ(editor.ScrollY, 75 * 32 - editor.VisibleHeight() / 2);
}

TEST_F(ProjectCallbacksTest, EscapeAndEnterInAnyPaneLeaveEveryPaneAndTheMapShown)
{
    TFormZynMain window;
    Create(window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The keys go to the controls inside the panes. Qt passes a key that a control ignores on to
    // its parents, so a press in one pane could hide that pane or what surrounds it. Three keys in
    // three controls make nine presses, and all three panes are checked after each.
    const QWidget* panes[] = {window.MapEditor, window.ChipSelector, window.MapTreePane};
    QWidget* controls[] = {window.MapEditor->MapFrame, window.ChipSelector->ScrollFrame1,
                           window.MapTreePane->TreeView1};
    for (QWidget* control : controls)
        for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter}) {
            control->setFocus();
            QTest::keyClick(control, key);
            for (const QWidget* pane : panes)
                EXPECT_TRUE(pane->isVisible()) << pane->objectName().toStdString() << " after "
                                               << QKeySequence(key).toString().toStdString() << " in "
                                               << control->objectName().toStdString();
        }
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.Map->Width, 100);
    EXPECT_FALSE(window.MapEditor->GetPaintBoxHandle()->geometry().isEmpty());
}

TEST_F(ProjectCallbacksTest, AClosedProjectLeavesTheEmptyViewOfTheFirstStart)
{
    TFormZynMain window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QWidget* map = window.MapEditor->GetPaintBoxHandle();
    const QWidget* bar = window.MapEditor->MapFrame->horizontalScrollBar();
    // Kept as found instead of expecting a fixed value: the closed project only has to bring back
    // what the first start showed.
    const bool barAtStart = bar->isVisible() && bar->isEnabled();
    EXPECT_TRUE(map->geometry().isEmpty());
    Create(window);
    // Lets pending layout and resize events run, since the geometry read next may depend on them.
    QApplication::processEvents();
    EXPECT_FALSE(map->geometry().isEmpty());
    window.ProjectManager->CloseProject();
    QApplication::processEvents();
    EXPECT_TRUE(map->geometry().isEmpty());
    EXPECT_EQ(bar->isVisible() && bar->isEnabled(), barAtStart);
}

TEST_F(ProjectCallbacksTest, AProjectIsDrawnSavedClosedAndFoundAgain)
{
    {
        TFormZynMain window;
        // The test calls for the refresh itself before looking at whether an action is enabled,
        // here and after each change of state.
        window.UpdateActions();
        ASSERT_TRUE(window.Action_ProjectNew->isEnabled());
        // Has to be set up before the trigger, which does not return until the dialog is closed.
        WhenModal<TFormProjectNew>([](TFormProjectNew* dialog) {
            dialog->findChild<QLineEdit*>("OverEdit1")->setText("Jeu");
            dialog->findChild<QLineEdit*>("OverEdit2")->setText("Mon jeu");
            dialog->findChild<QPushButton*>("ButtonOK")->click();
        });
        window.Action_ProjectNew->trigger();
        ASSERT_TRUE(window.ProjectManager->IsOpen);
        window.UpdateActions();
        EXPECT_FALSE(window.Action_ProjectNew->isEnabled());
        EXPECT_FALSE(window.Action_MapSave->isEnabled());

        // The pen draws the palette's tile at cell (7, 8).
        window.ChipSelector->SetSelection({1, 3, 2, 4});
        // Called by hand after the selection is set from code, so that the pen takes up the new
        // tile.
        window.ChipSelectorChange();
        ASSERT_TRUE(window.Action_MapToolPen->isChecked());
        QWidget* surface = window.MapEditor->GetPaintBoxHandle();
        // The middle of the cell at 32 pixels a cell: 7 * 32 + 16 = 240 and 8 * 32 + 16 = 272.
        // This holds while the map is not scrolled and the zoom is the first one.
        const QPoint cell(7 * 32 + 16, 8 * 32 + 16);
        ASSERT_TRUE(surface->rect().contains(cell));
        QTest::mousePress(surface, Qt::LeftButton, {}, cell);
        QTest::mouseRelease(surface, Qt::LeftButton, {}, cell);
        EXPECT_EQ(window.Map->LowerLayer->GetChip(7, 8), 5001);
        window.UpdateActions();
        ASSERT_TRUE(window.Action_MapSave->isEnabled());
        window.Action_MapSave->trigger();
        EXPECT_FALSE(window.MapTreePane->IsModified());
        window.Action_ProjectClose->trigger();
        EXPECT_FALSE(window.ProjectManager->IsOpen);
        EXPECT_EQ(window.MapTreePane->TreeView1->topLevelItemCount(), 0);

        window.ProjectManager->OpenProject("Jeu");
        ASSERT_TRUE(window.ProjectManager->IsOpen);
        // The project was closed in between and its tree emptied, so the tile comes from the
        // files.
        EXPECT_EQ(window.Map->LowerLayer->GetChip(7, 8), 5001);
        EXPECT_TRUE(window.close());
    }
    TZynMap map(0);
    // Set by hand because no window has the project open at this point and LoadFromProject reads
    // from this folder.
    ProjectFolder = (Base / "Jeu").string() + "/";
    map.LoadFromProject(1);
    EXPECT_EQ(map.LowerLayer->GetChip(7, 8), 5001);

    // The next start reopens it.
    TFormZynMain window;
    EXPECT_TRUE(window.ProjectManager->IsOpen);
    EXPECT_EQ(window.ProjectManager->FolderName, "Jeu");
    EXPECT_EQ(window.Map->LowerLayer->GetChip(7, 8), 5001);
    // No box in the whole run: the drawing was saved before each closing, so there was nothing to
    // ask.
    EXPECT_TRUE(Boxes.Shown.empty());
}
