/*
 * Runs the patcher's wizard window against a throwaway project on disk and checks the status
 * label, the enabled buttons, the message boxes and the bytes left in the project folder. The
 * fixture builds a fresh project around the real player, and each test opens a TForm3 on it,
 * drives it through its controls and then reads the files back. Answers for message boxes are
 * queued in Boxes before the click that raises them, and the texts shown are compared afterwards
 * in order. Starting the game is replaced by a recorder, so no player runs. Several tests make a
 * write fail or kill the process halfway, to check that a whole player remains.
 */
#include <csignal>
#include <filesystem>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>

#include <QFontComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "PlayerBuild.h"
#include "patcher/Assist.h"
#include "patcher/BrowseEdit.h"
#include "patcher/ModificPolice.h"
#include "patcher/Starter.h"
#include "platform/Paths.h"
#include "platform/PlayerFont.h"
#include "platform/Registry.h"
#include "tests/support/MessageBoxScript.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowTesting.h"

namespace fs = std::filesystem;

namespace {

// These texts are compared in full, line breaks and quotes included, so a change of wording in the
// window has to be repeated here. The first three are statuses of the label; kOtherBuild is also
// expected as a message box when the player changed before the finish.
const std::string kReady = "Ce répertoire est correct. Cliquez sur \"Suivant\" pour continuer...";
const std::string kOtherBuild = "Le fichier \"TOV_RT.exe\" n'est pas celui fourni avec la version 1.09b";
const std::string kNoPlayer = "Le répertoire sélectionné ne contient pas le fichier \"TOV_RT.exe\"";
const std::string kEarlierEdition =
    "Le dossier sélectionné contient un jeu créé avec Tovrel Classic.\nImpossible d'achever l'opération.";
const std::string kUpdated = "La mise à jour s'est faite avec succès.";
const std::string kCopyFailed = "Erreur lors de la copie du fichier,\nvérifiez que le jeu n'est pas en cours d'exécution.";
// Expected only when the change creates the backup. With a backup already there, kChanged is the
// sole box and a single answer is queued.
const std::string kModificPoliceBackupMade = "Une copie de TOV_RT.exe a été créée dans le répertoire courant.";
const std::string kChanged = "Modifications effectuées avec succès!\nSouhaitez-vous lancer le jeu maintenant?";

// A project as the editor makes it: its material folders, the database template and the real
// player built beside this test program as its TOV_RT.exe. The registry's projects folder is
// the folder above it.
class ModificPoliceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Template = ReadFileBytes(ProgramFolder() + "TOV_RT.exe.dat");
        // A fatal assertion: with a player of another size the rest of SetUp is skipped, since the
        // offsets used by the tests would mean nothing.
        ASSERT_EQ(Template.size(), kPlayerFileSize) << "the built player is the one the patcher knows";
        for (const char* folder : {"Backdrop", "Battle", "BattleCharSet", "CharSet", "ChipSet", "System"})
            fs::create_directories(Project() / folder);
        fs::copy_file(ProgramFolder() + "TOV_RT.exe.dat", Player());
        fs::copy_file(ProgramFolder() + "TOV_RT.zyd.dat", Project() / "TOV_RT.zyd");
        TRegistry registry;
        registry.OpenKey(kEditorKey, true);
        // The trailing slash matters, because the first test expects the path box to start with
        // exactly this text.
        registry.WriteString("ProjectBasePath", Projects().string() + "/");
        // Records the path instead of launching it, so a test can tell whether and with what path
        // the game would have started.
        SetStartRoutine([this](const std::string& program) { Started.push_back(program); });
        Main.show();
    }

    static fs::path Projects() { return TestFolder() / "Projets"; }
    static fs::path Project() { return Projects() / "Mon Jeu"; }
    static fs::path Player() { return Project() / "TOV_RT.exe"; }
    // Two different copies: Backup() is the player as it was before its first font change, while
    // Kept() is the older player set aside by an update. A project that went through both holds
    // both.
    static fs::path Backup() { return Project() / "Sauvegarde_TOV_RT.exe"; }
    static fs::path Kept() { return Project() / "TOV_RT-Avant mise à jour.exe"; }

    // The window shown from the main window, with the project chosen.
    void Open(TForm3& window)
    {
        // Hidden first, so that finding Main visible later proves the wizard brought it back.
        Main.hide();
        window.show();
        // Replaces the projects folder the window starts with; the status and buttons follow the
        // new text.
        Control<TBrowseEdit>(window, "TV")->SetText(QString::fromStdString(Project().string()));
    }
    static std::string Status(TForm3& window) { return Control<QLabel>(window, "Label2")->text().toStdString(); }
    static bool CanGoOn(TForm3& window) { return window.button(QWizard::NextButton)->isEnabled(); }
    static QPushButton* UpdateButton(TForm3& window) { return Control<QPushButton>(window, "MAJ"); }
    static void ChooseFont(TForm3& window, const QString& name)
    {
        // Sets the edit text rather than picking a list entry, so a test can use names of fonts
        // that aren't installed, or an empty one.
        Control<QFontComboBox>(window, "FontJeu")->setEditText(name);
    }
    static void Finish(TForm3& window) { window.button(QWizard::FinishButton)->click(); }

    // The font name in a player file's block.
    static std::string FontOf(const std::string& player)
    {
        // The parser gets a bare pointer with no length, so the argument must be a whole player; a
        // short string would be read past its end.
        return ParsePlayerFontName(reinterpret_cast<const uint8_t*>(player.data() + kPlayerBlockOffset));
    }

    // The reason a write of the player gives when the file grew past the limit.
    static std::string TooLarge(const fs::path& file)
    {
        return "Impossible d'enregistrer le fichier « " + file.string() + " » : le fichier est trop grand.";
    }

    std::string Template;
    std::vector<std::string> Started;
    // A QWidget member, so the QApplication must exist before the fixture is constructed.
    QWidget Main;
    TMessageBoxScript Boxes;
};

}  // namespace

TEST_F(ModificPoliceTest, TheStatusTellsWhetherTheFolderHoldsTheKnownPlayer)
{
    struct TCase {
        const char* Name;
        std::function<void()> Change;
        std::string Status;
        // Ready stands for an enabled Next button and for next() really leaving the first page;
        // Update stands for an enabled MAJ button. With no player both are false, as there is
        // nothing to replace.
        bool Ready;
        bool Update;
    };
    const std::vector<TCase> cases = {
        {"the known player", [] {}, kReady, true, false},
        {"no player", [] { fs::remove(Player()); }, kNoPlayer, false, false},
        {"a player of another size", [this] { WriteFileBytes(Player(), Template + "x"); }, kOtherBuild, false, true},
        {"the same size, another build",
         [this] {
             std::string other = Template;
             // Flipping one bit keeps the size equal, so this case passes only if the content is
             // checked as well as the length.
             other[kPlayerBlockOffset + 20] ^= 1;  // the nonce
             WriteFileBytes(Player(), other);
         },
         kOtherBuild, false, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The cases alter the same file, so each one starts from the known player again, before
        // its window is created.
        WriteFileBytes(Player(), Template);
        c.Change();
        TForm3 window(&Main);
        window.show();
        EXPECT_EQ(Control<TBrowseEdit>(window, "TV")->Text().toStdString(), Projects().string() + "/");
        EXPECT_EQ(Status(window), kNoPlayer) << "the projects folder holds no player";
        Control<TBrowseEdit>(window, "TV")->SetText(QString::fromStdString(Project().string()));
        EXPECT_EQ(Status(window), c.Status);
        EXPECT_EQ(CanGoOn(window), c.Ready);
        EXPECT_EQ(UpdateButton(window)->isEnabled(), c.Update);
        window.next();
        EXPECT_EQ(window.currentId() == window.startId(), !c.Ready) << "the first page is left only when ready";
    }
}

TEST_F(ModificPoliceTest, TheFontNameIsWrittenInItsRoomAfterAOneTimeBackup)
{
    // An unusual mode, so that the check further down shows the rewritten file keeps the
    // permissions of the old one.
    chmod(Player().c_str(), 0750);
    {
        TForm3 window(&Main);
        Open(window);
        window.next();
        EXPECT_EQ(Control<QFontComboBox>(window, "FontJeu")->currentText(), "Lucida Console");
        ChooseFont(window, "ProggyTinyTT");
        // Answers are queued in the order of the boxes: the backup notice comes first, then the
        // question about starting the game.
        Boxes.Answer(IDOK);
        Boxes.Answer(IDNO);
        Finish(window);
        EXPECT_EQ(Boxes.Texts(), (std::vector<std::string>{kModificPoliceBackupMade, kChanged}));
        EXPECT_EQ(Boxes.Shown.back().Caption, "Confirmation");
        EXPECT_FALSE(window.isVisible());
        EXPECT_TRUE(Main.isVisible());
        EXPECT_TRUE(Started.empty());
    }
    std::string expected = Template;
    // 0x0C is 12, the length of "ProggyTinyTT", whose characters start four bytes further on.
    // Nothing after the twelfth character is replaced here, so the rest of the room must keep the
    // template's bytes.
    expected.replace(kPlayerBlockOffset + 26, 1, "\x0C");
    expected.replace(kPlayerBlockOffset + 30, 12, "ProggyTinyTT");
    const std::string written = ReadFileBytes(Player());
    ASSERT_EQ(written.size(), expected.size());
    // Compares just the font block as hex, which gives a readable difference; the comparison of
    // the whole file below yields only true or false.
    EXPECT_EQ(HexBytes(written.substr(kPlayerBlockOffset, kPlayerFontSize)),
              HexBytes(expected.substr(kPlayerBlockOffset, kPlayerFontSize)));
    EXPECT_TRUE(written == expected) << "bytes outside the font's room changed";
    EXPECT_TRUE(ReadFileBytes(Backup()) == Template);
    struct stat st {};
    ASSERT_EQ(stat(Player().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0750u);

    // A second change leaves the backup as it was.
    Boxes.Shown.clear();
    TForm3 again(&Main);
    Open(again);
    again.next();
    ChooseFont(again, "Liberation Mono");
    // One answer is enough, since the existing backup means no notice is shown.
    Boxes.Answer(IDNO);
    Finish(again);
    EXPECT_EQ(Boxes.Texts(), std::vector<std::string>{kChanged});
    EXPECT_EQ(FontOf(ReadFileBytes(Player())), "Liberation Mono");
    EXPECT_TRUE(ReadFileBytes(Backup()) == Template);
}

TEST_F(ModificPoliceTest, OnlyANameThatFitsCanBeWritten)
{
    struct TCase {
        QString Name;
        bool Fits;
    };
    // The limit is 19 characters, not UTF-8 bytes: "Dix-neuf caractères" has 19 characters but 20
    // bytes and fits, while the next name has 20 characters. The last name has only 7, so it is
    // refused for its characters and not for its length.
    const std::vector<TCase> cases = {
        {"Dix-neuf caractères", true},
        {"Vingt caractères ici", false},
        {"", false},
        {"Noto 日本", false},
    };
    // With the backup in place beforehand, the finish at the end raises only the question about
    // starting the game.
    fs::copy_file(Player(), Backup());
    TForm3 window(&Main);
    Open(window);
    window.next();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name.toStdString());
        ChooseFont(window, c.Name);
        EXPECT_EQ(window.button(QWizard::FinishButton)->isEnabled(), c.Fits);
    }
    ChooseFont(window, "Vingt caractères ici");
    // The disabled button isn't the only guard: accept() must itself refuse the name, keep the
    // window open and leave the player unwritten.
    window.accept();  // as a finish that bypassed the button
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(ReadFileBytes(Player()) == Template);
    ChooseFont(window, "Dix-neuf caractères");
    Boxes.Answer(IDNO);
    Finish(window);
    EXPECT_EQ(FontOf(ReadFileBytes(Player())), "Dix-neuf caractères");
}

TEST_F(ModificPoliceTest, AnOlderPlayerIsKeptAndReplacedByTheTemplateFirst)
{
    const std::string older = "un ancien lecteur";
    WriteFileBytes(Player(), older);
    // No execute bits for group and others, so the result shows what the update adds: 0700 with
    // 0111 gives the 0711 expected below.
    chmod(Player().c_str(), 0700);
    TForm3 window(&Main);
    Open(window);
    ASSERT_TRUE(UpdateButton(window)->isEnabled());
    UpdateButton(window)->click();
    EXPECT_EQ(Boxes.Texts(), std::vector<std::string>{kUpdated});
    EXPECT_EQ(ReadFileBytes(Kept()), older);
    EXPECT_TRUE(ReadFileBytes(Player()) == Template);
    struct stat st {};
    ASSERT_EQ(stat(Player().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0711u) << "the new player runs";
    EXPECT_EQ(Status(window), kReady);
    EXPECT_TRUE(CanGoOn(window));
    EXPECT_FALSE(UpdateButton(window)->isEnabled());

    window.next();
    ChooseFont(window, "Arial");
    Boxes.Answer(IDOK);
    Boxes.Answer(IDNO);
    Finish(window);
    // The order matters: the backup is taken at the font change, after the update, so it holds the
    // template and not the older player, which stays under its kept name.
    EXPECT_TRUE(ReadFileBytes(Backup()) == Template) << "the backup holds the new player before the change";
    EXPECT_EQ(FontOf(ReadFileBytes(Player())), "Arial");
    EXPECT_EQ(ReadFileBytes(Kept()), older);
}

TEST_F(ModificPoliceTest, AnUpdateThatCannotBeDoneLeavesThePlayerUntouched)
{
    const std::string older = "un ancien lecteur";
    struct TCase {
        const char* Name;
        std::function<void()> Prepare;
        std::string Message;
        std::string Kept;  // what the kept name holds afterwards, empty for nothing
    };
    // Each case blocks the update at a different point: the project's folders, the name for the
    // kept player, a missing template, and a template one byte short.
    const std::vector<TCase> cases = {
        {"a project of the earlier edition", [] { fs::remove(Project() / "BattleCharSet"); }, kEarlierEdition, ""},
        {"an earlier player kept already", [] { WriteFileBytes(Kept(), "gardé"); },
         "Le fichier \"TOV_RT.exe\" n'a pas pu être renommé en \"TOV_RT-Avant mise à jour.exe\" (un fichier de ce nom "
         "existe peut-être déjà).\nImpossible d'achever l'opération.",
         "gardé"},
        {"no template beside the patcher", [] { SetProgramFolder((TestFolder() / "outil").string()); }, kCopyFailed,
         ""},
        {"a template of another build",
         [this] {
             fs::create_directory(TestFolder() / "outil");
             WriteFileBytes(TestFolder() / "outil" / "TOV_RT.exe.dat", Template.substr(1));
             SetProgramFolder((TestFolder() / "outil").string());
         },
         "Le modèle \"TOV_RT.exe.dat\" placé à côté de TovPatcher n'est pas celui fourni avec la version "
         "1.09b.\nImpossible d'achever l'opération.",
         ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Undoes what the previous case left: the program folder, the "outil" folder and the kept
        // player. The missing template case depends on it, as "outil" must not exist there.
        SetProgramFolder("");
        fs::remove_all(TestFolder() / "outil");
        fs::remove(Kept());
        fs::create_directories(Project() / "BattleCharSet");
        WriteFileBytes(Player(), older);
        c.Prepare();
        Boxes.Shown.clear();
        TForm3 window(&Main);
        Open(window);
        UpdateButton(window)->click();
        EXPECT_EQ(Boxes.Texts(), std::vector<std::string>{c.Message});
        EXPECT_EQ(ReadFileBytes(Player()), older);
        EXPECT_EQ(fs::exists(Kept()) ? ReadFileBytes(Kept()) : "", c.Kept);
        EXPECT_FALSE(CanGoOn(window));
    }
}

TEST_F(ModificPoliceTest, ACopyThatFailsPutsTheOlderPlayerBack)
{
    const std::string older = "un ancien lecteur";
    WriteFileBytes(Player(), older);
    TForm3 window(&Main);
    Open(window);
    {
        // Half the template's size lets the copy begin and fail midway. The limit ends with the
        // block, so it covers the click alone.
        TFileSizeLimit limit(Template.size() / 2);
        UpdateButton(window)->click();
    }
    EXPECT_EQ(Boxes.Texts(), std::vector<std::string>{TooLarge(Player())});
    EXPECT_EQ(ReadFileBytes(Player()), older);
    EXPECT_FALSE(fs::exists(Kept()));
    // Eight is the six material folders plus TOV_RT.exe and TOV_RT.zyd.
    EXPECT_EQ(FolderNames(Project()).size(), 8u) << "no temporary file stays behind";
    EXPECT_TRUE(UpdateButton(window)->isEnabled());
}

TEST_F(ModificPoliceTest, APlayerThatChangedOrCannotBeWrittenIsLeftAsItWas)
{
    {
        TForm3 window(&Main);
        Open(window);
        window.next();
        // Swapped after the first page accepted the player, so the finish has to check the file
        // again. It must then make no backup and go back to the first page with a fresh status.
        WriteFileBytes(Player(), "remplacé entre-temps");
        Finish(window);
        EXPECT_EQ(Boxes.Texts(), std::vector<std::string>{kOtherBuild});
        EXPECT_EQ(ReadFileBytes(Player()), "remplacé entre-temps");
        EXPECT_FALSE(fs::exists(Backup()));
        EXPECT_EQ(window.currentId(), window.startId());
        EXPECT_EQ(Status(window), kOtherBuild);
    }
    WriteFileBytes(Player(), Template);
    // The backup exists already, so the failed write is the only thing left to raise a box.
    fs::copy_file(Player(), Backup());
    Boxes.Shown.clear();
    TForm3 window(&Main);
    Open(window);
    window.next();
    ChooseFont(window, "Arial");
    {
        TFileSizeLimit limit(Template.size() / 2);
        Finish(window);
    }
    EXPECT_EQ(Boxes.Texts(), std::vector<std::string>{TooLarge(Player())});
    EXPECT_TRUE(ReadFileBytes(Player()) == Template);
    EXPECT_TRUE(window.isVisible());
}

TEST_F(ModificPoliceTest, AKillDuringTheUpdateLeavesAWholePlayerAndTheUpdateCanBeDoneAgain)
{
    const std::string older = "un ancien lecteur";
    WriteFileBytes(Player(), older);
    {
        TForm3 window(&Main);
        Open(window);
        // The update's process dies while it writes the new player, as under a kill.
        EXPECT_EXIT(
            {
                DieOnWritingPast(Template.size() / 2);
                window.MAJClick();
            },
            ::testing::KilledBySignal(SIGXFSZ), "");
    }
    EXPECT_TRUE(fs::exists(Player()));
    EXPECT_EQ(ReadFileBytes(Player()), older) << "a whole player at its name";

    // A new window stands for the tool being started again; by the time the project is chosen, the
    // leftover temporary must be gone.
    TForm3 window(&Main);
    Open(window);
    EXPECT_EQ(Status(window), kOtherBuild);
    for (const std::string& name : FolderNames(Project()))
        EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name << ": the killed write's temporary is removed";
    UpdateButton(window)->click();
    EXPECT_EQ(Boxes.Texts(), std::vector<std::string>{kUpdated});
    EXPECT_TRUE(ReadFileBytes(Player()) == Template);
    EXPECT_EQ(ReadFileBytes(Kept()), older);
}

TEST_F(ModificPoliceTest, YesStartsTheGameByItsPathAndEndsTheTool)
{
    TForm3 window(&Main);
    // Created before the finish, as a spy counts only signals emitted after it is attached.
    QSignalSpy ended(&window, &TForm3::EndRequested);
    Open(window);
    window.next();
    Boxes.Answer(IDOK);
    Boxes.Answer(IDYES);
    Finish(window);
    EXPECT_EQ(Started, std::vector<std::string>{Player().string()});
    EXPECT_EQ(ended.count(), 1);
    // No font was chosen, so finishing writes back the name the page proposed.
    EXPECT_EQ(FontOf(ReadFileBytes(Player())), "Lucida Console");
}

TEST_F(ModificPoliceTest, CancellingShowsTheMainWindowAgain)
{
    TForm3 window(&Main);
    Open(window);
    window.next();
    // Choosing a name touches no file by itself; without a finish the player stays equal to the
    // template and no box appears.
    ChooseFont(window, "Arial");
    window.button(QWizard::CancelButton)->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(Main.isVisible());
    EXPECT_TRUE(ReadFileBytes(Player()) == Template);
    EXPECT_TRUE(Boxes.Shown.empty());
}
