/*
 * Drives Qt's own file dialogs, set up by PrepareFileDialog or opened by ChooseFolder, and checks
 * that what they list reads as French and is not cut. The tests make real entries under
 * TestFolder(), show a dialog and read the cells and widths of its tree view. Qt lists a folder in
 * the background, so ShownEntries or a qWaitFor comes before the view is read. Where French words
 * are compared, the translator is installed before the dialog is made and outlives it.
 */
#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <QApplication>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeView>

#include <gtest/gtest.h>

#include "platform/qt/FrenchFileDialog.h"
#include "tests/platform/qt/FileDialogTesting.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowTesting.h"

namespace fs = std::filesystem;

namespace {

// Day 5 and month 3 differ, so a date with the two swapped would not pass for "05/03/2024".
const QDateTime kMade(QDate(2024, 3, 5), QTime(14, 7));

}  // namespace

// Every kind of entry is described in French, where Qt says "Folder", "PNG image", "Drive",
// "2.10 KiB" or "5 Mar 2024 14:07:00".
TEST(FrenchFileDialog, EntriesShowTheirSizeTypeAndDateInFrench)
{
    // Destroying a QTranslator takes its texts out of the application, so this must live as long
    // as the dialog.
    const TFrenchQtTexts french;
    const fs::path folder = TestFolder() / "Ressources";
    struct Case {
        const char* Name;
        size_t Bytes;  // a folder when none
        TShownEntry Shown;
    };
    // 530 bytes stay below 1024 and show as octets; 2152 / 1024 = 2.10 gives "2,10 Kio". Only the
    // last suffix counts, so "sauvegarde.tar.gz" is a "Fichier GZ", and a name without a suffix is
    // a plain "Fichier".
    const Case cases[] = {
        {"Décors", std::string::npos, {"", "Dossier", "05/03/2024 14:07"}},
        {"Héros.png", 530, {"530 octets", "Fichier PNG", "05/03/2024 14:07"}},
        {"Thème.MID", 2152, {"2,10 Kio", "Fichier MID", "05/03/2024 14:07"}},
        {"sauvegarde.tar.gz", 3 * 1024 * 1024, {"3,00 Mio", "Fichier GZ", "05/03/2024 14:07"}},
        {"LISEZMOI", 0, {"0 octets", "Fichier", "05/03/2024 14:07"}},
    };
    std::map<std::string, TShownEntry> expected;
    std::vector<std::string> names;
    for (const Case& c : cases) {
        if (c.Bytes == std::string::npos)
            fs::create_directories(folder / c.Name);
        else
            WriteFileBytes(folder / c.Name, std::string(c.Bytes, 'x'));
        // Set once the entry exists and its bytes are written, since writing would set the time
        // back to now.
        SetLastWriteTime(folder / c.Name, kMade);
        expected[c.Name] = c.Shown;
        names.push_back(c.Name);
    }
    QFileDialog dialog(nullptr, QString(), QString::fromStdString(folder.string()));
    PrepareFileDialog(dialog);
    dialog.show();
    // The whole map is compared, so a row for an entry that was not made here fails as well as a
    // missing one.
    EXPECT_EQ(ShownEntries(dialog, names), expected);

    // Sorted by their type, they are in the order of the types shown.
    auto* view = dialog.findChild<QTreeView*>("treeView");
    // Column 2 holds the type, as in ShownEntries.
    view->sortByColumn(2, Qt::AscendingOrder);
    std::vector<std::string> types;
    for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row)
        types.push_back(view->model()->index(row, 2, view->rootIndex()).data().toString().toStdString());
    // std::sort compares bytes, which is enough here because the types shown are plain ASCII:
    // "Dossier", "Fichier", "Fichier GZ" and so on.
    std::vector<std::string> sorted = types;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(types, sorted);

    // The computer's drives, above every folder.
    dialog.setDirectory(QString());
    // The rows of the new root arrive later too; without the wait, index(0, 0) could be invalid.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->model()->rowCount(view->rootIndex()) > 0; }));
    const QModelIndex root = view->model()->index(0, 0, view->rootIndex());
    EXPECT_EQ(root.data().toString(), "/");
    EXPECT_EQ(root.siblingAtColumn(2).data().toString(), "Disque");
}

// The folder picker of the programs without a window of their own (Setup), at their fonts:
// French, and every caption, name and place whole.
TEST(FrenchFileDialog, TheFolderPickerIsFrenchAndWhole)
{
    const TFrenchQtTexts french;
    ASSERT_NE(french.Translator, nullptr) << "Qt's French texts are missing";
    const fs::path home = TestFolder() / "utilisateur-du-poste";
    fs::create_directories(home / "Mes jeux installés");
    SetLastWriteTime(home / "Mes jeux installés", kMade);
    // Qt takes the home folder from HOME, so this comes before any dialog is made; the long folder
    // name gives CutTexts a place that needs some width.
    setenv("HOME", home.c_str(), 1);
    // 0 keeps the application's font and 12 sets it to 12 pixels; widths that suit one font may
    // cut texts in the other.
    for (const int pixels : {0, 12}) {
        SCOPED_TRACE(pixels);
        const TApplicationFont font(pixels);
        // Set up before ChooseFolder, which returns only when its dialog closes; the checks
        // therefore run while that call is still waiting.
        WhenShown<QFileDialog>([&](QFileDialog& dialog) {
            EXPECT_EQ(ShownEntries(dialog, {"Mes jeux installés"}),
                      (std::map<std::string, TShownEntry>{{"Mes jeux installés", {"", "Dossier", "05/03/2024 14:07"}}}));
            for (const std::string& fault : CutTexts(dialog))
                ADD_FAILURE() << fault;
            auto* choose = dialog.findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Open);
            EXPECT_EQ(choose->text(), "&Choisir");
            dialog.setDirectory(QString::fromStdString((home / "Mes jeux installés").string()));
            // QFileDialog makes accept() protected while QDialog has it public, hence the cast;
            // the call still reaches the file dialog's own version.
            static_cast<QDialog&>(dialog).accept();
        });
        EXPECT_EQ(ChooseFolder(nullptr, "Choisissez le dossier", QString::fromStdString(home.string())).toStdString(),
                  (home / "Mes jeux installés").string());
    }
    // A dialog that is cancelled gives an empty string, not the folder it started in.
    WhenShown<QFileDialog>([](QFileDialog& dialog) { dialog.reject(); });
    EXPECT_TRUE(ChooseFolder(nullptr, "Choisissez le dossier", QString::fromStdString(home.string())).isEmpty());
}

// The names take the room the other columns leave, as the dialog grows; a name longer than
// that room is shown whole and the list scrolls across to it.
TEST(FrenchFileDialog, NamesTakeTheRestAndNeverLessThanTheyNeed)
{
    const fs::path folder = TestFolder() / "Ressources";
    fs::create_directories(folder / "court");
    QFileDialog dialog(nullptr, QString(), QString::fromStdString(folder.string()));
    PrepareFileDialog(dialog);
    dialog.show();
    ShownEntries(dialog, {"court"});
    auto* view = dialog.findChild<QTreeView*>("treeView");
    const QHeaderView& header = *view->header();
    // The width left for column 0 once size, type and date have theirs.
    const auto rest = [&] {
        return view->viewport()->width() - header.sectionSize(1) - header.sectionSize(2) - header.sectionSize(3);
    };
    EXPECT_EQ(header.sectionSize(0), rest());
    const int narrow = header.sectionSize(0);
    dialog.resize(dialog.width() + 200, dialog.height());
    // The columns follow the resize through events, so the new width is awaited rather than read
    // at once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return header.sectionSize(0) == rest(); }));
    // All 200 pixels must go to the names; had another column grown, rest() would still match but
    // this would not.
    EXPECT_EQ(header.sectionSize(0), narrow + 200);

    // 120 letters need more than the room left, yet stay under the 255 bytes Linux file systems
    // usually allow for a name.
    const std::string longName(120, 'n');
    fs::create_directories(folder / longName);
    ShownEntries(dialog, {longName});
    // sizeHintForColumn is protected in QTreeView but public in its base class, so it is called
    // through the base.
    const QAbstractItemView& rows = *view;
    ASSERT_TRUE(QTest::qWaitFor([&] { return header.sectionSize(0) >= rows.sizeHintForColumn(0); }));
    EXPECT_GT(header.length(), view->viewport()->width());
    // The long name must not get its room by squeezing the other columns below their captions.
    for (const int column : {1, 2, 3})
        EXPECT_GE(header.sectionSize(column), header.sectionSizeHint(column)) << column;
}
