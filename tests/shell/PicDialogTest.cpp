/*
 * Checks the file dialogs that the editor builds on Qt's: how filter texts are translated, how the
 * picture preview is scaled and coloured, and what running a dialog does to the current folder.
 * The first tests call the conversion functions directly; the later ones run real modal dialogs,
 * with a callback registered beforehand that inspects the dialog and closes it. A dialog opens in
 * the process's current folder and moves it to the chosen file's, so the tests that change it go
 * back to the test root at their end.
 */
#include <filesystem>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QCompleter>
#include <QDateTime>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QLayout>

#include "shell/PicDialog.h"
#include "tests/platform/qt/FileDialogTesting.h"
#include "tests/shell/LayoutChecks.h"
#include "tests/shell/ShellDialogs.h"

namespace fs = std::filesystem;

// The filter text is a row of caption|pattern pairs. A closing bar adds no empty filter,
// semicolons between patterns become spaces, and a caption that does not name its pattern, such as
// "Tout", gets it appended in brackets.
TEST(PicDialog, FiltersBecomeQtNameFilters)
{
    EXPECT_EQ(NameFilters("Fichiers images (*.bmp;*.png;*.xyz)|*.bmp;*.png;*.xyz|"),
              QStringList{"Fichiers images (*.bmp *.png *.xyz)"});
    EXPECT_EQ(NameFilters("Fichiers Midi (*.mid)|*.mid|Fichiers Wave (*.wav)|*.wav|Fichiers mp3 (*.mp3)|*.mp3|"),
              (QStringList{"Fichiers Midi (*.mid)", "Fichiers Wave (*.wav)", "Fichiers mp3 (*.mp3)"}));
    EXPECT_EQ(NameFilters("Tout|*.*"), QStringList{"Tout (*.*)"});
}

TEST(PicDialog, PreviewCentresWhatFitsAndShrinksTheRest)
{
    struct Case {
        int32_t Width, Height, BoxWidth, BoxHeight;
        TRect Expected;
    };
    // A picture that fits is centred: 40x20 in 100x100 leaves (100-40)/2 = 30 at the left and
    // (100-20)/2 = 40 above. A larger one is shrunk in proportion and starts at the corner:
    // 200x190 in 100x50 is limited by its height, and 200*50/190 = 52.6 is rounded to 53.
    const Case cases[] = {
        {40, 20, 100, 100, Bounds(30, 40, 40, 20)},    // fits: centred at its own size
        {100, 100, 100, 100, Bounds(0, 0, 100, 100)},  // exactly the box
        {400, 100, 100, 100, Bounds(0, 0, 100, 25)},   // wide: the width fills the box
        {100, 300, 150, 150, Bounds(0, 0, 50, 150)},   // tall: the height fills the box
        {200, 190, 100, 50, Bounds(0, 0, 53, 50)},     // a flat box: the side that meets it first
    };
    for (const Case& c : cases) {
        const TRect r = PreviewRect(c.Width, c.Height, c.BoxWidth, c.BoxHeight);
        EXPECT_EQ(r, c.Expected) << c.Width << "x" << c.Height << " in " << c.BoxWidth << "x" << c.BoxHeight;
    }
}

TEST(PicDialog, PaletteImageKeepsColoursAndIndices)
{
    Picture picture = IndexedPicture(3, 2);
    // Cuts the palette to entries 0 to 3 while the picture still uses higher indices, as a damaged
    // or short palette would.
    picture.Palette.resize(4);  // pixels 4 and 5 lie past the palette
    picture.ScanLine(1)[2] = 5;
    const QImage image = PictureImage(picture);
    ASSERT_EQ(image.format(), QImage::Format_Indexed8);
    // The colour table is filled up to 256 entries, so an index past the picture's own palette
    // still has an entry. Index 5 at (2, 1) comes out black below.
    EXPECT_EQ(image.colorCount(), 256);
    EXPECT_EQ(image.pixelIndex(1, 1), 2);
    EXPECT_EQ(image.pixel(1, 1), qRgb(2, 253, 1));
    EXPECT_EQ(image.pixel(2, 1), qRgb(0, 0, 0));
    const QImage colour = PictureImage(TrueColourPicture(2, 2));
    // The expected colour at (1, 1) is red 4, green 5, blue 2; three different values, so swapped
    // channels would show.
    EXPECT_EQ(colour.pixel(1, 1), qRgb(5 ^ 1, 4 ^ 1, 3 ^ 1));  // stored blue, green, red
}

TEST(PicDialog, PreviewShowsTheSelectedPictureAndItsSize)
{
    const fs::path folder = TestFolder();
    WritePicture(folder / "Hero.png", IndexedPicture(20, 10));
    WriteFileBytes(folder / "notes.txt", "pas une image");
    TOpenPictureDialogEx dialog(nullptr);
    ASSERT_NE(dialog.findChild<QLabel*>("PictureLabel"), nullptr);
    // Laid out beside Qt's own controls.
    ASSERT_NE(dialog.layout(), nullptr);
    EXPECT_GE(dialog.layout()->indexOf(dialog.PicturePanel), 0);
    dialog.DoSelectionChange(QString::fromStdString((folder / "Hero.png").string()));
    EXPECT_EQ(dialog.PictureLabel->text(), "Image (20x10)");
    EXPECT_EQ(dialog.PreviewPicture().Width(), 20);
    // A file that is no picture must clear the preview left by Hero.png, not keep it, and must not
    // raise an error.
    dialog.DoSelectionChange(QString::fromStdString((folder / "notes.txt").string()));
    EXPECT_EQ(dialog.PictureLabel->text(), "Image");
    EXPECT_TRUE(dialog.PreviewPicture().Empty());
    // Moving through the dialog also selects folders, which have to be handled like files without
    // a picture.
    dialog.DoSelectionChange(QString::fromStdString(folder.string()));
    EXPECT_EQ(dialog.PictureLabel->text(), "Image");
}

TEST(PicDialog, ExecuteStartsInTheCurrentFolderAndMovesToTheChosenFile)
{
    const fs::path start = TestFolder();
    fs::create_directories(start / "sons");
    WriteFileBytes(start / "sons" / "Clic.wav", "RIFF");
    // Set before Execute, since the dialog takes its starting folder from here and the test gives
    // it no other.
    fs::current_path(start);
    TCenterOpenDialog dialog(nullptr);
    dialog.Title = "Importer une ressource";
    dialog.Filter = "Fichiers Wave (*.wav)|*.wav|";
    QString shownFolder;
    // Capturing by reference is fine because the callback runs inside Execute, while these locals
    // still exist.
    WhenModal<QFileDialog>([&](QFileDialog* shown) {
        EXPECT_EQ(shown->windowTitle(), "Importer une ressource");
        EXPECT_EQ(shown->nameFilters(), QStringList{"Fichiers Wave (*.wav)"});
        shownFolder = shown->directory().absolutePath();
        shown->selectFile(QString::fromStdString((start / "sons" / "Clic.wav").string()));
        static_cast<QDialog*>(shown)->accept();
    });
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(shownFolder.toStdString(), start.string());
    EXPECT_EQ(dialog.FileName, (start / "sons" / "Clic.wav").string());
    // The move lets the next dialog open where this one ended.
    EXPECT_EQ(fs::current_path(), start / "sons");
    fs::current_path(TestRoot());
}

TEST(PicDialog, CancelledDialogLeavesTheCurrentFolder)
{
    const fs::path start = TestFolder();
    fs::current_path(start);
    TCenterSaveDialog dialog(nullptr);
    // An empty path stands for pressing Cancel.
    ChooseFile({});
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(fs::current_path(), start);
    fs::current_path(TestRoot());
}

// Types part of a name, picks a completion with the keyboard and confirms the dialog, then checks
// that the list of completions does not stay on the screen after the dialog has gone.
TEST(PicDialog, EnterInTheNameBoxClosesItsCompletionList)
{
    const fs::path start = TestFolder();
    fs::create_directories(start / "sons");
    WriteFileBytes(start / "sons" / "Clic.wav", "RIFF");
    WriteFileBytes(start / "sons" / "Cloche.wav", "RIFF");
    fs::current_path(start);
    TCenterOpenDialog dialog(nullptr);
    dialog.Filter = "Fichiers Wave (*.wav)|*.wav|";
    // The ASSERT and QTRY macros in the callback leave the callback alone, not the test. The flag
    // tells the test whether the list really appeared, without which the final check would prove
    // nothing.
    bool popupShown = false;
    QAbstractItemView* popup = nullptr;
    WhenModal<QFileDialog>([&](QFileDialog* shown) {
        auto* edit = shown->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(edit, nullptr);
        ASSERT_NE(edit->completer(), nullptr);
        shown->activateWindow();
        // Keyboard focus, and with it the completion list, depends on the window being active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(shown));
        edit->setFocus();
        QTest::keyClicks(edit, "sons/");
        QTest::qWait(300);  // the folder's names are read in the background
        QTest::keyClicks(edit, "Cl");
        QTRY_VERIFY_WITH_TIMEOUT(edit->completer()->popup()->isVisible(), 3000);
        popupShown = true;
        // Down picks an entry, the first Return takes it from the list into the name box, and the
        // second Return, sent to the box itself, confirms the dialog.
        QTest::keyClick(edit->completer()->popup(), Qt::Key_Down);
        QTest::keyClick(edit->completer()->popup(), Qt::Key_Return);
        QTest::keyClick(edit, Qt::Key_Return);
        popup = edit->completer()->popup();
    });
    EXPECT_TRUE(dialog.Execute());
    EXPECT_TRUE(popupShown);
    ASSERT_NE(popup, nullptr);
    // Lets pending events run, so that a list which closes or reopens late is seen in its final
    // state.
    QTest::qWait(50);
    EXPECT_FALSE(popup->isVisible());
    fs::current_path(TestRoot());
}

// The material manager's three dialogs over a folder of pictures, at the editor's font and
// French texts: each names every type, size and date in French and shows its captions, names
// and places whole, also after another program's file dialog left its column widths and modes
// in the settings that Qt's dialogs share.
TEST(PicDialog, DialogsListTheirFoldersInFrenchAndWhole)
{
    const TFrenchQtTexts french;
    const TProgramFonts fonts;
    const fs::path folder = TestFolder() / "Ressources";
    fs::create_directories(folder / "Décors");
    WritePicture(folder / "Personnages du village.png", IndexedPicture(20, 10));
    // The sizes are chosen to show both units: 530 bytes stay "octets", while 2152/1024 = 2.101
    // becomes "2,10 Kio" with a decimal comma.
    WriteFileBytes(folder / "Plaine.xyz", std::string(530, 'x'));
    WriteFileBytes(folder / "fond.bmp", std::string(2152, 'b'));
    // Set after all the files are written, because writing would change the dates again. Day and
    // month differ, so a swapped order would show.
    const QDateTime made(QDate(2024, 3, 5), QTime(14, 7));
    for (const char* name : {"Décors", "Personnages du village.png", "Plaine.xyz", "fond.bmp"})
        SetLastWriteTime(folder / name, made);
    // The length of the PNG depends on its compression, so it is read from the disk and not fixed
    // here.
    const std::string png = std::to_string(fs::file_size(folder / "Personnages du village.png")) + " octets";
    const std::map<std::string, TShownEntry> expected = {
        {"Décors", {"", "Dossier", "05/03/2024 14:07"}},
        {"Personnages du village.png", {png, "Fichier PNG", "05/03/2024 14:07"}},
        {"Plaine.xyz", {"530 octets", "Fichier XYZ", "05/03/2024 14:07"}},
        {"fond.bmp", {"2,10 Kio", "Fichier BMP", "05/03/2024 14:07"}},
    };
    // Another program's dialog: the names stretched, the other columns at their contents.
    const auto leftByAnother = [] {
        QFileDialog other;
        // The test needs Qt's own widgets; a native dialog would have no "treeView" to adjust.
        other.setOption(QFileDialog::DontUseNativeDialog);
        QHeaderView* header = other.findChild<QTreeView*>("treeView")->header();
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        for (const int column : {2, 3})
            header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    };
    const std::pair<const char*, std::function<void()>> settings[] = {{"fresh settings", [] {}},
                                                                      {"another program's settings", leftByAnother}};
    const std::pair<const char*, std::function<std::unique_ptr<TCenterOpenDialog>()>> dialogs[] = {
        {"TOpenPictureDialogEx", [] { return std::make_unique<TOpenPictureDialogEx>(nullptr); }},
        {"TCenterOpenDialog", [] { return std::make_unique<TCenterOpenDialog>(nullptr); }},
        {"TCenterSaveDialog", [] { return std::make_unique<TCenterSaveDialog>(nullptr); }},
    };
    // Two states of the settings times three dialogs make six runs. The state is prepared anew
    // before each of them, since the dialog of the run before may have saved its own.
    for (const auto& [state, leave] : settings)
        for (const auto& [kind, make] : dialogs) {
            SCOPED_TRACE(std::string(kind) + ", " + state);
            leave();
            fs::current_path(folder);
            const std::unique_ptr<TCenterOpenDialog> dialog = make();
            dialog->Title = "Importer une ressource";
            dialog->Filter = "Fichiers images (*.bmp;*.png;*.xyz)|*.bmp;*.png;*.xyz|";
            WhenModal<QFileDialog>([&](QFileDialog* shown) {
                // The whole map is compared, so an extra, missing or untranslated entry fails as
                // well.
                EXPECT_EQ(ShownEntries(*shown, {"Décors", "Plaine.xyz"}), expected);
                for (const std::string& fault : CutTexts(*shown))
                    ADD_FAILURE() << fault;
                // Qt shortens a long folder's path in its middle, as a path can be of any length.
                for (const std::string& fault : LayoutFaults(*shown))
                    if (!fault.starts_with("lookInCombo cuts its caption"))
                        ADD_FAILURE() << fault;
                // Closing by reject is enough, as the checks are done by now; the result of
                // Execute is not looked at.
                shown->reject();
            });
            dialog->Execute();
        }
    fs::current_path(TestRoot());
}
