/*
 * Checks the patcher's main window against a real file: TForm1 reads the block of limits from the
 * editor's program file, shows it in edits, applies each edit's rule and writes the block back in
 * place. The fixture puts a fresh copy of the accepted program in the test's folder and records
 * program starts instead of making them. Tests change the file or the backup before constructing
 * the form, because refusal, cleaning up and the first backup all happen in its constructor. After
 * an apply they read the file again from disk, and Boxes holds scripted answers that are used in
 * order.
 */
#include <filesystem>
#include <functional>
#include <optional>
#include <sys/stat.h>

#include <QFontComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "patcher/KnownBuild.h"
#include "patcher/ModifTOV.h"
#include "platform/Paths.h"
#include "platform/Registry.h"
#include "platform/qt/SingleInstance.h"
#include "tests/patcher/TestBuild.h"
#include "tests/support/MessageBoxScript.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

const std::string kModifTOVBackupMade = "Une copie de l'exécutable a été créée dans le répertoire courant.";
const std::string kWrongBuild = "L'exécutable \"Tovrel Studio\" n'est pas la version 1.09b traduite par mes soins. Il "
                                "est donc impossible de le modifier.";
// Shown for an empty number, title or font name alike.
const std::string kFillEveryBox = "Veuillez vérifiez remplir toutes les cases svp.";
// Also the answer to a font name with characters outside the editor's code page, however short it
// is.
const std::string kFontTooLong = "Veuillez sélectionner une police dont le nom comprends 13 caractères maximum svp.";
// Kept for a running editor. Other failures of the write give the system's reason in a message of
// their own.
const std::string kWriteFailed = "Une erreur s'est produite pendant l'écriture dans le fichier, vérifiez que Tovrel "
                                 "Studio n'est pas en cours d'exécution.";
// Comes after a successful write only. Yes starts the editor and asks for the patcher's end, while
// No leaves the window open.
const std::string kApplied = "Modifications effectuées avec succès!\nSouhaitez-vous lancer Tovrel Studio maintenant?";

const std::string kDamagedValues = "Des valeurs du fichier \"TovStudio\" sont endommagées : les valeurs par défaut "
                                   "sont affichées à leur place. Appliquez les changements pour réparer le fichier.";

// The small program built for these tests, which carries the editor's block and is the build
// the patcher accepts here, copied into the test's folder as the editor, with the patcher
// looking there.
class ModifTOVTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Original = BuiltEditor();
        // The patcher tells builds apart by size first, so a mismatch here would make every form
        // refuse the file. As a fatal failure in SetUp, it keeps the test body from running.
        ASSERT_EQ(Original.size(), KnownEditorBuild().FileSize) << "the built program is the one the patcher knows";
        WriteFileBytes(Editor(), Original);
        chmod(Editor().c_str(), 0755);
        SetProgramFolder(TestFolder().string());
        // A Yes by default never starts the real editor.
        SetStartRoutine([this](const std::string& program) { Started.push_back(program); });
    }

    static fs::path Editor() { return TestFolder() / "TovStudio"; }
    static fs::path Backup() { return TestFolder() / "Sauvegarde_TovStudio"; }

    static void AssistantRanBefore()
    {
        TRegistry registry;
        registry.OpenKey(kPatcherKey, true);
        registry.WriteBool(kAssistantValue, true);
    }

    template <class T>
    static T* Child(const TForm1& form, const char* name)
    {
        T* child = form.findChild<T*>(name);
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    static QLineEdit* Edit(const TForm1& form, const char* name) { return Child<QLineEdit>(form, name); }
    static QFontComboBox* Font(const TForm1& form, const char* name) { return Child<QFontComboBox>(form, name); }
    static void Click(const TForm1& form, const char* name) { Child<QPushButton>(form, name)->click(); }

    // The limits as the editor's file holds them now.
    static TEditorLimits FileLimits()
    {
        const std::string file = ReadFileBytes(Editor());
        return ParseEditorLimits(reinterpret_cast<const uint8_t*>(file.data() + Block()));
    }
    // Where the block starts in the file. The offsets written in the tests count from here.
    static size_t Block() { return KnownEditorBuild().BlockOffset; }

    // The editor with some bytes of its block changed.
    void WriteBlockBytes(const std::vector<std::pair<size_t, std::string>>& places)
    {
        std::string file = Original;
        for (const auto& [offset, bytes] : places)
            file.replace(Block() + offset, bytes.size(), bytes);
        WriteFileBytes(Editor(), file);
    }

    std::string Original;
    // The programs the form asked to start, in order. It stays empty when the last question is
    // answered No.
    std::vector<std::string> Started;
    TMessageBoxScript Boxes;
};

}  // namespace

TEST_F(ModifTOVTest, TheWindowShowsTheValuesOfTheEditorsBlock)
{
    // Constructing the form is enough to load the values; it is never shown here.
    TForm1 form;
    ASSERT_EQ(form.StartUpRefusal(), std::nullopt);
    const std::vector<std::pair<const char*, const char*>> shown = {
        {"EdtVar", "5000"}, {"EdtLbl", "100"},  {"EdtNbChiffre", "6"}, {"EdtAttendre", "1000"},
        {"EdtX", "500"},    {"EdtY", "500"},    {"EdtX2", "20"},       {"EdtY2", "15"},
        {"EdtNbImages", "500"}, {"EdtTps", "2500"}, {"EdtTitre", "Tovrel Studio"},
    };
    for (const auto& [name, text] : shown)
        EXPECT_EQ(Edit(form, name)->text(), text) << name;
    EXPECT_EQ(Font(form, "Font1")->currentText(), "Comic sans ms");
    EXPECT_EQ(Font(form, "Font2")->currentText(), "Comic sans ms");
    // Filling the edits while loading must not count as a change by the user, or closing would ask
    // about it.
    EXPECT_FALSE(form.Modified());
    EXPECT_TRUE(Boxes.Shown.empty());
    EXPECT_FALSE(fs::exists(Backup())) << "before the assistant ever ran, the start makes no backup";
    EXPECT_FALSE(Child<QPushButton>(form, "LMDButton3")->isEnabled());
    EXPECT_FALSE(Child<QPushButton>(form, "LMDButton4")->isEnabled());
}

TEST_F(ModifTOVTest, AMissingFileOrAnotherBuildIsRefusedAndNothingIsWritten)
{
    struct TCase {
        const char* Name;
        std::function<void(std::string&)> Change;  // none: the file is removed
        std::string Refusal;
    };
    // The first two changes alter only the size and leave the block whole. The last three keep the
    // size and change one byte in the block: the nonce at 18, the layout version at 16 and the
    // signature at 0. Each check is thus tested alone.
    const size_t block = Block();
    const std::vector<TCase> cases = {
        {"missing", nullptr,
         "Le fichier \"TovStudio\" est introuvable. Vérifiez que ce programme est bien dans le même répertoire."},
        {"one byte longer", [](std::string& f) { f += '\0'; }, kWrongBuild},
        {"one byte shorter", [](std::string& f) { f.pop_back(); }, kWrongBuild},
        {"another nonce", [&](std::string& f) { f[block + 18] ^= 1; }, kWrongBuild},
        {"another layout version", [&](std::string& f) { f[block + 16] = 2; }, kWrongBuild},
        {"no signature there", [&](std::string& f) { f[block] = 't'; }, kWrongBuild},
    };
    AssistantRanBefore();  // a start that goes on would make the backup
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        std::string file = Original;
        if (c.Change) {
            c.Change(file);
            WriteFileBytes(Editor(), file);
        } else {
            fs::remove(Editor());
        }
        TForm1 form;
        EXPECT_EQ(form.StartUpRefusal(), c.Refusal);
        // The list of names shows that a refused start leaves neither a backup nor a temporary
        // file.
        EXPECT_EQ(FolderNames(TestFolder()), c.Change ? std::vector<std::string>{"TovStudio"} : std::vector<std::string>{});
        if (c.Change) {
            EXPECT_TRUE(ReadFileBytes(Editor()) == file) << "the file is left as it was";
        }
        EXPECT_TRUE(Boxes.Shown.empty());
    }
}

TEST_F(ModifTOVTest, WhatIsNotARegularFileIsRefusedAtOnceAndAFarLargerOneUnread)
{
    const TNoWaitGuard guard;
    const std::string missing =
        "Le fichier \"TovStudio\" est introuvable. Vérifiez que ce programme est bien dans le même répertoire.";
    AssistantRanBefore();  // a start that goes on would make the backup
    // Each kind takes the editor's place in turn and must be reported as missing, without the
    // start blocking on it or making a backup.
    for (const TNotAFile& kind : NotAFiles()) {
        SCOPED_TRACE(kind.Name);
        kind.Put(Editor());
        TForm1 form;
        EXPECT_EQ(form.StartUpRefusal(), missing);
        EXPECT_FALSE(fs::exists(Backup()));
    }
    // Sparse, it takes no disk; read, it would take 64 GB of memory.
    PutSparseFile(Editor(), 64ull << 30);
    // The size alone, 64 times 2^30 bytes, is enough to answer that this is another build, so the
    // contents need not be loaded.
    TForm1 form;
    EXPECT_EQ(form.StartUpRefusal(), kWrongBuild);
    EXPECT_EQ(FolderNames(TestFolder()), std::vector<std::string>{"TovStudio"});
    EXPECT_TRUE(Boxes.Shown.empty());
}

TEST_F(ModifTOVTest, TheStartMakesTheBackupOnceWhenTheAssistantRanBefore)
{
    AssistantRanBefore();
    {
        // The scope ends this form before the backup is altered, so the second one starts as a new
        // run would.
        TForm1 form;
        EXPECT_EQ(Boxes.Texts(), std::vector<std::string>{kModifTOVBackupMade});
    }
    ASSERT_TRUE(fs::exists(Backup()));
    EXPECT_TRUE(ReadFileBytes(Backup()) == Original);

    std::string changed = Original;
    changed[0] = 'X';  // a later start must not touch the backup
    WriteFileBytes(Backup(), changed);
    TForm1 again;
    // Still the one box of the first start: finding a backup, the second start says nothing.
    EXPECT_EQ(Boxes.Texts().size(), 1u);
    EXPECT_TRUE(ReadFileBytes(Backup()) == changed);
}

TEST_F(ModifTOVTest, LeavingAnEditAppliesItsRule)
{
    struct TCase {
        const char* Edit;
        const char* Typed;
        const char* Expected;
        const char* LargestSize = nullptr;  // EdtX's or EdtY's text, for the smallest sizes
    };
    // Numbers below their minimum go up to a fixed value, such as 4999 to 5000, or 0 to 100 for
    // EdtTps. A smallest size is held between 1 and the largest: with 25 as the largest, 30
    // becomes 25 and 24 stays. With the largest left empty there is no upper limit, so 99 stays.
    // An empty edit is left empty, for the apply to refuse.
    const std::vector<TCase> cases = {
        {"EdtVar", "4999", "5000"},     {"EdtVar", "6000", "6000"},      {"EdtVar", "", ""},
        {"EdtLbl", "99", "100"},        {"EdtNbChiffre", "5", "6"},      {"EdtAttendre", "999", "1000"},
        {"EdtX", "499", "500"},         {"EdtY", "12", "500"},           {"EdtNbImages", "0", "500"},
        {"EdtTps", "0", "100"},         {"EdtTps", "100", "100"},        {"EdtTps", "2000", "2000"},
        {"EdtX2", "30", "25", "25"},    {"EdtX2", "24", "24", "25"},     {"EdtX2", "0", "1", "500"},
        {"EdtY2", "0", "1", "500"},     {"EdtY2", "99", "99", ""},       {"EdtY2", "40", "30", "30"},
    };
    // One form serves all the cases, so each value stays until a later case changes it.
    TForm1 form;
    form.show();
    form.activateWindow();
    // Qt gives focus to widgets of an active window only; without this wait the rules below might
    // not run.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Edit) + " " + c.Typed);
        QLineEdit* edit = Edit(form, c.Edit);
        // A null pointer leaves the largest size alone, whereas "" really empties its edit.
        if (c.LargestSize)
            Edit(form, c.Edit == std::string("EdtX2") ? "EdtX" : "EdtY")->setText(c.LargestSize);
        edit->setFocus();
        edit->setText(c.Typed);
        // Moving the focus to a button is what makes the edit lose it and apply its rule.
        Child<QPushButton>(form, "Button5")->setFocus();
        EXPECT_EQ(edit->text(), c.Expected);
    }
}

TEST_F(ModifTOVTest, EveryValueIsWrittenAtItsPlaceAndNothingElseChanges)
{
    struct TCase {
        const char* Control;
        std::string Value;
        std::vector<std::pair<size_t, std::string>> Places;  // offsets in the block, bytes
    };
    // Two-byte numbers are stored low byte first: 6000 is 0x1770, written as 70 17 at offset 26.
    // The title fills 15 bytes from 43 to 57, in one-byte characters padded with spaces: "Mon
    // Éditeur" has 11 and gets 4. Literals are split after \xC9 and \x0B because the next letter
    // would be read as another hex digit, and the s suffix keeps a zero byte that would otherwise
    // end the string.
    const std::vector<TCase> cases = {
        {"EdtVar", "6000", {{26, "\x70\x17"}}},
        {"EdtLbl", "250", {{28, "\xFA\x00"s}}},
        {"EdtNbChiffre", "9", {{30, "\x09"}}},
        {"EdtAttendre", "9999", {{31, "\x0F\x27"}}},
        {"EdtX", "999", {{33, "\xE7\x03"}}},
        {"EdtY", "640", {{35, "\x80\x02"}}},
        {"EdtX2", "1", {{37, "\x01"}}},
        {"EdtY2", "99", {{38, "\x63"}}},
        {"EdtNbImages", "800", {{39, "\x20\x03"}}},
        {"EdtTps", "3000", {{41, "\xB8\x0B"}}},
        {"EdtTitre", "Mon Éditeur", {{43, "Mon \xC9" "diteur    "}}},
        // A font name's length and characters only: the rest of the room keeps the old name's.
        {"Font1", "DejaVu Sans", {{58, "\x0B" "DejaVu Sans"}}},
        {"Font2", "Arial", {{90, "\x05"}, {94, "Arial"}}},
    };
    TForm1 form;
    for (const TCase& c : cases) {
        // Two kinds of control take the values. A name is treated as a plain edit only when no
        // font box bears it; font boxes are typed into through setEditText.
        if (QLineEdit* edit = form.findChild<QLineEdit*>(c.Control); edit && !form.findChild<QFontComboBox*>(c.Control))
            edit->setText(QString::fromStdString(c.Value));
        else
            Font(form, c.Control)->setEditText(QString::fromStdString(c.Value));
    }
    // Answers are used in the order they are queued, so they must follow the order of the boxes.
    Boxes.Answer(IDOK);  // the backup made
    Boxes.Answer(IDNO);  // not starting the editor
    QSignalSpy ended(&form, &TForm1::EndRequested);
    form.BitBtn1Click();
    EXPECT_EQ(Boxes.Texts(), (std::vector<std::string>{kModifTOVBackupMade, kApplied}));
    EXPECT_EQ(Boxes.Shown.back().Caption, "Confirmation");
    EXPECT_EQ(ended.count(), 0);
    EXPECT_TRUE(Started.empty());

    // The expected file is the original with just the listed bytes replaced, which makes any other
    // change a failure.
    std::string expected = Original;
    for (const TCase& c : cases)
        for (const auto& [offset, bytes] : c.Places)
            expected.replace(Block() + offset, bytes.size(), bytes);
    const std::string written = ReadFileBytes(Editor());
    ASSERT_EQ(written.size(), expected.size());
    // Compared as hex text first, so that a failure shows which byte of the block is wrong; the
    // whole file is then compared without printing it.
    EXPECT_EQ(HexBytes(written.substr(Block(), kEditorLimitsSize)), HexBytes(expected.substr(Block(), kEditorLimitsSize)));
    EXPECT_TRUE(written == expected) << "bytes outside the block changed";
    EXPECT_TRUE(ReadFileBytes(Backup()) == Original) << "the backup holds the editor before the change";
}

TEST_F(ModifTOVTest, ApplyingKeepsTheFilesModeAndYesStartsTheEditorByItsPath)
{
    // Differs from the 0755 given by SetUp, so a mode reset to a usual default would be noticed.
    chmod(Editor().c_str(), 0750);
    TForm1 form;
    Edit(form, "EdtX")->setText("800");
    // Has to be watching before the apply, since the signal comes during that call.
    QSignalSpy ended(&form, &TForm1::EndRequested);
    Boxes.Answer(IDOK);
    Boxes.Answer(IDYES);
    form.BitBtn1Click();
    EXPECT_EQ(Started, std::vector<std::string>{Editor().string()});
    EXPECT_TRUE(fs::path(Started.front()).is_absolute());
    EXPECT_EQ(ended.count(), 1);
    EXPECT_EQ(FileLimits().MaxMapWidth, 800);
    struct stat st {};
    ASSERT_EQ(stat(Editor().c_str(), &st), 0);
    // The mask drops the file type and keeps the permission bits together with the special ones.
    EXPECT_EQ(st.st_mode & 07777, 0750u);
    ASSERT_EQ(stat(Backup().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0750u) << "the backup runs as the editor does";
    // Nothing but the program and its backup: the write's temporary file is gone.
    EXPECT_EQ(FolderNames(TestFolder()), (std::vector<std::string>{"Sauvegarde_TovStudio", "TovStudio"}));
}

TEST_F(ModifTOVTest, ApplyingRunsTheRuleOfTheFocusedEdit)
{
    TForm1 form;
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QLineEdit* edit = Edit(form, "EdtVar");
    edit->setFocus();
    edit->setText("10");
    Boxes.Answer(IDOK);
    Boxes.Answer(IDNO);
    // Called directly, not by a mouse click, so the edit keeps the focus. Its rule must then be
    // run by the apply itself, which turns 10 into 5000 before writing.
    form.BitBtn1Click();
    EXPECT_EQ(edit->text(), "5000");
    EXPECT_EQ(FileLimits().MaxRecordCount, 5000);
    EXPECT_EQ(Boxes.Texts(), (std::vector<std::string>{kModifTOVBackupMade, kApplied}));
}

TEST_F(ModifTOVTest, MissingOrUnfitInputIsRefusedWithTheFileUnchanged)
{
    struct TCase {
        const char* Name;
        std::function<void(TForm1&)> Change;
        std::string Message;
    };
    // "Quatorze carac" has 14 characters, one too many. "Noto 日本" has only 7, so its refusal comes
    // from the characters and not from the length.
    const std::vector<TCase> cases = {
        {"an empty number", [](TForm1& f) { Edit(f, "EdtNbImages")->clear(); }, kFillEveryBox},
        {"an empty title", [](TForm1& f) { Edit(f, "EdtTitre")->clear(); }, kFillEveryBox},
        {"an empty font name", [](TForm1& f) { Font(f, "Font2")->setEditText(""); }, kFillEveryBox},
        {"a font name of 14 characters", [](TForm1& f) { Font(f, "Font1")->setEditText("Quatorze carac"); },
         kFontTooLong},
        {"a font name the code page lacks", [](TForm1& f) { Font(f, "Font2")->setEditText("Noto 日本"); },
         kFontTooLong},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Boxes.Shown.clear();
        TForm1 form;
        // A valid change made alongside the bad one: the file must still hold 5000 afterwards,
        // which shows that nothing is written in part.
        Edit(form, "EdtVar")->setText("7000");
        c.Change(form);
        form.BitBtn1Click();
        EXPECT_EQ(Boxes.Texts(), std::vector<std::string>{c.Message});
        // The input is checked before the backup is made, so a refusal leaves none behind.
        EXPECT_EQ(FolderNames(TestFolder()), std::vector<std::string>{"TovStudio"});
        EXPECT_EQ(FileLimits().MaxRecordCount, 5000);
    }
}

TEST_F(ModifTOVTest, AFontNameOfThirteenCharactersFitsAndTheMarkSaysSo)
{
    TForm1 form;
    QLabel* mark = Child<QLabel>(form, "Coche1");
    // The stored name, "Comic sans ms", has exactly 13 characters, so the mark seen at the start
    // is the one for a name that fits.
    const QImage fits = mark->pixmap().toImage();
    Font(form, "Font1")->setEditText("Quatorze carac");
    const QImage tooLong = mark->pixmap().toImage();
    EXPECT_NE(tooLong, fits);
    // Again 13 characters, the longest allowed, so the mark must return to the first picture.
    Font(form, "Font1")->setEditText("Treize caract");
    EXPECT_EQ(mark->pixmap().toImage(), fits);
    EXPECT_TRUE(form.Modified());

    Boxes.Answer(IDOK);
    Boxes.Answer(IDNO);
    form.BitBtn1Click();
    EXPECT_EQ(FileLimits().DefaultFontName, "Treize caract");
}

TEST_F(ModifTOVTest, ABackupOfAnotherSizeRefusesTheApplyAndAWholeOneIsKept)
{
    // A cut backup could not restore the editor, so the apply stops there, writes nothing and does
    // not replace the backup either.
    WriteFileBytes(Backup(), Original.substr(0, 1000));
    {
        TForm1 form;
        Edit(form, "EdtTps")->setText("4000");
        form.BitBtn1Click();
        ASSERT_EQ(Boxes.Texts().size(), 1u);
        EXPECT_NE(Boxes.Texts().front().find("est incomplète"), std::string::npos);
        EXPECT_TRUE(ReadFileBytes(Editor()) == Original);
        EXPECT_EQ(ReadFileBytes(Backup()).size(), 1000u);
    }
    std::string whole = Original;
    whole[0] = 'X';  // a whole backup is never made again
    WriteFileBytes(Backup(), whole);
    Boxes.Shown.clear();
    TForm1 form;
    Edit(form, "EdtTps")->setText("4000");
    // One answer only: with a whole backup in place, no box about making it comes first.
    Boxes.Answer(IDNO);
    form.BitBtn1Click();
    EXPECT_EQ(Boxes.Texts(), std::vector<std::string>{kApplied});
    EXPECT_EQ(FileLimits().SplashTime, 4000);
    EXPECT_TRUE(ReadFileBytes(Backup()) == whole);
}

TEST_F(ModifTOVTest, WhileTheEditorRunsTheWriteIsRefusedAndTheImageKeepsTheNewValues)
{
    // The editor's mark on its file, seen by a patcher started with another environment.
    TProgramFileLock runningEditor(Editor().string());
    ASSERT_TRUE(runningEditor.LockShared());
    fs::create_directory(TestFolder() / "autre");
    // Other temporary and runtime folders show that the lock goes with the program file and not
    // with a place that depends on the environment.
    setenv("TMPDIR", (TestFolder() / "autre").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (TestFolder() / "autre").c_str(), 1);
    TForm1 form;
    Edit(form, "EdtAttendre")->setText("2000");
    form.BitBtn1Click();
    // The backup is made before the write is tried, so its box comes even though the write is then
    // refused.
    EXPECT_EQ(Boxes.Texts(), (std::vector<std::string>{kModifTOVBackupMade, kWriteFailed}));
    EXPECT_TRUE(ReadFileBytes(Editor()) == Original);
    Edit(form, "EdtAttendre")->setText("1500");
    // The refused apply had already put 2000 in the image, so reading back replaces the 1500 typed
    // since.
    form.Button5Click();  // reading back reads the image in memory
    EXPECT_EQ(Edit(form, "EdtAttendre")->text(), "2000");
}

TEST_F(ModifTOVTest, AWriteThatFailsMidwayLeavesTheEditorWholeAndSaysWhy)
{
    // Made beforehand, so that the size limit below strikes the writing of the editor and not that
    // of its backup.
    fs::copy_file(Editor(), Backup());
    TForm1 form;
    Edit(form, "EdtX")->setText("900");
    {
        // Half the program's size lets the write begin and then fail. The scope lifts the limit
        // before the checks.
        TFileSizeLimit limit(Original.size() / 2);
        form.BitBtn1Click();
    }
    // The reason, as the editor's own saves give it, not a running editor.
    EXPECT_EQ(Boxes.Texts(), std::vector<std::string>{"Impossible d'enregistrer le fichier « " + Editor().string() +
                                                      " » : le fichier est trop grand."});
    EXPECT_TRUE(ReadFileBytes(Editor()) == Original);
    // The unfinished temporary must be removed as well, not only the editor kept whole.
    EXPECT_EQ(FolderNames(TestFolder()), (std::vector<std::string>{"Sauvegarde_TovStudio", "TovStudio"}));
}

TEST_F(ModifTOVTest, WhatAKilledWriteLeftIsRemovedAtStart)
{
    // The temporary of a write whose process died holds no lock any more.
    const fs::path left = TestFolder() / ".TovStudio.tmp-k1ll3d00";
    WriteFileBytes(left, Original.substr(0, 1000));
    // Constructing the form does the cleaning; no apply is needed.
    TForm1 form;
    EXPECT_FALSE(fs::exists(left));
    EXPECT_EQ(FolderNames(TestFolder()), std::vector<std::string>{"TovStudio"});
}

TEST_F(ModifTOVTest, AReadOnlyEditorIsRefusedAndALinkedOneIsPatchedWhereItPoints)
{
    // A program without write permission must stay as it is, even where its folder would allow it
    // to be replaced.
    chmod(Editor().c_str(), 0444);
    fs::copy_file(Editor(), Backup());
    {
        TForm1 form;
        Edit(form, "EdtX")->setText("900");
        form.BitBtn1Click();
        EXPECT_EQ(Boxes.Texts(), std::vector<std::string>{"Impossible d'enregistrer le fichier « " + Editor().string() +
                                                          " » : accès refusé."});
        EXPECT_TRUE(ReadFileBytes(Editor()) == Original);
        struct stat st {};
        ASSERT_EQ(stat(Editor().c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0444u);
    }

    // The editor beside the patcher is a link to the real file elsewhere.
    const fs::path real = TestFolder() / "installé" / "TovStudio";
    fs::create_directory(real.parent_path());
    fs::rename(Editor(), real);
    chmod(real.c_str(), 0755);
    fs::create_symlink(real, Editor());
    Boxes.Shown.clear();
    TForm1 form;
    Edit(form, "EdtX")->setText("900");
    Boxes.Answer(IDNO);
    form.BitBtn1Click();
    EXPECT_EQ(Boxes.Texts(), std::vector<std::string>{kApplied});
    // Replacing the file under the link's own name would have turned it into a plain file and left
    // the real editor unpatched.
    EXPECT_TRUE(fs::is_symlink(Editor())) << "the link stays a link";
    EXPECT_EQ(FileLimits().MaxMapWidth, 900);
    // The real file's folder must be clean too, with no temporary left beside it.
    EXPECT_EQ(FolderNames(real.parent_path()), std::vector<std::string>{"TovStudio"});
}

TEST_F(ModifTOVTest, DamagedValuesOfTheBlockAreShownAsTheirDefaultsAndRepairedByTheApply)
{
    struct TCase {
        const char* Name;
        std::vector<std::pair<size_t, std::string>> Places;  // offsets in the block, bytes
        const char* Control;
        const char* Shown;
    };
    using namespace std::string_literals;
    // One damaged place in each case. A wait of 10 27 is 10000, one more than four digits can
    // show, and C8 is a length of 200 where names have at most 13 characters. A zero byte inside
    // the title counts as damage although the bytes around it are good.
    const std::vector<TCase> cases = {
        {"a largest width of 0", {{33, "\0\0"s}}, "EdtX", "500"},
        {"a record count of 0", {{26, "\0\0"s}}, "EdtVar", "5000"},
        {"a smallest height of 0", {{38, "\0"s}}, "EdtY2", "15"},
        {"a wait beyond its digits", {{31, "\x10\x27"}}, "EdtAttendre", "1000"},
        {"a title byte the code page lacks", {{43, "\x81"}}, "EdtTitre", "Tovrel Studio"},
        {"a title holding a zero byte", {{47, "\0"s}}, "EdtTitre", "Tovrel Studio"},
        {"a font length of 200", {{58, "\xC8"}}, "Font1", "Comic sans ms"},
        {"a hint font length of 0", {{90, "\0"s}}, "Font2", "Comic sans ms"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        WriteBlockBytes(c.Places);
        // Each case queues an answer for the backup's box, so the backup of the previous case has
        // to go first, or the answers would no longer match the boxes.
        fs::remove(Backup());
        Boxes.Shown.clear();
        TForm1 form;
        EXPECT_EQ(Boxes.Texts(), std::vector<std::string>{kDamagedValues});
        const QString shown = form.findChild<QFontComboBox*>(c.Control) ? Font(form, c.Control)->currentText()
                                                                         : Edit(form, c.Control)->text();
        EXPECT_EQ(shown.toStdString(), c.Shown);
        // Without the mark, closing the window would not offer to write the repair.
        EXPECT_TRUE(form.Modified()) << "the defaults shown are still to be written";

        Boxes.Answer(IDOK);  // the backup
        Boxes.Answer(IDNO);
        form.BitBtn1Click();
        const TEditorLimits written = FileLimits();
        // A TEditorLimits made without arguments holds the default values. Comparing these fields
        // in every case shows that the repair brought back the damaged one and left the others.
        const TEditorLimits defaults;
        EXPECT_EQ(written.MaxMapWidth, defaults.MaxMapWidth);
        EXPECT_EQ(written.MaxRecordCount, defaults.MaxRecordCount);
        EXPECT_EQ(written.MinMapHeight, defaults.MinMapHeight);
        EXPECT_EQ(written.MaxWaitTime, defaults.MaxWaitTime);
        EXPECT_EQ(written.ApplicationTitle, defaults.ApplicationTitle);
        EXPECT_EQ(written.DefaultFontName, defaults.DefaultFontName);
        EXPECT_EQ(written.HintFontName, defaults.HintFontName);
    }
}

TEST_F(ModifTOVTest, TheApplyRunsEveryEditsRuleNotOnlyTheFocusedOnes)
{
    // The form is never shown, so no edit gains or loses the focus and the rules can only come
    // from the apply.
    TForm1 form;
    Edit(form, "EdtVar")->setText("10");
    Edit(form, "EdtX")->setText("0");
    Edit(form, "EdtX2")->setText("0");
    Edit(form, "EdtTps")->setText("5");
    Boxes.Answer(IDOK);
    Boxes.Answer(IDNO);
    form.BitBtn1Click();
    const TEditorLimits written = FileLimits();
    EXPECT_EQ(written.MaxRecordCount, 5000);
    EXPECT_EQ(written.MaxMapWidth, 500);
    // The smallest width is held to at least 1, while the largest goes back up to 500.
    EXPECT_EQ(written.MinMapWidth, 1);
    EXPECT_EQ(written.SplashTime, 100);
}

TEST_F(ModifTOVTest, TheFontMarksShowAlsoWhenTheStoredFontIsTheBoxsEntry)
{
    // A new font box already shows some font. If the file stores that same name, setting it
    // changes no text, so the marks cannot depend on a change being signalled.
    const std::string entry = QFontComboBox().currentText().toStdString();
    ASSERT_FALSE(entry.empty());
    ASSERT_LE(entry.size(), 13u);
    // The room at 58 begins with one byte for the length, followed by the characters; the checks
    // above make sure that the name fits in it.
    WriteBlockBytes({{58, std::string(1, static_cast<char>(entry.size())) + entry}});
    TForm1 form;
    EXPECT_EQ(Font(form, "Font1")->currentText().toStdString(), entry);
    EXPECT_FALSE(Child<QLabel>(form, "Coche1")->pixmap().isNull());
    EXPECT_FALSE(Child<QLabel>(form, "Coche2")->pixmap().isNull());
}

TEST_F(ModifTOVTest, DefaultsReadingBackAndTheModifiedMark)
{
    TForm1 form;
    Edit(form, "EdtVar")->setText("8000");
    Edit(form, "EdtX2")->setText("50");
    Edit(form, "EdtTitre")->setText("Autre");
    Font(form, "Font2")->setEditText("Arial");
    EXPECT_TRUE(form.Modified());

    // Only the row of this button returns to its defaults: EdtX2 goes from 50 to 20 while EdtVar
    // keeps 8000.
    Click(form, "Button12");  // one row: both smallest sizes
    EXPECT_EQ(Edit(form, "EdtX2")->text(), "20");
    EXPECT_EQ(Edit(form, "EdtVar")->text(), "8000");
    Click(form, "Button6");  // every row
    EXPECT_EQ(Edit(form, "EdtVar")->text(), "5000");
    EXPECT_EQ(Edit(form, "EdtTitre")->text(), "Tovrel Studio");
    EXPECT_EQ(Font(form, "Font2")->currentText(), "Comic sans ms");

    // Button11 puts back the default time and Button5 reads the image again. As nothing was
    // applied, both give 2500, but only the second also clears the modified mark.
    Edit(form, "EdtTps")->setText("9000");
    Click(form, "Button11");
    EXPECT_EQ(Edit(form, "EdtTps")->text(), "2500");
    Edit(form, "EdtTps")->setText("9000");
    Click(form, "Button5");
    EXPECT_EQ(Edit(form, "EdtTps")->text(), "2500");
    EXPECT_FALSE(form.Modified());
}

TEST_F(ModifTOVTest, ClosingWithChangesAsksWhetherToApplyThem)
{
    // No comes first and leaves the file untouched, so the Yes round starts from the same program
    // and still has its backup to make.
    for (const int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer == IDYES ? "yes" : "no");
        Boxes.Shown.clear();
        TForm1 form;
        form.show();
        Edit(form, "EdtNbImages")->setText("700");
        Boxes.Answer(answer);
        if (answer == IDYES) {
            Boxes.Answer(IDOK);  // the backup
            Boxes.Answer(IDNO);  // not starting the editor
        }
        form.close();
        // The question about closing must come before any box of the apply it leads to.
        EXPECT_EQ(Boxes.Texts().front(), "Souhaitez-vous appliquer les changements avant de quitter TovPatcher?");
        EXPECT_EQ(FileLimits().MaxAnimationFrames, answer == IDYES ? 700 : 500);
    }
    Boxes.Shown.clear();
    // A window with no change closes without asking.
    TForm1 unchanged;
    unchanged.show();
    unchanged.close();
    EXPECT_TRUE(Boxes.Shown.empty());
}

// Only reading back clears the modified mark: an apply, done or failed, leaves it set.
TEST_F(ModifTOVTest, ClosingAfterAnApplyStillAsks)
{
    const std::string kAskToApply = "Souhaitez-vous appliquer les changements avant de quitter TovPatcher?";
    struct TCase {
        const char* Name;
        bool WriteFails;
        bool EditAfterwards;
        std::vector<std::string> AtClose;
    };
    const TCase cases[] = {
        {"written", false, false, {kAskToApply}},
        {"written, then changed again", false, true, {kAskToApply}},
        {"the write failed", true, false, {kAskToApply}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case begins with an unpatched editor and a whole backup, so the apply shows just
        // one box to be answered.
        WriteFileBytes(Editor(), Original);
        WriteFileBytes(Backup(), Original);
        // An answer left over from an earlier case would be given to the wrong box.
        Boxes.Answers.clear();
        TForm1 form;
        form.show();
        Edit(form, "EdtNbImages")->setText("700");
        {
            // The limit exists only in the failing case and ends with the scope, so that closing
            // the window is not affected by it.
            std::optional<TFileSizeLimit> limit;
            if (c.WriteFails)
                limit.emplace(Original.size() / 2);
            Boxes.Answer(IDNO);  // not starting the editor
            form.BitBtn1Click();
        }
        if (c.EditAfterwards)
            Edit(form, "EdtNbImages")->setText("800");
        // Dropping the boxes of the apply leaves only what closing shows.
        Boxes.Shown.clear();
        Boxes.Answers = {IDNO};
        form.close();
        EXPECT_EQ(Boxes.Texts(), c.AtClose);
        // After a written apply the file holds 700, even when 800 was typed later, since the
        // answer at closing is No. After the failed write it still holds 500.
        EXPECT_EQ(FileLimits().MaxAnimationFrames, c.WriteFails ? 500 : 700);
    }
}

TEST_F(ModifTOVTest, TheWindowComesBackWhereItWasClosed)
{
    QRect closed;
    {
        TForm1 form;
        form.show();
        form.move(120, 90);
        // geometry() is the client area without the frame, whereas move() and pos() count the
        // frame.
        closed = form.geometry();
        // Without a frame the two positions would be equal, and storing the wrong one could not be
        // detected.
        ASSERT_NE(closed.topLeft(), form.pos()) << "the window has a frame";
        form.close();
    }
    // The client's position, which the next start restores as the client's.
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(std::string(kPatcherKey) + "\\Position", false));
    EXPECT_EQ(registry.ReadInteger("Left"), closed.x());
    EXPECT_EQ(registry.ReadInteger("Top"), closed.y());
    // Several starts in a row, because confusing the frame with the client would shift the window
    // a little each time.
    for (int start = 0; start < 3; ++start) {
        TForm1 form;
        form.show();
        EXPECT_EQ(form.geometry(), closed) << "start " << start;
        form.close();
    }
}

// The one test on the editor built beside this program: the patcher's own build accepts it and
// patches its block in place.
class ModifTOVRealEditorTest : public ModifTOVTest {
protected:
    void SetUp() override
    {
        // Has to come before the base SetUp, which copies the chosen program into the test's
        // folder and compares its size with the known build.
        UseRealEditor();
        ModifTOVTest::SetUp();
    }
};

TEST_F(ModifTOVRealEditorTest, TheBuiltEditorIsShownAndPatchedAtItsBlock)
{
    TForm1 form;
    ASSERT_EQ(form.StartUpRefusal(), std::nullopt);
    EXPECT_EQ(Edit(form, "EdtX")->text(), "500");
    EXPECT_EQ(Edit(form, "EdtTitre")->text(), "Tovrel Studio");
    Edit(form, "EdtX")->setText("640");
    Boxes.Answer(IDOK);
    Boxes.Answer(IDNO);
    form.BitBtn1Click();
    EXPECT_EQ(Boxes.Texts(), (std::vector<std::string>{kModifTOVBackupMade, kApplied}));
    std::string expected = Original;
    // 640 is 0x0280, so the two bytes at offset 33 become 80 02.
    expected.replace(Block() + 33, 2, "\x80\x02");
    EXPECT_TRUE(ReadFileBytes(Editor()) == expected) << "only the width's bytes changed";
    EXPECT_TRUE(ReadFileBytes(Backup()) == Original);
}
