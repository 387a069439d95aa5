// The stand-in game player: started in the project's folder with the test-play or battle-test
// command line, it shows the scene in a window until Escape or close. A project that does not
// load ends it with a message and exit code 1.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <utility>

#include <QApplication>
#include <QFont>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>
#include <QWidget>

#include "TOV_RT/Routines.h"
#include "platform/Errors.h"
#include "platform/Heap.h"
#include "platform/PlayerFont.h"
#include "platform/Paths.h"
#include "player/PlayerScene.h"

namespace {

// The scene whole on black, as large as the window shows it (twice its size where there is room).
class TPlayerWindow : public QWidget {
public:
    explicit TPlayerWindow(QImage scene) : FScene(std::move(scene)) { setAttribute(Qt::WA_OpaquePaintEvent); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::black);
        painter.drawImage(PlayerSceneRect(size()), FScene);
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Escape)
            close();
        else
            QWidget::keyPressEvent(event);
    }

private:
    QImage FScene;
};

int Fail(const std::string& message)
{
    std::fprintf(stderr, "%s\n", message.c_str());
    // Without a display nobody would answer the box.
    if (QGuiApplication::platformName() != "offscreen" && QGuiApplication::platformName() != "minimal")
        QMessageBox::critical(nullptr, "TOV_RT", QString::fromStdString(message));
    return EXIT_FAILURE;
}

}  // namespace

int main(int argc, char** argv)
{
    KeepHeapPages();
    QApplication application(argc, argv);
    // The game's texts are drawn in the font that its program file names (TovPatcher changes it).
    QFont::insertSubstitution("Lucida Console", "Liberation Mono");
    QApplication::setFont(QFont(QString::fromStdString(PlayerFontName())));
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const std::optional<TPlayerCommand> command = ParsePlayerCommand(arguments);
    if (!command)
        return Fail("Ligne de commande invalide : TestPlay {ShowTitle|HideTitle} {FullScreen|Window}, ou BattleTest "
                    "HideTitle {FullScreen|Window} groupe formation condition terrain.");
    std::error_code error;
    const std::string folder = AddBackslash(std::filesystem::current_path(error).string());
    QImage scene;
    try {
        scene = RenderPlayerScene(folder, *command);
    } catch (const std::exception& failure) {
        return Fail(std::string("Le projet n'a pas pu être chargé : ") + ExceptionMessage(failure));
    }
    TPlayerWindow window(std::move(scene));
    window.setWindowTitle(QString::fromStdString(ReadGameTitle(folder)));
    // Left to itself a window opens at two thirds of the screen at most, which cuts the scene.
    if (const QScreen* screen = window.screen())
        window.resize(PlayerWindowSize(screen->availableGeometry().size()));
    if (command->FullScreen)
        window.showFullScreen();
    else
        window.show();
    return application.exec();
}
