/*
 * Checks the Qt side of the platform layer: message boxes, wait cursor, clipboard, help and the
 * code page validator. Tests that go through the general functions, such as ShowMessageBox,
 * THourglass and Clipboard(), call InstallQtPlatform first. A modal box holds up its caller, so
 * ClickWhenShown queues the answer before the box is asked for. Cursor, clipboard and URL handlers
 * belong to the whole process, so the tests check or undo what they leave there.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QDesktopServices>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include "platform/Clipboard.h"
#include "platform/Errors.h"
#include "platform/Hourglass.h"
#include "platform/Paths.h"
#include "platform/qt/CodePageValidator.h"
#include "platform/qt/DesktopClipboard.h"
#include "platform/qt/Help.h"
#include "platform/qt/QtPlatform.h"
#include "tests/support/MessageBoxScript.h"
#include "tests/support/TestSupport.h"

namespace {

// A copy of what a box showed, since the box itself is gone by the time the test compares. Buttons
// and Default hold QMessageBox::StandardButton values written as decimal numbers.
struct TSeenBox {
    QString Title;
    QString Text;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    QStringList Buttons;
    QString Default;
};

// Answers the next message box by clicking the button of the given kind, recording what it showed.
void ClickWhenShown(QMessageBox::StandardButton button, TSeenBox& seen)
{
    // A timer of 0 fires when an event loop next runs, which is the box's own loop. The caller's
    // seen is held by reference and must still exist then.
    QTimer::singleShot(0, [button, &seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        seen.Title = box->windowTitle();
        seen.Text = box->text();
        seen.Icon = box->icon();
        for (QAbstractButton* b : box->buttons())
            seen.Buttons << QString::number(box->standardButton(b));
        seen.Default = QString::number(box->standardButton(box->defaultButton()));
        // Clicked last, because the click ends the box and everything must be read from it before.
        box->button(button)->click();
    });
}

// QDesktopServices calls its handler as a slot found by name, so this needs Q_OBJECT; being
// declared in a .cpp, it also needs the .moc include at the end.
class TUrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> Urls;
public slots:
    void Open(const QUrl& url) { Urls << url; }
};

}  // namespace

TEST(QtMessageBox, ShowsTheRequestedBoxAndAnswersTheButtonPressed)
{
    InstallQtPlatform();
    SetApplicationTitle("Tovrel Studio");
    TSeenBox seen;
    ClickWhenShown(QMessageBox::No, seen);
    // The buttons are Yes, No and Cancel in that order, so MB_DEFBUTTON2 makes No the default. No
    // title is passed, so the box shows the application's.
    EXPECT_EQ(ShowMessageBox("Sauver la carte ?", MB_YESNOCANCEL | MB_ICONWARNING | MB_DEFBUTTON2), IDNO);
    EXPECT_EQ(seen.Title, "Tovrel Studio");
    EXPECT_EQ(seen.Text, "Sauver la carte ?");
    EXPECT_EQ(seen.Icon, QMessageBox::Warning);
    EXPECT_EQ(seen.Buttons.size(), 3);
    EXPECT_EQ(seen.Default, QString::number(QMessageBox::No));

    TSeenBox error;
    ClickWhenShown(QMessageBox::Ok, error);
    ShowError("Échec");
    EXPECT_EQ(error.Icon, QMessageBox::Critical);
    EXPECT_EQ(error.Text, "Échec");
}

TEST(QtMessageBox, GivesTheActiveWindowBackItsFocus)
{
    InstallQtPlatform();
    QWidget owner;
    owner.show();
    owner.activateWindow();
    // The window must really be active before the box opens, or there would be no focus to give
    // back.
    QApplication::processEvents();
    TSeenBox seen;
    ClickWhenShown(QMessageBox::Yes, seen);
    EXPECT_EQ(AskYesNo("Continuer ?", &owner), IDYES);
    EXPECT_EQ(seen.Icon, QMessageBox::Question);
    // Activation comes back through events, so they are handled before the active window is read.
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), &owner);
}

TEST(QtHourglass, ShowsTheWaitCursorWhileAGuardLives)
{
    InstallQtPlatform();
    // Null means that no override is set; the same check after the block shows that the guard's
    // end removed its cursor.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    {
        THourglass busy;
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(DesktopClipboard, CarriesNumberedFormatsAsMimeTypes)
{
    InstallQtPlatform();
    // The length is given because the block holds a zero byte, at which a plain C string would
    // end: 3 bytes, a space and 5 letters make 9.
    const std::string tiles("\x01\x00\xFF tiles", 9);
    Clipboard().SetData(562, tiles);
    EXPECT_TRUE(Clipboard().HasFormat(562));
    EXPECT_FALSE(Clipboard().HasFormat(563));
    EXPECT_EQ(Clipboard().GetData(562, kAnyClipboardSize), tiles);
    // A block larger than the paste takes is refused before it is copied.
    EXPECT_EQ(Clipboard().GetData(562, tiles.size()), tiles);
    // The limit is inclusive: 9 bytes pass a limit of 9, and a limit of 8 throws.
    EXPECT_THROW(Clipboard().GetData(562, tiles.size() - 1), EReadError);
    // The format's number ends the MIME type, and the bytes are stored unchanged, zero byte
    // included.
    EXPECT_EQ(QGuiApplication::clipboard()->mimeData()->data("application/x-tovstudio-562"),
              QByteArray(tiles.data(), static_cast<qsizetype>(tiles.size())));

    Clipboard().SetData(566, "lines");  // one format at a time
    EXPECT_FALSE(Clipboard().HasFormat(562));
    // A format that is not there gives nullopt; the exception is kept for a block that is too
    // large.
    EXPECT_EQ(Clipboard().GetData(562, kAnyClipboardSize), std::nullopt);
    EXPECT_EQ(Clipboard().GetData(566, kAnyClipboardSize), "lines");

    QGuiApplication::clipboard()->setText("plain text from elsewhere");
    EXPECT_FALSE(Clipboard().HasFormat(566));
}

TEST(Help, OpensTheHelpFileBesideTheProgramAtItsTopic)
{
    // The folder is given without a closing slash, and the file name must still get one.
    SetProgramFolder(TestFolder().string());
    const std::string file = HelpFileName();
    EXPECT_EQ(file, TestFolder().string() + "/test_platform_qt.html");

    TMessageBoxScript script;
    // The file is not written yet, so this takes the path that reports it missing.
    EXPECT_FALSE(ShowHelp(10110));
    EXPECT_EQ(script.Texts(), std::vector<std::string>{"Le fichier d'aide « " + file + " » est introuvable."});

    WriteFileBytes(file, "<html></html>");
    TUrlCatcher catcher;
    // While the handler is set, openUrl calls the catcher instead of starting a program. It is
    // unset below before catcher goes out of scope.
    QDesktopServices::setUrlHandler("file", &catcher, "Open");
    EXPECT_TRUE(ShowHelp(10110));
    // Topic 0 opens the file without a fragment, at its start.
    EXPECT_TRUE(ShowHelp(0));
    QDesktopServices::unsetUrlHandler("file");
    ASSERT_EQ(catcher.Urls.size(), 2);
    EXPECT_EQ(catcher.Urls[0].toLocalFile().toStdString(), file);
    EXPECT_EQ(catcher.Urls[0].fragment(), "context-10110");
    EXPECT_FALSE(catcher.Urls[1].hasFragment());

    // Without a program for the file, the user learns where the help is.
    script.Shown.clear();
    // The file exists but the handler is gone, so the failure is now in opening it, not in finding
    // it.
    EXPECT_FALSE(ShowHelp(10110));
    ASSERT_EQ(script.Shown.size(), 1u);
    EXPECT_NE(script.Shown[0].Text.find("« " + file + " »"), std::string::npos) << script.Shown[0].Text;
}

TEST(CodePageValidator, AcceptsOnlyTheCodePagesCharacters)
{
    QLineEdit edit;
    edit.setValidator(CodePageValidator());
    EXPECT_EQ(edit.validator(), CodePageValidator());  // one shared instance
    // € and œ lie outside Latin-1, so a check against Latin-1 would refuse this text.
    edit.insert("Épée € œ");
    EXPECT_EQ(edit.text(), "Épée € œ");
    edit.insert("日本");  // refused whole
    EXPECT_EQ(edit.text(), "Épée € œ");
    // validate takes both arguments by reference to non-const, so they need variables. Called
    // directly, it shows the verdict itself and not just what the line edit makes of it.
    QString text = "Ω";
    int position = 0;
    EXPECT_EQ(CodePageValidator()->validate(text, position), QValidator::Invalid);
}

#include "QtPlatformTest.moc"
