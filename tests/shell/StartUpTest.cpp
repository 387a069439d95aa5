/*
 * Covers the checks that decide whether the editor may start, then the splash and about windows.
 * StartUpRefusal gets its facts through a probe of three callbacks for screen, package and
 * archive, and answers the text of the first failed check, or nullopt when all pass. The tests
 * swap in callbacks with fixed answers, except that one test lets the package callback do the real
 * lookup.
 */
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include "TOV_RT/RuntimeData.h"
#include "platform/EditorLimits.h"
#include "platform/Paths.h"
#include "platform/RegistryIniFile.h"
#include "shell/AboutBox.h"
#include "shell/Splash.h"
#include "shell/StartUp.h"
#include "tests/support/TestSupport.h"

namespace {

const std::string kScreenRefusal =
    "Pour lancer Tovrel Studio, il est nécessaire d'être au minimum en 800*600 couleurs 16 bits";
const std::string kPackageRefusal = "La QEL n'a pas été trouvée";
const std::string kArchiveRefusal = "La librairie Unhla32.dll n'a pas été trouvée.";

struct TGateCase {
    TScreenFacts Screen;
    std::string Package;
    bool Archive;
    std::optional<std::string> Refusal;
};

TEST(StartUpTest, TheGateRefusesInItsOrder)
{
    // 800x600 at 16 bits passes, and falling short in width, height or depth alone refuses. The
    // last two rows fail several checks at once and so fix the order: screen, then package, then
    // archive.
    const TGateCase cases[] = {
        {{800, 600, 16}, "/qel/", true, std::nullopt},
        {{1920, 1080, 32}, "/qel/", true, std::nullopt},
        {{799, 600, 16}, "/qel/", true, kScreenRefusal},
        {{800, 599, 16}, "/qel/", true, kScreenRefusal},
        {{800, 600, 8}, "/qel/", true, kScreenRefusal},
        {{800, 600, 16}, "", true, kPackageRefusal},
        {{800, 600, 16}, "/qel/", false, kArchiveRefusal},
        {{640, 480, 8}, "", false, kScreenRefusal},
        {{800, 600, 16}, "", false, kPackageRefusal},
    };
    for (const TGateCase& c : cases) {
        const TStartUpProbe probe{[&] { return c.Screen; }, [&] { return c.Package; }, [&] { return c.Archive; }};
        EXPECT_EQ(StartUpRefusal(probe), c.Refusal) << c.Screen.Width << "x" << c.Screen.Height << "x"
                                                     << c.Screen.ColorDepth << " package '" << c.Package << "'";
    }
}

TEST(StartUpTest, AFactIsAskedForOnlyWhenTheChecksBeforeItPassed)
{
    int packageAsked = 0;
    int archiveAsked = 0;
    // The depth is enough here, so the size alone stops the checks and both counters stay 0.
    const TStartUpProbe probe{[] { return TScreenFacts{640, 480, 16}; },
                              [&] { ++packageAsked; return std::string("/qel/"); },
                              [&] { ++archiveAsked; return true; }};
    EXPECT_EQ(StartUpRefusal(probe), kScreenRefusal);
    EXPECT_EQ(packageAsked, 0);
    EXPECT_EQ(archiveAsked, 0);
}

TEST(StartUpTest, APackageBesideTheEditorIsAdoptedAndStored)
{
    const std::filesystem::path editor = TestFolder() / "editor";
    std::filesystem::create_directories(editor / "QEL");
    SetProgramFolder(editor.string() + "/");
    // Screen and archive are made to pass, so the outcome hangs on whether the QEL folder just
    // created is found.
    const TStartUpProbe probe{[] { return TScreenFacts{800, 600, 16}; }, [] { return GetRuntimePackagePath(); },
                              [] { return true; }};
    EXPECT_EQ(StartUpRefusal(probe), std::nullopt);
    EXPECT_EQ(EditorSettings().ReadString("", "RuntimePackagePath", ""), (editor / "QEL").string());
    // The program folder is shared state that would otherwise reach later tests.
    SetProgramFolder("");
}

TEST(StartUpTest, TheSplashHidesAtItsFirstTickAfterTheSplashTime)
{
    TFormSplash splash;
    EXPECT_EQ(FormSplash, &splash);
    EXPECT_EQ(splash.Timer1->interval(), EditorLimits().SplashTime);
    EXPECT_TRUE(splash.Timer1->isActive());
    EXPECT_EQ(splash.size(), QSize(512, 256));
    EXPECT_EQ(splash.ImageSplash->pixmap().size(), QSize(512, 256));
    splash.show();
    // Fires the timer's signal by hand, so the test does not wait out SplashTime.
    QMetaObject::invokeMethod(splash.Timer1, "timeout");
    EXPECT_FALSE(splash.isVisible());
    EXPECT_FALSE(splash.Timer1->isActive());
}

TEST(StartUpTest, TheAboutBoxShowsTheSplashPictureAndClosesWithOk)
{
    TFormSplash splash;
    TFormAboutBox box(nullptr);
    EXPECT_EQ(box.windowTitle(), QString::fromUtf8("A propos de Tovrel Studio version 1.08 française"));
    EXPECT_EQ(box.size(), QSize(513, 298));
    // Compared as images, since QPixmap has no equality of its own.
    EXPECT_EQ(box.ImageSplash->pixmap().toImage(), splash.ImageSplash->pixmap().toImage());
    EXPECT_EQ(box.ImageIcon->pixmap().size(), QSize(32, 32));
    EXPECT_TRUE(box.ButtonOk->isDefault());
    // Queued before exec, which blocks in its own event loop; the click runs once that loop starts
    // and lets exec return.
    QTimer::singleShot(0, box.ButtonOk, &QPushButton::click);
    EXPECT_EQ(box.exec(), QDialog::Accepted);
}

}  // namespace
