/*
 * Drives the class page of the database editor through its widgets and checks what reaches the
 * class records. The fixture fills small tables with generated names; a test then prepares
 * records, opens the page, which shows class 1 until another is selected, and acts on it as a user
 * would. Results are read from the record, from the widgets and from Modifications, which counts
 * the edits reported. Command slots are set before Open, because showing a class is what repairs
 * them. The last test opens the heroes page on the same tables and copies a class onto a hero.
 */
#include "database/ED_Job.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "TOV_RT/EditorMode.h"
#include "TOV_RT/ZD_DataBase.h"
#include "controls/DialEdits.h"
#include "controls/MarkListBox.h"
#include "controls/OpaquePaint.h"
#include "controls/SmartListBox.h"
#include "database/ED_Player.h"
#include "database/ED_Player5.h"
#include "database/ParameterGraph.h"
#include "database/PreviewTimer.h"
#include "database/SelBattleCMD.h"
#include "tests/database/BattleCommandSlots.h"
#include "tests/database/PageFixture.h"
#include "tests/support/WindowTesting.h"

namespace {

class JobPageTest : public PageFixture<TFormDataListPage> {
protected:
    JobPageTest()
    {
        // Each call sizes a table and names its rows with the prefix and the id, so class 2 is
        // "C2"; the tests look these texts up in lists and boxes.
        Named(*DBJob, 3, "C");
        Named(*DBPlayer, 2, "H");
        Named(*DBSkill, 4, "S");
        Named(*DBAnimation2, 2, "B");
        Named(*DBStatus, 3, "St");
        Named(*DBAttrib, 2, "At");
        Named(*DBBattle->Commands, 5, "K");
    }

    // The default type lets tests write Open() for the class page, while the last one names
    // TFormEDPlayer. This template hides the base's, hence the qualified call.
    template <class T = TFormEDJob>
    T& Open()
    {
        return PageFixture::Open<T>();
    }
    // Slots count from 0 and the widgets from 1: slot 2 is ComboBox3.
    QComboBox* Box(int slot) { return Get<QComboBox>(("ComboBox" + std::to_string(slot + 1)).c_str()); }
    static void Choose(QComboBox* box, const QString& text)
    {
        const int row = box->findText(text);
        ASSERT_GE(row, 0) << text.toStdString();
        // Qt emits activated only for a user's choice, so setting the row alone would not run a
        // handler tied to that signal; it is sent by hand.
        box->setCurrentIndex(row);
        emit box->activated(row);
    }
    TZynJobItem& Job(int32_t id) { return *DBJob->FindItem(id); }

};

TEST_F(JobPageTest, ShowsTheClassAndWritesEachFieldBack)
{
    Job(2).TwoWeapons = 1;
    Job(2).ExpPrimary = 123;
    Job(2).SetParameter(2, 1, 57);
    Open();
    Select(2);
    EXPECT_TRUE(Get<QCheckBox>("CheckBox3")->isChecked());
    EXPECT_EQ(Get<QLabel>("Panel2")->text(), "Primaire = 123; Secondaire = 300; Tertiaire = 0");
    EXPECT_EQ(Get<TParameterGraph>("Parameter3")->Text(), "Nv 1: 57");
    EXPECT_EQ(Get<TOverEdit>("OverEdit1")->maxLength(), 12);

    Get<QLineEdit>("OverEdit1")->setText("Mage");
    EXPECT_EQ(Job(2).Name, "Mage");
    EXPECT_EQ(Get<TSmartListBox>("DataList")->item(1)->text(), "0002:Mage");
    const std::pair<const char*, uint8_t TZynBattlerItem::*> abilities[] = {
        {"CheckBox3", &TZynBattlerItem::TwoWeapons},
        {"CheckBox4", &TZynBattlerItem::FixedEquipment},
        {"CheckBox5", &TZynBattlerItem::ComputerControlled},
        {"CheckBox6", &TZynBattlerItem::StrongDefence},
    };
    for (const auto& [name, field] : abilities) {
        // TwoWeapons starts at 1, so its click clears the byte; the expected value is the opposite
        // of whatever was stored.
        const uint8_t before = Job(2).*field;
        Get<QCheckBox>(name)->click();
        EXPECT_EQ(Job(2).*field, before == 0 ? 1 : 0) << name;
    }
    Choose(Get<QComboBox>("ComboBox7"), "B2");
    EXPECT_EQ(Job(2).Animation2Id, 2);
    // Rows count from 0 and ids from 1, so row 1 is status 2. The write leaves the list as long as
    // the status table, three entries.
    Get<TMarkListBox>("MarkListBox1")->AdvanceMark(1, true);
    EXPECT_EQ(Job(2).ConditionCount, 3);
    EXPECT_EQ(Job(2).GetCondition(2), 3);
    Get<TMarkListBox>("MarkListBox2")->AdvanceMark(0, false);
    EXPECT_EQ(Job(2).GetAttribute(1), 1);
    // One name, four check boxes, one animation and two marks make 8.
    EXPECT_EQ(Modifications, 8);
    EXPECT_EQ(Job(1).Name, "C1");
}

// Ability bytes other than 0 and 1 (a file made elsewhere): a click stores its own box's byte only.
TEST_F(JobPageTest, AnAbilityBoxStoresItsOwnByteAndLeavesTheOthersAsRead)
{
    const struct {
        const char* Box;
        uint8_t TZynBattlerItem::*Field;
        uint8_t Stored;
    } abilities[] = {
        {"CheckBox3", &TZynBattlerItem::TwoWeapons, 2},
        {"CheckBox4", &TZynBattlerItem::FixedEquipment, 255},
        {"CheckBox5", &TZynBattlerItem::ComputerControlled, 2},
        {"CheckBox6", &TZynBattlerItem::StrongDefence, 255},
    };
    // The bytes are set anew and the page is reopened for each box, because the click before left
    // a 0 behind.
    for (const auto& clicked : abilities) {
        SCOPED_TRACE(clicked.Box);
        for (const auto& a : abilities)
            Job(2).*a.Field = a.Stored;
        Open();
        Select(2);
        // 2 and 255 both show as checked, so the click unchecks and stores 0. The neighbours must
        // keep their 2 or 255 and not be evened out to 1.
        Get<QCheckBox>(clicked.Box)->click();
        for (const auto& a : abilities)
            EXPECT_EQ(Job(2).*a.Field, a.Field == clicked.Field ? 0 : a.Stored) << a.Box;
    }
}

TEST_F(JobPageTest, ReferencesBeyondTheirTablesAreRepairedWhenTheClassIsShown)
{
    Job(1).Animation2Id = 7;
    // In the six slots a 0 ends the list and -1 fills the rest. Command 5 exists but stands behind
    // the 0, so it is dropped: {3, 0, 5} becomes {3, 0, -1}.
    SetSlots(Job(1), {3, 0, 5, -1, -1, -1});
    // Command 9 lies beyond the table of five: it goes, 1 moves up and a 0 closes the list.
    SetSlots(Job(2), {2, 9, 1, -1, -1, -1});
    Open();
    EXPECT_EQ(Job(1).Animation2Id, 1);
    EXPECT_EQ(Get<QComboBox>("ComboBox7")->currentIndex(), 0);
    EXPECT_EQ(SlotsOf(Job(1)), (TSlots{3, 0, -1, -1, -1, -1}));
    EXPECT_EQ(Box(0)->currentText(), "K3");
    EXPECT_EQ(Box(1)->currentText(), "(Aucune commande)");
    EXPECT_EQ(Box(1)->count(), 5);  // none and every command but K3
    for (int slot = 2; slot < 6; ++slot)
        EXPECT_FALSE(Box(slot)->isEnabled()) << slot;
    Select(2);
    EXPECT_EQ(SlotsOf(Job(2)), (TSlots{2, 1, 0, -1, -1, -1}));  // command 9 alone goes
    // Repairs made by showing a class do not count as edits.
    EXPECT_EQ(Modifications, 0);
}

TEST_F(JobPageTest, SixFilledSlotsEachOfferOnlyTheirOwnAmongTheHeldCommands)
{
    Named(*DBBattle->Commands, 7, "K");
    // With all six slots filled there is no room for a closing 0.
    SetSlots(Job(1), {1, 2, 3, 4, 5, 6});
    Open();
    for (int slot = 0; slot < 6; ++slot) {
        EXPECT_TRUE(Box(slot)->isEnabled()) << slot;
        EXPECT_EQ(Box(slot)->count(), 3) << slot;  // none, its own, K7
        EXPECT_EQ(Box(slot)->currentText().toStdString(), "K" + std::to_string(slot + 1));
    }
    // Choosing none in the third slot ends the list there, so commands 4, 5 and 6 go along with 3,
    // all as one edit.
    Choose(Box(2), "(Aucune commande)");
    EXPECT_EQ(SlotsOf(Job(1)), (TSlots{1, 2, 0, -1, -1, -1}));
    EXPECT_EQ(Modifications, 1);
}

TEST_F(JobPageTest, CommandsRemovedInTheEditorLeaveTheBoxes)
{
    SetSlots(Job(1), {4, 2, -1, -1, -1, -1});
    Open();
    // Armed before the click, as the handler has to be waiting when the dialog appears.
    WhenShown<TFormSelBattleCMD>([](TFormSelBattleCMD& dialog) {
        dialog.Commands().SetCount(3);
        dialog.Modified();
        dialog.findChild<QPushButton*>("ButtonOk")->click();
    });
    Get<QPushButton>("Button1")->click();
    EXPECT_EQ(SlotsOf(Job(1)), (TSlots{2, 0, -1, -1, -1, -1}));  // command 4 alone goes
    // None and K1 to K3: K2 is the box's own, and no other slot holds a command.
    EXPECT_EQ(Box(0)->count(), 4);
    EXPECT_EQ(Modifications, 1);
}

TEST_F(JobPageTest, TheExperienceGraphOpensItsDialogByMouseAndKeyboard)
{
    Open();
    auto* graph = Get<TOpaquePaintBox>("ExpGraph");
    EXPECT_EQ(graph->size(), QSize(202, 124));
    WhenShown<TFormEDPlayerExp>([](TFormEDPlayerExp& dialog) {
        EXPECT_EQ(dialog.Primary, 300);
        Control<TDialEdit>(dialog, "DialEdit3")->SetValue(44);
        Control<QPushButton>(dialog, "ButtonOk")->click();
    });
    QTest::mouseDClick(graph, Qt::LeftButton);
    EXPECT_EQ(Job(1).ExpTertiary, 44);
    EXPECT_EQ(Get<QLabel>("Panel2")->text(), "Primaire = 300; Secondaire = 300; Tertiaire = 44");
    EXPECT_EQ(Modifications, 1);

    graph->setFocus();
    // Return opens the same dialog as the double click; cancelling it leaves the count at 1.
    WhenShown<TFormEDPlayerExp>([](TFormEDPlayerExp& dialog) { Control<QPushButton>(dialog, "ButtonCancel")->click(); });
    QTest::keyClick(graph, Qt::Key_Return);
    EXPECT_EQ(Modifications, 1);
}

TEST_F(JobPageTest, TheExperienceGraphPaintsEveryPixelOfItsBox)
{
    Open();
    auto* graph = Get<TOpaquePaintBox>("ExpGraph");
    // The box erases nothing: a pixel its paint leaves shows what lay below, here green.
    QImage shown(graph->size(), QImage::Format_RGB32);
    shown.fill(Qt::green);
    // The empty flags matter: by default render draws the window background too, which would cover
    // the green and hide a pixel left unpainted.
    graph->render(&shown, QPoint(), QRegion(), QWidget::RenderFlags());
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            ASSERT_NE(shown.pixelColor(x, y), QColor(Qt::green)) << x << "," << y;
}

TEST_F(JobPageTest, ThePoseTimerRunsOnlyWhileThePoseMovesOnTheScreen)
{
    WritePicture(Project.Project / "BattleCharSet" / "Combat.png", IndexedPicture(144, 384, 241));
    // Only animation 2 gets a picture for its first pose, so classes 1 and 3 have a pose to move
    // and class 2 has none.
    DBAnimation2->FindItem(2)->Poses->FindItem(1)->PictureName = "Combat";
    const int32_t animations[] = {2, 1, 2};
    for (int32_t id = 1; id <= 3; ++id)
        Job(id).Animation2Id = animations[id - 1];
    const TFormEDJob& page = Open();
    const auto running = [&](int32_t id) {
        Select(id);
        return page.Timer1->isActive();
    };
    EXPECT_TRUE(running(1));
    EXPECT_FALSE(running(2));
    // Class 3 shows that the timer starts again after class 2 stopped it.
    EXPECT_TRUE(running(3));
    Host.hide();
    EXPECT_FALSE(page.Timer1->isActive());
}

TEST_F(JobPageTest, TheHeroesAppliquerCopiesWhatTheClassPageSet)
{
    SetSlots(Job(2), {5, 1, -1, -1, -1, -1});
    Open();
    Select(2);
    Get<QCheckBox>("CheckBox6")->click();
    Choose(Get<QComboBox>("ComboBox7"), "B2");
    // Command 3 takes the first free slot and the closing 0 follows it: {5, 1} ends as {5, 1, 3,
    // 0}.
    Choose(Box(2), "K3");
    Get<TMarkListBox>("MarkListBox2")->AdvanceMark(1, true);
    TZynJobLearningItem* entry = Job(2).Learning->Append();
    entry->Level = 7;
    entry->SkillId = 4;

    TZynPlayerItem& hero = *DBPlayer->FindItem(2);
    hero.JobId = 2;
    // Name and BattleX are the hero's own and have to survive the copy.
    hero.Name = "Kim";
    hero.BattleX = 200;
    // From here on Select and Get act on the heroes page.
    Open<TFormEDPlayer>();
    Select(2);
    Get<QPushButton>("Button4")->click();
    EXPECT_EQ(hero.StrongDefence, 1);
    EXPECT_EQ(hero.Animation2Id, 2);
    EXPECT_EQ(SlotsOf(hero), (TSlots{5, 1, 3, 0, -1, -1}));
    EXPECT_EQ(hero.GetAttribute(2), 3);
    ASSERT_EQ(hero.Learning->Count(), 1);
    EXPECT_EQ(hero.Learning->GetItem(0)->SkillId, 4);
    EXPECT_EQ(hero.Parameters, Job(2).Parameters);
    EXPECT_EQ(hero.Name, "Kim");
    EXPECT_EQ(hero.BattleX, 200);
}

}  // namespace
