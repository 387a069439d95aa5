/*
 * Checks how a project is packed into a game disk, with a fake archiver in place of the archive
 * library. SetUp points Form.Archiver at TFakeArchiver::Run, and Start sets the package option,
 * queues the answers to the boxes and calls ButtonStartClick. The fake takes the paths out of the
 * command it receives, notes what it saw in static fields and writes an archive of a chosen size.
 * Tests then compare those fields, the boxes and the entries of Disk. The static fields outlive a
 * test, so SetUp resets those that steer the fake.
 */
#include <deque>
#include <filesystem>
#include <stdexcept>

#include <gtest/gtest.h>

#include <QCheckBox>

#include "TOV_RT/HelperUtils.h"
#include "TOV_RT/Routines.h"
#include "controls/DashBox.h"
#include "platform/IniFile.h"
#include "platform/RegistryIniFile.h"
#include "shell/ProjDiskPath.h"
#include "shell/ProjPack.h"
#include "tests/shell/ShellDialogs.h"
#include "tests/support/MessageBoxScript.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kSuccess = "Le disque de jeu a été créé avec succès!";
constexpr const char* kCancelled = "La création du disque de jeu a été annulée.";

// An archive library that writes an archive of Size bytes where the command says, and notes
// what it saw; or that throws once it has seen it.
struct TFakeArchiver {
    // Static because Run is handed over as a plain function pointer and has no object to keep
    // state in. Command, Response and FlagWhileArchiving are not reset by SetUp; they hold what
    // the latest run saw.
    static inline int Result = 0;
    static inline bool Throws = false;
    static inline size_t Size = 1000;
    static inline int Calls = 0;
    static inline std::string Command;
    static inline std::string Response;
    static inline bool FlagWhileArchiving = false;

    static int Run(void*, const char* commandLine, char* output, uint32_t outputSize)
    {
        ++Calls;
        Command = commandLine;
        EXPECT_EQ(output, nullptr);
        EXPECT_EQ(outputSize, 0u);
        // The searched text is five characters long, so open is the first character of the path
        // and the next quote ends it. From -d "/tmp/x.lzh" this takes /tmp/x.lzh.
        const size_t open = Command.find(" -d \"") + 5;
        const std::string archive = Command.substr(open, Command.find('"', open) - open);
        // Skips the @ and the quote. The command ends with the closing quote, which the - 1 below
        // leaves out.
        const size_t at = Command.find("@\"") + 2;
        // Read now, because the work folder with the response file is gone once the packing ends.
        Response = ReadFileBytes(Command.substr(at, Command.size() - at - 1));
        // Looked up at this moment because the flag is cleared again before a test could see it.
        FlagWhileArchiving = TIniFile(ProjectFolder + "TOV_RT.ini").ValueExists("TOV_RT", "FullPackageFlag");
        // Throws after everything has been noted but before an archive exists.
        if (Throws)
            throw std::runtime_error("Archive illisible.");
        if (Result == 0) {
            std::string bytes(Size, '\0');
            // i * 7 alone would repeat every 256 bytes; i / 1000 shifts the pattern. Byte 1000 is
            // 7000 + 1 = 7001, which leaves 89 in one byte.
            for (size_t i = 0; i < Size; ++i)
                bytes[i] = static_cast<char>(i * 7 + i / 1000);
            WriteFileBytes(archive, bytes);
        }
        return Result;
    }
};

class ProjPackTest : public ::testing::Test, public TProjectFixture {
protected:
    void SetUp() override
    {
        TFakeArchiver::Result = 0;
        TFakeArchiver::Throws = false;
        TFakeArchiver::Size = 1000;
        TFakeArchiver::Calls = 0;
        WriteGameTitle(Project.string() + "/", "Mon jeu");
        WriteFileBytes(Editor / "Setup.exe.dat", "installateur");
        WriteFileBytes(Editor / "UNLHA32.DLL", "bibliotheque");
        WriteFileBytes(Editor / "UNLHA32.TXT", "texte");
        fs::create_directories(Disk);
        Form.Archiver = &TFakeArchiver::Run;
        Form.show();
        // Has to follow show(), which puts the home folder into Destination.
        Form.Destination = Disk.string() + "/";
    }

    // Starts the packing with or without the package; the boxes it shows are answered in turn.
    std::vector<std::string> Start(bool includeQel, std::deque<int> answers = {})
    {
        Form.findChild<QCheckBox*>("CheckBox1")->setChecked(includeQel);
        // The script covers this packing alone, so the texts returned hold no box from an earlier
        // Start.
        TMessageBoxScript boxes(std::move(answers));
        Form.ButtonStartClick();
        return boxes.Texts();
    }

    static std::vector<std::string> Entries(const fs::path& folder)
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        // directory_iterator promises no order, so the names are sorted for comparison.
        std::sort(names.begin(), names.end());
        return names;
    }

    bool FlagInProject() const { return TIniFile((Project / "TOV_RT.ini").string()).ValueExists("TOV_RT", "FullPackageFlag"); }

    // Root belongs to the TProjectFixture base, which is built before this member.
    const fs::path Disk = Root / "disque";
    TFormProjectPack Form;
};

std::string Lines(std::initializer_list<std::string> lines)
{
    // The last line gets its CRLF too, so joined blocks need no separator.
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

const std::string kFolderLines = Lines({"Backdrop", "Battle", "CharSet", "ChipSet", "FaceSet", "GameOver", "Monster",
                                        "Movie", "Music", "Panorama", "Picture", "Sound", "System", "Title", "Battle2",
                                        "BattleCharSet", "BattleWeapon", "Frame", "System2"});
// The four question marks stand for the number in names such as Map0001.zym.
const std::string kFileLines = Lines({"TOV_RT.exe", "TOV_RT.zyd", "TOV_RT.ini", "TOV_RT.zyt", "Map????.zym"});

}  // namespace

TEST(ProjPack, ResponseFileWithAndWithoutThePackage)
{
    const std::string project = "/home/moi/TovStudio Projects/Projet 1/";
    const std::string package = "/opt/tov/QEL/";
    const std::string without = ResponseFileText(project, package, false);
    EXPECT_EQ(without, "\"" + project + "\"\r\n" + kFolderLines + kFileLines);
    // One line for the project's folder, 19 folder names and 5 file names make 25.
    EXPECT_EQ(std::count(without.begin(), without.end(), '\n'), 25);
    const std::string with = ResponseFileText(project, package, true);
    // The package stands before the project so that the project's files replace its own. The file
    // lines follow the project only, and the package's folder is named once more at the end.
    EXPECT_EQ(with, "\"" + package + "\"\r\n" + kFolderLines + "\"" + project + "\"\r\n" + kFolderLines + kFileLines
                        + "\"" + package + "\"\r\n");
    // 1 + 19 for the package, 1 + 19 + 5 for the project and the closing line make 46.
    EXPECT_EQ(std::count(with.begin(), with.end(), '\n'), 46);
}

TEST(ProjPack, CommandQuotesBothPaths)
{
    EXPECT_EQ(ArchiveCommand("/tmp/a b/GameDisk/Projet 1.lzh", "/tmp/a b/GameDisk/Response.lst"),
              "a -+ -r2 -d \"/tmp/a b/GameDisk/Projet 1.lzh\" @\"/tmp/a b/GameDisk/Response.lst\"");
}

TEST_F(ProjPackTest, ShowingOffersTheHomeFolderAndTheRememberedOption)
{
    EditorSettings().WriteBool("", "IncludeQelOption", true);
    // SetUp has already shown the form, so it is hidden and shown again to pick up the option just
    // written.
    Form.hide();
    Form.show();
    EXPECT_EQ(Form.Destination, AddBackslash(HomeFolder()));
    EXPECT_EQ(Form.findChild<TDashBox*>("DashBox1")->Text().toStdString(), Form.Destination);
    EXPECT_TRUE(Form.findChild<QCheckBox*>("CheckBox1")->isChecked());
}

TEST_F(ProjPackTest, WritesTheGameDiskIntoAFolder)
{
    EXPECT_EQ(Start(false), std::vector<std::string>{kSuccess});
    EXPECT_EQ(Form.result(), QDialog::Accepted);
    const std::string work = GameDiskWorkFolder();
    EXPECT_EQ(TFakeArchiver::Command,
              "a -+ -r2 -d \"" + work + "Projet 1.lzh\" @\"" + work + "Response.lst\"");
    EXPECT_EQ(TFakeArchiver::Response, ResponseFileText(Project.string() + "/", GetRuntimePackagePath(), false));
    EXPECT_FALSE(TFakeArchiver::FlagWhileArchiving);

    EXPECT_EQ(Entries(Disk), (std::vector<std::string>{"Projet 1.lzh", "Setup.exe", "Setup.ini", "UNLHA32.DLL",
                                                        "UNLHA32.TXT"}));
    // DiskNumber is 0 when the archive goes whole into a folder; on floppies it is the number of
    // disks.
    EXPECT_EQ(ReadFileBytes(Disk / "Setup.ini"), "[Setup]\r\nProjectName=Projet 1\r\nGameTitle=Mon jeu\r\nDiskNumber=0\r\n");
    // The installer is kept as Setup.exe.dat in the editor's folder and gets its runnable name
    // only on the disk.
    EXPECT_EQ(ReadFileBytes(Disk / "Setup.exe"), "installateur");
    EXPECT_EQ(fs::file_size(Disk / "Projet 1.lzh"), 1000u);
    EXPECT_FALSE(fs::exists(work));
    // The default given is true, so false can only come from a stored value.
    EXPECT_FALSE(EditorSettings().ReadBool("", "IncludeQelOption", true));
}

TEST_F(ProjPackTest, FullPackageFlagLivesOnlyWhileArchiving)
{
    EXPECT_EQ(Start(true), std::vector<std::string>{kSuccess});
    EXPECT_TRUE(TFakeArchiver::FlagWhileArchiving);
    EXPECT_EQ(std::count(TFakeArchiver::Response.begin(), TFakeArchiver::Response.end(), '\n'), 46);
    // The flag is taken out of the project's own settings again, and the title beside it survives.
    EXPECT_FALSE(FlagInProject());
    EXPECT_EQ(ReadGameTitle(Project.string() + "/"), "Mon jeu");
    EXPECT_TRUE(EditorSettings().ReadBool("", "IncludeQelOption", false));
}

TEST_F(ProjPackTest, FailingArchiverLeavesNothingAtTheDestination)
{
    // Any result but 0 is a failure, and the fake then writes no archive.
    TFakeArchiver::Result = 1;
    EXPECT_EQ(Start(true), std::vector<std::string>{kCancelled});
    EXPECT_EQ(Form.result(), QDialog::Rejected);
    EXPECT_TRUE(fs::is_empty(Disk));
    EXPECT_FALSE(FlagInProject());
    EXPECT_FALSE(fs::exists(GameDiskWorkFolder()));
}

TEST_F(ProjPackTest, ThrowingArchiverClearsTheFlagAndPassesTheErrorOn)
{
    TFakeArchiver::Throws = true;
    Form.findChild<QCheckBox*>("CheckBox1")->setChecked(true);
    // Start is not used here: its script would be lost with the exception, while this one can
    // still be read afterwards.
    TMessageBoxScript boxes;
    EXPECT_THROW(Form.ButtonStartClick(), std::runtime_error);
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{kCancelled});
    // The flag was set when the archiver threw, so the next check proves that it is cleared on the
    // way out of an exception too.
    EXPECT_TRUE(TFakeArchiver::FlagWhileArchiving);
    EXPECT_FALSE(FlagInProject());
    EXPECT_EQ(Form.result(), QDialog::Rejected);
    EXPECT_TRUE(fs::is_empty(Disk));
    EXPECT_FALSE(fs::exists(GameDiskWorkFolder()));
}

TEST_F(ProjPackTest, MissingInstallerIsAFailure)
{
    fs::remove(Editor / "Setup.exe.dat");
    const std::vector<std::string> boxes = Start(false);
    ASSERT_FALSE(boxes.empty());
    // Other boxes may come first, so only the last one is fixed.
    EXPECT_EQ(boxes.back(), kCancelled);
    EXPECT_EQ(std::count(boxes.begin(), boxes.end(), kSuccess), 0);
    EXPECT_EQ(Form.result(), QDialog::Rejected);
}

TEST_F(ProjPackTest, DestinationInsideTheEditorsFolderIsRefused)
{
    Form.Destination = Editor.string() + "/";
    EXPECT_EQ(Start(false), std::vector<std::string>{kForbiddenDiskFolder});
    // The folder is refused before any archiving, and the form stays open for another choice.
    EXPECT_EQ(TFakeArchiver::Calls, 0);
    EXPECT_TRUE(Form.isVisible());
}

TEST_F(ProjPackTest, FloppyDisksTakeOnePieceEach)
{
    // One answer for each look at the drive, four in all. The first false makes the dialog ask for
    // disk 1 again, and each true lets the next piece be written.
    std::deque<bool> empty = {false, true, true, true};
    DiskDrives().IsFloppyDrive = [](const std::string&) { return true; };
    DiskDrives().IsDriveEmpty = [&empty](const std::string&) {
        const bool answer = empty.front();
        empty.pop_front();
        return answer;
    };
    // 480000 bytes fill the first disk's share and 1440000 the second's, so the one byte left over
    // needs a third disk.
    TFakeArchiver::Size = 480000 + 1440000 + 1;
    // One OK for the number of disks and four for the requests to insert one, as disk 1 is asked
    // for twice.
    const std::vector<std::string> boxes = Start(false, {IDOK, IDOK, IDOK, IDOK, IDOK});
    EXPECT_EQ(boxes, (std::vector<std::string>{"3 disquettes de 1.44MB sont nécessaires pour continuer l'opération.",
                                               "Veuillez insérer la disquette n° 1.", "Veuillez insérer la disquette n° 1.",
                                               "Veuillez insérer la disquette n° 2.", "Veuillez insérer la disquette n° 3.",
                                               kSuccess}));
    EXPECT_EQ(Entries(Disk), (std::vector<std::string>{"Projet 1.001", "Projet 1.002", "Projet 1.003", "Setup.exe",
                                                        "Setup.ini", "UNLHA32.DLL", "UNLHA32.TXT"}));
    EXPECT_EQ(fs::file_size(Disk / "Projet 1.001"), 480000u);
    EXPECT_EQ(fs::file_size(Disk / "Projet 1.002"), 1440000u);
    EXPECT_EQ(fs::file_size(Disk / "Projet 1.003"), 1u);
    EXPECT_EQ(TIniFile((Disk / "Setup.ini").string()).ReadInteger("Setup", "DiskNumber", 0), 3);
}

TEST_F(ProjPackTest, CancelledFloppyEndsThePacking)
{
    DiskDrives().IsFloppyDrive = [](const std::string&) { return true; };
    DiskDrives().IsDriveEmpty = [](const std::string&) { return true; };
    // One byte more than the first disk takes, so a second one is needed.
    TFakeArchiver::Size = 480001;
    // OK to the number of disks, OK to disk 1, and Cancel when disk 2 is asked for.
    const std::vector<std::string> boxes = Start(false, {IDOK, IDOK, IDCANCEL});
    EXPECT_EQ(boxes, (std::vector<std::string>{"2 disquettes de 1.44MB sont nécessaires pour continuer l'opération.",
                                               "Veuillez insérer la disquette n° 1.",
                                               "Veuillez insérer la disquette n° 2.", kCancelled}));
    // Disk 1 was already written and keeps its files: the installer's and the first piece. Only
    // the work folder is cleared away.
    EXPECT_EQ(Entries(Disk), (std::vector<std::string>{"Projet 1.001", "Setup.exe", "Setup.ini", "UNLHA32.DLL",
                                                        "UNLHA32.TXT"}));
    EXPECT_FALSE(fs::exists(GameDiskWorkFolder()));
}
