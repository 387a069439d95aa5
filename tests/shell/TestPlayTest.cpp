#include <csignal>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <sys/stat.h>

#include <deque>

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>

#include "TOV_RT/RuntimeData.h"
#include "audio/Melvane.h"
#include "platform/EditorLimits.h"
#include "platform/Errors.h"
#include "platform/Process.h"
#include "TOV_RT/ZD_DataBase.h"
#include "TOV_RT/ZD_Map.h"
#include "TOV_RT/ZD_Player.h"
#include "shell/MainUnit.h"
#include "shell/MapTreeView.h"
#include "shell/ProjManager.h"
#include "shell/PlayerRun.h"
#include "shell/ProcessWait.h"
#include "shell/SelMusic.h"
#include "tests/shell/ProjectBaseTest.h"
#include "tests/support/MessageBoxScript.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

void WriteScript(const fs::path& path, const std::string& body)
{
    WriteFileBytes(path, "#!/bin/sh\n" + body);
    chmod(path.c_str(), 0755);
}

// The wait window, once it shows, tries every way of closing it, notes whether the audio
// engine is gone, then ends the program it waits for once Ready holds (or after about ten
// seconds).
struct TWaitProbe {
    std::function<bool()> Ready = [] { return true; };
    bool Shown = false;
    QString Caption;
    bool StayedOpen = false;
    bool AudioFreed = false;

    void Arm()
    {
        QTimer::singleShot(0, [this] {
            auto* wait = qobject_cast<TFormProcessWait*>(QApplication::activeModalWidget());
            ASSERT_NE(wait, nullptr);
            ASSERT_NE(wait->Process, nullptr);
            Shown = true;
            Caption = wait->windowTitle();
            AudioFreed = Melvane::Audio() == nullptr;
            wait->close();
            QTest::keyClick(wait, Qt::Key_Escape);
            QTest::keyClick(wait, Qt::Key_F4, Qt::AltModifier);
            wait->reject();
            StayedOpen = wait->isVisible() && wait->Process->IsRunning();
            EndWhenReady(wait->Process->Pid(), 1000);
        });
    }

    void EndWhenReady(pid_t pid, int triesLeft)
    {
        if (Ready() || triesLeft == 0) {
            kill(pid, SIGTERM);
            return;
        }
        QTimer::singleShot(10, [this, pid, triesLeft] { EndWhenReady(pid, triesLeft - 1); });
    }
};

// A project made by the editor's own main window, whose player is a stand-in script that
// writes its working folder and arguments, one a line, into args.txt and then runs until ended.
class TestPlayTest : public TProjectBaseTest {
protected:
    void SetUp() override
    {
        TProjectBaseTest::SetUp();
        fs::create_directories(Project);
        Window = std::make_unique<TFormZynMain>();
        Window->ProjectManager->CreateProject("Jeu", "Mon jeu");
        ASSERT_TRUE(Window->ProjectManager->IsOpen);
        // The arguments reach args.txt whole, by a rename.
        WriteScript(Project / "TOV_RT.exe", "pwd > args.new\nfor a in \"$@\"; do echo \"$a\" >> args.new; done\n"
                                            "mv args.new args.txt\nexec sleep 1000\n");
        LastMusic.Name = "Town";
    }
    void TearDown() override
    {
        Window.reset();
        TProjectBaseTest::TearDown();
    }

    // Plays, ending the player once it wrote its arguments.
    TWaitProbe Play()
    {
        TWaitProbe probe;
        probe.Ready = [this] { return fs::exists(Project / "args.txt"); };
        probe.Arm();
        Window->Action_GameTestPlayExecute();
        return probe;
    }
    void ChangeTheMap()
    {
        Window->Map->LowerLayer->SetChip(0, 0, 5001);
        Window->Map->Modified = true;
        // As at the next idle moment.
        Window->UpdateActions();
    }

    const fs::path Project = Base / "Jeu";
    std::unique_ptr<TFormZynMain> Window;
};

}  // namespace

TEST(TestPlayArgumentsTest, TheTwoFlagsGiveTheLastTwoWords)
{
    struct TRow {
        bool ShowTitle, FullScreen;
        std::vector<std::string> Words;
    };
    const TRow rows[] = {
        {false, false, {"TestPlay", "HideTitle", "Window"}},
        {true, false, {"TestPlay", "ShowTitle", "Window"}},
        {false, true, {"TestPlay", "HideTitle", "FullScreen"}},
        {true, true, {"TestPlay", "ShowTitle", "FullScreen"}},
    };
    for (const TRow& row : rows)
        EXPECT_EQ(TestPlayArguments(row.ShowTitle, row.FullScreen), row.Words);
}

TEST_F(TestPlayTest, ThePlayerRunsInTheProjectFolderWhileTheEditorWaitsWithoutSound)
{
    Window->FullScreen = true;
    Window->ShowTitle = true;
    ASSERT_NE(Melvane::Audio(), nullptr);
    TMessageBoxScript boxes;
    const TWaitProbe probe = Play();

    EXPECT_TRUE(boxes.Shown.empty());
    EXPECT_TRUE(probe.Shown);
    EXPECT_EQ(probe.Caption, "Tester le jeu");
    EXPECT_TRUE(probe.StayedOpen);
    EXPECT_TRUE(probe.AudioFreed);
    EXPECT_EQ(ReadFileBytes(Project / "args.txt"), Project.string() + "\nTestPlay\nShowTitle\nFullScreen\n");
    EXPECT_NE(Melvane::Audio(), nullptr);
    EXPECT_NE(Melvane::Audio()->WavePlayer(), nullptr);
    EXPECT_EQ(LastMusic.Name, "(OFF)");
}

TEST_F(TestPlayTest, AChangedMapIsSavedFirstOrNothingStarts)
{
    ChangeTheMap();
    const TAudioMelvane* audio = Melvane::Audio();
    {
        TMessageBoxScript boxes({IDNO});
        Window->Action_GameTestPlayExecute();
        EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"La carte a été modifiée, souhaitez-vous la sauvegarder?"});
    }
    EXPECT_FALSE(fs::exists(Project / "args.txt"));
    EXPECT_EQ(Melvane::Audio(), audio);
    EXPECT_EQ(LastMusic.Name, "Town");
    EXPECT_TRUE(Window->MapTreePane->IsModified());

    TMessageBoxScript boxes({IDYES});
    Window->FullScreen = false;
    Window->ShowTitle = false;
    const TWaitProbe probe = Play();
    EXPECT_TRUE(probe.Shown);
    EXPECT_FALSE(Window->MapTreePane->IsModified());
    TZynMap saved(0);
    saved.LoadFromProject(1);
    EXPECT_EQ(saved.LowerLayer->GetChip(0, 0), 5001);
    EXPECT_EQ(ReadFileBytes(Project / "args.txt"), Project.string() + "\nTestPlay\nHideTitle\nWindow\n");
}

TEST_F(TestPlayTest, AMissingPlayerSaysSoAndTheSoundComesBack)
{
    fs::remove(Project / "TOV_RT.exe");
    TMessageBoxScript boxes;
    Window->Action_GameTestPlayExecute();
    EXPECT_EQ(boxes.Texts(),
              std::vector<std::string>{"Impossible de tester le jeu : erreur fatale lors de la compilation du projet."});
    EXPECT_EQ(boxes.Shown.at(0).Flags & MB_ICONMASK, MB_ICONERROR);
    EXPECT_NE(Melvane::Audio(), nullptr);
    EXPECT_EQ(LastMusic.Name, "(OFF)");
}

// The battle test's run: the player sees the database held in memory, the project keeps its file.
class DatabaseRunTest : public TestPlayTest {
protected:
    void SetUp() override
    {
        TestPlayTest::SetUp();
        // The stand-in copies the database it finds, then ends.
        WriteScript(Project / "TOV_RT.exe", "cp TOV_RT.zyd seen.zyd 2>/dev/null\nexit 3\n");
        Original = ReadFileBytes(Project / "TOV_RT.zyd");
        DBPlayer->TCatalogOf<TZynPlayerItem>::FindItem(1)->Name = "Essai";
    }
    void Run() { RunPlayerOnDatabase(Window.get(), QStringLiteral("Combat test"), {"BattleTest"}); }

    std::string Original;
};

TEST_F(DatabaseRunTest, ThePlayerReadsTheDatabaseInMemoryAndTheFileComesBackWhole)
{
    TMessageBoxScript boxes;
    Run();
    EXPECT_TRUE(boxes.Shown.empty());
    EXPECT_EQ(ReadFileBytes(Project / "TOV_RT.zyd"), Original);
    EXPECT_FALSE(fs::exists(DatabaseBackupPath(ProjectFolder)));
    EXPECT_NE(Melvane::Audio(), nullptr);
    // The hero renamed in memory only.
    EXPECT_NE(ReadFileBytes(Project / "seen.zyd").find("\x5" "Essai"), std::string::npos);
    EXPECT_EQ(Original.find("\x5" "Essai"), std::string::npos);
    // The file spoilt since: what the test wrote is no copy of the file to go back to.
    WriteFileBytes(Project / "TOV_RT.zyd", "not a database");
    EXPECT_FALSE(DBDataBase->ReloadFromProject());
    EXPECT_FALSE(DBDataBase->RestoreLastFile());
    EXPECT_EQ(DBPlayer->TCatalogOf<TZynPlayerItem>::FindItem(1)->Name, "Essai");
}

TEST_F(DatabaseRunTest, WithoutADatabaseFileBeforeThereIsNoneAfter)
{
    fs::remove(Project / "TOV_RT.zyd");
    TMessageBoxScript boxes;
    Run();
    EXPECT_TRUE(boxes.Shown.empty());
    EXPECT_TRUE(fs::exists(Project / "seen.zyd"));
    EXPECT_FALSE(fs::exists(Project / "TOV_RT.zyd"));
    EXPECT_FALSE(fs::exists(DatabaseBackupPath(ProjectFolder)));
}

TEST_F(DatabaseRunTest, APlayerThatCannotStartIsSaidAndTheFileAndSoundComeBack)
{
    fs::remove(Project / "TOV_RT.exe");
    TMessageBoxScript boxes;
    Run();
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_TRUE(boxes.Texts()[0].starts_with(
        "Le programme du jeu n'a pas pu être lancé : impossible d'exécuter le test de combat."));
    EXPECT_EQ(ReadFileBytes(Project / "TOV_RT.zyd"), Original);
    EXPECT_NE(Melvane::Audio(), nullptr);
    EXPECT_NE(Melvane::Audio()->WavePlayer(), nullptr);
}

TEST_F(DatabaseRunTest, ACopyThatCannotGoBackIsKeptAndNamed)
{
    // The player leaves a folder where the database file was.
    WriteScript(Project / "TOV_RT.exe", "rm TOV_RT.zyd; mkdir -p TOV_RT.zyd/x\n");
    TMessageBoxScript boxes;
    Run();
    ASSERT_EQ(boxes.Texts().size(), 1u);
    const std::string backup = DatabaseBackupPath(ProjectFolder);
    EXPECT_NE(boxes.Texts()[0].find("« " + backup + " »"), std::string::npos) << boxes.Texts()[0];
    EXPECT_EQ(ReadFileBytes(backup), Original);
}

TEST_F(DatabaseRunTest, ASaveThatFailsLeavesNoCopyToOfferOverALaterSave)
{
    // Room for the copy, not for the larger database in memory.
    DBPlayer->TCatalogOf<TZynPlayerItem>::FindItem(1)->Name = std::string(40, 'E');
    {
        TMessageBoxScript boxes;
        const TFileSizeLimit limit(Original.size());
        EXPECT_THROW(Run(), Exception);
        EXPECT_TRUE(boxes.Shown.empty());
    }
    EXPECT_FALSE(fs::exists(Project / "seen.zyd"));
    EXPECT_TRUE(ReadFileBytes(Project / "TOV_RT.zyd") == Original);
    EXPECT_FALSE(fs::exists(DatabaseBackupPath(ProjectFolder)));
    EXPECT_NE(Melvane::Audio(), nullptr);

    // The user saves once there is room, and the next opening keeps that save.
    ASSERT_TRUE(DBDataBase->SaveToProject());
    const std::string later = ReadFileBytes(Project / "TOV_RT.zyd");
    TMessageBoxScript boxes;
    OfferDatabaseBackup(ProjectFolder, nullptr);
    EXPECT_TRUE(boxes.Shown.empty());
    EXPECT_TRUE(ReadFileBytes(Project / "TOV_RT.zyd") == later);
}

// A database file larger than any the editor makes is not copied, and the player is not run.
TEST_F(DatabaseRunTest, ADatabaseLargerThanAnyIsNeitherCopiedNorRun)
{
    const fs::path database = Project / "TOV_RT.zyd";
    PutSparseFile(database, TZynDataBase::FileMaxSize(EditorLimits()) + 1);  // it takes no disk
    TMessageBoxScript boxes;
    const TMemoryGrowth growth;
    Run();
    EXPECT_LT(growth.Bytes(), 64u << 20);
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_EQ(boxes.Texts()[0], "Le fichier temporaire n'a pas pu être créé : impossible d'exécuter le test de combat. "
                                "Impossible de lire le fichier « " + database.string() + " » : le fichier est trop grand.");
    EXPECT_FALSE(fs::exists(Project / "seen.zyd"));
    EXPECT_FALSE(fs::exists(DatabaseBackupPath(ProjectFolder)));
}

// The files of an editor that ended while its player ran: the player keeps links to the
// database it was given and to the copy, which go back in place after the run.
class InterruptedRunTest : public DatabaseRunTest {
protected:
    void SetUp() override
    {
        DatabaseRunTest::SetUp();
        Interrupt();
    }
    void Interrupt()
    {
        WriteScript(Project / "TOV_RT.exe",
                    "mkdir -p run && ln TOV_RT.zyd run/db && ln .TOV_RT.zyd.test run/copy && "
                    "ln .TOV_RT.zyd.test.stamp run/stamp\n");
        Run();
        fs::rename(Project / "run" / "db", Project / "TOV_RT.zyd");
        fs::rename(Project / "run" / "copy", DatabaseBackupPath(ProjectFolder));
        fs::rename(Project / "run" / "stamp", DatabaseBackupPath(ProjectFolder) + ".stamp");
        TestsDatabase = ReadFileBytes(Project / "TOV_RT.zyd");
        ASSERT_NE(TestsDatabase, Original);
    }
    bool CopyIsGone() const
    {
        return !fs::exists(DatabaseBackupPath(ProjectFolder)) && !fs::exists(DatabaseBackupPath(ProjectFolder) + ".stamp");
    }

    std::string TestsDatabase;
};

TEST_F(InterruptedRunTest, TheCopyIsOfferedWithYesOnlyWhileTheFileIsTheRunsOwn)
{
    {
        TMessageBoxScript boxes;
        OfferDatabaseBackup(ProjectFolder, nullptr);
        ASSERT_EQ(boxes.Shown.size(), 1u);
        EXPECT_EQ(boxes.Shown[0].Flags & MB_ICONMASK, MB_ICONQUESTION);
        EXPECT_EQ(DefaultMessageBoxButton(boxes.Shown[0].Flags), IDYES);
        EXPECT_TRUE(ReadFileBytes(Project / "TOV_RT.zyd") == Original);
        EXPECT_TRUE(CopyIsGone());
    }
    // Asked and refused: the run's file stays.
    Interrupt();
    {
        TMessageBoxScript boxes({IDNO});
        OfferDatabaseBackup(ProjectFolder, nullptr);
        ASSERT_EQ(boxes.Shown.size(), 1u);
        EXPECT_TRUE(ReadFileBytes(Project / "TOV_RT.zyd") == TestsDatabase);
        EXPECT_TRUE(CopyIsGone());
    }
}

TEST_F(InterruptedRunTest, AFileSavedSinceIsKeptUnlessTheUserSaysOtherwise)
{
    struct TCase {
        std::deque<int> Answers;
        bool Restored;
    };
    for (const TCase& c : {TCase{{}, false}, TCase{{IDYES}, true}}) {
        // A later save of the same database still replaces the run's file.
        ASSERT_TRUE(DBDataBase->SaveToProject());
        const std::string later = ReadFileBytes(Project / "TOV_RT.zyd");
        const std::string before = ReadFileBytes(DatabaseBackupPath(ProjectFolder));
        ASSERT_FALSE(later == before);
        TMessageBoxScript boxes(c.Answers);
        OfferDatabaseBackup(ProjectFolder, nullptr);
        ASSERT_EQ(boxes.Shown.size(), 1u);
        EXPECT_EQ(DefaultMessageBoxButton(boxes.Shown[0].Flags), IDNO);
        EXPECT_NE(boxes.Shown[0].Text.find("enregistrée depuis"), std::string::npos) << boxes.Shown[0].Text;
        EXPECT_TRUE(ReadFileBytes(Project / "TOV_RT.zyd") == (c.Restored ? before : later));
        EXPECT_TRUE(CopyIsGone());
        Interrupt();
    }

    // A copy without its note, equal to the file (the run never wrote it): nothing to ask.
    fs::remove(DatabaseBackupPath(ProjectFolder) + ".stamp");
    WriteFileBytes(Project / "TOV_RT.zyd", ReadFileBytes(DatabaseBackupPath(ProjectFolder)));
    TMessageBoxScript boxes;
    OfferDatabaseBackup(ProjectFolder, nullptr);
    EXPECT_TRUE(boxes.Shown.empty());
    EXPECT_TRUE(CopyIsGone());
}

// Neither the note nor the copy is ever held whole: a note larger than any the run writes is not
// the run's, and a copy is compared with the file a piece at a time.
TEST_F(InterruptedRunTest, TheNoteAndTheCopyAreNeverHeldWhole)
{
    const std::string copy = DatabaseBackupPath(ProjectFolder);
    {
        PutSparseFile(copy + ".stamp", 3ull << 30);  // it takes no disk
        TMessageBoxScript boxes;
        const TMemoryGrowth growth;
        OfferDatabaseBackup(ProjectFolder, nullptr);
        EXPECT_LT(growth.Bytes(), 64u << 20);
        ASSERT_EQ(boxes.Shown.size(), 1u);
        EXPECT_EQ(DefaultMessageBoxButton(boxes.Shown[0].Flags), IDNO);
        EXPECT_TRUE(ReadFileBytes(Project / "TOV_RT.zyd") == TestsDatabase);
        EXPECT_TRUE(CopyIsGone());
    }
    // The copy and the file alike, of 512 MB each: nothing to give back, nothing asked.
    Interrupt();
    fs::remove(copy + ".stamp");
    PutSparseFile(copy, 512u << 20);
    PutSparseFile(Project / "TOV_RT.zyd", 512u << 20);
    TMessageBoxScript boxes;
    const TMemoryGrowth growth;
    OfferDatabaseBackup(ProjectFolder, nullptr);
    EXPECT_LT(growth.Bytes(), 64u << 20);
    EXPECT_TRUE(boxes.Shown.empty());
    EXPECT_TRUE(CopyIsGone());
}

TEST_F(InterruptedRunTest, AtStartTheQuestionComesBeforeAnyWindowShows)
{
    Window.reset();
    int asked = 0;
    bool windowShown = true;
    SetMessageBoxHandler([&](const TMessageBoxRequest& request) {
        ++asked;
        const QWidgetList windows = QApplication::topLevelWidgets();
        windowShown = request.Owner || std::any_of(windows.begin(), windows.end(),
                                                   [](const QWidget* window) { return window->isVisible(); });
        return DefaultMessageBoxButton(request.Flags);
    });
    OfferLastProjectDatabaseBackup();
    Window = std::make_unique<TFormZynMain>();
    SetMessageBoxHandler(nullptr);
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(windowShown);
    EXPECT_TRUE(Window->ProjectManager->IsOpen);
    EXPECT_TRUE(ReadFileBytes(Project / "TOV_RT.zyd") == Original);
}

TEST(ProcessWaitTest, WithoutAProgramTheWindowClosesWithOk)
{
    TFormProcessWait wait(nullptr);
    EXPECT_EQ(wait.Timer1->interval(), 50);
    EXPECT_EQ(wait.exec(), QDialog::Accepted);
}

TEST(ProcessWaitTest, TheWindowWaitsWithoutTickingAndClosesWhenTheProgramEnds)
{
    TProcess process("/bin/sleep", {"60"}, TestFolder().string());
    TFormProcessWait wait(nullptr);
    wait.Process = &process;
    bool ticking = true;
    QTimer::singleShot(0, [&] {
        ticking = wait.Timer1->isActive();
        kill(process.Pid(), SIGTERM);
    });
    EXPECT_EQ(wait.exec(), QDialog::Accepted);
    EXPECT_FALSE(ticking);
    EXPECT_FALSE(process.IsRunning());
}
