#pragma once
// The editor's application object. No exception crosses Qt's event loop: whatever escapes an
// event handler goes to the application's exception handler (the main window's, once it
// exists; an error box before that). It also sets up the program's fonts and French texts.
#include <exception>
#include <functional>

#include <QApplication>

class TZynApplication : public QApplication {
public:
    TZynApplication(int& argc, char** argv);
    ~TZynApplication() override;

    bool notify(QObject* receiver, QEvent* event) override;
};

// Before the application object exists: prefer the X11 platform when a display is there
// (window positions matter) and keep pixels unscaled.
void PrepareApplicationEnvironment();

// The fonts the windows and hints use, with this desktop's stand-ins for the Windows fonts.
void SetUpApplicationFonts();

using TApplicationExceptionHandler = std::function<void(const std::exception& error)>;
void SetApplicationExceptionHandler(TApplicationExceptionHandler handler);
// Hands an exception that no code caught to the handler.
void HandleApplicationException(std::exception_ptr error);

// Ends the application's message loop (after an out-of-memory error). Tests put a recorder
// in its place; an empty routine restores the real one.
void SetTerminateRoutine(std::function<void()> routine);
void TerminateApplication();
