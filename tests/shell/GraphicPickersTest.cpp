/*
 * Checks the dialogs that choose a graphic: which files they list, what the preview shows, where
 * the cursor stands, and what a click or double click changes. The tests write synthetic pictures
 * into the project and package folders, set a dialog's fields, show it, and read the same fields
 * back after simulated clicks. Each palette index in those pictures has its own colour, so a pixel
 * grabbed from the preview tells which part of the source it came from. White and black are not
 * among those colours, which lets the tests recognise the cursor by white and an area without a
 * picture by black. The fields must be set before the dialog is shown, because showing it picks
 * the row and page from them.
 */
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "TOV_RT/GR_ChipSet.h"
#include "TOV_RT/Picture.h"
#include "controls/BoardCanvas.h"
#include "controls/FakeGroupBox.h"
#include "controls/IconListBox.h"
#include "controls/ScrollFrame.h"
#include "shell/SelBackdrop.h"
#include "shell/SelChar.h"
#include "shell/SelEvChar.h"
#include "shell/SelFace.h"
#include "shell/SelGameOver.h"
#include "shell/SelPanorama.h"
#include "shell/SelSystem.h"
#include "shell/SelTitle.h"
#include "tests/TOV_RT/ChipSetFixture.h"
#include "tests/shell/PickerTestSupport.h"

namespace {

// Palette entry I is a colour that survives the 16-bit boards: red (I mod 32) x 8, green
// (I div 32) x 4; entry 0 is a dark green so that it differs from black.
Picture GraphicPickersIndexedPicture(int32_t width, int32_t height, const std::function<uint8_t(int32_t x, int32_t y)>& pixel)
{
    Picture picture;
    picture.SetFormat(width, height, 8);
    picture.Palette.resize(256);
    // The low five bits of the index go to red and the rest to green, in steps that a 16-bit pixel
    // with five bits of red and six of green keeps exactly. Index 37 gives red 40 and green 4,
    // which IndexAt turns back into 5 + 32 x 1 = 37.
    for (int i = 0; i < 256; ++i)
        picture.Palette[i] = {static_cast<uint8_t>((i & 31) << 3), static_cast<uint8_t>((i >> 5) << 2), 0, 0};
    // Overrides what the loop gave entry 0, which was black and could not be told from an empty
    // view.
    picture.Palette[0] = {0, 128, 0, 0};
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            picture.ScanLine(y)[x] = pixel(x, y);
    return picture;
}

// The palette index a pixel of a view shows (see GraphicPickersIndexedPicture).
int IndexAt(const QImage& view, int x, int y)
{
    const QRgb rgb = view.pixel(x, y);
    return (qRed(rgb) >> 3) + 32 * (qGreen(rgb) >> 2);
}

// No palette entry has any blue, so a white pixel can't come from a test picture; the tests take
// it for the cursor.
bool IsWhite(const QImage& view, int x, int y) { return view.pixel(x, y) == qRgb(255, 255, 255); }
bool IsBlack(const QImage& view, int x, int y) { return view.pixel(x, y) == qRgb(0, 0, 0); }

// A character set whose every 24 x 32 frame is filled with 1 + character x 12 + direction x 3 +
// step, but for its top-left pixel, which is 0.
Picture CharSetPicture()
{
    // The sheet is 4 characters of 72 pixels across and 2 of 128 down. Pixel 80, 140 lies in
    // character 1 + 1 x 4 = 5, direction 0, step 0, and so holds 1 + 60 = 61. The highest value is
    // 1 + 84 + 9 + 2 = 96, which fits a byte.
    return GraphicPickersIndexedPicture(288, 256, [](int32_t x, int32_t y) -> uint8_t {
        // One pixel of index 0 in each frame shows how the preview treats that index, while the
        // rest of the frame still identifies it.
        if (x % 24 == 0 && y % 32 == 0)
            return 0;
        const int32_t character = (x / 72) + (y / 128) * 4;
        return static_cast<uint8_t>(1 + character * 12 + (y % 128) / 32 * 3 + (x % 72) / 24);
    });
}

// The green of 128 gives 32 x 32 = 1024. Ordinary entries stop at 255, so the background can't be
// mistaken for one of them.
constexpr int kDarkGreen = 0 + 32 * (128 >> 2);  // palette entry 0 as IndexAt reads it

QImage View(QWidget& dialog, const char* frame = "ScrollFrame1")
{
    // Grabs the viewport and not the frame around it, so positions in the image match positions in
    // the preview. Grabbing paints the widget there and then, with no need to wait for a paint
    // event.
    return Control<TScrollFrame>(dialog, frame)->viewport()->grab().toImage();
}

void ClickView(QWidget& dialog, const char* frame, QPoint at)
{
    QTest::mouseClick(Control<TScrollFrame>(dialog, frame)->viewport(), Qt::LeftButton, {}, at);
}

void ClickRow(QWidget& dialog, int row)
{
    auto* list = Control<TIconListBox>(dialog, "IconListBox1");
    // The rectangle of a row is given in viewport coordinates, so the click goes to the viewport
    // as well.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

// Gives each test its own material folders and a way to fill them with pictures.
class GraphicPickerTest : public ::testing::Test {
protected:
    void Add(const char* folder, const std::string& name, const Picture& picture, bool inPackage = false)
    {
        // The picture is written out as file bytes, so the dialogs load it from the folder in
        // their usual way.
        const std::string bytes = picture.SaveToStream();
        if (inPackage)
            Folders.AddPackage(folder, name + ".bmp", bytes);
        else
            Folders.AddProject(folder, name + ".bmp", bytes);
    }

    TMaterialFolders Folders;
};

TEST_F(GraphicPickerTest, EveryPickerListsItsFolderAndSizesItsPreview)
{
    struct Case {
        std::function<std::unique_ptr<TFormSelGraphic>()> Make;
        const char* Caption;
        const char* Folder;
        QSize View;
        // False for the pickers where a character or face still has to be chosen inside the
        // picture. There a double click on a row only selects the file.
        bool ListDoubleClickPressesOk;
    };
    const Case cases[] = {
        {[] { return std::make_unique<TFormSelChar>(nullptr); }, "Sélectionnez l'apparence sur la carte", "CharSet",
         {192, 128}, false},
        {[] { return std::make_unique<TFormSelFace>(nullptr); }, "Sélectionnez l'apparence du visage", "FaceSet",
         {192, 192}, false},
        {[] { return std::make_unique<TFormSelPanorama>(nullptr); }, "Sélectionnez un arrière-plan", "Panorama",
         {320, 240}, true},
        {[] { return std::make_unique<TFormSelBackdrop>(nullptr); }, "Sélectionnez le fond de combat", "Backdrop",
         {320, 240}, true},
        {[] { return std::make_unique<TFormSelTitle>(nullptr); }, "Fond de l'écran titre", "Title", {320, 240}, true},
        {[] { return std::make_unique<TFormSelGameOver>(nullptr); }, "Sélectionnez l'écran de fin de partie",
         "GameOver", {320, 240}, true},
        {[] { return std::make_unique<TFormSelSystem>(nullptr); }, "Apparence du système", "System", {160, 80}, true},
        {[] { return std::make_unique<TFormSelEvChar>(nullptr); }, "Sélectionnez l'apparence de l'évènement",
         "CharSet", {192, 128}, false},
    };
    for (const Case& c : cases) {
        const Picture small = GraphicPickersIndexedPicture(8, 8, [](int32_t, int32_t) { return 1; });
        Add(c.Folder, "Zeta", small);
        // Alpha lies in the package, so it must come after the project's Zeta in spite of the
        // alphabet and carry the package mark. The text file added next must not appear at all.
        Add(c.Folder, "Alpha", small, true);
        Folders.AddProject(c.Folder, "Notes.txt", "");
        std::unique_ptr<TFormSelGraphic> dialog = c.Make();
        // The name is the bare file name, without extension or package mark; the row that shows
        // "Alpha <QEL>" still has to be found from it.
        dialog->Name = "Alpha";
        dialog->show();
        EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8(c.Caption));
        auto* list = Control<TIconListBox>(*dialog, "IconListBox1");
        QStringList rows = Rows(list);
        if (std::string(c.Caption).ends_with("évènement"))
            rows = rows.mid(3);  // after the three tile pages
        EXPECT_EQ(rows, QStringList({"Zeta", "Alpha <QEL>"})) << c.Caption;
        EXPECT_EQ(dialog->Name, "Alpha") << c.Caption;
        auto* frame = Control<TScrollFrame>(*dialog, "ScrollFrame1");
        EXPECT_EQ(QSize(frame->ClientWidth(), frame->ClientHeight()), c.View) << c.Caption;

        // Counting from the end finds Zeta in every picker, also in the one that lists three tile
        // pages first.
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(list->count() - 2)).center());
        EXPECT_EQ(dialog->result() == QDialog::Accepted, c.ListDoubleClickPressesOk) << c.Caption;
        EXPECT_EQ(dialog->Name, "Zeta") << c.Caption;

        // An accepted dialog is hidden, so it is shown again where the list double click closed
        // it. In the preview a double click confirms in every picker.
        dialog->show();
        QTest::mouseDClick(frame->viewport(), Qt::LeftButton, {}, {5, 5});
        EXPECT_EQ(dialog->result(), QDialog::Accepted) << c.Caption;
        // The first and the last case both use CharSet, so each case clears its folder and leaves
        // the next one with only its own files.
        std::filesystem::remove_all(Folders.Project / c.Folder);
        std::filesystem::remove_all(Folders.Package / c.Folder);
    }
}

TEST_F(GraphicPickerTest, ANameInNeitherFolderSelectsTheFirstRow)
{
    Add("FaceSet", "Hero", GraphicPickersIndexedPicture(192, 192, [](int32_t, int32_t) { return 1; }));
    TFormSelFace dialog(nullptr);
    dialog.Name = "Gone";
    dialog.show();
    EXPECT_EQ(Control<TIconListBox>(dialog, "IconListBox1")->ItemIndex(), 0);
    EXPECT_EQ(dialog.Name, "Hero");

    // With no files left there is no first row to fall back on, so the old name must be cleared
    // instead of kept.
    std::filesystem::remove_all(Folders.Project / "FaceSet");
    TFormSelFace empty(nullptr);
    empty.Name = "Hero";
    empty.show();
    EXPECT_EQ(empty.Name, "");  // nothing to choose
}

TEST_F(GraphicPickerTest, CharacterPickerShowsTheMiddleStepFacingDown)
{
    Add("CharSet", "Hero", CharSetPicture());
    TFormSelChar dialog(nullptr);
    dialog.Name = "Hero";
    // Indexes count along the rows of four, so 5 is the second character of the lower row, with
    // its cell at 48, 64.
    dialog.Index = 5;
    dialog.show();
    QImage view = View(dialog);
    for (int k = 0; k < 8; ++k) {
        const int left = (k % 4) * 48;
        const int top = (k / 4) * 64;
        // Reads the centre of a 48 x 64 cell, which is a 24 x 32 frame at double size. For k = 5
        // the value is 1 + 60 + 6 + 1 = 68, meaning direction 2 and step 1.
        EXPECT_EQ(IndexAt(view, left + 24, top + 32), 1 + k * 12 + 2 * 3 + 1) << k;
        // The corner of the selected cell lies under the cursor, so it is left out of this check.
        if (k != 5) {
            EXPECT_EQ(IndexAt(view, left, top), kDarkGreen) << k;  // index 0 left out
        }
    }
    EXPECT_TRUE(IsWhite(view, 48 + 1, 64 + 1));  // the cursor: second character of the lower row
    EXPECT_FALSE(IsWhite(view, 1, 1));

    // 150 / 48 gives column 3 and 70 / 64 gives row 1, so the index becomes 3 + 4 = 7.
    ClickView(dialog, "ScrollFrame1", {150, 70});
    EXPECT_EQ(dialog.Index, 7);
    view = View(dialog);
    EXPECT_TRUE(IsWhite(view, 144 + 1, 64 + 1));
    EXPECT_FALSE(IsWhite(view, 48 + 1, 64 + 1));
}

TEST_F(GraphicPickerTest, AMissingOrUnreadablePictureShowsBlack)
{
    Folders.AddProject("CharSet", "Broken.png", "not a picture");
    TFormSelChar dialog(nullptr);
    dialog.Name = "Broken";
    dialog.show();
    // The file exists and has its row, so the name stays selected although the picture can't be
    // read.
    EXPECT_EQ(dialog.Name, "Broken");
    const QImage view = View(dialog);
    // Both points lie clear of the cursor around the first character, so they show what is drawn
    // in place of the picture.
    EXPECT_TRUE(IsBlack(view, 24, 32));
    EXPECT_TRUE(IsBlack(view, 100, 100));
}

TEST_F(GraphicPickerTest, FacePickerShowsTheWholeSetWithItsCursor)
{
    // Each 48 x 48 face is filled with its position plus one, from 1 at the top left to 16 at the
    // bottom right.
    Add("FaceSet", "Faces", GraphicPickersIndexedPicture(192, 192, [](int32_t x, int32_t y) {
            return static_cast<uint8_t>(1 + x / 48 + (y / 48) * 4);
        }));
    TFormSelFace dialog(nullptr);
    dialog.Name = "Faces";
    dialog.Index = 6;
    dialog.show();
    QImage view = View(dialog);
    EXPECT_EQ(IndexAt(view, 24, 24), 1);
    EXPECT_EQ(IndexAt(view, 168, 168), 16);
    // Index 6 is column 2 of row 1, at 96, 48. The extra pixel steps inside the corner onto the
    // cursor.
    EXPECT_TRUE(IsWhite(view, 96 + 1, 48 + 1));
    // 10 / 48 gives column 0 and 150 / 48 gives row 3, so the index becomes 12.
    ClickView(dialog, "ScrollFrame1", {10, 150});
    EXPECT_EQ(dialog.Index, 12);
    EXPECT_TRUE(IsWhite(View(dialog), 0 + 1, 144 + 1));
}

TEST_F(GraphicPickerTest, PanoramaIsShrunkOnlyWhenLargerAndCentred)
{
    Add("Panorama", "Big", GraphicPickersIndexedPicture(640, 480, [](int32_t x, int32_t) { return x < 320 ? 1 : 2; }));
    Add("Panorama", "Small", GraphicPickersIndexedPicture(100, 50, [](int32_t, int32_t) { return 3; }));
    TFormSelPanorama dialog(nullptr);
    dialog.Name = "Big";
    dialog.show();
    QImage view = View(dialog);
    EXPECT_EQ(IndexAt(view, 0, 0), 1);
    // Halving 640 x 480 fills the 320 x 240 view and moves the colour change from 320 to 160. The
    // checks read 159 and 161 and leave out the column on the boundary itself.
    EXPECT_EQ(IndexAt(view, 159, 239), 1);
    EXPECT_EQ(IndexAt(view, 161, 0), 2);

    ClickRow(dialog, 1);
    EXPECT_EQ(dialog.Name, "Small");
    view = View(dialog);
    // The 100 x 50 picture keeps its size. Its left edge is (320 - 100) / 2 = 110 and its top (240
    // - 50) / 2 = 95, so it ends at 209, 144. The pixels just outside must be black.
    EXPECT_EQ(IndexAt(view, 110, 95), 3);
    EXPECT_EQ(IndexAt(view, 209, 144), 3);
    EXPECT_TRUE(IsBlack(view, 109, 95));
    EXPECT_TRUE(IsBlack(view, 110, 145));
}

TEST_F(GraphicPickerTest, BackdropShowsTheTopOfThePictureAtItsSize)
{
    Add("Backdrop", "Cave", GraphicPickersIndexedPicture(400, 300, [](int32_t x, int32_t y) { return y < 240 ? 4 : 5; }));
    TFormSelBackdrop dialog(nullptr);
    dialog.Name = "Cave";
    dialog.show();
    EXPECT_EQ(dialog.Sheet.Width(), 400);
    EXPECT_EQ(dialog.Sheet.Height(), 300);
    const QImage view = View(dialog);
    // The last visible pixel still comes from the upper 240 rows. Had the picture been shrunk to
    // fit, this row would come from near its bottom and read 5.
    EXPECT_EQ(IndexAt(view, 319, 239), 4);
}

TEST_F(GraphicPickerTest, SystemPickerOffersWallpaperAndFont)
{
    Add("System", "Blue", GraphicPickersIndexedPicture(160, 128, [](int32_t, int32_t y) { return y < 80 ? 6 : 7; }));
    TFormSelSystem dialog(nullptr);
    dialog.Name = "Blue";
    dialog.WallpaperStyle = 1;
    dialog.FontIndex = 0;
    dialog.show();
    // Both values count from 0, so style 1 checks the second button of its group and font 0 the
    // first of the other.
    EXPECT_TRUE(Control<QRadioButton>(dialog, "RadioButtonA2")->isChecked());
    EXPECT_TRUE(Control<QRadioButton>(dialog, "RadioButtonB1")->isChecked());
    // The view shows only the top 160 x 80 of the picture; this is its last pixel, one row above
    // the part filled with 7.
    EXPECT_EQ(IndexAt(View(dialog), 159, 79), 6);
    EXPECT_EQ(Control<QRadioButton>(dialog, "RadioButtonB1")->font().family(), "Lucida Console");
    EXPECT_EQ(Control<QRadioButton>(dialog, "RadioButtonB2")->font().family(), "TovGoth");
    EXPECT_EQ(QFont::substitute("TovGoth").toLower(), "liberation sans");

    Control<QRadioButton>(dialog, "RadioButtonA1")->click();
    Control<QRadioButton>(dialog, "RadioButtonB2")->click();
    // The choices reach the fields as soon as a button is clicked, before OK is pressed.
    EXPECT_EQ(dialog.WallpaperStyle, 0);
    EXPECT_EQ(dialog.FontIndex, 1);
}

TEST_F(GraphicPickerTest, TheSecondSystemGraphicHasNoChoicesButTheName)
{
    // Blue lies in the folder of the first system graphic and must not be listed below, which
    // proves that the mode also switches the folder.
    Add("System", "Blue", GraphicPickersIndexedPicture(160, 128, [](int32_t, int32_t) { return 6; }));
    Add("System2", "Gold", GraphicPickersIndexedPicture(80, 112, [](int32_t, int32_t) { return 8; }));
    TFormSelSystem dialog(nullptr);
    dialog.System2Mode = 2;
    dialog.Name = "Gold";
    // The wallpaper and font have no controls in this mode. They are set to 1 here so that the end
    // of the test can tell whether they were left alone or reset to 0.
    dialog.WallpaperStyle = 1;
    dialog.FontIndex = 1;
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "System 2 Graphic      ");
    EXPECT_EQ(Rows(Control<TIconListBox>(dialog, "IconListBox1")), QStringList({"Gold"}));
    for (const char* box : {"GroupBox1", "GroupBox2", "GroupBox3"})
        EXPECT_FALSE(Control<TFakeGroupBox>(dialog, box)->isVisible()) << box;
    auto* frame = Control<TScrollFrame>(dialog, "ScrollFrame1");
    EXPECT_EQ(QSize(frame->ClientWidth(), frame->ClientHeight()), QSize(80, 112));
    EXPECT_EQ(dialog.Sheet.Width(), 80);
    EXPECT_EQ(IndexAt(View(dialog), 79, 111), 8);
    Control<QPushButton>(dialog, "ButtonOk")->click();
    EXPECT_EQ(dialog.Name, "Gold");
    EXPECT_EQ(dialog.WallpaperStyle, 1);
    EXPECT_EQ(dialog.FontIndex, 1);
}

// Adds a character set in both folders and a tile set with its renderer, since this picker offers
// characters and map tiles.
class EvCharPickerTest : public GraphicPickerTest {
protected:
    void SetUp() override
    {
        Add("CharSet", "Hero", CharSetPicture());
        Add("CharSet", "Guard", CharSetPicture(), true);
        // The file must be in place before the renderer is given the tile set that names it.
        Add("ChipSet", "Tiles", SyntheticChipSetPicture());
        TileSet.PictureName = "Tiles";
        ChipSet.SetChipSet(&TileSet);
    }
    // A widget only counts as visible when its window is shown too, so this is meaningful only
    // after show().
    static bool Shows(QWidget& dialog, const char* panel) { return Control<QWidget>(dialog, panel)->isVisible(); }

    // Declared before ChipSet, which is given its address, so that it is destroyed after it.
    TZynChipSetItem TileSet{1};
    TZynChipSetGraphic ChipSet;
};

TEST_F(EvCharPickerTest, AnEmptyNameOpensOnTheTilePageKeepingThePlace)
{
    TFormSelEvChar dialog(nullptr);
    dialog.ChipSetGraphic = &ChipSet;
    // A page holds 48 tiles in rows of six. Tile 100 is 2 x 48 + 4, so the dialog opens on the
    // third page with the cursor on column 4 of row 0.
    dialog.TileIndex = 100;
    dialog.show();
    auto* list = Control<TIconListBox>(dialog, "IconListBox1");
    EXPECT_EQ(Rows(list), QStringList({"*Chipset 1", "*Chipset 2", "*Chipset 3", "Hero", "Guard <QEL>"}));
    EXPECT_EQ(list->ItemIndex(), 2);
    EXPECT_TRUE(Shows(dialog, "Panel2"));
    EXPECT_FALSE(Shows(dialog, "Panel1"));
    EXPECT_TRUE(IsWhite(View(dialog, "ScrollFrame2"), 4 * 32 + 1, 0 + 1));  // column 4, row 0

    ClickRow(dialog, 0);
    // Changing the page keeps the place on it: 100 becomes 4.
    EXPECT_EQ(dialog.TileIndex, 4);
    ClickView(dialog, "ScrollFrame2", {100, 70});
    // The tiles are 32 pixels wide and high, so 100, 70 is column 3 of row 2.
    EXPECT_EQ(dialog.TileIndex, 2 * 6 + 3);
    ClickRow(dialog, 1);
    EXPECT_EQ(dialog.TileIndex, 48 + 15);

    // Page 1, row 2, column 3 holds the upper tile 48 + 15.
    TCorviaBoard expected;
    expected.SetSize(32, 32);
    // Draws the same tile directly with the renderer, to compare the preview with it pixel by
    // pixel.
    ChipSet.DrawTile(expected, 0, 0, 32, false, 10000 + 48 + 15, 0);
    const QImage view = View(dialog, "ScrollFrame2");
    const QImage tile = BoardImage(expected).convertToFormat(QImage::Format_RGB32);
    for (int y = 8; y < 24; ++y) {  // inside the cursor
        for (int x = 8; x < 24; ++x)
            ASSERT_EQ(view.pixel(96 + x, 64 + y), tile.pixel(x, y)) << x << "," << y;
    }

    Control<QPushButton>(dialog, "ButtonOk")->click();
    // An empty name tells the caller that a tile was chosen and that TileIndex holds the answer.
    EXPECT_EQ(dialog.Name, "");
    EXPECT_EQ(dialog.TileIndex, 63);
}

TEST_F(EvCharPickerTest, WithoutARendererTheTilesStayBlack)
{
    TFormSelEvChar dialog(nullptr);
    dialog.TileIndex = 7;
    dialog.show();
    const QImage view = View(dialog, "ScrollFrame2");
    EXPECT_TRUE(IsBlack(view, 100, 100));
    // Tile 7 is column 1 of row 1. The cursor is drawn even when there are no tiles to show
    // beneath it.
    EXPECT_TRUE(IsWhite(view, 32 + 1, 32 + 1));
}

TEST_F(EvCharPickerTest, ACharacterComesWithItsDirectionAndStep)
{
    TFormSelEvChar dialog(nullptr);
    dialog.Name = "Guard";
    dialog.CharIndex = 2;
    dialog.Direction = 3;
    dialog.Pattern = 0;
    dialog.show();
    // Three tile pages and Hero come first, so Guard is row 4.
    EXPECT_EQ(Control<TIconListBox>(dialog, "IconListBox1")->ItemIndex(), 4);
    EXPECT_TRUE(Shows(dialog, "Panel1"));
    EXPECT_FALSE(Shows(dialog, "Panel2"));
    // Buttons 1 to 4 stand for directions 0 to 3, and buttons 5 to 7 for steps 0 to 2.
    EXPECT_TRUE(Control<QRadioButton>(dialog, "RadioButton4")->isChecked());
    EXPECT_TRUE(Control<QRadioButton>(dialog, "RadioButton5")->isChecked());
    EXPECT_EQ(Control<QRadioButton>(dialog, "RadioButton6")->text(), "Millieu");
    QImage view = View(dialog);
    // Reads character 1 although character 2 is selected: the chosen direction and step apply to
    // the whole preview. The value is 1 + 12 + 9 + 0 = 22.
    EXPECT_EQ(IndexAt(view, 48 + 24, 32), 1 + 1 * 12 + 3 * 3 + 0);
    EXPECT_TRUE(IsWhite(view, 96 + 1, 1));

    Control<QRadioButton>(dialog, "RadioButton2")->click();  // right
    Control<QRadioButton>(dialog, "RadioButton7")->click();  // right step
    EXPECT_EQ(dialog.Direction, 1);
    EXPECT_EQ(dialog.Pattern, 2);
    ClickView(dialog, "ScrollFrame1", {10, 100});
    EXPECT_EQ(dialog.CharIndex, 4);
    view = View(dialog);
    // The new direction and step show in the picture at once: 1 + 48 + 3 + 2 = 54.
    EXPECT_EQ(IndexAt(view, 24, 64 + 32), 1 + 4 * 12 + 1 * 3 + 2);

    // A double click on a direction button confirms the dialog, as one on the preview does.
    QTest::mouseDClick(Control<QRadioButton>(dialog, "RadioButton3"), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Name, "Guard");
    EXPECT_EQ(dialog.CharIndex, 4);
}

TEST_F(EvCharPickerTest, AVanishedNameFallsBackToTheFirstTilePage)
{
    TFormSelEvChar dialog(nullptr);
    dialog.Name = "Gone";
    dialog.TileIndex = 100;
    dialog.show();
    EXPECT_EQ(Control<TIconListBox>(dialog, "IconListBox1")->ItemIndex(), 0);
    EXPECT_EQ(dialog.Name, "");
    // Unlike an empty name, a lost one does not open the page of the stored tile. It opens the
    // first page and keeps only the place, 100 - 96 = 4.
    EXPECT_EQ(dialog.TileIndex, 4);
}

// A stored tile outside the three pages opens on the nearest page and stays as read until the
// user chooses a page or a tile.
TEST_F(EvCharPickerTest, AStoredTileOutsideTheThreePagesOpensOnTheNearest)
{
    struct Case {
        int32_t Stored;
        int Row;
        int32_t OnPage1;  // the same place on the page "*Chipset 2"
    };
    // The place is the remainder by 48, brought into 0 to 47 for negative numbers too. 1000 leaves
    // 40, so page 1 gives 48 + 40 = 88; -5 leaves 43 and gives 91; the smallest integer leaves 16
    // and gives 64.
    for (const Case& c : {Case{144, 2, 48}, Case{1000, 2, 88}, Case{-5, 0, 91}, Case{INT32_MIN, 0, 64}}) {
        TFormSelEvChar dialog(nullptr);
        dialog.ChipSetGraphic = &ChipSet;
        dialog.TileIndex = c.Stored;
        dialog.show();
        auto* list = Control<TIconListBox>(dialog, "IconListBox1");
        EXPECT_EQ(list->ItemIndex(), c.Row) << c.Stored;
        EXPECT_EQ(dialog.TileIndex, c.Stored);
        EXPECT_EQ(dialog.Name, "") << c.Stored;
        EXPECT_TRUE(Shows(dialog, "Panel2")) << c.Stored;
        // Painting with the stored value must cope with a tile outside the pages before any choice
        // is made.
        Control<TScrollFrame>(dialog, "ScrollFrame2")->viewport()->grab();
        // The row is set from code and the signal raised by hand, which together stand for a
        // user's click on the page.
        list->SetItemIndex(1);
        emit list->OnClick();
        EXPECT_EQ(dialog.TileIndex, c.OnPage1) << c.Stored;
    }
}

TEST_F(EvCharPickerTest, CharactersFarOutOfRangeDrawNothingButTheBackground)
{
    TFormSelEvChar dialog(nullptr);
    dialog.Name = "Hero";
    // Values this large would overflow 32 bits if they were multiplied by a frame size, so they
    // have to be refused before any position is worked out.
    dialog.CharIndex = -2000000000;
    dialog.Direction = 255;
    dialog.Pattern = 2000000000;
    dialog.show();
    const QImage view = View(dialog);
    // The sheet itself loads, so the empty view shows its colour 0 and not the black of an
    // unreadable picture. The points include corners where a cursor would show.
    for (const QPoint at : {QPoint(1, 1), QPoint(24, 32), QPoint(48 + 1, 64 + 1), QPoint(150, 100)})
        EXPECT_EQ(IndexAt(view, at.x(), at.y()), kDarkGreen) << at.x() << "," << at.y();

    TFormSelChar picker(nullptr);
    picker.Name = "Hero";
    picker.Index = 2000000000;
    picker.show();
    const QImage characters = View(picker);
    // No cell may carry a cursor for an index outside the eight characters; drawing it on the
    // nearest one would show a choice that was never made.
    for (int k = 0; k < 8; ++k)
        EXPECT_FALSE(IsWhite(characters, (k % 4) * 48 + 1, (k / 4) * 64 + 1)) << k;
}

}  // namespace
