// The battle animation dialog of battle events: its targets and its preview.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QTimer>

#include "controls/FakeGroupBox.h"
#include "controls/ScrollFrame.h"
#include "events/EventCommands.h"
#include "events/commands/EvCmd13260.h"
#include "platform/Numbers.h"
#include "tests/events/commands/BattleEventDialogs.h"

namespace {

QComboBox* Targets(QWidget& dialog) { return Control<QComboBox>(dialog, "ComboBox2"); }

// Installs a clock that the tests move by hand, and two animations of 4 and 30 frames. The preview
// test counts through both lengths, so changing them changes its expected frame numbers.
class EvCmd13260Test : public BattleEventDialogsTest {
protected:
    EvCmd13260Test()
    {
        SetClock([this] { return Now; });
        DBAnimation->SetCount(2);
        DBAnimation->FindItem(1)->Name = "Coup";
        DBAnimation->FindItem(1)->SetFrameCount(4);
        TZynAnimationItem& fire = *DBAnimation->FindItem(2);
        fire.Name = "Feu";
        fire.SetFrameCount(30);
        // A red screen flash on the first frame.
        TZynAnimationTimingItem& flash = *fire.Timings->GetOrCreate(1);
        // Timings count frames from 1 while the preview's Frame() counts from 0, so this flash
        // belongs to preview frame 0.
        flash.Frame = 1;
        flash.FlashTarget = 2;
        flash.FlashRed = 31;
        flash.FlashGreen = 0;
        flash.FlashBlue = 0;
        flash.FlashStrength = 31;
    }
    // The clock callback holds this, so it has to be taken out when the fixture goes; a later
    // reading of the clock would otherwise reach a destroyed object.
    ~EvCmd13260Test() override { SetClock({}); }

    // Chooses target row Row and answers the line written.
    std::string WithTarget(int row)
    {
        Lines.Clear();
        const std::vector<std::string> out =
            Confirm(kCmdBattleAnimation, [row](TFormEvCmdBase& dialog) { Choose(Targets(dialog), row); });
        // Calling front() on an empty vector is undefined, so a dialog that wrote nothing gives an
        // empty string and the caller's comparison fails normally.
        return out.empty() ? std::string() : out.front();
    }

    // The time in milliseconds that the dialog sees. It moves when a test adds to it, so the
    // preview does not depend on how fast the machine runs.
    int64_t Now = 100000;
};

TEST_F(EvCmd13260Test, EachTargetRowIsWrittenAndReopened)
{
    EXPECT_EQ(Confirm(kCmdBattleAnimation, [](TFormEvCmdBase& dialog) {
                  // The rows come in a fixed order: all enemies, the members, the whole party, the
                  // heroes. With three members the party is row 4 and the first hero row 5, so the
                  // later rows shift when the group changes size.
                  EXPECT_EQ(Texts(Targets(dialog)), (QStringList{"Tous les ennemis", "1:Slime", "2:Chauve-souris", "3:Slime",
                                                                 "Equipe entière", "Alex", "Brian", "Carla"}));
                  EXPECT_EQ(Targets(dialog)->currentIndex(), 0);
                  EXPECT_EQ(Control<QComboBox>(dialog, "ComboBox1")->currentText(), "Coup");
              }),
              std::vector<std::string>{"0:13260 [1 -1 1 0 -1]"});

    struct TCase {
        int Row;
        std::string Line;  // animation, target, wait, hero flag, row - 1
    };
    // Members are written by position from 0 and heroes by id. Rows 3 and 6 therefore both write
    // target 2, and the hero flag tells the third monster from Brian. Both group rows write -1 and
    // are told apart in the same way.
    const TCase cases[] = {
        {0, "0:13260 [1 -1 1 0 -1]"}, {1, "0:13260 [1 0 1 0 0]"}, {3, "0:13260 [1 2 1 0 2]"},
        {4, "0:13260 [1 -1 1 1 3]"},  {6, "0:13260 [1 2 1 1 5]"}, {7, "0:13260 [1 3 1 1 6]"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Row);
        EXPECT_EQ(WithTarget(c.Row), c.Line);
        // Reopened, the line shows the same row; a new command starts from it.
        Run(kCmdBattleAnimation, [&](TFormEvCmdBase& dialog) {
            EXPECT_EQ(Targets(dialog)->currentIndex(), c.Row);
            ClickCancel(dialog);
        });
        // Without the line to edit, the dialog must find the row in its remembered values instead.
        Lines.Clear();
        Run(kCmdBattleAnimation, [&](TFormEvCmdBase& dialog) {
            EXPECT_EQ(Targets(dialog)->currentIndex(), c.Row);
            ClickCancel(dialog);
        });
    }
}

TEST_F(EvCmd13260Test, AHeroTargetFollowsTheMembersOfToday)
{
    // Written with three members: the second hero, and the party.
    const std::string hero = "0:13260 [2 2 0 1 5]";
    const std::string party = "0:13260 [2 -1 0 1 3]";
    SetMembers(2);
    // With two members the party moves to row 3 and Brian to row 5, so the last parameter becomes
    // 4. The stored 5 would now mean row 6, which is Carla: the hero has to be found by the id in
    // the second parameter, not by the stored row.
    EXPECT_EQ(Reopened(Line(kCmdBattleAnimation, {2, 2, 0, 1, 5}),
                       [](TFormEvCmdBase& dialog) { EXPECT_EQ(Targets(dialog)->currentText(), "Brian"); }),
              "0:13260 [2 2 0 1 4]");
    EXPECT_EQ(Reopened(Line(kCmdBattleAnimation, {2, -1, 0, 1, 3}),
                       [](TFormEvCmdBase& dialog) { EXPECT_EQ(Targets(dialog)->currentText(), "Equipe entière"); }),
              "0:13260 [2 -1 0 1 2]");
    SetMembers(4);
    // With four members the party is row 5 and Brian row 7, so the same line is now written with
    // 6.
    EXPECT_EQ(Reopened(Line(kCmdBattleAnimation, {2, 2, 0, 1, 5}),
                       [](TFormEvCmdBase& dialog) { EXPECT_EQ(Targets(dialog)->currentText(), "Brian"); }),
              "0:13260 [2 2 0 1 6]");
    SetMembers(3);
    EXPECT_EQ(Reopened(Line(kCmdBattleAnimation, {2, 2, 0, 1, 5})), hero);
    EXPECT_EQ(Reopened(Line(kCmdBattleAnimation, {2, -1, 0, 1, 3})), party);
}

TEST_F(EvCmd13260Test, OlderLinesAndTargetsOutsideTheListOpenOnAMember)
{
    struct TCase {
        TZynEventScriptLine In;
        std::string Out;
    };
    // The dialog rewrites the last parameter from the row it found. In {2, 2, 1, 0, 6} the hero
    // flag is 0, so target 2 is the third member in row 3 and the stale 6 becomes 2. When the
    // target has no row, the hero flag is reset along with it, while animation and wait are kept.
    const TCase cases[] = {
        // Three parameters: p1 is a member, whatever follows.
        {Line(kCmdBattleAnimation, {2, 1, 0}), "0:13260 [2 1 0 0 1]"},
        {Line(kCmdBattleAnimation, {2, -1, 1}), "0:13260 [2 -1 1 0 -1]"},
        {Line(kCmdBattleAnimation, {2, 2, 1, 0, 6}), "0:13260 [2 2 1 0 2]"},
        // No such row: the first member.
        {Line(kCmdBattleAnimation, {2, 9, 1, 1, 12}), "0:13260 [2 0 1 0 0]"},
        {Line(kCmdBattleAnimation, {2, -3, 1, 0, -3}), "0:13260 [2 0 1 0 0]"},
        // No such animation: the first.
        {Line(kCmdBattleAnimation, {7, 0, 1, 0, 0}), "0:13260 [1 0 1 0 0]"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(Reopened(c.In), c.Out);
}

// Hero ids may leave gaps: a hero row stands for its hero's id, not for its position.
TEST_F(EvCmd13260Test, HeroTargetsGoByTheHerosId)
{
    // The lists are emptied first so that the ids 4 and 9 leave gaps. Ivan is the second hero but
    // is written as 9, and his row 6 gives the last parameter 5.
    DBPlayer->Clear();
    DBPlayer->GetOrCreate(4)->Name = "Dora";
    DBPlayer->GetOrCreate(9)->Name = "Ivan";
    DBAnimation->Clear();
    DBAnimation->GetOrCreate(6)->Name = "Six";
    EXPECT_EQ(Reopened(Line(kCmdBattleAnimation, {6, 9, 0, 1, 5}),
                       [](TFormEvCmdBase& dialog) {
                           EXPECT_EQ(Targets(dialog)->currentText(), "Ivan");
                           EXPECT_EQ(Control<QComboBox>(dialog, "ComboBox1")->currentText(), "Six");
                       }),
              "0:13260 [6 9 0 1 5]");
    // A hero id in a gap: the first member.
    EXPECT_EQ(Reopened(Line(kCmdBattleAnimation, {6, 2, 0, 1, 5})), "0:13260 [6 0 0 0 0]");
    // Row 5 is the first hero, Dora, written by her id 4. The wait flag is 0 because the line
    // confirmed just before had it off.
    EXPECT_EQ(WithTarget(5), "0:13260 [6 4 0 1 4]");
}

TEST_F(EvCmd13260Test, TheWaitOptionIsTheSharedOne)
{
    SharedCommandValues.LastWait = false;
    // The box opens unchecked from the shared value; the click turns it on, and confirming stores
    // that for later commands.
    EXPECT_EQ(Confirm(kCmdBattleAnimation, [](TFormEvCmdBase& dialog) {
                  EXPECT_FALSE(Control<QCheckBox>(dialog, "CheckBox1")->isChecked());
                  Control<QCheckBox>(dialog, "CheckBox1")->click();
              }),
              std::vector<std::string>{"0:13260 [1 -1 1 0 -1]"});
    EXPECT_TRUE(SharedCommandValues.LastWait);
}

// Ten black frames at the start, the frames, five black frames (at least), again from frame 0.
TEST_F(EvCmd13260Test, ThePreviewFramesFollowTheClock)
{
    Run(kCmdBattleAnimation, [this](TFormEvCmdBase& base) {
        auto& dialog = dynamic_cast<TFormEvCmd13260&>(base);
        EXPECT_TRUE(dialog.AnimationTimer()->isActive());
        EXPECT_EQ(dialog.AnimationTimer()->interval(), 33);
        EXPECT_EQ(dialog.Frame(), -10);
        std::vector<int32_t> frames;
        for (int tick = 1; tick <= 25; ++tick) {
            // The clock is moved before the handler is called by hand, since the handler works out
            // the frame from the time that has passed.
            Now += 33;
            dialog.AnimationTimerTimer();
            frames.push_back(dialog.Frame());
        }
        // The 4 frames of "Coup" are 0 to 3, and 4 to 8 are the five black ones. The tick after 8
        // goes back to 0 and not to -10, so the black lead-in is shown once.
        EXPECT_EQ(frames, (std::vector<int32_t>{-9, -8, -7, -6, -5, -4, -3, -2, -1, 0, 1, 2, 3, 4, 5, 6, 7, 8,
                                                 0, 1, 2, 3, 4, 5, 6}));
        // Another animation: two black frames, then its own.
        Now += 10;
        // The choice takes effect at once: the frame is already -2 before another tick has run.
        Choose(Control<QComboBox>(dialog, "ComboBox1"), 1);
        EXPECT_EQ(dialog.Frame(), -2);
        Now += 33;
        dialog.AnimationTimerTimer();
        EXPECT_EQ(dialog.Frame(), -1);
        Now += 33;
        dialog.AnimationTimerTimer();
        EXPECT_EQ(dialog.Frame(), 0);
        // Thirty frames are followed by twenty black ones.
        Now += 33 * 49;
        // One call covers 49 intervals and lands on frame 49, so ticks that come late skip frames
        // instead of slowing the preview. Frames 0 to 29 are drawn and 30 to 49 are black, which
        // makes the next one 0 again.
        dialog.AnimationTimerTimer();
        EXPECT_EQ(dialog.Frame(), 49);
        Now += 33;
        dialog.AnimationTimerTimer();
        EXPECT_EQ(dialog.Frame(), 0);
        ClickCancel(dialog);
    });
}

TEST_F(EvCmd13260Test, ThePreviewShowsTheScreenFlashOfTheFrame)
{
    // Animation 2 is the one with the flash; a new command would have opened on animation 1.
    SetLines(Lines, {Line(kCmdBattleAnimation, {2, -1, 1, 0, -1})});
    Run(kCmdBattleAnimation, [this](TFormEvCmdBase& base) {
        auto& dialog = dynamic_cast<TFormEvCmd13260&>(base);
        QWidget* preview = Control<TScrollFrame>(dialog, "AnimationArea")->viewport();
        EXPECT_EQ(preview->grab().toImage().pixelColor(10, 10), QColor(Qt::black));
        // Ten intervals of 33 ms pass the ten black frames and reach frame 0, where the flash is.
        Now += 330;
        dialog.AnimationTimerTimer();
        ASSERT_EQ(dialog.Frame(), 0);
        const QColor flash = preview->grab().toImage().pixelColor(10, 10);
        // The red is checked against a lower bound and not an exact shade, while green and blue
        // must stay at 0.
        EXPECT_GT(flash.red(), 200);
        EXPECT_EQ(flash.green(), 0);
        EXPECT_EQ(flash.blue(), 0);
        ClickCancel(dialog);
    });
}

TEST_F(EvCmd13260Test, TheWindow)
{
    Run(kCmdBattleAnimation, [](TFormEvCmdBase& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Afficher une animation de combat");
        EXPECT_EQ(dialog.size(), QSize(313, 305));
        EXPECT_EQ(Control<TScrollFrame>(dialog, "AnimationArea")->size(), QSize(176, 101));
        EXPECT_EQ(Control<TFakeGroupBox>(dialog, "FakeGroupBox1")->Caption(), "Animation : ");
        EXPECT_EQ(Control<TFakeGroupBox>(dialog, "FakeGroupBox2")->Caption(), "Cible : ");
        EXPECT_EQ(Control<TFakeGroupBox>(dialog, "FakeGroupBox3")->Caption(), "Option : ");
        EXPECT_EQ(Control<QCheckBox>(dialog, "CheckBox1")->text(), "Stopper les autres processus pendant l'animation");
        EXPECT_NE(dialog.findChild<QTimer*>("AnimationTimer"), nullptr);
        ClickCancel(dialog);
    });
}

}  // namespace
