/*
 * Covers how materials are found in the project and package folders, and how settings are kept in
 * the registry and in the project's TOV_RT.ini. The fixture builds both folders and points the
 * shared ProjectFolder and the package path at them, so listing and lookup work on real files. The
 * plain tests set up what they need themselves and expect to begin without stored settings. Where
 * the stored form matters, they read the registry value or the file's bytes directly instead of
 * going through the getters.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "platform/Hourglass.h"
#include "platform/Paths.h"
#include "platform/Registry.h"
#include "platform/RegistryIniFile.h"
#include "TOV_RT/Picture.h"
#include "TOV_RT/RuntimeData.h"
#include "TOV_RT/Routines.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

// A project folder and a package folder side by side, with the editor's folder beside them.
class RuntimeDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Root = TestFolder();
        fs::create_directories(Root / "editor");
        fs::create_directories(Root / "project");
        fs::create_directories(Root / "package");
        SetProgramFolder((Root / "editor").string());
        // ProjectFolder is a plain global with no setter to normalise it, so the closing slash is
        // added by hand. The package path may be given without one.
        ProjectFolder = (Root / "project").string() + "/";
        SetRuntimePackagePath((Root / "package").string());
    }

    // The content is a single letter and no real picture or sound: listing and lookup go by the
    // file's name and place, so these tests need no valid data.
    void Project(const std::string& file) { WriteFileBytes(Root / "project" / file, "p"); }
    void Package(const std::string& file) { WriteFileBytes(Root / "package" / file, "q"); }
    std::string ProjectPath(const std::string& file) const { return (Root / "project" / file).string(); }
    std::string PackagePath(const std::string& file) const { return (Root / "package" / file).string(); }

    fs::path Root;
};

// Reads the stored text past the getters, which may add to it: the package path is stored without
// a closing slash but returned with one.
std::string RegistryValue(const std::string& name)
{
    TRegistry reg;
    reg.OpenKey("\\Software\\Kelmoor\\TovStudio", false);
    return reg.ReadString(name);
}

}  // namespace

TEST_F(RuntimeDataTest, ListsProjectNamesThenPackageOnlyNames)
{
    Project("CharSet/Hero1.png");
    Project("CharSet/Hero10.bmp");
    Package("CharSet/Hero1.bmp");
    Package("CharSet/Hero2.png");
    // Names are compared without their extension, so the package's Hero1.bmp is hidden by the
    // project's Hero1.png. The two groups are sorted apart, which is why Hero10 stands before
    // Hero2 here.
    EXPECT_EQ(GetMaterialList("CharSet", PictureExtensions),
              (std::vector<std::string>{"Hero1", "Hero10", "Hero2 <QEL>"}));
}

TEST_F(RuntimeDataTest, ListingKeepsOnlyMaterialFilesOnce)
{
    Project("Music/Theme.MID");
    Project("Music/theme.mp3");      // the same name again
    Project("Music/Battle.wav");
    Project("Music/Notes.txt");      // another kind
    Project("Music/.hidden.mid");    // hidden
    Project("Music/mid");            // no extension
    fs::create_directories(Root / "project" / "Music" / "Folder.mid");
    Package("music/Battle.WAV");     // the package folder under another case
    Package("music/Zone.mp3");
    // Battle appears without the suffix because the project's copy hides the package's, although
    // folder and extension differ in case there.
    EXPECT_EQ(GetMaterialList("Music", MusicExtensions),
              (std::vector<std::string>{"Battle", "Theme", "Zone <QEL>"}));
    // Neither folder has a Sound subfolder; that gives an empty list and no error.
    EXPECT_EQ(GetMaterialList("Sound", SoundExtensions), std::vector<std::string>{});
}

TEST_F(RuntimeDataTest, SortsTrailingNumbersByValueEvenWhenLong)
{
    for (const char* name : {"Hero10", "Hero2", "hero1", "Hero", "Hero20231215093000123", "Hero9999999999",
                             "Hero007", "Monster1", "A"})
        Project(std::string("Picture/") + name + ".png");
    // Case is ignored, a name without a number comes before its numbered ones, and leading zeros
    // do not count, so 007 falls between 2 and 10. The two longest numbers do not fit in 32 bits,
    // so a conversion to a plain int would misplace them or fail.
    EXPECT_EQ(GetMaterialList("Picture", PictureExtensions),
              (std::vector<std::string>{"A", "Hero", "hero1", "Hero2", "Hero007", "Hero10", "Hero9999999999",
                                        "Hero20231215093000123", "Monster1"}));
}

TEST_F(RuntimeDataTest, ListingShowsTheHourglass)
{
    int depth = 0;
    int deepest = 0;
    // The handler gets true when the wait begins and false when it ends. A final depth of 0 shows
    // the calls are paired, and a deepest of 1 that they were not nested.
    SetHourglassHandler([&](bool busy) {
        depth += busy ? 1 : -1;
        deepest = std::max(deepest, depth);
    });
    GetMaterialList("Title", PictureExtensions);
    EXPECT_EQ(deepest, 1);
    EXPECT_EQ(depth, 0);
}

TEST_F(RuntimeDataTest, FindMaterialFilePrefersTheProjectThenTheExtensionOrder)
{
    Project("CharSet/Hero1.png");
    Package("CharSet/Hero1.bmp");
    // The package's bmp loses to the project's png: the folder is decided before the extension.
    // Once the project has both, its bmp wins, so bmp comes before png in PictureExtensions.
    EXPECT_EQ(FindMaterialFile("Hero1", "CharSet", PictureExtensions), ProjectPath("CharSet/Hero1.png"));
    Project("CharSet/Hero1.bmp");
    EXPECT_EQ(FindMaterialFile("Hero1", "CharSet", PictureExtensions), ProjectPath("CharSet/Hero1.bmp"));
    Package("CharSet/Hero2.xyz");
    EXPECT_EQ(FindMaterialFile("Hero2", "CharSet", PictureExtensions), PackagePath("CharSet/Hero2.xyz"));
    EXPECT_EQ(FindMaterialFile("Nobody", "CharSet", PictureExtensions), "");
    EXPECT_EQ(FindMaterialFile("", "CharSet", PictureExtensions), "");
}

TEST_F(RuntimeDataTest, FindMaterialFileIgnoresCaseAndRefusesEscapingNames)
{
    Project("charset/HERO1.Png");
    // The path comes back as spelled on disk, since the requested spelling would not open on a
    // file system that tells case apart.
    EXPECT_EQ(FindMaterialFile("Hero1", "CharSet", PictureExtensions), ProjectPath("charset/HERO1.Png"));
    Project("CharSet/Secret.png");
    // A material name is one plain file name. Separators of either kind and the dot names give an
    // empty result, so a name stored in a record cannot lead out of its material folder.
    for (const char* name : {"../project/CharSet/Secret", "sub/Secret", "..\\Secret", "..", "."})
        EXPECT_EQ(FindMaterialFile(name, "CharSet", PictureExtensions), "") << name;
    fs::create_directories(Root / "project" / "Sound" / "Folder.wav");
    EXPECT_EQ(FindMaterialFile("Folder", "Sound", SoundExtensions), "");  // a folder is no file
}

TEST_F(RuntimeDataTest, AMaterialThatCannotBeReadIsListedAndFoundSoThatItsLoadSaysWhy)
{
    const TNoWaitGuard guard;
    Package("CharSet/Hero.png");
    fs::create_directories(Root / "project" / "CharSet");
    const std::string path = ProjectPath("CharSet/Hero.png");
    for (const TNotAFile& kind : UnreadableFiles()) {
        SCOPED_TRACE(kind.Name);
        // Each kind is put at the same path in turn, while the package keeps a readable Hero that
        // would show if the project's entry were skipped.
        kind.Put(path);
        if (std::string(kind.Name) == "a folder") {
            // A folder is none: the package's material shows.
            EXPECT_EQ(GetMaterialList("CharSet", PictureExtensions), std::vector<std::string>{"Hero <QEL>"});
            EXPECT_EQ(FindMaterialFile("Hero", "CharSet", PictureExtensions), PackagePath("CharSet/Hero.png"));
            continue;
        }
        // No suffix: the unreadable project file still hides the package's Hero. Falling back to
        // the package would cover up the problem instead of letting the load report it.
        EXPECT_EQ(GetMaterialList("CharSet", PictureExtensions), std::vector<std::string>{"Hero"});
        EXPECT_EQ(FindMaterialFile("Hero", "CharSet", PictureExtensions), path);
        try {
            Picture().LoadFromFile(path);
            // Reached when the load does not throw; without this line the test would pass in
            // silence.
            ADD_FAILURE() << "loaded";
        } catch (const std::exception& error) {
            EXPECT_EQ(error.what(), "Impossible de lire le fichier « " + path + " » : " + kind.Reason + ".");
        }
    }
    // A link to a folder is no material either.
    fs::remove_all(path);
    // The link needs its name free, hence the removal before it. It is judged by what it points
    // to, so the result equals that of a plain folder.
    fs::create_directory_symlink(Root / "package", path);
    EXPECT_EQ(GetMaterialList("CharSet", PictureExtensions), std::vector<std::string>{"Hero <QEL>"});
}

TEST_F(RuntimeDataTest, AMaterialFoundNowhereNeverReachesAFileOfTheCurrentFolder)
{
    // The material manager leaves the current folder wherever the user browsed.
    const fs::path browsed = Root / "browsed";
    // The file has no extension, so a bare "Ghost" handed on as a path and opened relative to the
    // current folder would hit it.
    WriteFileBytes(browsed / "Ghost", "g");
    const fs::path before = fs::current_path();
    // The current folder belongs to the whole process. Results are therefore only gathered while
    // it is changed, and checked after it has been put back.
    fs::current_path(browsed);
    const std::string found = FindMaterialFile("Ghost", "CharSet", PictureExtensions);
    std::string message;
    try {
        RequireMaterialFile("Ghost", "CharSet", PictureExtensions);
    } catch (const std::exception& error) {
        message = error.what();
    }
    fs::current_path(before);
    EXPECT_EQ(found, "");
    EXPECT_NE(message.find("« Ghost »"), std::string::npos) << message;
    // An empty name means no material is chosen, which is not an error, while a name that is set
    // but not found raises one that quotes it.
    EXPECT_EQ(RequireMaterialFile("", "CharSet", PictureExtensions), "");
    Project("CharSet/Hero1.png");
    EXPECT_EQ(RequireMaterialFile("Hero1", "CharSet", PictureExtensions), ProjectPath("CharSet/Hero1.png"));
}

TEST_F(RuntimeDataTest, PackageSuffix)
{
    EXPECT_TRUE(HasPackageSuffix("Hero2 <QEL>"));
    // The blank before the bracket is part of the suffix.
    EXPECT_FALSE(HasPackageSuffix("Hero2<QEL>"));
    EXPECT_FALSE(HasPackageSuffix("Hero2"));
    EXPECT_EQ(StripPackageSuffix("Hero2 <QEL>"), "Hero2");
    EXPECT_EQ(StripPackageSuffix("Hero2"), "Hero2");
    EXPECT_EQ(StripPackageSuffix(" <QEL>"), "");
}

TEST(RuntimeData, PackagePathAdoptsTheFolderBesideTheEditor)
{
    const fs::path editor = TestFolder() / "editor";
    SetProgramFolder(editor.string());
    EXPECT_EQ(GetRuntimePackagePath(), "");  // neither set nor found
    // The folder appears after the first call has returned nothing, so that miss must not have
    // been remembered.
    fs::create_directories(editor / "QEL");
    EXPECT_EQ(GetRuntimePackagePath(), (editor / "QEL").string() + "/");
    // Finding the folder also stores it, without the closing slash that the getter adds.
    EXPECT_EQ(RegistryValue("RuntimePackagePath"), (editor / "QEL").string());
    SetRuntimePackagePath("/srv/qel/");
    EXPECT_EQ(GetRuntimePackagePath(), "/srv/qel/");
}

TEST(RuntimeData, RegistryValuesAndTheirDefaults)
{
    // Nothing has been stored yet, so these are the defaults.
    EXPECT_TRUE(GetFullScreenFlag());
    EXPECT_FALSE(GetShowTitleFlag());
    EXPECT_EQ(GetProjectBasePath(), HomeFolder() + "/TovStudio Projects/");
    EXPECT_EQ(GetOpenedProjectFolder(), "");

    SetFullScreenFlag(false);
    SetShowTitleFlag(true);
    SetProjectBasePath("/home/u/Jeux/");
    SetOpenedProjectFolder("Project1");
    EXPECT_FALSE(GetFullScreenFlag());
    EXPECT_TRUE(GetShowTitleFlag());
    EXPECT_EQ(GetProjectBasePath(), "/home/u/Jeux/");
    EXPECT_EQ(GetOpenedProjectFolder(), "Project1");

    // Values other windows keep through the same settings object, and the patcher's spelling.
    EditorSettings().WriteBool("", "IncludeQelOption", true);
    // A second, independent registry object sees the value, so it was really stored, and the
    // lower-case spelling shows that value names ignore case.
    TRegistry reg;
    reg.OpenKey("\\Software\\Kelmoor\\TovStudio", false);
    EXPECT_TRUE(reg.ReadBool("includeqeloption"));
    reg.WriteString("RUNTIMEPACKAGEPATH", "/opt/qel");
    EXPECT_EQ(GetRuntimePackagePath(), "/opt/qel/");
}

TEST(RuntimeData, FullPackageFlagIsWrittenOrDeleted)
{
    ProjectFolder = TestFolder().string() + "/";
    const fs::path ini = TestFolder() / "TOV_RT.ini";
    SetFullPackageFlag(false);  // no file and no key: nothing made
    EXPECT_FALSE(fs::exists(ini));

    WriteFileBytes(ini, "[TOV_RT]\r\nGameTitle=Quest\r\nMapEditMode=1\r\n");
    SetFullPackageFlag(false);
    // Clearing a flag that is not there must leave the file byte for byte as it was, line ends
    // included.
    EXPECT_EQ(ReadFileBytes(ini), "[TOV_RT]\r\nGameTitle=Quest\r\nMapEditMode=1\r\n");
    SetFullPackageFlag(true);
    // The flag goes to the end of its section and the other keys keep their place; clearing it
    // below removes the whole line instead of writing a 0.
    EXPECT_EQ(ReadFileBytes(ini), "[TOV_RT]\r\nGameTitle=Quest\r\nMapEditMode=1\r\nFullPackageFlag=1\r\n");
    SetFullPackageFlag(false);
    EXPECT_EQ(ReadFileBytes(ini), "[TOV_RT]\r\nGameTitle=Quest\r\nMapEditMode=1\r\n");
}

TEST(RuntimeData, GameTitle)
{
    const std::string folder = TestFolder().string();
    EXPECT_EQ(ReadGameTitle(folder), "Untitled");
    WriteGameTitle(folder, "La Quête");
    // The title is UTF-8 in memory but stored in the code page, where ê is the single byte EA.
    EXPECT_EQ(ReadFileBytes(TestFolder() / "TOV_RT.ini"), "[TOV_RT]\r\nGameTitle=La Qu\xEAte\r\n");
    EXPECT_EQ(ReadGameTitle(folder + "/"), "La Quête");

    // A project made on Windows may spell the file otherwise.
    fs::rename(TestFolder() / "TOV_RT.ini", TestFolder() / "tov_rt.INI");
    EXPECT_EQ(ReadGameTitle(folder), "La Quête");
    WriteGameTitle(folder, "Autre");
    // The write has to find the file under its other spelling; otherwise a second ini would appear
    // beside it and the two titles could differ.
    EXPECT_EQ(ReadFileBytes(TestFolder() / "tov_rt.INI"), "[TOV_RT]\r\nGameTitle=Autre\r\n");
    EXPECT_FALSE(fs::exists(TestFolder() / "TOV_RT.ini"));
}
