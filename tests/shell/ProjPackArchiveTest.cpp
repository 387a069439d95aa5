// The game disk as the installer's peer sees it: lha from lhasa lists and extracts it.
#include <filesystem>
#include <map>

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QProcess>

#include "TOV_RT/Routines.h"
#include "platform/IniFile.h"
#include "platform/Process.h"
#include "shell/ProjPack.h"
#include "tests/shell/ShellDialogs.h"
#include "tests/support/MessageBoxScript.h"

namespace fs = std::filesystem;

namespace {

// Every file below Folder by its relative path, with its bytes.
std::map<std::string, std::string> Tree(const fs::path& folder)
{
    // Folders get no entry of their own, so an empty one does not count. The map sorts by path, so
    // two trees compare equal whatever order the files were met in.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), folder).string()] = ReadFileBytes(entry.path());
    return files;
}

// Runs lha with the arguments in Folder and gives what it wrote on both its outputs.
std::string Lha(const std::vector<std::string>& arguments, const fs::path& folder)
{
    // A missing lha fails the test instead of skipping it, and the caller gets an empty text.
    const std::string lha = FindOnPath("lha");
    if (lha.empty()) {
        ADD_FAILURE() << "lha (lhasa) is missing";
        return {};
    }
    QStringList list;
    for (const std::string& argument : arguments)
        list << QString::fromStdString(argument);
    QProcess process;
    process.setWorkingDirectory(QString::fromStdString(folder.string()));
    // Merged so that lha's error text appears in the failure messages below.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QString::fromStdString(lha), list);
    // -1 waits without a time limit.
    EXPECT_TRUE(process.waitForFinished(-1)) << process.errorString().toStdString();
    const std::string text = process.readAll().toStdString();
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << text;
    EXPECT_EQ(process.exitCode(), 0) << text;
    return text;
}

class ProjPackArchiveTest : public ::testing::Test, public TProjectFixture {};

}  // namespace

TEST_F(ProjPackArchiveTest, LhaExtractsTheProjectOverThePackage)
{
    WriteFileBytes(Project / "TOV_RT.exe", "MZ player");
    WriteFileBytes(Project / "TOV_RT.zyd", "ZynDataBase");
    WriteFileBytes(Project / "TOV_RT.zyt", "ZynMapTree");
    WriteFileBytes(Project / "Map0001.zym", "ZynMapUnit 1");
    WriteFileBytes(Project / "Map0012.zym", "ZynMapUnit 12");
    // No entry of the response file covers this name, so it must stay out of the archive.
    WriteFileBytes(Project / "notes.txt", "not part of the game");
    WriteGameTitle(Project.string() + "/", "Mon jeu");
    WritePicture(Project / "CharSet" / "Hero.png", IndexedPicture(288, 256));
    // 70000 bytes is more than a 16-bit size can hold.
    WriteFileBytes(Project / "Music" / "Theme.mid", std::string(70000, 'm'));
    // Same relative path as the project's picture but other bytes, so the extracted file shows
    // which of the two won.
    WriteFileBytes(Package / "CharSet" / "Hero.png", "the package's own hero");
    WriteFileBytes(Package / "Title" / "Titre.png", "package title");
    for (const char* file : {"Setup.exe.dat", "UNLHA32.DLL", "UNLHA32.TXT"})
        WriteFileBytes(Editor / file, file);
    const fs::path disk = Root / "disque";
    fs::create_directories(disk);

    TFormProjectPack form;
    form.show();
    // Set after show(), since showing puts the home folder here.
    form.Destination = disk.string() + "/";
    form.findChild<QCheckBox*>("CheckBox1")->setChecked(true);
    TMessageBoxScript boxes;
    form.ButtonStartClick();
    ASSERT_EQ(boxes.Texts(), std::vector<std::string>{"Le disque de jeu a été créé avec succès!"});

    const fs::path archive = disk / "Projet 1.lzh";
    const std::string listing = Lha({"l", archive.string()}, Root);
    // The package's files come first, so that the project's own take their place.
    ASSERT_NE(listing.find("Theme.mid"), std::string::npos) << listing;
    // The listing follows the order of the archive. An entry extracted later replaces an earlier
    // one of the same path, so the package has to come first.
    EXPECT_LT(listing.find("Titre.png"), listing.find("Theme.mid"));
    EXPECT_EQ(listing.find("notes.txt"), std::string::npos);

    const fs::path extracted = Root / "extrait";
    fs::create_directories(extracted);
    // x extracts with folders, f overwrites without asking and w= names the target. The f is
    // needed because CharSet/Hero.png comes twice.
    Lha({"xfw=" + extracted.string(), archive.string()}, Root);
    // The project's tree without the notes, plus the one file only the package has. Hero.png needs
    // no line, as the project's bytes are the expected ones.
    std::map<std::string, std::string> expected = Tree(Project);
    expected.erase("notes.txt");
    expected["Title/Titre.png"] = "package title";
    std::map<std::string, std::string> files = Tree(extracted);
    // The archived settings carry the flag that the player reads; the project's do not.
    EXPECT_EQ(TIniFile((extracted / "TOV_RT.ini").string()).ReadString("TOV_RT", "FullPackageFlag", ""), "1");
    EXPECT_FALSE(TIniFile((Project / "TOV_RT.ini").string()).ValueExists("TOV_RT", "FullPackageFlag"));
    // The two settings files differ by the flag, so they are left out of the comparison of bytes.
    files.erase("TOV_RT.ini");
    expected.erase("TOV_RT.ini");
    EXPECT_EQ(files, expected);
}
