#include <filesystem>
#include <functional>
#include <sys/stat.h>

#include <QFontComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "EditorBuild.h"
#include "patcher/ModifTOV.h"
#include "platform/Paths.h"
#include "platform/Registry.h"
#include "platform/qt/SingleInstance.h"
#include "tests/support/MessageBoxScript.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

const std::string kBackupMade = "Une copie de l'exécutable a été créée dans le répertoire courant.";
const std::string kWrongBuild = "L'exécutable \"Tovrel Studio\" n'est pas la version 1.09b traduite par mes soins. Il "
                                "est donc impossible de le modifier.";
const std::string kFillEveryBox = "Veuillez vérifiez remplir toutes les cases svp.";
const std::string kFontTooLong = "Veuillez sélectionner une police dont le nom comprends 13 caractères maximum svp.";
const std::string kWriteFailed = "Une erreur s'est produite pendant l'écriture dans le fichier, vérifiez que Tovrel "
                                 "Studio n'est pas en cours d'exécution.";
const std::string kApplied = "Modifications effectuées avec succès!\nSouhaitez-vous lancer Tovrel Studio maintenant?";

// The real editor built beside this test program, copied into the test's folder, with the
// patcher looking there.
class ModifTOVTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string built = ProgramFolder() + "TovStudio";
        Original = ReadFileBytes(built);
        ASSERT_EQ(Original.size(), kEditorFileSize) << "the built editor is the one the patcher knows";
        fs::copy_file(built, Editor());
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
        return ParseEditorLimits(reinterpret_cast<const uint8_t*>(file.data() + kEditorBlockOffset));
    }

    std::string Original;
    std::vector<std::string> Started;
    TMessageBoxScript Boxes;
};

}  // namespace

TEST_F(ModifTOVTest, TheWindowShowsTheValuesOfTheEditorsBlock)
{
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
    const size_t block = kEditorBlockOffset;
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
        EXPECT_EQ(FolderNames(TestFolder()), c.Change ? std::vector<std::string>{"TovStudio"} : std::vector<std::string>{});
        if (c.Change) {
            EXPECT_TRUE(ReadFileBytes(Editor()) == file) << "the file is left as it was";
        }
        EXPECT_TRUE(Boxes.Shown.empty());
    }
}

TEST_F(ModifTOVTest, TheStartMakesTheBackupOnceWhenTheAssistantRanBefore)
{
    AssistantRanBefore();
    {
        TForm1 form;
        EXPECT_EQ(Boxes.Texts(), std::vector<std::string>{kBackupMade});
    }
    ASSERT_TRUE(fs::exists(Backup()));
    EXPECT_TRUE(ReadFileBytes(Backup()) == Original);

    std::string changed = Original;
    changed[0] = 'X';  // a later start must not touch the backup
    WriteFileBytes(Backup(), changed);
    TForm1 again;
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
    const std::vector<TCase> cases = {
        {"EdtVar", "4999", "5000"},     {"EdtVar", "6000", "6000"},      {"EdtVar", "", ""},
        {"EdtLbl", "99", "100"},        {"EdtNbChiffre", "5", "6"},      {"EdtAttendre", "999", "1000"},
        {"EdtX", "499", "500"},         {"EdtY", "12", "500"},           {"EdtNbImages", "0", "500"},
        {"EdtTps", "0", "100"},         {"EdtTps", "100", "100"},        {"EdtTps", "2000", "2000"},
        {"EdtX2", "30", "25", "25"},    {"EdtX2", "24", "24", "25"},     {"EdtX2", "0", "1", "500"},
        {"EdtY2", "0", "1", "500"},     {"EdtY2", "99", "99", ""},       {"EdtY2", "40", "30", "30"},
    };
    TForm1 form;
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Edit) + " " + c.Typed);
        QLineEdit* edit = Edit(form, c.Edit);
        if (c.LargestSize)
            Edit(form, c.Edit == std::string("EdtX2") ? "EdtX" : "EdtY")->setText(c.LargestSize);
        edit->setFocus();
        edit->setText(c.Typed);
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
        if (QLineEdit* edit = form.findChild<QLineEdit*>(c.Control); edit && !form.findChild<QFontComboBox*>(c.Control))
            edit->setText(QString::fromStdString(c.Value));
        else
            Font(form, c.Control)->setEditText(QString::fromStdString(c.Value));
    }
    Boxes.Answer(IDOK);  // the backup made
    Boxes.Answer(IDNO);  // not starting the editor
    QSignalSpy ended(&form, &TForm1::EndRequested);
    form.BitBtn1Click();
    EXPECT_EQ(Boxes.Texts(), (std::vector<std::string>{kBackupMade, kApplied}));
    EXPECT_EQ(Boxes.Shown.back().Caption, "Confirmation");
    EXPECT_EQ(ended.count(), 0);
    EXPECT_TRUE(Started.empty());

    std::string expected = Original;
    for (const TCase& c : cases)
        for (const auto& [offset, bytes] : c.Places)
            expected.replace(kEditorBlockOffset + offset, bytes.size(), bytes);
    const std::string written = ReadFileBytes(Editor());
    ASSERT_EQ(written.size(), expected.size());
    EXPECT_EQ(HexBytes(written.substr(kEditorBlockOffset, kEditorLimitsSize)),
              HexBytes(expected.substr(kEditorBlockOffset, kEditorLimitsSize)));
    EXPECT_TRUE(written == expected) << "bytes outside the block changed";
    EXPECT_TRUE(ReadFileBytes(Backup()) == Original) << "the backup holds the editor before the change";
}

TEST_F(ModifTOVTest, ApplyingKeepsTheFilesModeAndYesStartsTheEditorByItsPath)
{
    chmod(Editor().c_str(), 0750);
    TForm1 form;
    Edit(form, "EdtX")->setText("800");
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
    EXPECT_EQ(st.st_mode & 07777, 0750u);
    ASSERT_EQ(stat(Backup().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0750u) << "the backup runs as the editor does";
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
    form.BitBtn1Click();
    EXPECT_EQ(edit->text(), "5000");
    EXPECT_EQ(FileLimits().MaxRecordCount, 5000);
    EXPECT_EQ(Boxes.Texts(), (std::vector<std::string>{kBackupMade, kApplied}));
}

TEST_F(ModifTOVTest, MissingOrUnfitInputIsRefusedWithTheFileUnchanged)
{
    struct TCase {
        const char* Name;
        std::function<void(TForm1&)> Change;
        std::string Message;
    };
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
        Edit(form, "EdtVar")->setText("7000");
        c.Change(form);
        form.BitBtn1Click();
        EXPECT_EQ(Boxes.Texts(), std::vector<std::string>{c.Message});
        EXPECT_EQ(FolderNames(TestFolder()), std::vector<std::string>{"TovStudio"});
        EXPECT_EQ(FileLimits().MaxRecordCount, 5000);
    }
}

TEST_F(ModifTOVTest, AFontNameOfThirteenCharactersFitsAndTheMarkSaysSo)
{
    TForm1 form;
    QLabel* mark = Child<QLabel>(form, "Coche1");
    const QImage fits = mark->pixmap().toImage();
    Font(form, "Font1")->setEditText("Quatorze carac");
    const QImage tooLong = mark->pixmap().toImage();
    EXPECT_NE(tooLong, fits);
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
    Boxes.Answer(IDNO);
    form.BitBtn1Click();
    EXPECT_EQ(Boxes.Texts(), std::vector<std::string>{kApplied});
    EXPECT_EQ(FileLimits().SplashTime, 4000);
    EXPECT_TRUE(ReadFileBytes(Backup()) == whole);
}

TEST_F(ModifTOVTest, WhileTheEditorRunsTheWriteIsRefusedAndTheImageKeepsTheNewValues)
{
    TSingleInstance runningEditor(kEditorInstanceName);
    ASSERT_TRUE(runningEditor.Acquire());
    TForm1 form;
    Edit(form, "EdtAttendre")->setText("2000");
    form.BitBtn1Click();
    EXPECT_EQ(Boxes.Texts(), (std::vector<std::string>{kBackupMade, kWriteFailed}));
    EXPECT_TRUE(ReadFileBytes(Editor()) == Original);
    Edit(form, "EdtAttendre")->setText("1500");
    form.Button5Click();  // reading back reads the image in memory
    EXPECT_EQ(Edit(form, "EdtAttendre")->text(), "2000");
}

TEST_F(ModifTOVTest, AWriteThatFailsMidwayLeavesTheEditorWhole)
{
    fs::copy_file(Editor(), Backup());
    TForm1 form;
    Edit(form, "EdtX")->setText("900");
    {
        TFileSizeLimit limit(1 << 20);
        form.BitBtn1Click();
    }
    EXPECT_EQ(Boxes.Texts(), std::vector<std::string>{kWriteFailed});
    EXPECT_TRUE(ReadFileBytes(Editor()) == Original);
    EXPECT_EQ(FolderNames(TestFolder()), (std::vector<std::string>{"Sauvegarde_TovStudio", "TovStudio"}));
}

TEST_F(ModifTOVTest, DefaultsReadingBackAndTheModifiedMark)
{
    TForm1 form;
    Edit(form, "EdtVar")->setText("8000");
    Edit(form, "EdtX2")->setText("50");
    Edit(form, "EdtTitre")->setText("Autre");
    Font(form, "Font2")->setEditText("Arial");
    EXPECT_TRUE(form.Modified());

    Click(form, "Button12");  // one row: both smallest sizes
    EXPECT_EQ(Edit(form, "EdtX2")->text(), "20");
    EXPECT_EQ(Edit(form, "EdtVar")->text(), "8000");
    Click(form, "Button6");  // every row
    EXPECT_EQ(Edit(form, "EdtVar")->text(), "5000");
    EXPECT_EQ(Edit(form, "EdtTitre")->text(), "Tovrel Studio");
    EXPECT_EQ(Font(form, "Font2")->currentText(), "Comic sans ms");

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
        EXPECT_EQ(Boxes.Texts().front(), "Souhaitez-vous appliquer les changements avant de quitter TovPatcher?");
        EXPECT_EQ(FileLimits().MaxAnimationFrames, answer == IDYES ? 700 : 500);
    }
    Boxes.Shown.clear();
    TForm1 unchanged;
    unchanged.show();
    unchanged.close();
    EXPECT_TRUE(Boxes.Shown.empty());
}

TEST_F(ModifTOVTest, TheWindowComesBackWhereItWasClosed)
{
    {
        TForm1 form;
        form.show();
        form.move(120, 90);
        form.close();
    }
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(std::string(kPatcherKey) + "\\Position", false));
    EXPECT_EQ(registry.ReadInteger("Left"), 120);
    EXPECT_EQ(registry.ReadInteger("Top"), 90);
    TForm1 form;
    form.show();
    EXPECT_EQ(form.pos(), QPoint(120, 90));
}
