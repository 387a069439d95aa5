/*
 * Drives the material manager's form as a user would and checks what lands on disk, in the list
 * and in the message boxes. Two plain tests check the folder table and the import rules without a
 * window; the rest use a fixture that sets the remembered folder, opens the form, selects rows and
 * calls the button handlers directly. Modal dialogs and message boxes block, so their answers are
 * queued before the handler that opens them runs. The remembered folder, the editor's settings and
 * the process's current folder are shared state that the form reads when it opens and writes back
 * when it closes.
 */
#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "TOV_RT/CorviaSheet.h"
#include "controls/IconListBox.h"
#include "controls/OpaquePaint.h"
#include "platform/RegistryIniFile.h"
#include "shell/MaterialBase.h"
#include "shell/MaterialBase2.h"
#include "tests/shell/ShellDialogs.h"
#include "tests/support/MessageBoxScript.h"

namespace fs = std::filesystem;

namespace {

// Compared with what() character by character, so a change of wording in the program has to be
// made here too.
constexpr const char* kDepthMessage =
    "Le profondeur de couleur n'est pas conforme (une profondeur de 256 couleurs est requise)";
constexpr const char* kSizeMessage = "La taille de l'image n'est pas conforme.";

// The values are positions in MaterialFolderTable, whose order TableFollowsTheFolderList pins
// down. They are stored straight into LastFolderIndex, so a folder inserted into the table shifts
// them.
enum Folder { Backdrop = 0, CharSet = 5, Music = 12, Title = 18 };

class MaterialBaseTest : public ::testing::Test, public TProjectFixture {
protected:
    // The index has to be set before the form is made, because the form takes its starting folder
    // from the remembered one. The caller owns the form; destroying it also restores the current
    // folder, as the last test shows.
    std::unique_ptr<TFormMaterialBase> Open(Folder folder)
    {
        MaterialBaseMemory().LastFolderIndex = folder;
        auto form = std::make_unique<TFormMaterialBase>();
        form->show();
        return form;
    }

    static TIconListBox* Files(TFormMaterialBase& form) { return form.findChild<TIconListBox*>("IconListBox2"); }
    static QPushButton* Button(TFormMaterialBase& form, const char* name) { return form.findChild<QPushButton*>(name); }

    // Reads the list afresh at every call, so a comparison made after an import or a deletion also
    // proves that the form refreshed its list.
    static QStringList Rows(TFormMaterialBase& form)
    {
        QStringList rows;
        for (int i = 0; i < Files(form)->count(); ++i)
            rows.append(Files(form)->item(i)->text());
        return rows;
    }

    // Setting the index from code is followed by an explicit call of the click handler, which
    // stands in for the user's click. The row must match exactly once, so a duplicate or a missing
    // row fails here. ASSERT_EQ leaves this helper but not the calling test, which goes on after
    // the failure.
    static void Select(TFormMaterialBase& form, const QString& row)
    {
        const auto found = Files(form)->findItems(row, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << row.toStdString();
        Files(form)->SetItemIndex(Files(form)->row(found.front()));
        form.IconListBox2Click();
    }

    // Puts the picture outside the project's material folders, so a file found there later can
    // have come from the import alone. The extension of the name picks the writer: .bmp goes
    // through the picture's own SaveToFile, other extensions through WritePicture.
    fs::path Source(const std::string& name, const Picture& picture)
    {
        const fs::path file = Root / "sources" / name;
        fs::create_directories(file.parent_path());
        if (file.extension() == ".bmp")
            picture.SaveToFile(file.string());
        else
            WritePicture(file, picture);
        return file;
    }

    static Picture Load(const fs::path& file)
    {
        Picture picture;
        LoadBitmapFile(picture, file.string());
        return picture;
    }
};

}  // namespace

// Calls CheckImportPicture on blank pictures that have just a format, so the rules are tested
// without files or a form.
TEST(MaterialFolders, ImportRulesOfEachFolder)
{
    struct Case {
        int Folder;
        int32_t Width, Height;
        int Bits;
        const char* Refusal;  // null when accepted
    };
    // The rows sit on both sides of the limits. For folder 0, 320x400 passes while 321 is one
    // pixel too wide and 159 one line too low; for folder 10, 16x16 and 200x240 pass while a width
    // of 15 or a height of 241 is refused. Folder 17 takes 80x96 but not 96x80, which catches
    // swapped sides.
    const Case cases[] = {
        {0, 320, 400, 8, nullptr},         {0, 321, 240, 8, kSizeMessage},   {0, 320, 159, 8, kSizeMessage},
        {1, 480, 480, 8, nullptr},         {1, 481, 10, 8, kSizeMessage},    {2, 960, 960, 8, nullptr},
        {2, 960, 961, 8, kSizeMessage},    {3, 144, 384, 8, nullptr},        {4, 192, 512, 8, nullptr},
        {5, 288, 256, 8, nullptr},         {5, 288, 255, 8, kSizeMessage},   {6, 480, 256, 8, nullptr},
        {7, 192, 192, 8, nullptr},         {8, 320, 240, 8, nullptr},        {9, 320, 240, 8, nullptr},
        {10, 16, 16, 8, nullptr},          {10, 200, 240, 8, nullptr},       {10, 15, 100, 8, kSizeMessage},
        {10, 100, 241, 8, kSizeMessage},   {13, 80, 80, 8, nullptr},         {13, 640, 480, 8, nullptr},
        {13, 79, 100, 8, kSizeMessage},    {13, 641, 100, 8, kSizeMessage},  {14, 640, 480, 8, nullptr},
        {14, 640, 481, 8, kSizeMessage},   {16, 160, 80, 8, nullptr},        {17, 80, 96, 8, nullptr},
        {17, 96, 80, 8, kSizeMessage},     {18, 320, 240, 8, nullptr},       {18, 320, 241, 8, kSizeMessage},
        // The colour depth is checked before the size.
        {5, 288, 256, 24, kDepthMessage},  {5, 10, 10, 24, kDepthMessage},   {0, 320, 200, 4, kDepthMessage},
    };
    for (const Case& c : cases) {
        const TMaterialFolder& folder = MaterialFolderTable[static_cast<size_t>(c.Folder)];
        Picture picture;
        picture.SetFormat(c.Width, c.Height, c.Bits);
        SCOPED_TRACE(std::string(folder.Name) + " " + std::to_string(c.Width) + "x" + std::to_string(c.Height));
        if (!c.Refusal) {
            EXPECT_NO_THROW(CheckImportPicture(folder, picture));
            continue;
        }
        // ADD_FAILURE records the missing exception without throwing, so the loop goes on to the
        // next case. An exception of another type is not caught here and fails the test.
        try {
            CheckImportPicture(folder, picture);
            ADD_FAILURE() << "accepted";
        } catch (const EInvalidGraphic& e) {
            EXPECT_STREQ(e.what(), c.Refusal);
        }
    }
}

TEST(MaterialFolders, TableFollowsTheFolderList)
{
    const char* names[] = {"Backdrop", "Battle",   "Battle2", "BattleCharSet", "BattleWeapon", "CharSet", "ChipSet",
                           "FaceSet",  "Frame",    "GameOver", "Monster",      "Movie",        "Music",   "Panorama",
                           "Picture",  "Sound",    "System",  "System2",       "Title"};
    // Backdrop, GameOver, Panorama and Title: picture folders whose imports go without the
    // transparent colour dialog.
    const int withoutColourDialog[] = {0, 9, 13, 18};
    for (size_t i = 0; i < MaterialFolderTable.size(); ++i) {
        const TMaterialFolder& folder = MaterialFolderTable[i];
        EXPECT_EQ(folder.Name, names[i]);
        const bool picture = folder.Kind == TMaterialKind::Picture;
        // Positions 11, 12 and 15 are Movie, Music and Sound, the folders that hold no pictures.
        EXPECT_EQ(picture, i != 11 && i != 12 && i != 15) << names[i];
        // A folder needs the dialog when it holds pictures and is missing from the list above.
        // CharSet (5) passes both tests and gives true; Title (18) is in the list and Music (12)
        // is no picture folder, so both give false.
        const bool dialog = picture && std::find(std::begin(withoutColourDialog), std::end(withoutColourDialog), int(i))
                                           == std::end(withoutColourDialog);
        EXPECT_EQ(folder.TransparentColor, dialog) << names[i];
    }
}

// Imports the same source twice, first with the format the form opens with and then as XYZ. The
// .bmp source shows that the file is converted and not merely copied.
TEST_F(MaterialBaseTest, ImportsAPictureInTheChosenFormat)
{
    const Picture backdrop = IndexedPicture(320, 400);
    const fs::path source = Source("Fond.bmp", backdrop);
    auto form = Open(Backdrop);
    ChooseFile(source);
    form->ButtonImportClick();
    const Picture stored = Load(Project / "Backdrop" / "Fond.png");
    // A PNG file starts with one non-text byte, so the letters are found from position 1.
    EXPECT_EQ(ReadFileBytes(Project / "Backdrop" / "Fond.png").substr(1, 3), "PNG");
    EXPECT_EQ(stored.Palette, backdrop.Palette);
    EXPECT_TRUE(std::equal(stored.ScanLine(399), stored.ScanLine(399) + 320, backdrop.ScanLine(399)));
    EXPECT_EQ(Files(*form)->currentItem()->text(), "Fond");
    EXPECT_TRUE(Button(*form, "ButtonDelete")->isEnabled());

    // Checking the button has to update the shared memory at once, since the next import takes its
    // format from there.
    form->findChild<QRadioButton*>("RadioButtonXYZ")->setChecked(true);
    EXPECT_EQ(MaterialBaseMemory().ImportFormat, 1);
    ChooseFile(source);
    form->ButtonImportClick();
    EXPECT_EQ(ReadFileBytes(Project / "Backdrop" / "Fond.xyz").substr(0, 4), "XYZ1");
}

TEST_F(MaterialBaseTest, RefusedPictureWritesNothing)
{
    auto form = Open(CharSet);
    // 288x256 is the size that CharSet accepts, so the colour depth is the one thing left to
    // refuse.
    ChooseFile(Source("Hero.png", TrueColourPicture(288, 256)));
    try {
        form->ButtonImportClick();
        ADD_FAILURE() << "imported";
    } catch (const EInvalidGraphic& e) {
        EXPECT_STREQ(e.what(), kDepthMessage);
    }
    // is_empty throws when the folder does not exist, so this also requires that CharSet is still
    // there after the refusal.
    EXPECT_TRUE(fs::is_empty(Project / "CharSet"));
}

TEST_F(MaterialBaseTest, TransparentColourIsPickedBeforeSaving)
{
    Picture hero = IndexedPicture(288, 256, 5);
    // Marks a single pixel with index 7. The click in the dialog aims at this pixel, which fixes
    // the colour that is picked.
    hero.ScanLine(10)[20] = 7;
    const fs::path source = Source("Hero.png", hero);
    auto form = Open(CharSet);
    ChooseFile(source);
    // Has to be set up before the import starts: ButtonImportClick stays inside the modal dialog
    // until this callback closes it.
    WhenModal<TFormMaterialBase2>([](TFormMaterialBase2* dialog) {
        QTest::mouseClick(dialog->PaintBox1, Qt::LeftButton, {}, QPoint(20, 10));
        dialog->findChild<QPushButton*>("ButtonOK")->click();
    });
    form->ButtonImportClick();
    const Picture stored = Load(Project / "CharSet" / "Hero.png");
    // The picked colour changes places with entry 0, in the palette and in the pixels alike. Index
    // 7 becomes 0 and index 0 becomes 7, so the picture looks the same while its transparent
    // colour sits at entry 0.
    EXPECT_EQ(stored.Palette[0], hero.Palette[7]);
    EXPECT_EQ(stored.ScanLine(10)[20], 0);
    EXPECT_EQ(stored.ScanLine(0)[0], 7);  // was index 0

    // Cancelling the colour dialog imports nothing.
    ChooseFile(Source("Npc.png", hero));
    WhenModal<TFormMaterialBase2>([](TFormMaterialBase2* dialog) { dialog->reject(); });
    form->ButtonImportClick();
    EXPECT_FALSE(fs::exists(Project / "CharSet" / "Npc.png"));
    EXPECT_EQ(Rows(*form), QStringList{"Hero"});
}

// Covers the two origins of a row: Hero lies in the project, Npc in the shared package, which the
// suffix in its row shows.
TEST_F(MaterialBaseTest, PackageMaterialsExportButNeverDelete)
{
    WritePicture(Project / "CharSet" / "Hero.png", IndexedPicture(288, 256));
    WritePicture(Package / "CharSet" / "Npc.png", IndexedPicture(288, 256, 9));
    auto form = Open(CharSet);
    EXPECT_FALSE(form->findChild<QLabel*>("Image1")->pixmap().isNull());
    EXPECT_EQ(Rows(*form), (QStringList{"Hero", "Npc <QEL>"}));
    // No row has been selected yet, so there is nothing to export. The button comes to life with
    // the selection below.
    EXPECT_FALSE(Button(*form, "ButtonExport")->isEnabled());
    Select(*form, "Npc <QEL>");
    EXPECT_TRUE(Button(*form, "ButtonExport")->isEnabled());
    EXPECT_FALSE(Button(*form, "ButtonDelete")->isEnabled());

    // Calling the handler directly goes past the disabled button, so the handler itself has to
    // turn the package's file down. IDYES is at hand to let a deletion through if one were asked
    // for; the empty list of boxes proves that no question came up.
    TMessageBoxScript boxes({IDYES});
    form->ButtonDeleteClick();
    EXPECT_TRUE(boxes.Shown.empty());
    EXPECT_TRUE(fs::exists(Package / "CharSet" / "Npc.png"));

    fs::create_directories(Root / "out");
    WhenModal<QFileDialog>([this](QFileDialog* dialog) {
        EXPECT_EQ(dialog->nameFilters(),
                  (QStringList{"Images Bitmap (*.bmp)", "Images PNG (*.png)", "Images XYZ (*.xyz)"}));
        EXPECT_EQ(dialog->defaultSuffix(), "bmp");
        dialog->selectFile(QString::fromStdString((Root / "out" / "Npc.bmp").string()));
        // QFileDialog declares accept() as protected while QDialog has it public. The cast makes
        // the call compile, and as the method is virtual, QFileDialog's own version still runs.
        static_cast<QDialog*>(dialog)->accept();
    });
    form->ButtonExportClick();
    EXPECT_EQ(ReadFileBytes(Root / "out" / "Npc.bmp").substr(0, 2), "BM");
    // Relies on IndexedPicture giving the same palette whatever the size and the third argument,
    // so a 1x1 picture is enough for the comparison.
    EXPECT_EQ(Load(Root / "out" / "Npc.bmp").Palette, IndexedPicture(1, 1).Palette);
}

TEST_F(MaterialBaseTest, MusicFromAReadOnlyFileCanBeDeletedAfterwards)
{
    const fs::path source = Root / "sources" / "Theme.mid";
    fs::create_directories(source.parent_path());
    // The length is given because the text holds zero bytes; without it the string would end after
    // "MThd" and the copy would be compared on four bytes instead of eight.
    WriteFileBytes(source, std::string("MThd\0\0\0\6", 8));
    // Replaces the permissions outright, leaving read access for owner and group and no write bit
    // for the import to carry over.
    fs::permissions(source, fs::perms::owner_read | fs::perms::group_read, fs::perm_options::replace);
    auto form = Open(Music);
    EXPECT_FALSE(form->findChild<QRadioButton*>("RadioButtonPNG")->isEnabled());
    ChooseFile(source);
    form->ButtonImportClick();
    const fs::path copy = Project / "Music" / "Theme.mid";
    EXPECT_EQ(ReadFileBytes(copy), ReadFileBytes(source));
    // The source lacks this bit, so the import has to set it on the copy. Comparing the bytes
    // alone would not show the difference.
    EXPECT_TRUE((fs::status(copy).permissions() & fs::perms::owner_write) != fs::perms::none);

    TMessageBoxScript boxes({IDYES});
    Select(*form, "Theme");
    form->ButtonDeleteClick();
    // The question names the file with its extension, although the row that was selected reads
    // just "Theme".
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Etes-vous sûr(e) de vouloir supprimer \"Theme.mid\"?"});
    EXPECT_FALSE(fs::exists(copy));
    EXPECT_TRUE(Rows(*form).isEmpty());
}

TEST_F(MaterialBaseTest, FailedCopyIsReported)
{
    const fs::path source = Root / "sources" / "Theme.mid";
    WriteFileBytes(source, "MThd");
    auto form = Open(Music);
    // Removed while the form is open, so the copy has a valid source but no destination.
    fs::remove_all(Project / "Music");
    ChooseFile(source);
    EXPECT_THROW(form->ButtonImportClick(), Exception);

    // Exporting into a folder that is gone fails aloud for music and pictures alike.
    WriteFileBytes(Project / "Music" / "Theme.mid", "MThd");
    WritePicture(Project / "Title" / "Logo.png", IndexedPicture(320, 240));
    const fs::path gone = Root / "gone";
    // One loop takes both export paths: music and picture. The list needs tuples of one type,
    // which works because std::tuple turns the row names, of different lengths, into const char*.
    for (const auto& [folder, row, target] : {std::tuple{Music, "Theme", gone / "Theme.mid"},
                                              std::tuple{Title, "Logo", gone / "Logo.png"}}) {
        auto exporting = Open(folder);
        Select(*exporting, row);
        ChooseFile(target);
        try {
            exporting->ButtonExportClick();
            ADD_FAILURE() << row << " exported into a missing folder";
        } catch (const Exception& e) {
            // The message must hold the full target path, so the user learns which file could not
            // be written.
            EXPECT_NE(std::string(e.what()).find(target.string()), std::string::npos) << e.what();
        }
        // A failed export must not create the missing folder on the side.
        EXPECT_FALSE(fs::exists(gone)) << row;
    }
}

TEST_F(MaterialBaseTest, DeleteTouchesOnlyTheProjectsMaterialFolder)
{
    WriteFileBytes(Project / "Music" / "Ghost.mid", "MThd");
    auto form = Open(Music);
    Select(*form, "Ghost");
    // Gone behind the list's back; a file of that bare name lies in the current folder.
    fs::remove(Project / "Music" / "Ghost.mid");
    // Has the row's text as its name, without folder or extension. If the form could not find the
    // material and passed the bare name on for deletion, this is the file that would be lost.
    WriteFileBytes(fs::current_path() / "Ghost", "ne pas effacer");
    TMessageBoxScript boxes({IDYES});
    form->ButtonDeleteClick();
    // The list holds this one text, so the form reports the missing file without first asking for
    // a confirmation.
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Le fichier n'a pas pu être supprimé."});
    EXPECT_TRUE(fs::exists(fs::current_path() / "Ghost"));
    // The stale row has to go even though the deletion failed.
    EXPECT_TRUE(Rows(*form).isEmpty());
    fs::remove(fs::current_path() / "Ghost");
}

// Two files that differ in extension alone share one material name, and a lookup returns one of
// them. With Logo.bmp in place, an imported Logo.png would be stored but not used, hence the
// question.
TEST_F(MaterialBaseTest, ImportAsksToReplaceTheTwinThatLookupsFindFirst)
{
    IndexedPicture(320, 240).SaveToFile((Project / "Title" / "Logo.bmp").string());
    const fs::path source = Source("Logo.png", IndexedPicture(320, 240, 3));
    auto form = Open(Title);
    const std::string question =
        "Le fichier \"Logo.bmp\" serait utilisé à la place de \"Logo.png\". Désirez-vous le remplacer?";
    {
        // The inner block ends this script before the second one, with the opposite answer, takes
        // over.
        TMessageBoxScript boxes({IDNO});
        ChooseFile(source);
        form->ButtonImportClick();
        EXPECT_EQ(boxes.Texts(), std::vector<std::string>{question});
        EXPECT_FALSE(fs::exists(Project / "Title" / "Logo.png"));
        EXPECT_TRUE(fs::exists(Project / "Title" / "Logo.bmp"));
    }
    TMessageBoxScript boxes({IDYES});
    ChooseFile(source);
    form->ButtonImportClick();
    EXPECT_FALSE(fs::exists(Project / "Title" / "Logo.bmp"));
    // Finding the new file by its bare name shows that the import took effect for lookups, beyond
    // having written a file.
    EXPECT_EQ(FindMaterialFile("Logo", "Title", PictureExtensions), (Project / "Title" / "Logo.png").string());
    EXPECT_EQ(Rows(*form), QStringList{"Logo"});
}

// Runs through kinds of files that exist but cannot be read. Listing, selecting and deleting must
// work without the contents; the export, which needs them, must fail with the reason.
TEST_F(MaterialBaseTest, AMaterialThatCannotBeReadIsListedAndCanBeRemoved)
{
    const TNoWaitGuard guard;
    const fs::path hero = Project / "CharSet" / "Hero.png";
    fs::create_directories(Root / "out");
    for (const TNotAFile& kind : UnreadableFiles()) {
        if (std::string(kind.Name) == "a folder")
            continue;
        SCOPED_TRACE(kind.Name);
        kind.Put(hero);
        auto form = Open(CharSet);
        ASSERT_EQ(Rows(*form), QStringList{"Hero"});
        Select(*form, "Hero");
        EXPECT_TRUE(Button(*form, "ButtonDelete")->isEnabled());
        ChooseFile(Root / "out" / "Hero.bmp");
        try {
            form->ButtonExportClick();
            ADD_FAILURE() << "exported";
        } catch (const std::exception& error) {
            // The reason comes from the table entry, so each kind has to be told apart in the
            // message and not reported with one common text.
            EXPECT_EQ(error.what(), "Impossible de lire le fichier « " + hero.string() + " » : " + kind.Reason + ".");
        }
        TMessageBoxScript boxes({IDYES});
        form->ButtonDeleteClick();
        EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Etes-vous sûr(e) de vouloir supprimer \"Hero.png\"?"});
        // symlink_status looks at the link itself. A plain exists() follows it and would call a
        // leftover link to a missing target deleted.
        EXPECT_FALSE(fs::exists(fs::symlink_status(hero)));
        EXPECT_TRUE(Rows(*form).isEmpty());
    }

    // Lookups would find it before a picture imported under its name: the import offers to replace it.
    fs::create_symlink("/dev/zero", Project / "Title" / "Logo.bmp");
    // Reading /dev/zero never reaches an end, so the import must offer to replace the link on the
    // strength of its name, without loading it first.
    auto form = Open(Title);
    TMessageBoxScript boxes({IDYES});
    ChooseFile(Source("Logo.png", IndexedPicture(320, 240)));
    form->ButtonImportClick();
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Le fichier \"Logo.bmp\" serait utilisé à la place de "
                                                      "\"Logo.png\". Désirez-vous le remplacer?"});
    EXPECT_FALSE(fs::exists(fs::symlink_status(Project / "Title" / "Logo.bmp")));
    EXPECT_EQ(FindMaterialFile("Logo", "Title", PictureExtensions), (Project / "Title" / "Logo.png").string());
}

TEST_F(MaterialBaseTest, FileDialogsStartInTheRememberedFolderAndTheProjectFolderComesBack)
{
    fs::create_directories(Root / "browse");
    fs::create_directories(Root / "elsewhere");
    // Written before the form is made, because the form moves to this folder when it opens.
    EditorSettings().WriteString("", "MaterialPath", (Root / "browse").string());
    {
        // The block destroys the form at its end; the checks after it depend on what closing does.
        auto form = Open(Music);
        EXPECT_EQ(fs::current_path(), Root / "browse");
        EXPECT_EQ(form->StartFolder, Project.string());
        EXPECT_EQ(form->FolderPath, (Project / "Music").string() + "/");
        fs::current_path(Root / "elsewhere");  // where a file dialog was left
    }
    // Closing undoes the move to the browsing folder, and the place where the last file dialog was
    // left becomes the new remembered path.
    EXPECT_EQ(fs::current_path(), Project);
    EXPECT_EQ(EditorSettings().ReadString("", "MaterialPath", ""), (Root / "elsewhere").string());
    EXPECT_EQ(MaterialBaseMemory().LastFolderIndex, Music);
    // Made without Open, which would overwrite the remembered index. Music must come from what the
    // first form left behind.
    auto again = std::make_unique<TFormMaterialBase>();
    again->show();
    EXPECT_EQ(again->MaterialFolder, "Music");
}
