/*
 * Tests the dialog that asks for a project disk's folder: which paths enable OK, which are refused
 * with what message, and what path comes out. The fixture replaces the drive queries with
 * functions over ordinary folders, so floppy, CD-ROM and unready drives can be played without
 * hardware. Message boxes are answered from a script that also records their texts.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include "TOV_RT/HelperUtils.h"
#include "controls/FolderView.h"
#include "shell/ProjDiskPath.h"
#include "tests/shell/ShellDialogs.h"
#include "tests/support/MessageBoxScript.h"

namespace fs = std::filesystem;

namespace {

// A fixed drive at the test's folder and, inside it, a floppy drive and a CD-ROM drive.
class ProjDiskPathTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetProgramFolder((Root / "editor").string());
        fs::create_directories(Root / "editor");
        fs::create_directories(Floppy);
        fs::create_directories(Disc);
        SetVolumeSource([this] { return std::vector<TVolume>{{Root.string(), ddFixed}, {Floppy.string(), ddRemovable}}; });
        TDiskDrives& drives = DiskDrives();
        drives.IsFloppyDrive = [this](const std::string& path) { return path.starts_with(Floppy.string()); };
        drives.IsCDRomDrive = [this](const std::string& path) { return path.starts_with(Disc.string()); };
        // Reads the member at the time of the call, so a test can make the drive unready after
        // SetUp.
        drives.IsDriveReady = [this](const std::string&) { return Ready; };
        // The floppy's root is its own folder, which lets the dialog tell the root of the floppy
        // from a folder on it.
        drives.DriveRoot = [this](const std::string& path) {
            return path.starts_with(Floppy.string()) ? Floppy.string() + "/" : std::string("/");
        };
    }
    void TearDown() override { SetProgramFolder(""); }

    // Types the path and presses OK; true when the dialog closed with OK.
    bool Choose(const std::string& path)
    {
        Form.show();
        Form.findChild<QLineEdit*>("Edit1")->setText(QString::fromStdString(path));
        // Clears the result of an earlier call on the same form. When OK refuses the path the
        // dialog stays open, and this value is what remains.
        Form.setResult(QDialog::Rejected);
        Form.findChild<QPushButton*>("ButtonOK")->click();
        return Form.result() == QDialog::Accepted;
    }

    // Floppy and Disc are built from Root, and members are initialised in the order of
    // declaration, so Root must stay first.
    const fs::path Root = TestFolder();
    const fs::path Floppy = Root / "floppy";
    const fs::path Disc = Root / "cdrom";
    bool Ready = true;
    TFormProjectDiskPath Form;
};

}  // namespace

TEST_F(ProjDiskPathTest, OkNeedsAnAbsolutePath)
{
    Form.show();
    auto* edit = Form.findChild<QLineEdit*>("Edit1");
    auto* ok = Form.findChild<QPushButton*>("ButtonOK");
    EXPECT_EQ(edit->maxLength(), 250);
    // Relative and home paths leave OK disabled; a lone "/" is already enough.
    for (const char* text : {"", "disque", "~/jeu", "./jeu"}) {
        edit->setText(text);
        EXPECT_FALSE(ok->isEnabled()) << text;
    }
    edit->setText("/");
    EXPECT_TRUE(ok->isEnabled());
}

TEST_F(ProjDiskPathTest, ExistingFolderIsTakenWithItsSeparator)
{
    fs::create_directories(Root / "jeux" / "disque");
    // "autre" is never created, so the ".." has to be resolved in the text of the path.
    EXPECT_TRUE(Choose((Root / "jeux" / "autre" / ".." / "disque").string()));
    EXPECT_EQ(Form.Path, (Root / "jeux" / "disque").string() + "/");
}

TEST_F(ProjDiskPathTest, MissingFolderIsCreatedOnRequest)
{
    const fs::path wanted = Root / "nouveau" / "disque";
    {
        // Answering no leaves the dialog open and the disk untouched; the block ends this script
        // before the one that says yes.
        TMessageBoxScript boxes({IDNO});
        EXPECT_FALSE(Choose(wanted.string()));
        EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Le répertoire n'existe pas, désirez-vous le créer?"});
        EXPECT_FALSE(fs::exists(wanted));
    }
    TMessageBoxScript boxes({IDYES});
    EXPECT_TRUE(Choose(wanted.string()));
    EXPECT_TRUE(fs::is_directory(wanted));
}

TEST_F(ProjDiskPathTest, DrivesThatCannotTakeTheDisk)
{
    struct Case {
        std::string Path;
        bool Ready;
        const char* Error;  // null when taken
    };
    // The root of the floppy is accepted but a folder on it is not. The last two rows are the
    // editor's own folder and its temporary one.
    const Case cases[] = {
        {Floppy.string(), true, nullptr},
        {(Floppy / "jeu").string(), true, "La valeur n'a pas pu être définie."},
        {Disc.string(), true, "La valeur n'a pas pu être définie."},
        {Root.string(), false, "Le matériel n'a pas pu être initialisé."},
        {(Root / "editor").string(), true, kForbiddenDiskFolder},
        {GetTempFolder() + "TOV_TEMP/GameDisk", true, kForbiddenDiskFolder},
    };
    for (const Case& c : cases) {
        Ready = c.Ready;
        TMessageBoxScript boxes({IDNO});
        EXPECT_EQ(Choose(c.Path), c.Error == nullptr) << c.Path;
        if (c.Error) {
            // One text and no more: "jeu" does not exist on the floppy, yet no offer to create it
            // appears, so the drive is checked first.
            EXPECT_EQ(boxes.Texts(), std::vector<std::string>{c.Error}) << c.Path;
        }
    }
}

TEST_F(ProjDiskPathTest, ShowingSelectsTheGivenFolder)
{
    fs::create_directories(Root / "jeux");
    // The path goes in with its closing separator, while the tree and the name box show it
    // without.
    Form.Path = (Root / "jeux").string() + "/";
    Form.show();
    EXPECT_EQ(Form.findChild<TFolderView*>("FolderView1")->GetSelectedPath(), (Root / "jeux").string());
    EXPECT_EQ(Form.findChild<QLineEdit*>("Edit1")->text().toStdString(), (Root / "jeux").string());
}
