/*
 * Drives the patcher's installation assistant, its folder edit and its links with the main window
 * through Qt widgets, then checks the registry, the font folder, the message boxes and the backup.
 * The fixture prepares a program folder and an environment before any form exists. Tests of the
 * forms write their registry marks and files before constructing TForm1, whose start may already
 * make the backup, and then hand that form to TForm2. Modal windows block their caller, so their
 * script is queued first and runs once the window shows. Boxes gathers the messages, and is
 * cleared wherever one step must be judged alone.
 */
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

#include "patcher/Assist.h"
#include "patcher/BrowseEdit.h"
#include "patcher/ModifTOV.h"
#include "patcher/ModificPolice.h"
#include "platform/Paths.h"
#include "platform/Registry.h"
#include "tests/patcher/TestBuild.h"
#include "tests/platform/qt/FileDialogTesting.h"
#include "tests/support/MessageBoxScript.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowTesting.h"

namespace fs = std::filesystem;

namespace {

const std::string kBackupMade = "Une copie de l'exécutable a été créée dans le répertoire courant.";
const std::string kRunItAgain = "Vous pouvez à nouveau exécuter l'assistant en cliquant sur le bouton\n "
                                "\"Assisant d'installation...\" ci-dessous.";

// The package beside the editor, where the editor looks first; the fixture gives it a material folder.
std::string PackageBesideEditor() { return (TestFolder() / "QEL").string() + "/"; }
std::string DefaultProjects() { return HomeFolder() + "/TovStudio Projects/"; }

// The answers given on the assistant's two pages. Tests name only the fields that differ from
// these defaults, and designated initializers must keep the order of declaration. The default
// package passes the first page's check because the fixture puts a ChipSet folder in it.
struct TChoices {
    std::string Package = PackageBesideEditor();
    std::string Projects = "/srv/jeux/Projets/";
    bool Font = false;
    bool FullScreen = false;
    bool Title = false;
    bool Patcher = false;
};

// The program the patcher accepts here, built beside this test program, copied into the test's
// folder as the editor, with the patcher looking there; fc-cache is a recorder on the PATH.
class AssistTest : public ::testing::Test {
protected:
    // Everything here must be in place before a test constructs a form, since the form looks for
    // the editor in the program folder as it starts.
    void SetUp() override
    {
        WriteFileBytes(Editor(), BuiltEditor());
        SetProgramFolder(TestFolder().string());
        fs::create_directories(TestFolder() / "QEL" / "ChipSet");
        // A font left in the home folder would let a check pass without any installation.
        fs::remove_all(FontFolder());
        const fs::path bin = TestFolder() / "bin";
        fs::create_directory(bin);
        // The script appends its arguments as one line to a file named after itself, here
        // bin/fc-cache.called, so a test can tell both whether it ran and with which folder.
        WriteFileBytes(bin / "fc-cache", "#!/bin/sh\necho \"$@\" >> \"$0.called\"\n");
        fs::permissions(bin / "fc-cache", fs::perms::owner_all);
        // Copied into a string before setenv, which may invalidate the pointer that getenv
        // returned.
        SavedPath = std::getenv("PATH");
        // The recorder's folder goes first so that it hides a real fc-cache, while the rest of the
        // PATH stays usable: the script itself needs a shell.
        setenv("PATH", (bin.string() + ":" + SavedPath).c_str(), 1);
        // The font goes where the user's data folder says: never where the tests' caller keeps it.
        if (const char* data = std::getenv("XDG_DATA_HOME"))
            SavedDataHome = data;
        unsetenv("XDG_DATA_HOME");
    }
    // The environment belongs to the whole process, so a PATH left pointing at this test's folder
    // would reach the tests that run after it.
    void TearDown() override
    {
        setenv("PATH", SavedPath.c_str(), 1);
        if (SavedDataHome)
            setenv("XDG_DATA_HOME", SavedDataHome->c_str(), 1);
    }

    static fs::path Editor() { return TestFolder() / "TovStudio"; }
    static fs::path Backup() { return TestFolder() / "Sauvegarde_TovStudio"; }
    static fs::path FontFolder() { return fs::path(HomeFolder()) / ".local/share/fonts"; }
    static fs::path FontCacheCalls() { return TestFolder() / "bin/fc-cache.called"; }

    // Call it before constructing TForm1: with the mark set, the form's constructor makes a
    // missing backup and shows a box about it, and ShowOnFirstRun opens nothing.
    static void AssistantRanBefore()
    {
        TRegistry registry;
        registry.OpenKey(kPatcherKey, true);
        registry.WriteBool(kAssistantValue, true);
    }

    static bool RanMark()
    {
        TRegistry registry;
        registry.OpenKey(kPatcherKey, false);
        return registry.ReadBool(kAssistantValue);
    }

    // Fills both pages and clicks Finish.
    static void Finish(TForm2& assistant, const TChoices& choices)
    {
        Control<TBrowseEdit>(assistant, "TV")->SetText(QString::fromStdString(choices.Package));
        Control<TBrowseEdit>(assistant, "TV2")->SetText(QString::fromStdString(choices.Projects));
        assistant.next();
        Control<QCheckBox>(assistant, "InstPF")->setChecked(choices.Font);
        Control<QCheckBox>(assistant, "LJPE")->setChecked(choices.FullScreen);
        Control<QCheckBox>(assistant, "AffET")->setChecked(choices.Title);
        Control<QCheckBox>(assistant, "LancerTVP")->setChecked(choices.Patcher);
        assistant.button(QWizard::FinishButton)->click();
    }

    std::string SavedPath;
    std::optional<std::string> SavedDataHome;
    // Collects the message boxes in the order they are shown, so a test can compare the whole
    // sequence, or require that it is empty.
    TMessageBoxScript Boxes;
};

}  // namespace

TEST_F(AssistTest, TheFirstRunFinishedWithoutThePatcherWritesTheSettingsAndEnds)
{
    TForm1 form;
    TForm2 assistant(&form);
    EXPECT_FALSE(RanMark()) << "the mark is written as false before the first run";
    QSignalSpy ended(&assistant, &TForm2::EndRequested);
    // Queued before ShowOnFirstRun, which runs the wizard modally and returns only after this
    // script has finished it.
    WhenShown<TForm2>([](TForm2& shown) {
        EXPECT_EQ(shown.windowTitle(), "Assistant d'installation de Tovrel Studio");
        Finish(shown, {.Projects = "/srv/jeux/Projets/", .FullScreen = true});
    });
    // False tells the caller not to go on to the patcher's window, as the box to launch it was
    // left unticked; EndRequested says the same by signal.
    EXPECT_FALSE(assistant.ShowOnFirstRun()) << "the program ends";
    EXPECT_EQ(ended.count(), 1);
    EXPECT_TRUE(RanMark());
    EXPECT_TRUE(Boxes.Shown.empty());
    EXPECT_FALSE(fs::exists(Backup())) << "no backup when the patcher is not asked for";
    EXPECT_FALSE(fs::exists(FontFolder()));

    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(kEditorKey, false));
    using T = TRegistry::TDataType;
    // Name, stored type and expected text of each value. Only the full screen box was ticked,
    // hence "1" for FullScreenFlag and "0" for ShowTitleFlag; the last three have no box on the
    // pages.
    const std::vector<std::tuple<const char*, T, std::string>> values = {
        {"ApplicationPath", T::String, AddBackslash(TestFolder().string())},
        {"MaterialPath", T::String, AddBackslash(HomeFolder())},
        {"FullScreenFlag", T::Boolean, "1"},
        {"ShowTitleFlag", T::Boolean, "0"},
        {"RuntimePackagePath", T::String, PackageBesideEditor()},  // the editor's name for it
        {"ProjectBasePath", T::String, "/srv/jeux/Projets/"},
        {"IncludeQelOption", T::Boolean, "1"},
        {"RegisterProgramOption", T::Boolean, "0"},
        {"PrepareUninstallOption", T::Boolean, "0"},
    };
    // Booleans are read back as integers, so true compares as "1" and false as "0", and one text
    // column serves both types.
    for (const auto& [name, type, value] : values) {
        EXPECT_EQ(registry.GetDataType(name), type) << name;
        EXPECT_EQ(type == T::String ? registry.ReadString(name) : std::to_string(registry.ReadInteger(name)), value)
            << name;
    }
    // Equal counts, after every listed name was found with its type, mean that the assistant wrote
    // no other value under the key.
    EXPECT_EQ(registry.GetValueNames().size(), values.size());

    // The finished run set the mark, so constructing the window again now makes the backup that
    // the first run skipped.
    TForm1 nextStart;  // the next start makes the backup
    EXPECT_EQ(Boxes.Texts(), std::vector<std::string>{kBackupMade});
    EXPECT_TRUE(ReadFileBytes(Backup()) == ReadFileBytes(Editor()));
}

TEST_F(AssistTest, UnchangedFoldersAreTheEditorsOwnAndAFolderWithoutMaterialIsRefused)
{
    AssistantRanBefore();
    // With a backup already there, the form's start has nothing to make and shows no box, which
    // keeps Boxes empty for the checks below.
    fs::copy_file(Editor(), Backup());
    TForm1 form;
    TForm2 assistant(&form);
    assistant.show();
    EXPECT_EQ(Control<TBrowseEdit>(assistant, "TV")->Text().toStdString(), PackageBesideEditor());
    EXPECT_EQ(Control<TBrowseEdit>(assistant, "TV2")->Text().toStdString(), DefaultProjects());

    // A folder that holds no material folder is no package.
    const fs::path empty = TestFolder() / "vide";
    // The folder exists and has a subfolder, so the refusal can only come from that subfolder not
    // being a material folder.
    fs::create_directories(empty / "Sauvegardes");
    Control<TBrowseEdit>(assistant, "TV")->SetText(QString::fromStdString(empty.string()));
    assistant.next();
    ASSERT_EQ(Boxes.Texts().size(), 1u);
    EXPECT_NE(Boxes.Texts().front().find("ne contient aucun dossier de ressources"), std::string::npos);
    // A refused package keeps the wizard on the page where it can be corrected.
    EXPECT_EQ(assistant.currentId(), assistant.startId());

    Boxes.Shown.clear();
    Control<TBrowseEdit>(assistant, "TV")->SetText(QString::fromStdString(PackageBesideEditor()));
    assistant.next();
    // With the patcher asked for, finishing returns to the main window instead of ending the
    // program.
    Control<QCheckBox>(assistant, "LancerTVP")->setChecked(true);
    assistant.button(QWizard::FinishButton)->click();
    EXPECT_TRUE(Boxes.Shown.empty());
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(kEditorKey, false));
    EXPECT_EQ(registry.ReadString("RuntimePackagePath"), PackageBesideEditor());
    // The projects edit was never touched, so the default it displayed is what gets stored.
    EXPECT_EQ(registry.ReadString("ProjectBasePath"), DefaultProjects());
}

TEST_F(AssistTest, TheFirstRunCancelledSaysWhereTheAssistantIsAndMakesTheBackup)
{
    TForm1 form;
    TForm2 assistant(&form);
    // Cancelling on the first page, before any value is entered, is enough to count as the first
    // run.
    WhenShown<TForm2>([](TForm2& shown) { shown.button(QWizard::CancelButton)->click(); });
    // True although the wizard was cancelled: the patcher goes on, which is why its window is
    // visible and the backup is made here rather than at the next start.
    EXPECT_TRUE(assistant.ShowOnFirstRun());
    // The order matters too: first the hint on where to find the assistant again, then the news of
    // the backup.
    EXPECT_EQ(Boxes.Texts(), (std::vector<std::string>{kRunItAgain, kBackupMade}));
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(ReadFileBytes(Backup()) == ReadFileBytes(Editor()));
    EXPECT_TRUE(RanMark());
    TRegistry registry;
    // Opened with true so that the key can be listed even if nothing has created it yet; an empty
    // list is then a real result.
    registry.OpenKey(kEditorKey, true);
    EXPECT_TRUE(registry.GetValueNames().empty()) << "cancelling writes nothing of the editor's";

    // The next start does not open it by itself.
    Boxes.Shown.clear();
    TForm1 nextForm;
    TForm2 next(&nextForm);
    bool opened = false;
    // A guard against a hang. If ShowOnFirstRun wrongly opened the wizard, its event loop would
    // fire this timer, which notes the fact and closes it.
    QTimer::singleShot(0, [&] {
        if (auto* modal = qobject_cast<TForm2*>(QApplication::activeModalWidget())) {
            opened = true;
            modal->reject();
        }
    });
    EXPECT_TRUE(next.ShowOnFirstRun());
    // When no modal loop ran, the timer is still pending. Running it here proves that no wizard is
    // open and fires it while the locals it captured by reference still exist.
    QCoreApplication::processEvents();
    EXPECT_FALSE(opened);
}

TEST_F(AssistTest, FinishingWithThePatcherInstallsTheFontAndMakesTheBackup)
{
    TForm1 form;
    TForm2 assistant(&form);
    WhenShown<TForm2>([](TForm2& shown) { Finish(shown, {.Font = true, .Title = true, .Patcher = true}); });
    EXPECT_TRUE(assistant.ShowOnFirstRun());
    EXPECT_EQ(Boxes.Texts(), std::vector<std::string>{kBackupMade});
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(assistant.isVisible());
    const fs::path font = FontFolder() / "ProggyTiny.ttf";
    EXPECT_TRUE(ReadFileBytes(font) == ReadFileBytes("/usr/share/fonts/truetype/proggy/ProggyTiny.ttf"));
    // One line means one call. Its argument is the fonts folder with a trailing separator, and the
    // newline comes from the script's echo.
    EXPECT_EQ(ReadFileBytes(FontCacheCalls()), AddBackslash(FontFolder().string()) + "\n");
    TRegistry registry;
    registry.OpenKey(kEditorKey, false);
    EXPECT_TRUE(registry.ReadBool("ShowTitleFlag"));
    EXPECT_FALSE(registry.ReadBool("FullScreenFlag"));

    // Opened again from the main window: the font file is replaced, the backup left alone.
    WriteFileBytes(font, "abîmé");
    // A backup of the same size that differs in its first byte: it counts as whole, yet any
    // rewriting of it would show in the comparison below.
    std::string older = ReadFileBytes(Editor());
    older[0] = 'X';
    WriteFileBytes(Backup(), older);
    Boxes.Shown.clear();
    // Passing no second wizard is allowed; this test uses only the assistant's button.
    form.SetWizards(&assistant, nullptr);
    Control<QPushButton>(form, "LMDButton3")->click();
    EXPECT_TRUE(assistant.isVisible());
    // The main window hides while the wizard is open and comes back once it is finished.
    EXPECT_FALSE(form.isVisible());
    Finish(assistant, {.Font = true, .Patcher = true});
    EXPECT_TRUE(ReadFileBytes(font) == ReadFileBytes("/usr/share/fonts/truetype/proggy/ProggyTiny.ttf"));
    EXPECT_TRUE(ReadFileBytes(Backup()) == older);
    EXPECT_TRUE(Boxes.Shown.empty());
    EXPECT_TRUE(form.isVisible());
}

TEST_F(AssistTest, OpenedInALaterRunItShowsTheEditorsFoldersAndCancelsQuietly)
{
    AssistantRanBefore();
    fs::copy_file(Editor(), Backup());
    TRegistry registry;
    registry.OpenKey(kEditorKey, true);
    registry.WriteString("RuntimePackagePath", "/opt/QEL/");
    // An empty stored path counts as none: the page must offer the default projects folder instead
    // of a blank edit.
    registry.WriteString("ProjectBasePath", "");
    TForm1 form;
    TForm2 assistant(&form);
    EXPECT_TRUE(assistant.ShowOnFirstRun());  // returns at once: a modal would hang here
    form.SetWizards(&assistant, nullptr);
    form.show();
    Control<QPushButton>(form, "LMDButton3")->click();
    EXPECT_EQ(Control<TBrowseEdit>(assistant, "TV")->Text(), "/opt/QEL/");
    EXPECT_EQ(Control<TBrowseEdit>(assistant, "TV2")->Text().toStdString(), DefaultProjects());
    // Unlike a cancelled first run, this shows no hint, since the user has just opened the
    // assistant from the button it would point to.
    assistant.button(QWizard::CancelButton)->click();
    EXPECT_TRUE(Boxes.Shown.empty());
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(assistant.isVisible());

    // Shown again, it starts on its first page, and its package folder replaces the editor's.
    Control<QPushButton>(form, "LMDButton3")->click();
    EXPECT_EQ(assistant.currentId(), assistant.startId());
    const std::string other = (TestFolder() / "Autre QEL").string() + "/";
    fs::create_directories(other + "music");  // found whatever its case
    Finish(assistant, {.Package = other, .Patcher = true});
    registry.OpenKey(kEditorKey, false);
    EXPECT_EQ(registry.ReadString("RuntimePackagePath"), other);
    std::vector<std::string> names = registry.GetValueNames();
    // Counts the name in both spellings. Exactly one match shows that the new path replaced the
    // old value instead of standing beside it under another case.
    EXPECT_EQ(std::count_if(names.begin(), names.end(),
                            [](const std::string& n) { return n == "RuntimePackagePath" || n == "RUNTIMEPACKAGEPATH"; }),
              1);
}

TEST_F(AssistTest, AFontThatCannotBeInstalledStopsTheFinishWithItsReason)
{
    AssistantRanBefore();
    fs::create_directories(FontFolder().parent_path());
    // A plain file stands where the fonts folder should be, so the folder cannot be created and
    // the installation fails.
    WriteFileBytes(FontFolder(), "un fichier à la place du dossier");
    TForm1 form;
    TForm2 assistant(&form);
    // No backup existed, so the form's start has just shown its box; clearing leaves only what
    // Finish shows.
    Boxes.Shown.clear();
    assistant.show();
    Finish(assistant, {.Font = true, .Patcher = true});
    ASSERT_EQ(Boxes.Shown.size(), 1u);
    EXPECT_EQ(Boxes.Shown.front().Flags & MB_ICONMASK, static_cast<uint32_t>(MB_ICONERROR));
    EXPECT_TRUE(assistant.isVisible()) << "the user may untick the font and finish";
    TRegistry registry;
    // The key may not exist at all, in which case the first operand already settles it. Either way
    // no setting was written, because the font is installed before the settings.
    EXPECT_FALSE(registry.OpenKey(kEditorKey, false) && registry.ValueExists("ApplicationPath"));
    EXPECT_FALSE(fs::exists(FontCacheCalls()));
}

TEST_F(AssistTest, TheFontGoesToTheFontsFolderOfTheUsersDataFolder)
{
    AssistantRanBefore();
    const fs::path data = TestFolder() / "données";
    // A relative or empty XDG_DATA_HOME is ignored in favour of the home folder's .local/share.
    // The trailing separator case checks that "/" is not doubled in the path handed to fc-cache.
    const struct {
        const char* Name;
        std::optional<std::string> DataHome;
        fs::path Fonts;
    } cases[] = {
        {"unset", std::nullopt, FontFolder()},
        {"absolute", data.string(), data / "fonts"},
        {"absolute, with a trailing separator", data.string() + "/", data / "fonts"},
        {"relative", "donnees", FontFolder()},
        {"empty", "", FontFolder()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Both possible targets and the record of calls are cleared, so that a case cannot pass on
        // what the one before it installed.
        fs::remove_all(FontFolder());
        fs::remove_all(data);
        fs::remove(FontCacheCalls());
        if (c.DataHome)
            setenv("XDG_DATA_HOME", c.DataHome->c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
        TForm1 form;
        TForm2 assistant(&form);
        assistant.show();
        Finish(assistant, {.Font = true, .Patcher = true});
        ASSERT_TRUE(fs::is_regular_file(c.Fonts / "ProggyTiny.ttf"));
        EXPECT_TRUE(ReadFileBytes(c.Fonts / "ProggyTiny.ttf") ==
                    ReadFileBytes("/usr/share/fonts/truetype/proggy/ProggyTiny.ttf"));
        EXPECT_EQ(ReadFileBytes(FontCacheCalls()), c.Fonts.string() + "/\n");
        // Looks at the home folder's fonts: present when the case expects them there, and absent
        // when the data folder was named.
        EXPECT_EQ(fs::exists(FontFolder()), c.Fonts == FontFolder()) << "one fonts folder only";
    }
}

// At the patcher's French texts and font, every caption and name of the picker shows whole.
TEST_F(AssistTest, TheFolderPickerNamesFoldersAndTheirDatesInFrench)
{
    const TFrenchQtTexts french;
    const TApplicationFont font(12);
    const fs::path shown = TestFolder() / "Choix";
    fs::create_directories(shown / "Sous");
    // A fixed date whose day and month differ, so that 05/03/2024 can only be day first.
    SetLastWriteTime(shown / "Sous", QDateTime(QDate(2024, 3, 5), QTime(14, 7)));
    TBrowseEdit edit;
    edit.SetText(QString::fromStdString(shown.string()));
    WhenShown<QFileDialog>([](QFileDialog& dialog) {
        dialog.setViewMode(QFileDialog::Detail);
        auto* view = Control<QTreeView>(dialog, "treeView");
        // Looked up afresh each time, as the file system model fills in the background and rows
        // may move; -1 means the folder is not listed yet.
        const auto row = [view] {
            const QModelIndex root = view->rootIndex();
            for (int i = 0; i < view->model()->rowCount(root); ++i)
                if (view->model()->index(i, 0, root).data().toString() == "Sous")
                    return i;
            return -1;
        };
        ASSERT_TRUE(QTest::qWaitFor([&] { return row() >= 0; }));
        const auto cell = [&](int column) {
            return view->model()->index(row(), column, view->rootIndex()).data().toString().toStdString();
        };
        EXPECT_EQ(cell(2), "Dossier");
        EXPECT_EQ(cell(3), "05/03/2024 14:07");
        QApplication::processEvents();
        // QTreeView makes sizeHintForColumn protected, while its base class has it public, hence
        // the reference to the base.
        const QAbstractItemView& list = *view;
        for (const int column : {2, 3})
            EXPECT_GE(view->columnWidth(column), list.sizeHintForColumn(column)) << "column " << column << " cut";
        for (const std::string& fault : CutTexts(dialog))
            ADD_FAILURE() << fault;
        dialog.reject();
    });
    edit.Browse();
    // Rejecting the picker leaves the folder as it was; the edit only adds the trailing separator
    // that SetText was not given.
    EXPECT_EQ(edit.Text().toStdString(), shown.string() + "/");
}

// The places at the left of the folder picker, the home folder among them, show their names
// whole.
TEST_F(AssistTest, TheFolderPickerShowsItsPlacesWhole)
{
    const TFrenchQtTexts french;
    const TApplicationFont font(12);
    // A long folder name, which a sidebar of too small a width would cut.
    const fs::path home = TestFolder() / "utilisateur-du-poste";
    fs::create_directories(home);
    const std::string savedHome = std::getenv("HOME");
    setenv("HOME", home.c_str(), 1);
    TBrowseEdit edit;
    edit.SetText(QString::fromStdString(home.string()));
    WhenShown<QFileDialog>([](QFileDialog& dialog) {
        QApplication::processEvents();
        auto* places = Control<QListView>(dialog, "sidebar");
        const QAbstractItemView& rows = *places;
        QStringList names;
        for (int row = 0; row < places->model()->rowCount(); ++row)
            names << places->model()->index(row, 0).data().toString();
        // Checked first, since the width comparison says nothing of the home folder unless it is
        // among the rows.
        EXPECT_TRUE(names.contains("utilisateur-du-poste")) << names.join(", ").toStdString();
        EXPECT_GE(places->viewport()->width(), rows.sizeHintForColumn(0)) << names.join(", ").toStdString();
        dialog.reject();
    });
    edit.Browse();
    // TearDown does not put HOME back, so it is done here, once the picker has closed.
    setenv("HOME", savedHome.c_str(), 1);
}

TEST_F(AssistTest, TheMainWindowsButtonsShowTheWizardsWhenGiven)
{
    AssistantRanBefore();
    fs::copy_file(Editor(), Backup());
    TForm1 form;
    // Without wizards the two buttons have nothing to open and stay disabled until SetWizards is
    // called.
    EXPECT_FALSE(Control<QPushButton>(form, "LMDButton3")->isEnabled());
    EXPECT_FALSE(Control<QPushButton>(form, "LMDButton4")->isEnabled());
    TForm2 assistant(&form);
    TForm3 fontUpdate(&form);
    form.SetWizards(&assistant, &fontUpdate);
    form.show();
    Control<QPushButton>(form, "LMDButton4")->click();
    EXPECT_TRUE(fontUpdate.isVisible());
    EXPECT_FALSE(form.isVisible());
    fontUpdate.button(QWizard::CancelButton)->click();
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(fontUpdate.isVisible());
}
