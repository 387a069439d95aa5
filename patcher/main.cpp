// TovPatcher's start code: one instance per user, the main window over the editor's program
// file beside it, the set-up assistant (by itself on the first run) and the game font window,
// then the message loop.
#include <cstdlib>

#include <QApplication>
#include <QFont>

#include "patcher/Assist.h"
#include "patcher/ModifTOV.h"
#include "patcher/ModificPolice.h"
#include "platform/Errors.h"
#include "platform/MessageBox.h"
#include "platform/qt/QtPlatform.h"
#include "platform/qt/SingleInstance.h"

namespace {

// What escapes an event handler is shown in a box, never lets the program fall.
class TPatcherApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception& error) {
            ShowError(ExceptionMessage(error));
        } catch (...) {
            ShowError("Une erreur inconnue s'est produite.");
        }
        return true;
    }
};

}  // namespace

int main(int argc, char** argv)
{
    // As the editor: the X11 platform when a display is there, and pixels unscaled.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM") && qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    TPatcherApplication application(argc, argv);
    InstallFrenchQtTexts();
    InstallQtPlatform();
    // The windows assume 96 pixels per inch, as the editor's: their font is 12 pixels high.
    QFont font = QApplication::font();
    font.setPixelSize(12);
    QApplication::setFont(font);
    SetApplicationTitle("Tovrel Studio Patcher");

    try {
        // Its guard lives in the temporary folder, which may not be usable.
        TSingleInstance instance("TovPatcher");
        if (!instance.Acquire()) {
            instance.ActivateRunning();
            return EXIT_SUCCESS;
        }
        TForm1 form;
        if (const auto& refusal = form.StartUpRefusal()) {
            ShowCaptionedMessageBox({*refusal, TForm1::StartUpRefusalCaption, MB_OK, nullptr});
            return EXIT_FAILURE;
        }
        TForm2 assistant(&form);
        TForm3 fontUpdate(&form);
        form.SetWizards(&assistant, &fontUpdate);
        QObject::connect(&instance, &TSingleInstance::ActivationRequested, &form, [&] {
            QWidget* shown = &form;
            for (QWidget* wizard : {static_cast<QWidget*>(&assistant), static_cast<QWidget*>(&fontUpdate)})
                if (wizard->isVisible())
                    shown = wizard;
            shown->showNormal();
            shown->raise();
            shown->activateWindow();
        });
        // Ends the loop without closing the window, so that no closing question is asked.
        const auto end = [] { QCoreApplication::exit(EXIT_SUCCESS); };
        QObject::connect(&form, &TForm1::EndRequested, &application, end, Qt::QueuedConnection);
        QObject::connect(&assistant, &TForm2::EndRequested, &application, end, Qt::QueuedConnection);
        QObject::connect(&fontUpdate, &TForm3::EndRequested, &application, end, Qt::QueuedConnection);
        if (!assistant.ShowOnFirstRun())
            return EXIT_SUCCESS;
        form.show();
        return application.exec();
    } catch (const std::exception& error) {
        ShowError(ExceptionMessage(error));
        return EXIT_FAILURE;
    }
}
