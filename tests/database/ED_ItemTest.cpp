/*
 * Checks which control groups the item page shows for each item kind, what each control writes,
 * how the permission lists follow a database-wide mode, and how the two weapon previews move. The
 * fixture gives items 1 to 11 the kinds 0 to 10, so an item's id starts out as its kind plus one,
 * and item 2 is the weapon most tests use. Controls are worked through clicks and signals and
 * compared with the record. The previews are advanced by calling the timer handlers, the attack
 * preview against a clock the test sets, so nothing waits for real time.
 */
#include "database/ED_Item.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "controls/DialEdits.h"
#include "controls/FakeGroupBox.h"
#include "controls/MarkListBox.h"
#include "controls/SmartListBox.h"
#include "platform/Clipboard.h"
#include "platform/Numbers.h"
#include "database/ED_Job.h"
#include "database/ED_Player.h"
#include "database/PreviewTimer.h"
#include "shell/DataMaxChg.h"
#include "tests/database/CBAFixture.h"
#include "tests/database/PageFixture.h"
#include "tests/support/MessageBoxScript.h"

namespace {

// The base order matters: the database fixture is built first and destroyed last, so the tables
// still exist while the page host is torn down.
class ItemPageTest : public CBAFixture, public TPageHost<TFormEDItem> {
protected:
    ItemPageTest()
    {
        Named(*DBItem, 11, "I");
        for (int32_t id = 1; id <= 11; ++id)
            DBItem->FindItem(id)->Kind = static_cast<uint8_t>(id - 1);
        Named(*DBSkill, 3, "S");
        Named(*DBStatus, 3, "E");
        Named(*DBAttrib, 2, "A");
        Named(*DBJob, 2, "C");
    }
    // A test may have installed a clock that refers to one of its local variables; it must not
    // stay in use once that variable is gone.
    ~ItemPageTest() override { SetClock({}); }

    static void Choose(QComboBox* box, int row)
    {
        // Qt does not emit activated for a row set from code, so both steps are needed: the index
        // first, as a handler may read it from the box, then the signal.
        box->setCurrentIndex(row);
        emit box->activated(row);
    }
    QStringList Rows(const char* list)
    {
        QStringList rows;
        auto* box = Get<TMarkListBox>(list);
        for (int row = 0; row < box->count(); ++row)
            rows << box->item(row)->text();
        return rows;
    }
    TZynItemItem& Item(int32_t id) { return *DBItem->FindItem(id); }
};

TEST_F(ItemPageTest, EachKindShowsItsOwnGroups)
{
    // Every group with the kinds it shows for (the bit of kind k is 1 << k).
    const std::pair<const char*, uint32_t> groups[] = {
        {"GroupNormal1", 0x101},    {"GroupNormal2", 0x001},   {"FakeGroupBox2", 0x03E},  {"GroupExpendable", 0x7C0},
        {"GroupPlayer", 0x3FE},     {"GroupParameter", 0x03E}, {"FakeGroupBox1", 0x03E},  {"GroupAttrib", 0x03E},
        {"GroupStatus", 0x03E},     {"GroupAnimation", 0x002}, {"GroupBox16", 0x002},     {"GroupOption1", 0x002},
        {"GroupHand", 0x002},       {"GroupWeapon", 0x002},    {"GroupOption2", 0x03C},   {"GroupAnimationR", 0x03C},
        {"GroupBox14", 0x03C},      {"GroupOthers", 0x3C0},    {"FakeGroupBox3", 0x3C0},  {"GroupMedicine1", 0x040},
        {"GroupMedicine2", 0x040},  {"GroupBook1", 0x080},     {"GroupBook2", 0x080},     {"GroupSeed1", 0x100},
        {"GroupSeed2", 0x100},      {"GroupSpecial1", 0x200},  {"GroupSpecial2", 0x200},  {"GroupSpecial3", 0x200},
        {"GroupSpecial4", 0x380},   {"GroupSwitch1", 0x400},   {"GroupSwitch2", 0x400},   {"GroupSwitch3", 0x400},
        {"GroupSwitch4", 0x400},
    };
    // Set on every item to show that displaying one is enough to clear it outside kinds 1 to 5.
    // Item 7, of kind 6, drops to 0 merely by being selected, and even that is not reported as a
    // change.
    for (int32_t id = 1; id <= 11; ++id)
        Item(id).InvokesSkill = 1;
    Open();
    for (int32_t kind = 0; kind <= 10; ++kind) {
        Select(kind + 1);
        // Bit k of the mask answers for kind k: 0x03E has bits 1 to 5, the equipment kinds, and
        // 0x101 has bits 0 and 8, so "GroupNormal1" shows for items 1 and 9.
        for (const auto& [name, kinds] : groups)
            EXPECT_EQ(Get(name)->isVisible(), ((kinds >> kind) & 1) != 0) << name << " for kind " << kind;
        for (const char* always : {"OverEdit1", "OverEdit2", "ComboBox1", "DialEdit1"})
            EXPECT_TRUE(Get(always)->isVisible()) << always;
        // Only equipment keeps invoking a skill.
        EXPECT_EQ(Item(kind + 1).InvokesSkill, kind >= 1 && kind <= 5 ? 1 : 0) << kind;
    }
    // Showing items of every kind, radio buttons and all, is no change.
    EXPECT_EQ(Modifications, 0);
}

TEST_F(ItemPageTest, ChangingTheKindShowsTheItemAfreshAndKeepsTheOtherFields)
{
    // Hit rate and attack change belong to groups the new kind hides; hiding them must not clear
    // their values, or changing the kind back would lose them.
    Item(2).HitRate = 75;
    Item(2).AttackChange = 12;
    Open();
    Select(2);
    EXPECT_TRUE(Get("GroupWeapon")->isVisible());
    // The rows of this box are the kinds themselves, so row 6 stores kind 6.
    Choose(Get<QComboBox>("ComboBox1"), 6);
    EXPECT_EQ(Item(2).Kind, 6);
    for (const char* name : {"GroupWeapon", "GroupAnimation", "GroupOption1", "GroupParameter", "GroupStatus"})
        EXPECT_FALSE(Get(name)->isVisible()) << name;
    for (const char* name : {"GroupMedicine1", "GroupMedicine2", "GroupExpendable"})
        EXPECT_TRUE(Get(name)->isVisible()) << name;
    EXPECT_EQ(Item(2).HitRate, 75);
    EXPECT_EQ(Item(2).AttackChange, 12);
    EXPECT_EQ(Modifications, 1);
}

TEST_F(ItemPageTest, TheWeaponAndTheArmourNameTheirStateAndAttributeGroupsApart)
{
    Item(2).StateEffect = 1;
    Item(3).StateEffect = 1;
    Open();
    Select(2);
    EXPECT_EQ(Get<TFakeGroupBox>("GroupAttrib")->Caption(), "Attribut d'attaque : ");
    EXPECT_EQ(Get<QRadioButton>("RadioButton9")->text(), "Inflige");
    // RadioButton10 is state effect 1 and RadioButton9 is 0 for both kinds; the captions and the
    // use of the chance dial are what the kind changes.
    EXPECT_TRUE(Get<QRadioButton>("RadioButton10")->isChecked());
    EXPECT_EQ(Get<TFakeGroupBox>("GroupStatusProbability")->Caption(), "Probabilité : ");
    EXPECT_TRUE(Get("DialEdit9")->isEnabled());
    Get<QRadioButton>("RadioButton9")->click();
    EXPECT_EQ(Item(2).StateEffect, 0);
    EXPECT_EQ(Get<TFakeGroupBox>("GroupStatusProbability")->Caption(), "Chances succès : ");

    Select(3);
    EXPECT_EQ(Get<TFakeGroupBox>("GroupAttrib")->Caption(), "Résiste à : ");
    EXPECT_EQ(Get<QRadioButton>("RadioButton9")->text(), "Résiste à");
    EXPECT_EQ(Get<QRadioButton>("RadioButton10")->text(), "Inflige");
    // The same state effect 1 that left the chance dial enabled for the weapon disables it for the
    // armour; only effect 0 enables it there.
    EXPECT_FALSE(Get("DialEdit9")->isEnabled());
    Get<QRadioButton>("RadioButton9")->click();
    EXPECT_TRUE(Get("DialEdit9")->isEnabled());
    EXPECT_EQ(Get<TFakeGroupBox>("GroupStatusProbability")->Caption(), "Chances succès : ");
}

TEST_F(ItemPageTest, TheTwoStateListsAndTheThreeSkillBoxesMoveTogether)
{
    Item(1).SkillId = 9;  // past the three skills
    Open();
    // Item 1 is the one shown on opening, and its skill is brought back to 1 then. The total of
    // six changes at the end leaves no room for this repair, so it is not reported.
    EXPECT_EQ(Item(1).SkillId, 1);
    Select(2);
    auto* statuses = Get<TMarkListBox>("MarkListBox3");
    auto* cures = Get<TMarkListBox>("MarkListBox4");
    statuses->SetChecked(1, true);
    // SetChecked by itself tells the page nothing; the click signal makes it take over the marks.
    emit statuses->OnClickMark();
    EXPECT_EQ(Item(2).ConditionCount, 3);
    // List rows count from 0 and conditions from 1, so row 1 is condition 2. The list of
    // conditions has also grown to the three states of the database.
    EXPECT_EQ(Item(2).GetCondition(2), 1);
    EXPECT_TRUE(cures->GetChecked(1));
    cures->SetChecked(1, false);
    cures->SetChecked(2, true);
    // Two marks were changed before a single signal, so the page has to read the whole list and
    // not just one row.
    emit cures->OnClickMark();
    EXPECT_EQ(Item(2).GetCondition(2), 0);
    EXPECT_EQ(Item(2).GetCondition(3), 1);
    EXPECT_FALSE(statuses->GetChecked(1));
    EXPECT_TRUE(statuses->GetChecked(2));

    // Each box chooses a different row, 2, 1 and 0, so every turn changes the skill and the other
    // two boxes have to follow it.
    for (const auto& [box, row] : {std::pair{"ComboBox3", 2}, std::pair{"ComboBox5", 1}, std::pair{"ComboBox6", 0}}) {
        Choose(Get<QComboBox>(box), row);
        EXPECT_EQ(Item(2).SkillId, row + 1) << box;
        for (const char* other : {"ComboBox3", "ComboBox5", "ComboBox6"})
            EXPECT_EQ(Get<QComboBox>(other)->currentIndex(), row) << other;
    }

    auto* attributes = Get<TMarkListBox>("MarkListBox2");
    attributes->SetChecked(1, true);
    emit attributes->OnClickMark();
    EXPECT_EQ(Item(2).AttributeCount, 2);
    EXPECT_EQ(Item(2).GetAttribute(2), 1);
    // Two clicks in the state lists, three skill choices and one attribute click.
    EXPECT_EQ(Modifications, 6);
}

TEST_F(ItemPageTest, ThePermissionModeIsTheWholeDatabasesChoice)
{
    // The mode is a field of the system record, not of an item, which is why the choice made for
    // item 2 shows up again for item 3.
    DBSystem->ItemsUsableByClass = 1;
    // Class entries are one ahead of the class numbers, because entry 1 is the hero without a
    // class: entry 3 is class 2, list row 2.
    Item(2).SetClassUsableCount(3);
    for (const auto& [entry, usable] : {std::pair{1, 1}, {2, 0}, {3, 1}})  // no class, class 1, class 2
        Item(2).SetClassUsable(entry, usable);
    Open();
    Select(2);
    EXPECT_TRUE(Get<QRadioButton>("RadioButton8")->isChecked());
    EXPECT_EQ(Rows("MarkListBox1"), (QStringList{"(Sans classe)", "C1", "C2"}));
    auto* list = Get<TMarkListBox>("MarkListBox1");
    EXPECT_TRUE(list->GetChecked(0));
    EXPECT_FALSE(list->GetChecked(1));
    EXPECT_TRUE(list->GetChecked(2));
    EXPECT_EQ(Modifications, 0);

    list->SetChecked(0, false);
    emit list->OnClickMark();
    EXPECT_EQ(Item(2).GetClassUsable(1), 0);

    // The same list widget is filled anew with the heroes, so the pointer taken earlier stays
    // usable.
    Get<QRadioButton>("RadioButton7")->click();
    EXPECT_EQ(DBSystem->ItemsUsableByClass, 0);
    EXPECT_EQ(Rows("MarkListBox1"), (QStringList{"H1", "H2", "H3", "H4"}));
    list->SetChecked(3, false);
    emit list->OnClickMark();
    // Storing the marks brings the hero entries to the full four. Only the unticked fourth hero is
    // refused; the others keep the default, which is allowed.
    EXPECT_EQ(Item(2).PlayerUsableCount, 4);
    EXPECT_EQ(Item(2).GetPlayerUsable(4), 0);
    EXPECT_EQ(Item(2).GetPlayerUsable(1), 1);
    // Hero and class permissions are stored apart, so the refusal made under the class mode
    // survives the switch.
    EXPECT_EQ(Item(2).GetClassUsable(1), 0);

    // The mode holds for every item.
    Select(3);
    EXPECT_TRUE(Get<QRadioButton>("RadioButton7")->isChecked());
    EXPECT_EQ(Rows("MarkListBox1").size(), 4);
    // The class mark, the change of mode and the hero mark.
    EXPECT_EQ(Modifications, 3);
}

TEST_F(ItemPageTest, EachControlWritesItsField)
{
    Open();
    Select(2);
    TZynItemItem& weapon = Item(2);
    Get<QLineEdit>("OverEdit1")->setText("Epée");
    EXPECT_EQ(weapon.Name, "Epée");
    EXPECT_EQ(Get<TSmartListBox>("DataList")->item(1)->text(), "0002:Epée");
    Get<QLineEdit>("OverEdit2")->setText("Une lame");
    EXPECT_EQ(weapon.Description, "Une lame");
    // The medicine and seed dials belong to groups hidden for a weapon; a value set from code
    // still reaches the record, whatever the kind. Pointers to members let one loop go through all
    // nineteen fields.
    const std::pair<const char*, int32_t TZynItemItem::*> edits[] = {
        {"DialEdit1", &TZynItemItem::Price},          {"DialEdit2", &TZynItemItem::AttackChange},
        {"DialEdit3", &TZynItemItem::DefenceChange},  {"DialEdit4", &TZynItemItem::IntelligenceChange},
        {"DialEdit5", &TZynItemItem::AgilityChange},  {"DialEdit6", &TZynItemItem::AttackMP},
        {"DialEdit7", &TZynItemItem::HitRate},        {"DialEdit8", &TZynItemItem::CriticalBonus},
        {"DialEdit9", &TZynItemItem::StateChance},    {"DialEditMedicine1", &TZynItemItem::HPPercent},
        {"DialEditMedicine2", &TZynItemItem::HPPoints}, {"DialEditMedicine3", &TZynItemItem::MPPercent},
        {"DialEditMedicine4", &TZynItemItem::MPPoints}, {"DialEditSeed1", &TZynItemItem::MaxHPChange},
        {"DialEditSeed2", &TZynItemItem::MaxMPChange}, {"DialEditSeed3", &TZynItemItem::AttackBoost},
        {"DialEditSeed4", &TZynItemItem::DefenceBoost}, {"DialEditSeed5", &TZynItemItem::IntelligenceBoost},
        {"DialEditSeed6", &TZynItemItem::AgilityBoost},
    };
    for (const auto& [name, field] : edits) {
        Get<TDialEdit>(name)->SetValue(33);
        EXPECT_EQ(weapon.*field, 33) << name;
    }
    const std::pair<const char*, uint8_t TZynItemItem::*> boxes[] = {
        {"CheckBox1", &TZynItemItem::SurpriseAttack},  {"CheckBox2", &TZynItemItem::AttacksTwice},
        {"CheckBox3", &TZynItemItem::AttacksAll},      {"CheckBox4", &TZynItemItem::AlwaysHits},
        {"CheckBox5", &TZynItemItem::PreventsCriticals}, {"CheckBox6", &TZynItemItem::RaisesEvasion},
        {"CheckBox7", &TZynItemItem::HalvesSkillMP},   {"CheckBox8", &TZynItemItem::NoTerrainDamage},
        {"CheckBox12", &TZynItemItem::Cursed},         {"CheckBox9", &TZynItemItem::NotInBattle},
        {"CheckBox10", &TZynItemItem::OnlyDeadHeroes}, {"CheckBoxS2", &TZynItemItem::InBattle},
        {"CheckBox13", &TZynItemItem::InvokesSkill},
    };
    for (const auto& [name, field] : boxes) {
        // A check box signals only a real change, so each of these boxes has to start unticked for
        // the write and for the count at the end.
        Get<QCheckBox>(name)->setChecked(true);
        EXPECT_EQ(weapon.*field, 1) << name;
    }
    // Ticking CheckBox13, the last in the table, is what enables the choice of the skill to
    // invoke.
    EXPECT_TRUE(Get("ComboBox3")->isEnabled());
    Get<QCheckBox>("CheckBoxS1")->setChecked(false);  // on by default
    EXPECT_EQ(weapon.OnMap, 0);
    const std::tuple<const char*, uint8_t TZynItemItem::*, uint8_t> radios[] = {
        {"RadioButton4", &TZynItemItem::TwoHanded, 1}, {"RadioButton6", &TZynItemItem::WholeParty, 1},
        {"RadioButton2", &TZynItemItem::SkillMessage, 1}};
    for (const auto& [name, field, value] : radios) {
        Get<QRadioButton>(name)->click();
        EXPECT_EQ(weapon.*field, value) << name;
    }
    // This box stores its row as it is, whereas the animation box below stores row + 1: row 2
    // becomes animation 3.
    Choose(Get<QComboBox>("ComboBox2"), 0);
    EXPECT_EQ(weapon.Uses, 0);
    Choose(Get<QComboBox>("ComboBox4"), 2);
    EXPECT_EQ(weapon.AttackAnimation, 3);
    // Two texts, nineteen dials, thirteen boxes ticked, one unticked, three radio buttons and two
    // combo boxes: 40 writes, each reported once.
    EXPECT_EQ(Modifications, 2 + 19 + 13 + 1 + 3 + 2);
    Page->Menu_DataCopyClick();
    EXPECT_TRUE(Clipboard().HasFormat(576));
}

TEST_F(ItemPageTest, TheAttackPreviewLeadsWithBlankFramesAndLoopsWithABlankPause)
{
    int64_t now = 5000;
    // The clock reads this variable by reference, so assigning to it moves the page's time.
    SetClock([&now] { return now; });
    DBAnimation->FindItem(1)->SetFrameCount(8);
    DBAnimation->FindItem(2)->SetFrameCount(40);
    Item(2).AttackAnimation = 1;
    Open();
    Select(2);
    // Sets the time, lets the timer handler catch up with it and returns the frame reached. The
    // handler works from elapsed time, so one call may skip many frames.
    const auto at = [&](int64_t time) {
        now = time;
        Page->AnimationTimerTimer();
        return Page->AttackLoop.Frame;
    };
    // Ten blank frames, 330 ms, before the first.
    EXPECT_EQ(Page->AttackLoop.Frame, -10);
    // 297 ms are nine frames of 33 ms, one short of the ten that lead in.
    EXPECT_LT(at(5000 + 33 * 9), 0);
    EXPECT_EQ(at(5000 + 330), 0);
    // 8 frames shown, 8 blank: back to 0 at 16.
    EXPECT_EQ(at(5330 + 33 * 15), 15);
    // The loop is 8 + 8 = 16 frames long, so frame 15 is the last blank one and is followed
    // directly by frame 0.
    EXPECT_EQ(at(5330 + 33 * 16), 0);
    EXPECT_EQ(at(5330 + 33 * 17), 1);

    // Another animation: a 2-frame lead; 40 frames loop every 60.
    const int64_t chosen = now;
    // The clock has not moved since it was read, so the new lead-in counts from this very moment
    // and nothing of the old animation's time carries over.
    Choose(Get<QComboBox>("ComboBox4"), 1);
    EXPECT_EQ(Page->AttackLoop.Frame, -2);
    EXPECT_EQ(at(chosen + 66), 0);
    // 40 frames and a pause of 20 make 60, so 59 is still blank and the next tick starts again at
    // 0.
    EXPECT_EQ(at(chosen + 66 + 33 * 59), 59);
    EXPECT_EQ(at(chosen + 66 + 33 * 60), 0);

    // Blank frames draw black; a shown frame draws the animation.
    Page->AttackLoop.Frame = 45;
    // Frame 45 is past the 40 drawn frames and before the end of the loop at 60, so it falls in
    // the pause.
    const QImage blank = Painted(176, 101, [this](QPainter& canvas) { Page->AnimationAreaPaint(canvas); });
    EXPECT_EQ(blank.pixelColor(88, 50), QColor(Qt::black));
}

TEST_F(ItemPageTest, TheWeaponPreviewShowsTheChosenHeroHoldingTheWeapon)
{
    // Three heroes are set up here, so the weapon should end up with three animation entries, one
    // for each.
    Named(*DBPlayer, 3, "H");
    TZynItemItem& weapon = Item(2);
    weapon.ShownHero = 5;  // past the last hero
    Open();
    Select(2);
    // A hero who does not exist is replaced by -1, no hero, as soon as the item is shown.
    EXPECT_EQ(weapon.ShownHero, -1);
    EXPECT_EQ(weapon.Animations->Count(), 3);

    // The second hero holds weapon picture 3 of his set: the frames move with the ticks.
    weapon.ShownHero = 1;
    // The shown hero counts from 0 and the animation entries from 1, so hero 1 uses entry 2.
    weapon.Animations->FindItem(2)->WeaponIndex = 3;
    DBPlayer->FindItem(2)->Animation2Id = 7;  // past the sets: the first one is taken
    // The records were changed behind the page's back, so it has to be told to load the pictures
    // again. This is also when the hero's invalid animation set is put right in his own record.
    Page->LoadWeaponPictures();
    EXPECT_EQ(DBPlayer->FindItem(2)->Animation2Id, 1);
    EXPECT_EQ(Page->WeaponPictureIndex, 3);
    const auto frame = [this] { return Painted(64, 64, [this](QPainter& canvas) { Page->ScrollFrame1Paint(canvas); }); };
    const QImage first = frame();
    Page->Timer1Timer();
    const QImage second = frame();
    EXPECT_NE(first, second);
    Page->Timer1Timer();
    const QImage third = frame();
    Page->Timer1Timer();
    // The third tick keeps the same picture, so a full cycle takes four ticks and not three.
    EXPECT_EQ(frame(), third);  // frames 0, 1, 2, 2
    Page->Timer1Timer();
    EXPECT_EQ(frame(), first);
}

// The previews' timers run while what they show moves on the screen: a weapon's attack animation
// with a picture and a cell in use, the hero holding it with a picture; nothing for an animation
// that draws nothing nor for an item that is not a weapon.
TEST_F(ItemPageTest, ThePreviewTimersRunOnlyWhileTheirPreviewsMove)
{
    WritePicture(Project.Project / "Battle" / "Eclair.png", IndexedPicture(480, 480, 200));
    TZynAnimationItem& drawn = *DBAnimation->FindItem(2);
    drawn.PictureName = "Eclair";
    // The animation needs both the picture and at least one cell to draw anything; animation 1 is
    // left without them.
    drawn.Frames->GetItem(0)->Cells->Append();
    Item(2).AttackAnimation = 2;
    Item(2).ShownHero = 0;
    Open();
    // The attack animation's timer comes first, the hero's second.
    const auto running = [this] { return std::pair{Page->AnimationTimer->isActive(), Page->Timer1->isActive()}; };
    Select(2);
    EXPECT_EQ(running(), std::pair(true, true));
    Choose(Get<QComboBox>("ComboBox4"), 0);
    EXPECT_EQ(Item(2).AttackAnimation, 1);
    // Animation 1 draws nothing, so its timer stops, while the hero's preview goes on undisturbed.
    EXPECT_EQ(running(), std::pair(false, true));
    // Item 7 is of kind 6, not a weapon, so both previews stop.
    Select(7);
    EXPECT_EQ(running(), std::pair(false, false));
}

}  // namespace

// "Nb max" cuts the heroes or the classes, the cut is applied, "Nb max" brings them back: the new
// ones may use every item, and their weapon animations are the defaults.
TEST_F(ItemPageTest, HeroesAndClassesMadeAfterACutMayUseEveryItem)
{
    const auto changeCount = [](TFormDataListPage& page, int32_t count) {
        // Answers the message box raised while the count changes; it has to stay in scope until
        // the click on the button has returned.
        const TMessageBoxScript boxes({IDYES});
        WhenShown<TFormDataMaxChange>([count](TFormDataMaxChange& change) {
            Control<TDialEdit>(change, "DialEdit1")->SetValue(count);
            Control<QPushButton>(change, "ButtonOk")->click();
        });
        Control<QPushButton>(page, "ButtonMax")->click();
    };
    DBSystem->FormatVersion = 2003;
    Named(*DBJob, 4, "C");
    TZynItemItem& weapon = Item(2);
    weapon.SetUsableCount(4);
    weapon.SetClassUsableCount(5);
    for (const int32_t id : {3, 4}) {
        weapon.SetUsable(id, 0);
        // Class entries are one ahead, so the refusals fall on classes 3 and 4, the same numbers
        // as the heroes refused beside them.
        weapon.SetClassUsable(id + 1, 0);
    }
    weapon.Animations->SetCount(4);
    // Positions count from 0: 2 and 3 are the animations of heroes 3 and 4, the two that the cut
    // removes.
    for (const int32_t position : {2, 3})
        weapon.Animations->GetItem(position)->WeaponIndex = 7;
    // The reload may replace the item objects, so the weapon reference is not used after this and
    // the item is looked up again.
    ReloadFromOwnBytes();
    for (const bool byClass : {false, true}) {
        SCOPED_TRACE(byClass ? "by class" : "by hero");
        DBSystem->ItemsUsableByClass = byClass ? 1 : 0;
        std::unique_ptr<TFormDataListPage> table;
        if (byClass)
            table = std::make_unique<TFormEDJob>(&Host);
        else
            table = std::make_unique<TFormEDPlayer>(&Host);
        table->show();
        changeCount(*table, 2);
        // Saving applies the cut, so it has to come between the two changes. The refusals of
        // numbers 3 and 4 must be gone before the count grows again, or the new heroes and classes
        // would inherit them.
        ASSERT_TRUE(DataBase.SaveToProject());
        changeCount(*table, 4);
        // The table page is closed before the item page opens on the restored counts.
        table.reset();
        Open();
        Select(2);
        auto* list = Get<TMarkListBox>("MarkListBox1");
        // The class list has one row more, for heroes without a class: 4 + 1 = 5.
        ASSERT_EQ(list->count(), byClass ? 5 : 4);
        for (int row = 0; row < list->count(); ++row)
            EXPECT_TRUE(list->GetChecked(row)) << row;
    }
    for (int32_t position = 0; position < 4; ++position)
        EXPECT_EQ(Item(2).Animations->GetItem(position)->WeaponIndex, 0) << position;
}
