/*
 * Drives the archiver through its command line and checks the archives, the reports and what is
 * left on disk. Most tests build a small tree, write a response file that names base folders and
 * the files below them, run the command, and list the entries with TLhaReader. The first test
 * hands the archive to the external lha program instead, which must be installed, to show that
 * another reader accepts it. A failed command must leave neither an archive nor a temporary file.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/CodePage.h"
#include "platform/unlha/LhaReader.h"
#include "platform/unlha/Unlha.h"
#include "tests/platform/ArchiveSamples.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

const char* const kMaterialFolders[] = {"Backdrop",      "Battle",       "CharSet", "ChipSet", "FaceSet",
                                        "GameOver",      "Monster",      "Movie",   "Music",   "Panorama",
                                        "Picture",       "Sound",        "System",  "Title",   "Battle2",
                                        "BattleCharSet", "BattleWeapon", "Frame",   "System2"};

// Result is 0 on success. Report holds the messages, which can include files passed over even when
// the command succeeded.
struct TPackResult {
    int Result;
    std::string Report;
};

TPackResult Pack(const std::string& command)
{
    // The report ends at its terminating zero when it becomes a string. One longer than this
    // buffer would be cut, and a search for a late message would then fail.
    char report[8192];
    const int result = Unlha(nullptr, command.c_str(), report, sizeof report);
    return {result, report};
}

// Packs the response lines given, in the test's folder.
TPackResult PackLines(const fs::path& archive, const std::string& lines, const std::string& switches = "-+ -r2 -d")
{
    // The response file lies beside the archive, and a second call in the same folder overwrites
    // it.
    const fs::path response = archive.parent_path() / "Response.lst";
    WriteFileBytes(response, lines);
    // The quotes let both paths contain blanks; the @ stands outside them and marks a list of
    // names rather than a name.
    return Pack("a " + switches + " \"" + archive.string() + "\" @\"" + response.string() + "\"");
}

// The names and methods of an archive's entries, in order.
std::vector<std::string> Entries(const fs::path& archive)
{
    TLhaReader reader({archive.string()});
    std::vector<std::string> entries;
    TLhaHeader header;
    // An entry becomes its method and path, such as "-lh5- text". The path is converted back from
    // the code page so that tests can compare it with UTF-8 literals.
    while (reader.Next(header))
        entries.push_back(header.Method + " " + CodePageToUtf8(header.Path));
    return entries;
}

// Names as lha lists them: bytes outside ASCII shown as '?'.
std::string Listed(const std::string& name)
{
    // Converting first matters for the count of marks: "è" is two bytes in UTF-8 but one in the
    // code page, so "Système.png" becomes "Syst?me.png" with a single mark.
    std::string listed = Utf8ToCodePage(name);
    for (char& c : listed)
        if (static_cast<unsigned char>(c) >= 0x80)
            c = '?';
    return listed;
}

}  // namespace

TEST(Unlha, LhaListsAndExtractsTheGameDiskArchive)
{
    const fs::path folder = TestFolder();
    // The folders have blanks in their names, so the quoting in the command and in the response
    // file is put to use.
    const fs::path project = folder / "Mes projets" / "Le Jeu";
    const fs::path package = folder / "QEL";
    const fs::path work = folder / "dossier temporaire" / "GameDisk";
    MakeSampleProject(project);
    WriteFileBytes(package / "Music" / "Thème du héros.mid", "the package's version");
    WriteFileBytes(package / "System" / "Système.png", RandomBytes(5000, 9));
    WriteFileBytes(package / "Notes.txt", "not a material folder");
    fs::create_directories(work);

    // A quoted line ending in a slash sets the base folder for the names after it. The same
    // material folders are therefore asked for twice, first from the package and then from the
    // project.
    std::string lines = "\"" + package.string() + "/\"\r\n";
    for (const char* name : kMaterialFolders)
        lines += std::string(name) + "\r\n";
    lines += "\"" + project.string() + "/\"\r\n";
    for (const char* name : kMaterialFolders)
        lines += std::string(name) + "\r\n";
    lines += "TOV_RT.exe\r\nTOV_RT.zyd\r\nTOV_RT.ini\r\nTOV_RT.zyt\r\nMap????.zym\r\n";
    // A base folder with no names after it adds nothing.
    lines += "\"" + package.string() + "/\"\r\n";
    WriteFileBytes(work / "Response.lst", lines);
    const auto projectBefore = TreeContents(project);
    const auto packageBefore = TreeContents(package);

    const fs::path archive = work / "Le Jeu.lzh";
    const TPackResult packed = Pack(PackerCommand(archive, work / "Response.lst"));
    ASSERT_EQ(packed.Result, 0) << packed.Report;
    // A name that is not found is reported without failing the command, as long as there is
    // something else to pack.
    EXPECT_NE(packed.Report.find("Introuvable : " + project.string() + "/TOV_RT.zyt"), std::string::npos);
    EXPECT_NE(packed.Report.find("Archive « " + archive.string() + " » créée"), std::string::npos);
    // Archiving only reads.
    EXPECT_EQ(TreeContents(project), projectBefore);
    EXPECT_EQ(TreeContents(package), packageBefore);

    // The package's files come first, so the project's replace them on extraction.
    auto expected = TreeContents(package);
    // The file lies beside the material folders, and no line of the list names it.
    expected.erase("Notes.txt");
    // Assigning by name lets the project's bytes win wherever both trees have the same path, as
    // extraction in archive order does.
    for (const auto& [name, bytes] : TreeContents(project))
        expected[name] = bytes;

    const TProgramRun test = RunProgram({"lha", "t", archive.string()}, folder);
    EXPECT_EQ(test.ExitCode, 0) << test.Output;
    const TProgramRun list = RunProgram({"lha", "l", archive.string()}, folder);
    EXPECT_EQ(list.ExitCode, 0) << list.Output;
    for (const auto& [name, bytes] : expected)
        EXPECT_NE(list.Output.find(Listed(name)), std::string::npos) << name;

    fs::create_directories(folder / "extracted");
    const TProgramRun extract = RunProgram({"lha", "xq", archive.string()}, folder / "extracted");
    EXPECT_EQ(extract.ExitCode, 0) << extract.Output;
    // lha creates files under the bytes stored in the archive, so the expected names are put in
    // the code page first.
    EXPECT_EQ(TreeContents(folder / "extracted"), InCodePage(expected));
    // The owner's right to execute must pass through the archive and be there again on the
    // extracted program.
    EXPECT_NE(fs::status(folder / "extracted" / "TOV_RT.exe").permissions() & fs::perms::owner_exec, fs::perms::none);
}

TEST(Unlha, NamesFollowTheirBaseFolderAndMatchWithoutCase)
{
    const fs::path folder = TestFolder();
    WriteFileBytes(folder / "one" / "Map0001.zym", "1");
    WriteFileBytes(folder / "one" / "Map0002.ZYM", "2");
    WriteFileBytes(folder / "one" / "Map01.zym", "short");
    WriteFileBytes(folder / "one" / "Picture" / "Vieux Château" / "Tour.bmp", "tour");
    WriteFileBytes(folder / "two" / "notes.TXT", "n");
    WriteFileBytes(folder / "two" / "ÉTÉ.txt", "é");
    WriteFileBytes(folder / "two" / "skip.dat", "s");

    // Names on the command line and in two response files; quotes inside a part, as the
    // packer puts them around a response file's path.
    WriteFileBytes(folder / "list two.lst", "\"" + (folder / "two").string() + "/\"\n*.txt\n");
    // Blanks around a name are dropped and case is ignored. The entries expected below have the
    // spelling found on disk, not the one in this list.
    WriteFileBytes(folder / "list-one.lst", "  map????.zym  \r\npicture/vieux château/TOUR.BMP\r\n");
    const fs::path archive = folder / "names.lzh";
    // The first base folder comes from the command line and serves the first list; the second list
    // begins by setting its own.
    const TPackResult packed =
        Pack("a -r2 \"" + archive.string() + "\" \"" + (folder / "one").string() + "/\" @" +
             (folder / "list-one.lst").string() + " @\"" + (folder / "list two.lst").string() + "\"");
    ASSERT_EQ(packed.Result, 0) << packed.Report;
    EXPECT_EQ(Entries(archive),
              (std::vector<std::string>{"-lh0- Map0001.zym", "-lh0- Map0002.ZYM",
                                        "-lh0- Picture/Vieux Château/Tour.bmp", "-lh0- notes.TXT", "-lh0- ÉTÉ.txt"}));
}

TEST(Unlha, FoldersNeedTheRecursiveSwitchAndTheirEntriesNeedD)
{
    const fs::path folder = TestFolder();
    const fs::path base = folder / "base";
    WriteFileBytes(base / "Sound" / "a.wav", "a");
    WriteFileBytes(base / "Sound" / "sub" / "b.wav", "b");
    fs::create_directories(base / "Sound" / "empty");
    const std::string lines = "\"" + base.string() + "/\"\r\nSound\r\n";

    // Without -r2 the folder is passed over, which leaves nothing to pack: the command fails and
    // no archive is made.
    const TPackResult flat = PackLines(folder / "flat.lzh", lines, "-d");
    EXPECT_NE(flat.Result, 0);
    EXPECT_NE(flat.Report.find("Dossier ignoré (sans -r2) : " + base.string() + "/Sound"), std::string::npos)
        << flat.Report;
    EXPECT_NE(flat.Report.find("Aucun fichier à archiver"), std::string::npos) << flat.Report;
    EXPECT_FALSE(fs::exists(folder / "flat.lzh"));

    // Without -d the files inside still bring their path along, but the folder "empty" leaves no
    // trace.
    ASSERT_EQ(PackLines(folder / "files.lzh", lines, "-r2").Result, 0);
    EXPECT_EQ(Entries(folder / "files.lzh"), (std::vector<std::string>{"-lh0- Sound/a.wav", "-lh0- Sound/sub/b.wav"}));

    ASSERT_EQ(PackLines(folder / "folders.lzh", lines, "-+ -r2 -d").Result, 0);
    // An -lhd- entry stands for a folder and comes before what the folder contains.
    EXPECT_EQ(Entries(folder / "folders.lzh"),
              (std::vector<std::string>{"-lhd- Sound", "-lh0- Sound/a.wav", "-lhd- Sound/empty", "-lhd- Sound/sub",
                                        "-lh0- Sound/sub/b.wav"}));
}

TEST(Unlha, EachFileIsPackedOrStoredWhicheverIsSmaller)
{
    const fs::path folder = TestFolder();
    WriteFileBytes(folder / "src" / "empty", "");
    WriteFileBytes(folder / "src" / "random", RandomBytes(100000, 41));
    WriteFileBytes(folder / "src" / "text", CompressibleBytes(100000, 42));
    ASSERT_EQ(PackLines(folder / "a.lzh", "\"" + (folder / "src").string() + "/\"\nempty\nrandom\ntext\n").Result, 0);
    // Neither an empty file nor random bytes get smaller by packing, so both are stored as -lh0-;
    // the repetitive text is packed as -lh5-.
    EXPECT_EQ(Entries(folder / "a.lzh"), (std::vector<std::string>{"-lh0- empty", "-lh0- random", "-lh5- text"}));
    // The random file takes its full 100000 bytes, so the total stays under 150000 only if the
    // text shrinks to less than half.
    EXPECT_LT(fs::file_size(folder / "a.lzh"), 100000u + 100000u / 2);
}

TEST(Unlha, LinksAndSpecialFilesAreLeftOut)
{
    // A link is never followed: it could lead out of the project, or loop.
    const fs::path folder = TestFolder();
    const fs::path base = folder / "base";
    WriteFileBytes(base / "Music" / "song.mid", "song");
    WriteFileBytes(folder / "private" / "secret.txt", "secret");
    // This link points to the folder it lies in, so following it would not end.
    fs::create_directory_symlink(base / "Music", base / "Music" / "again");
    fs::create_symlink(base / "Music" / "song.mid", base / "Music" / "alias.mid");
    fs::create_directory_symlink(folder / "private", base / "Music" / "out");
    // Here the folder named in the list is itself a link, and "Picture/secret.txt" tries to reach
    // a file through it. That is reported as a link, not as a missing file.
    fs::create_directory_symlink(folder / "private", base / "Picture");
    // Opening a pipe to read it would block until something opened the other end.
    ASSERT_EQ(mkfifo((base / "Music" / "pipe").c_str(), 0600), 0);

    const TPackResult packed = PackLines(folder / "a.lzh", "\"" + base.string() + "/\"\nMusic\nPicture\nPicture/secret.txt\n");
    ASSERT_EQ(packed.Result, 0) << packed.Report;
    for (const char* link : {"/Music/again", "/Music/alias.mid", "/Music/out", "/Picture"})
        EXPECT_NE(packed.Report.find("Lien symbolique, ignoré : " + base.string() + link), std::string::npos) << link;
    EXPECT_EQ(packed.Report.find("Introuvable"), std::string::npos) << packed.Report;
    EXPECT_NE(packed.Report.find("Ni fichier ni dossier, ignoré : " + base.string() + "/Music/pipe"),
              std::string::npos);
    // The folder entry for Music comes from the -d among the default switches.
    EXPECT_EQ(Entries(folder / "a.lzh"), (std::vector<std::string>{"-lhd- Music", "-lh0- Music/song.mid"}));
}

TEST(Unlha, AFailedCommandSaysWhyAndLeavesNoArchive)
{
    const fs::path folder = TestFolder();
    WriteFileBytes(folder / "src" / "ok.txt", "ok");
    WriteFileBytes(folder / "src" / "日本.txt", "no code page");
    WriteFileBytes(folder / "old.lzh", "an archive already there");
    WriteFileBytes(folder / "list.lst", "\"" + (folder / "src").string() + "/\"\nok.txt\n");
    // The good name comes first, so the command fails on the second name after having accepted
    // one.
    WriteFileBytes(folder / "japanese.lst", "\"" + (folder / "src").string() + "/\"\nok.txt\n日本.txt\n");
    WriteFileBytes(folder / "missing.lst", "\"" + (folder / "src").string() + "/\"\nnone.txt\n");
    // "ÿ" is the byte that separates an archive's folders.
    WriteFileBytes(folder / "src" / "L'Haÿ-les-Roses.png", "y");
    WriteFileBytes(folder / "src" / "Haÿ" / "a.txt", "y");
    WriteFileBytes(folder / "yfile.lst", "\"" + (folder / "src").string() + "/\"\nok.txt\nL'Haÿ-les-Roses.png\n");
    WriteFileBytes(folder / "yfolder.lst", "\"" + (folder / "src").string() + "/\"\nHaÿ/a.txt\n");
    // The file named here does exist, one level above the base folder, so the refusal is due to
    // the path and not to a missing file.
    WriteFileBytes(folder / "climb.lst", "\"" + (folder / "src").string() + "/\"\n../old.lzh\n");
    // The zero byte is added as a string of its own, since inside the literal it would end the
    // text. The message shows it as \x00.
    WriteFileBytes(folder / "nul.lst", "\"" + (folder / "src").string() + "/\"\n../a" + std::string(1, '\0') + "b\n");
    const std::string archive = "\"" + (folder / "new.lzh").string() + "\"";
    const std::string list = " @" + (folder / "list.lst").string();

    // Message is a part of the expected report, which may contain more text around it.
    const struct {
        std::string Command;
        std::string Message;
    } cases[] = {
        {"", "La commande de l'archiveur est vide."},
        {"x " + archive + list, "L'archiveur ne connaît pas la commande « x »."},
        {"a -m " + archive + list, "L'archiveur ne connaît pas l'option « -m »."},
        {"a -+ -r2 -d", "La commande de l'archiveur ne nomme pas d'archive."},
        {"a " + archive + " @" + (folder / "nothing.lst").string(),
         "La liste de fichiers « " + (folder / "nothing.lst").string() + " » est introuvable."},
        {"a " + archive + " @" + (folder / "missing.lst").string(), "Aucun fichier à archiver"},
        {"a " + archive + " @" + (folder / "climb.lst").string(), "Le nom « ../old.lzh » doit rester dans son dossier"},
        {"a " + archive + " @" + (folder / "nul.lst").string(), "Le nom « ../a\\x00b » doit rester dans son dossier"},
        {"a " + archive + " @" + (folder / "japanese.lst").string(), "Le nom « 日本.txt » contient des caractères"},
        {"a " + archive + " @" + (folder / "yfile.lst").string(), "Le nom « L'Haÿ-les-Roses.png » contient « ÿ »"},
        {"a " + archive + " @" + (folder / "yfolder.lst").string(), "Le nom « Haÿ/a.txt » contient « ÿ »"},
        {"a \"" + (folder / "old.lzh").string() + "\"" + list, "existe déjà : elle n'est pas remplacée."},
        {"a \"" + (folder / "no folder" / "new.lzh").string() + "\"" + list, "Impossible d'enregistrer le fichier"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Command);
        const TPackResult packed = Pack(c.Command);
        EXPECT_EQ(packed.Result, 1);
        EXPECT_NE(packed.Report.find(c.Message), std::string::npos) << packed.Report;
    }
    // The archive already there keeps its bytes, since the command refuses to replace it.
    EXPECT_EQ(ReadFileBytes(folder / "old.lzh"), "an archive already there");
    EXPECT_EQ(TreeContents(folder).count("new.lzh"), 0u);
    for (const auto& entry : fs::directory_iterator(folder))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
    // A null command with no report buffer must still come back with a failure code.
    EXPECT_NE(Unlha(nullptr, nullptr, nullptr, 0), 0);
}

TEST(Unlha, TheReportIsCutToTheBufferOnACharacterBoundary)
{
    // "L'archiveur ne connaît" has its two-byte "î" at bytes 20 and 21.
    char small[22];
    // Filled with x so that the end of the string can only come from a zero written by the call.
    std::fill(std::begin(small), std::end(small), 'x');
    EXPECT_EQ(Unlha(nullptr, "q", small, sizeof small), 1);
    // 22 bytes leave room for 21 and the terminator, which would split the "î"; the text therefore
    // ends after 20 bytes.
    EXPECT_EQ(std::string(small), "L'archiveur ne conna");

    char untouched[4] = {'a', 'b', 'c', '\0'};
    // With a size of 0 not even a terminator is written, yet the result still tells of the
    // failure.
    EXPECT_EQ(Unlha(nullptr, "q", untouched, 0), 1);
    EXPECT_EQ(std::string(untouched), "abc");
}
