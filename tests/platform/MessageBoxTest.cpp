/*
 * Checks the message boxes and the hourglass without a screen. A script object stands in for the
 * user, answers the boxes and records the requests, so that texts, captions and flags can be
 * compared afterwards. The last test watches the hourglass through a handler that records its
 * calls.
 */
#include <gtest/gtest.h>

#include "platform/Hourglass.h"
#include "platform/MessageBox.h"
#include "tests/support/MessageBoxScript.h"

TEST(MessageBox, EveryBoxCarriesTheApplicationTitleAndItsFlags)
{
    SetApplicationTitle("Tovrel Studio");
    // The script holds one answer, which the first box takes. The fourth box returns IDCANCEL, its
    // own default as the third button.
    TMessageBoxScript script({IDNO});
    EXPECT_EQ(AskYesNo("Continuer ?"), IDNO);
    ShowError("Erreur");
    ShowInformation("Fait");
    EXPECT_EQ(ShowMessageBox("Sauver ?", MB_YESNOCANCEL | MB_ICONWARNING | MB_DEFBUTTON3), IDCANCEL);

    ASSERT_EQ(script.Shown.size(), 4u);
    EXPECT_EQ(script.Texts(), (std::vector<std::string>{"Continuer ?", "Erreur", "Fait", "Sauver ?"}));
    for (const TMessageBoxRequest& request : script.Shown)
        EXPECT_EQ(request.Caption, "Tovrel Studio");
    EXPECT_EQ(script.Shown[0].Flags, MB_YESNO | MB_ICONQUESTION);
    EXPECT_EQ(script.Shown[1].Flags, MB_OK | MB_ICONERROR);
    EXPECT_EQ(script.Shown[2].Flags, MB_OK | MB_ICONINFORMATION);
}

TEST(MessageBox, ButtonsAndDefaults)
{
    EXPECT_EQ(MessageBoxButtons(MB_YESNOCANCEL | MB_ICONQUESTION), (std::vector<int>{IDYES, IDNO, IDCANCEL}));
    EXPECT_EQ(MessageBoxButtons(MB_OKCANCEL), (std::vector<int>{IDOK, IDCANCEL}));
    EXPECT_EQ(DefaultMessageBoxButton(MB_YESNO), IDYES);
    // The default flag picks by position: the second button of Yes and No is No.
    EXPECT_EQ(DefaultMessageBoxButton(MB_YESNO | MB_DEFBUTTON2), IDNO);
    EXPECT_EQ(DefaultMessageBoxButton(MB_OK | MB_DEFBUTTON3), IDOK);  // no third button
}

TEST(MessageBox, WithoutAHandlerTheDefaultButtonAnswers)
{
    // No script exists here, so the call returns the default button's value and does not wait.
    EXPECT_EQ(ShowMessageBox("?", MB_YESNO | MB_DEFBUTTON2), IDNO);
    EXPECT_EQ(ApplicationTitle(), "");  // reset between tests
}

TEST(Hourglass, ShowsForTheGuardsLifetimeAlsoWhenAnExceptionPasses)
{
    std::vector<bool> calls;
    // The handler is told true when a guard begins and false when it ends.
    SetHourglassHandler([&](bool busy) { calls.push_back(busy); });
    try {
        THourglass outer;
        THourglass inner;
        throw std::runtime_error("failed");
    } catch (const std::runtime_error&) {
    }
    // Nested guards are not merged: two calls on the way in, and two as the exception unwinds them
    // before the catch.
    EXPECT_EQ(calls, (std::vector<bool>{true, true, false, false}));
}
