/*
 * Drives the status page of the database editor through its named controls, then checks what
 * reaches the edited TZynStatusItem, which controls are enabled and what the pose preview draws.
 * The fixture fills DBStatus and DBAnimation2, a test adjusts them, and Open followed by Select
 * puts a state on the page. The preview is advanced by hand through Tick, so no test waits for
 * real time. Modifications counts reported edits, which separates a user's change from a
 * correction the page makes while showing a state.
 */
#include "database/ED_Status.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include "controls/DialEdits.h"
#include "controls/FakeGroupBox.h"
#include "controls/ScrollFrame.h"
#include "controls/SmartListBox.h"
#include "database/ColorPicker.h"
#include "database/PreviewTimer.h"
#include "platform/Clipboard.h"
#include "tests/support/PaintWatch.h"
#include "tests/database/CBAFixture.h"
#include "tests/database/PageFixture.h"

namespace {

class StatusPageTest : public CBAFixture, public TPageHost<TFormEDStatus> {
protected:
    // State 1 keeps the values Reset leaves, apart from its name; the first test reads several of
    // them back through the controls.
    StatusPageTest()
    {
        Named(*DBStatus, 3, "S");
        DBStatus->FindItem(1)->Reset();
        DBStatus->FindItem(1)->Name = "Mort";
        Named(*DBAnimation2, 3, "B");
        for (int32_t id = 2; id <= 3; ++id) {
            // Poses are found by an id that starts at 1 while a state's BattlePose starts at 0, so
            // pose 3 is the one shown for BattlePose 2. With sets 2 and 3 filled in, the preview
            // can go through all three sets on that pose.
            TZynBattleMyCharacterItem& pose = *DBAnimation2->FindItem(id)->Poses->FindItem(3);
            pose.PictureName = "Combat";
            pose.PictureIndex = id;
        }
    }

    bool Enabled(const char* name) { return Get(name)->isEnabled(); }
    // Calls the timer's handler directly, which keeps the count exact and doesn't depend on Timer1
    // running.
    void Tick(int times)
    {
        for (int i = 0; i < times; ++i)
            Page->Timer1Timer();
    }
};

TEST_F(StatusPageTest, TheFirstStateTakesTheDeathPoseAndKeepsOnlyItsNameColourAndGrades)
{
    EXPECT_TRUE(HasDataBasePage(TDataBaseTab::Status));
    // The first state may not keep this 9: showing it writes 4 into the item, and the dial, which
    // counts from 1, reads 5.
    DBStatus->FindItem(1)->BattlePose = 9;
    Open();
    Select(1);
    EXPECT_EQ(DBStatus->FindItem(1)->BattlePose, 4);
    EXPECT_EQ(Get<TDialEdit>("DialEdit21")->Value(), 5);
    EXPECT_EQ(Get<QComboBox>("ComboBox1")->currentIndex(), 1);
    EXPECT_EQ(Get<QComboBox>("ColorPicker1")->currentIndex(), 5);
    EXPECT_EQ(Get<TDialEdit>("DialEdit1")->Value(), 100);
    EXPECT_EQ(Get<QComboBox>("ComboBox2")->currentIndex(), 1);
    // DialEdit2 and DialEdit6 hold RankA and RankE. ComboBox1, the persistence, stays open as
    // well.
    for (const char* name : {"OverEdit1", "ComboBox1", "ColorPicker1", "DialEdit2", "DialEdit6"})
        EXPECT_TRUE(Enabled(name)) << name;
    for (const char* name : {"DialEdit1", "ComboBox2", "DialEdit7", "DialEdit9", "RadioButton3", "CheckBox1",
                             "DialEdit20", "CheckBox5", "CheckBox6", "DialEdit10", "DialEdit21", "RadioButton4",
                             "DialEdit12", "DialEdit15", "RadioButton9", "DialEdit17"})
        EXPECT_FALSE(Enabled(name)) << name;

    // State 2 keeps its own BattlePose of 6, and controls shut for state 1 open again, so Select
    // has to set the enabled state both ways.
    Select(2);
    EXPECT_EQ(DBStatus->FindItem(2)->BattlePose, 6);
    EXPECT_EQ(Get<TDialEdit>("DialEdit21")->Value(), 7);
    for (const char* name : {"DialEdit1", "ComboBox2", "DialEdit7", "DialEdit21", "RadioButton4", "CheckBox1"})
        EXPECT_TRUE(Enabled(name)) << name;
    // The 9 became 4 without being counted: showing a state is not an edit, even when the page
    // corrects it.
    EXPECT_EQ(Modifications, 0);
}

// State 3 is used because the first state has many controls disabled, and Qt ignores click() on a
// disabled button.
TEST_F(StatusPageTest, EachControlWritesItsField)
{
    Open();
    Select(3);
    TZynStatusItem& state = *DBStatus->FindItem(3);
    Get<QLineEdit>("OverEdit1")->setText("Poison");
    EXPECT_EQ(state.Name, "Poison");
    // Renaming refreshes the list line at once; row 2 is state 3, with its id padded to four
    // digits.
    EXPECT_EQ(Get<TSmartListBox>("DataList")->item(2)->text(), "0003:Poison");
    // QComboBox emits activated for a user's choice but not for setCurrentIndex, so the signal is
    // raised by hand with the chosen line as its argument.
    emit Get<QComboBox>("ComboBox1")->activated(1);
    EXPECT_EQ(state.Persistent, 1);
    emit Get<QComboBox>("ColorPicker1")->activated(13);
    EXPECT_EQ(state.Color, 13);
    emit Get<QComboBox>("ComboBox2")->activated(3);
    EXPECT_EQ(state.Effect, 3);

    const std::pair<const char*, int32_t TZynStatusItem::*> edits[] = {
        {"DialEdit1", &TZynStatusItem::Priority},      {"DialEdit2", &TZynStatusItem::RankA},
        {"DialEdit6", &TZynStatusItem::RankE},         {"DialEdit7", &TZynStatusItem::TurnLimit},
        {"DialEdit8", &TZynStatusItem::TurnEndChance}, {"DialEdit9", &TZynStatusItem::HitEndChance},
        {"DialEdit20", &TZynStatusItem::SuccessChance}, {"DialEdit10", &TZynStatusItem::AttackSkillLimit},
        {"DialEdit11", &TZynStatusItem::IntelligenceSkillLimit},
        {"DialEdit12", &TZynStatusItem::BattleHPPercent}, {"DialEdit13", &TZynStatusItem::BattleHPPoints},
        {"DialEdit16", &TZynStatusItem::BattleMPPercent}, {"DialEdit17", &TZynStatusItem::BattleMPPoints},
    };
    int32_t value = 11;
    for (const auto& [name, field] : edits) {
        // The value is raised before each use, so the thirteen dials receive 12 to 24, all
        // different. A dial bound to a neighbour's field then fails instead of passing by chance.
        Get<TDialEdit>(name)->SetValue(++value);
        EXPECT_EQ(state.*field, value) << name;
    }
    // The map amounts are stored under chunks 64 and 68, their steps under 63 and 67.
    const std::pair<const char*, int32_t> chunks[] = {{"DialEdit15", 64}, {"DialEdit14", 63},
                                                      {"DialEdit19", 68}, {"DialEdit18", 67}};
    for (const auto& [name, chunk] : chunks) {
        // Chunk 64 gives 14 and chunk 63 gives 13, so swapped points and steps are caught. Looking
        // the field up by chunk number ties the dial to the number the amount is stored under;
        // Place gives the field's address inside this state.
        Get<TDialEdit>(name)->SetValue(chunk - 50);
        const TCatalogVarData* field = state.GetFields().Find(chunk);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(*static_cast<int32_t*>(field->Place(state)), chunk - 50) << name;
    }
    // So many points every so many steps: the fields are named for what they hold.
    EXPECT_EQ(state.MapHPSteps, 63 - 50);
    EXPECT_EQ(state.MapHPPoints, 64 - 50);
    EXPECT_EQ(state.MapMPSteps, 67 - 50);
    EXPECT_EQ(state.MapMPPoints, 68 - 50);
    const std::pair<const char*, uint8_t TZynStatusItem::*> boxes[] = {
        {"CheckBox1", &TZynStatusItem::AltersAttack},       {"CheckBox2", &TZynStatusItem::AltersIntelligence},
        {"CheckBox3", &TZynStatusItem::AltersDefence},      {"CheckBox4", &TZynStatusItem::AltersAgility},
        {"CheckBox5", &TZynStatusItem::AvoidsAttacks},      {"CheckBox8", &TZynStatusItem::ReflectsSkills},
        {"CheckBox9", &TZynStatusItem::LocksEquipment},     {"CheckBox6", &TZynStatusItem::LimitsAttackSkills},
        {"CheckBox7", &TZynStatusItem::LimitsIntelligenceSkills},
    };
    for (const auto& [name, field] : boxes) {
        Get<QCheckBox>(name)->click();
        EXPECT_EQ(state.*field, 1) << name;
    }
    const std::tuple<const char*, int32_t TZynStatusItem::*, int32_t> radios[] = {
        {"RadioButton2", &TZynStatusItem::ParameterChange, 1}, {"RadioButton5", &TZynStatusItem::HPChangeKind, 1},
        {"RadioButton9", &TZynStatusItem::MPChangeKind, 2},
    };
    // The third value is the number a button stores in the field its group shares: RadioButton9
    // puts 2 in MPChangeKind.
    for (const auto& [name, field, tag] : radios) {
        Get<QRadioButton>(name)->click();
        EXPECT_EQ(state.*field, tag) << name;
    }
    Get<TDialEdit>("DialEdit21")->SetValue(32);
    EXPECT_EQ(state.BattlePose, 31);
    // One count per edit: 4 for name, persistence, colour and effect, then 13 dials, 4 map dials,
    // 9 boxes, 3 radio buttons and the pose, 34 in all. A control that reports twice or not at all
    // breaks the sum.
    EXPECT_EQ(Modifications, 4 + 13 + 4 + 9 + 3 + 1);
    Page->Menu_DataCopyClick();
    EXPECT_TRUE(Clipboard().HasFormat(581));
}

TEST_F(StatusPageTest, TheControlsFollowTheStatisticsTheHPAndMPChangesAndThePersistence)
{
    TZynStatusItem& state = *DBStatus->FindItem(2);
    // Set before Open so that CheckBox1 is already ticked when the statistics are disabled further
    // down.
    state.AltersAttack = 1;
    Open();
    Select(2);
    // Ends after the battle: the map frames stay off.
    for (const char* name : {"DialEdit12", "DialEdit13", "DialEdit16", "DialEdit17"})
        EXPECT_TRUE(Enabled(name)) << name;
    for (const char* name : {"DialEdit14", "DialEdit15", "DialEdit18", "DialEdit19", "DialEdit10", "DialEdit11"})
        EXPECT_FALSE(Enabled(name)) << name;
    EXPECT_EQ(Get<TFakeGroupBox>("GroupBox16")->Caption(), "Dégâts par tour en combat : ");
    EXPECT_EQ(Get<TFakeGroupBox>("GroupBox17")->Caption(), "Sur la carte : ");

    // Persistent 1 makes the state outlast the battle, which opens the four map dials.
    emit Get<QComboBox>("ComboBox1")->activated(1);
    for (const char* name : {"DialEdit14", "DialEdit15", "DialEdit18", "DialEdit19"})
        EXPECT_TRUE(Enabled(name)) << name;
    Get<QRadioButton>("RadioButton5")->click();
    EXPECT_EQ(Get<TFakeGroupBox>("GroupBox16")->Caption(), "Récupération par tour en combat : ");
    // MPChangeKind 2 shuts the MP dials for battle and map alike. HP has its own field, so
    // DialEdit15 stays open.
    Get<QRadioButton>("RadioButton9")->click();
    for (const char* name : {"DialEdit16", "DialEdit17", "DialEdit18", "DialEdit19"})
        EXPECT_FALSE(Enabled(name)) << name;
    EXPECT_TRUE(Enabled("DialEdit15"));

    // "Aucune" disables the four statistics without clearing them.
    Get<QRadioButton>("RadioButton3")->click();
    for (const char* name : {"CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4"})
        EXPECT_FALSE(Enabled(name)) << name;
    // Both the tick and the stored 1 survive, so the choice can be reversed without losing which
    // statistics were ticked.
    EXPECT_TRUE(Get<QCheckBox>("CheckBox1")->isChecked());
    EXPECT_EQ(state.AltersAttack, 1);

    // The two skill limits open separately: this box frees the intelligence limit and leaves the
    // attack limit shut.
    Get<QCheckBox>("CheckBox7")->click();
    EXPECT_TRUE(Enabled("DialEdit11"));
    EXPECT_FALSE(Enabled("DialEdit10"));
}

TEST_F(StatusPageTest, ColoursComeFromTheSystemGraphicsSwatches)
{
    WritePicture(Project.Project / "System" / "Fenetre.png", IndexedPicture(160, 80, 256));
    DBSystem->SystemGraphic = "Fenetre";
    Open();
    const auto* picker = Get<TColorPicker>("ColorPicker1");
    ASSERT_EQ(picker->count(), 20);
    // Palette entry i of the picture is (i, 255 - i, i / 2); the swatch of line i, column j
    // is the pixel (16 j, 56 + 16 i).
    const auto colour = [](int index) { return QString::number(index | (255 - index) << 8 | (index / 2) << 16); };
    EXPECT_EQ(picker->itemText(0), colour(56));
    EXPECT_EQ(picker->itemText(9), colour(56 + 144));
    EXPECT_EQ(picker->itemText(10), colour(72));
    EXPECT_EQ(picker->itemText(19), colour((72 + 144) % 256));
}

TEST_F(StatusPageTest, WithoutASystemGraphicEveryColourIsBlack)
{
    Open();
    const auto* picker = Get<TColorPicker>("ColorPicker1");
    // The twenty lines exist even without swatches, so a stored colour from 0 to 19 still has a
    // line to select.
    ASSERT_EQ(picker->count(), 20);
    for (int index = 0; index < 20; ++index)
        EXPECT_EQ(picker->ItemColor(index), QColor(Qt::black)) << index;
}

TEST_F(StatusPageTest, ThePosePreviewShowsEachHeroAnimationInTurnAndStartsAgainAtOneWithoutPicture)
{
    // BattlePose 2 is pose 3, which has a picture in all three sets, so the preview goes 0, 1, 2
    // and back to 0, sixteen ticks each.
    DBStatus->FindItem(2)->BattlePose = 2;
    Open();
    Select(2);
    EXPECT_EQ(Page->ShownAnimation(), 0);
    Tick(16);
    EXPECT_EQ(Page->ShownAnimation(), 1);
    Tick(16);
    EXPECT_EQ(Page->ShownAnimation(), 2);
    Tick(16);
    EXPECT_EQ(Page->ShownAnimation(), 0);

    // The second set has no picture for pose 4: after the first one's 16 ticks, the first again.
    Get<TDialEdit>("DialEdit21")->SetValue(4);
    EXPECT_EQ(Page->Counter, 0);
    Tick(15);
    EXPECT_EQ(Page->ShownAnimation(), 0);
    EXPECT_EQ(Page->Counter, 15);
    // The sixteenth tick would move on to set 2. As that set has no picture for the pose, the
    // preview returns to set 1 at once and Counter drops to 0 instead of reaching 16.
    Tick(1);
    EXPECT_EQ(Page->ShownAnimation(), 0);
    EXPECT_EQ(Page->Counter, 0);

    // The preview draws frame 1, 0, 1, 2 of the shown set's strip.
    Get<TDialEdit>("DialEdit21")->SetValue(3);
    // Runs the page's own paint handler on a 48 by 48 image, so frames can be compared pixel by
    // pixel.
    const auto frame = [this] { return Painted(48, 48, [this](QPainter& canvas) { Page->ScrollFrame1Paint(canvas); }); };
    const QImage first = frame();
    Tick(1);
    const QImage second = frame();
    Tick(1);
    // Ticks 0 and 2 both draw frame 1 of the strip and tick 1 draws frame 0, hence equal images
    // two ticks apart and different ones in between.
    EXPECT_EQ(frame(), first);
    EXPECT_NE(first, second);
}

// On a database read from its file, a state shown reads its pose from the first hero battle
// animation alone, and from the next one when the preview comes to it.
TEST_F(StatusPageTest, ThePreviewReadsEachHeroAnimationWhenItComesToShowIt)
{
    DBStatus->FindItem(2)->BattlePose = 2;
    // Reloading comes after the change to the state, so the change is part of the bytes read back.
    // StoredCount is the number of sets not yet decoded: of 3, showing the state leaves 2 and the
    // sixteenth tick leaves 1.
    ReloadFromOwnBytes();
    Open();
    Select(2);
    EXPECT_EQ(DBAnimation2->StoredCount(), DBAnimation2->Count() - 1);
    Tick(16);
    EXPECT_EQ(Page->ShownAnimation(), 1);
    EXPECT_EQ(DBAnimation2->StoredCount(), DBAnimation2->Count() - 2);
}

// The preview's timer runs while it shows a picture on the screen; a state whose pose the first
// hero battle animation has no picture for shows the background alone, and a hidden page nothing.
TEST_F(StatusPageTest, ThePreviewTicksOnlyWhileItShowsAPictureOnTheScreen)
{
    // BattlePose 7 is pose 8, so state 3 loses its picture in set 1 while state 2, on pose 3,
    // keeps one.
    DBAnimation2->FindItem(1)->Poses->FindItem(8)->PictureName.clear();
    DBStatus->FindItem(2)->BattlePose = 2;
    DBStatus->FindItem(3)->BattlePose = 7;
    Open();
    Select(2);
    EXPECT_TRUE(Page->Timer1->isActive());
    Select(3);
    EXPECT_FALSE(Page->Timer1->isActive());
    // A new pose alone restarts the timer, without selecting the state again.
    Get<TDialEdit>("DialEdit21")->SetValue(3);
    EXPECT_TRUE(Page->Timer1->isActive());
    Host.hide();
    EXPECT_FALSE(Page->Timer1->isActive());
    Host.show();
    EXPECT_TRUE(Page->Timer1->isActive());
}

// A pose may name a picture that is nowhere: the preview then shows its background alone and
// is not repainted at every tick.
TEST_F(StatusPageTest, ThePreviewIsRepaintedOnlyWhileItShowsAPicture)
{
    // Set 1 names a picture that can't be found, set 3 names none. The first still takes its
    // sixteen ticks; the second is skipped.
    DBAnimation2->FindItem(1)->Poses->FindItem(5)->PictureName = "Absente";
    DBAnimation2->FindItem(2)->Poses->FindItem(5)->PictureName = "Combat";
    DBAnimation2->FindItem(3)->Poses->FindItem(5)->PictureName.clear();
    DBStatus->FindItem(2)->BattlePose = 4;  // pose 5
    Open();
    Select(2);
    TPaintWatch watch({Get<TScrollFrame>("ScrollFrame1")->viewport()});
    std::string painted;
    // Sixteen ticks an animation: the first shows nothing, the second its picture, the third
    // names none and sends the preview back to the first, cleared once.
    for (int tick = 1; tick <= 40; ++tick) {
        Tick(1);
        painted += watch.Take();
    }
    // Ticks 1 to 15 repaint nothing. Tick 16 brings up set 2, which repaints through tick 31; tick
    // 32 returns to set 1 and clears the picture once, and ticks 33 to 40 are quiet again.
    EXPECT_EQ(painted, std::string(15, '0') + std::string(16, '1') + "1" + std::string(8, '0'));
}

TEST_F(StatusPageTest, WithoutHeroAnimationsThePreviewDrawsOnlyItsBackground)
{
    DBAnimation2->SetCount(0);
    Open();
    EXPECT_EQ(Page->ShownAnimation(), -1);
    const QImage image = Painted(48, 48, [this](QPainter& canvas) { Page->ScrollFrame1Paint(canvas); });
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(47, 47), QColor(Qt::black));
    // Forty ticks pass the sixteen-tick change twice, so an advance to a set that doesn't exist
    // would show up here.
    Tick(40);
    EXPECT_EQ(Page->ShownAnimation(), -1);
}

}  // namespace
