/*
 * Runs the Qt application with one route for uncaught exceptions: notify catches what an event
 * handler throws and passes it to HandleApplicationException, which calls the installed handler or
 * else shows an error box. Ending the loop goes through a replaceable routine in the same way.
 * Both hooks are globals, and an empty one selects the built-in behaviour.
 */
#include "shell/ZynApplication.h"

#include <cstdlib>
#include <stdexcept>

#include <QFont>

#include "platform/EditorLimits.h"
#include "platform/Errors.h"
#include "platform/GlobalReset.h"
#include "platform/MessageBox.h"
#include "platform/qt/QtPlatform.h"
#include "platform/qt/QtStrings.h"

namespace {

TApplicationExceptionHandler gExceptionHandler;
std::function<void()> gTerminate;

const GlobalResetEntry kZynApplicationReset([] {
    gExceptionHandler = nullptr;
    gTerminate = nullptr;
});

}  // namespace

TZynApplication::TZynApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    InstallFrenchQtTexts();
    SetUpApplicationFonts();
}

TZynApplication::~TZynApplication() = default;

bool TZynApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        // The event then counts as handled and the message loop goes on.
        HandleApplicationException(std::current_exception());
        return true;
    }
}

void PrepareApplicationEnvironment()
{
    // A platform already chosen in the environment wins; without DISPLAY the choice is left to Qt.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM") && qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    // Unlike the platform, this replaces a value already set.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
}

void SetUpApplicationFonts()
{
    QFont::insertSubstitution("Comic sans ms", "Comic Neue");
    QFont::insertSubstitution("Courier new", "Liberation Mono");
    QFont::insertSubstitution("Lucida Console", "Liberation Mono");
    QFont::insertSubstitution("Arial", "Liberation Sans");
    // The windows assume 96 pixels per inch: their default font is 12 pixels high.
    QFont font(ToQString(EditorLimits().DefaultFontName));
    font.setPixelSize(12);
    QApplication::setFont(font);
}

void SetApplicationExceptionHandler(TApplicationExceptionHandler handler) { gExceptionHandler = std::move(handler); }

void HandleApplicationException(std::exception_ptr error)
{
    const auto report = [](const std::exception& e) {
        if (gExceptionHandler)
            gExceptionHandler(e);
        else
            ShowError(ExceptionMessage(e));
    };
    try {
        // An exception_ptr can't be inspected directly, so it is thrown again to sort it by type.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        report(e);
    } catch (...) {
        // Something like a thrown int has no message; wrapping it lets handlers rely on
        // std::exception.
        report(std::runtime_error("Une erreur inconnue s'est produite."));
    }
}

void SetTerminateRoutine(std::function<void()> routine) { gTerminate = std::move(routine); }

void TerminateApplication()
{
    // The default only asks the loop to end, so this call returns to its caller.
    if (gTerminate)
        gTerminate();
    else
        QCoreApplication::exit(EXIT_FAILURE);
}
