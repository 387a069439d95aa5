// The editor's start code: one instance per user, the checks of the machine, the splash
// window while the main window is built, then the message loop.
#include <cstdlib>
#include <memory>

#include <QIcon>
#include <QScreen>

#include "TOV_RT/HelperUtils.h"
#include "TOV_RT/RuntimeData.h"
#include "platform/EditorLimits.h"
#include "platform/Errors.h"
#include "platform/Heap.h"
#include "platform/MessageBox.h"
#include "platform/qt/QtMessageBox.h"
#include "platform/qt/QtPlatform.h"
#include "platform/qt/SingleInstance.h"
#include "shell/DataUnit.h"
#include "shell/MainUnit.h"
#include "shell/PlayerRun.h"
#include "shell/Services.h"
#include "shell/Splash.h"
#include "shell/StartUp.h"
#include "shell/ZynApplication.h"

namespace {

int RunEditor(TZynApplication& application)
{
    TSingleInstance instance(kEditorInstanceName);
    if (!instance.Acquire()) {
        instance.ActivateRunning();
        return EXIT_SUCCESS;
    }
    // How TovPatcher sees that the editor runs, whatever the environment of either.
    TProgramFileLock running(TProgramFileLock::ThisProgram);
    running.LockShared();

    const TStartUpProbe probe{
        [] {
            const QScreen* screen = QGuiApplication::primaryScreen();
            if (!screen)
                return TScreenFacts{};
            return TScreenFacts{screen->size().width(), screen->size().height(), screen->depth()};
        },
        [] { return GetRuntimePackagePath(); },
        [] { return UnlhaEntry() != nullptr; },
    };
    if (const auto refusal = StartUpRefusal(probe)) {
        ShowQtMessageBox({*refusal, StartUpRefusalCaption, MB_OK, nullptr});
        return EXIT_FAILURE;
    }

    SetApplicationTitle(EditorLimits().ApplicationTitle);
    application.setWindowIcon(QIcon(":/images/TovStudio.png"));

    // Before the splash and the main window, which would half show behind the question.
    OfferLastProjectDatabaseBackup();

    TFormSplash splash;
    splash.show();
    splash.repaint();
    application.processEvents();

    TFormZynMain mainWindow;
    const auto dataModule = std::make_unique<TDataModule1>();
    mainWindow.SetImages(dataModule->ImageListEx1);
    const std::unique_ptr<TFindResultWindow> findResult = CreateFindResult();
    mainWindow.FindResult = findResult.get();

    QObject::connect(&instance, &TSingleInstance::ActivationRequested, &mainWindow, &TFormZynMain::BringToFront);
    QObject::connect(&mainWindow, &TFormZynMain::Closed, &application, &QCoreApplication::quit);
    application.setQuitOnLastWindowClosed(false);
    const int result = application.exec();
    mainWindow.FindResult = nullptr;
    return result;
}

}  // namespace

int main(int argc, char** argv)
{
    KeepHeapPages();
    PrepareApplicationEnvironment();
    TZynApplication application(argc, argv);
    InstallQtPlatform();
    try {
        return RunEditor(application);
    } catch (const std::exception& error) {
        ShowError(ExceptionMessage(error));
        return EXIT_FAILURE;
    }
}
