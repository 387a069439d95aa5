// The one main of every test program: a private folder tree with its own HOME, TMPDIR,
// XDG folders and registry file; offscreen Qt and silent SDL audio; globals reset per test.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <gtest/gtest.h>

#include "platform/GlobalReset.h"
#include "tests/support/TestSupport.h"

#ifdef TOV_TEST_QT
#include <chrono>
#include <memory>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QMouseEvent>
#include <QTest>
#include <QTimerEvent>
#include <QtTest/qtestspontaneevent.h>

// The application object of the program. A program whose tests need another application class
// defines its own maker; this one makes a plain QApplication.
__attribute__((weak)) std::unique_ptr<QApplication> MakeTestApplication(int& argc, char** argv)
{
    return std::make_unique<QApplication>(argc, argv);
}
#endif

namespace {

std::filesystem::path gRoot;
std::filesystem::path gStartFolder;  // the working folder the program started in

// The folders and environment every test starts from: empty, whatever the tests before did.
void FreshRoot()
{
    std::error_code ignored;
    std::filesystem::current_path(gStartFolder, ignored);
    std::filesystem::remove(gRoot / "registry.ini", ignored);
    for (const char* sub : {"home", "config", "cache", "tmp", "runtime", "tests"}) {
        std::filesystem::remove_all(gRoot / sub, ignored);
        std::filesystem::create_directories(gRoot / sub);
    }
    std::filesystem::permissions(gRoot / "runtime", std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace);
    auto set = [](const char* name, const std::filesystem::path& value) {
        setenv(name, value.c_str(), 1);
    };
    set("HOME", gRoot / "home");
    set("XDG_CONFIG_HOME", gRoot / "config");
    set("XDG_CACHE_HOME", gRoot / "cache");
    set("XDG_RUNTIME_DIR", gRoot / "runtime");
    set("TMPDIR", gRoot / "tmp");
    set("TOVSTUDIO_REGISTRY", gRoot / "registry.ini");
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

void MakeRoot()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "tovtest-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        std::abort();
    gRoot = pattern;
    gStartFolder = std::filesystem::current_path();
    FreshRoot();
}

#ifdef TOV_TEST_QT
// Fails the running test when a modal window waits for an answer that no test gives, and
// closes it: a missing answer fails one test instead of hanging the program.
class TModalGuard : public QObject {
public:
    TModalGuard() { startTimer(std::chrono::seconds(1)); }

protected:
    void timerEvent(QTimerEvent*) override
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal != FModal) {
            FModal = modal;
            FSince.start();
            return;
        }
        if (!modal || FSince.elapsed() < kPatienceMs)
            return;
        std::string text;
        if (const auto* box = qobject_cast<QMessageBox*>(modal))
            text = " « " + box->text().toStdString() + " »";
        ADD_FAILURE() << "A modal window waited for an answer no test gave: " << modal->metaObject()->className()
                      << " « " << modal->windowTitle().toStdString() << " »" << text;
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
        FModal = nullptr;
    }

private:
    static constexpr qint64 kPatienceMs = 15000;
    QPointer<QWidget> FModal;
    QElapsedTimer FSince;
};
#endif

#ifdef TOV_TEST_QT
// A test that ends with a mouse button down (a double click has no release) would leave it
// down for the next test, both in QTest's record and in the application's; a grab or a popup
// would take the next test's input.
void ResetInput()
{
    const Qt::MouseButtons down = QGuiApplication::mouseButtons() | QTestPrivate::qtestMouseButtons;
    QTestPrivate::qtestMouseButtons = Qt::NoButton;
    if (down != Qt::NoButton) {
        QWidget sink;
        for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
            if (down.testFlag(button)) {
                QMouseEvent release(QEvent::MouseButtonRelease, QPointF(), QPointF(), button, Qt::NoButton, {},
                                    QPointingDevice::primaryPointingDevice());
                QSpontaneKeyEvent::setSpontaneous(&release);
                qApp->notify(&sink, &release);
            }
    }
    // The next test's first click is never the second of a double click.
    QTest::lastMouseTimestamp += QTest::mouseDoubleClickInterval;
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    if (QWidget* grabber = QWidget::keyboardGrabber())
        grabber->releaseKeyboard();
    for (int i = 0; i < 10 && QApplication::activePopupWidget(); ++i)
        QApplication::activePopupWidget()->close();
}
#endif

class ResetListener : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override
    {
        FreshRoot();
        ResetGlobals();
#ifdef TOV_TEST_QT
        ResetInput();
#endif
    }
};

}  // namespace

std::filesystem::path TestRoot() { return gRoot; }

int main(int argc, char** argv)
{
    MakeRoot();
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetListener);
#ifdef TOV_TEST_QT
    const std::unique_ptr<QApplication> app = MakeTestApplication(argc, argv);
    TModalGuard modalGuard;
#endif
    const int result = RUN_ALL_TESTS();
    std::error_code ignored;
    std::filesystem::remove_all(gRoot, ignored);
    return result;
}
