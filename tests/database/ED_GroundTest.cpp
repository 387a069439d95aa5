/*
 * Checks the ground page's floor arithmetic on its own, then the page itself, whose controls are
 * set, clicked or dragged and compared with the ground record they write. For the floor, the
 * record gives the stored value, the preview board's pixels show which lines were drawn, and the
 * page's handle and drag flag tell what the mouse has hold of. A drag runs as press, moves,
 * release, because the press decides what the moves act on. Presses and releases travel as mouse
 * events to the preview's viewport, while moves call the page's handler directly.
 */
#include "database/ED_Ground.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "TOV_RT/EditorMode.h"
#include "TOV_RT/ZD_DataBase.h"
#include "controls/DashBox.h"
#include "controls/DialEdits.h"
#include "controls/ScrollFrame.h"
#include "controls/SmartListBox.h"
#include "database/SelAccessory.h"
#include "platform/Clipboard.h"
#include "shell/SelBackdrop.h"
#include "shell/SelSound.h"
#include "tests/database/PageFixture.h"
#include "tests/shell/ShellDialogs.h"

namespace {

// Pixels of the 16-bit preview board, with red in the top five bits. Lines at rest are white, and
// what the mouse holds is red.
constexpr uint16_t kWhite = 0xFFFF;
constexpr uint16_t kRed = 0xF800;

using THandle = TFormEDGround::THandle;

TEST(GroundFloorRules, HeightsAndSlopes)
{
    // The two presets' floors, and the floor collapsed to its least height.
    EXPECT_EQ(TFormEDGround::FloorHeight(392), 45);
    // The results fit an angle in thousandths of a radian over a length of 120 rows: 120 *
    // sin(0.196) = 23.4, cut to 23.
    EXPECT_EQ(TFormEDGround::FloorHeight(196), 23);
    // Slope 33 comes from a floor four rows high, yet 120 * sin(0.033) = 3.96 is cut to 3. Going
    // from height to slope and back can therefore lose a row, which is why the drag tests accept a
    // bottom line at or above the limit.
    EXPECT_EQ(TFormEDGround::FloorHeight(33), 3);
    // The opposite direction: 4 / 120 has the arc sine 0.0333, so 33; 99 / 120 gives 970; a full
    // 120 rows gives a quarter turn, 1570, the largest slope there is.
    const std::tuple<int32_t, int32_t, int32_t> slopes[] = {
        {120, 124, 33},
        {120, 219, 970},
        {100, 220, 1570},
        {40, 219, 1570},   // more than 120 below: the arc sine's argument is kept at 1
        {150, 140, 0},     // above the top: kept at 0
        {150, 150, 0},
    };
    for (const auto& [top, bottom, slope] : slopes)
        EXPECT_EQ(TFormEDGround::SlopeOf(top, bottom), slope) << top << "," << bottom;
}

class GroundPageTest : public PageFixture<TFormEDGround> {
protected:
    GroundPageTest()
    {
        DBGround->SetCount(3);
        for (int32_t id = 1; id <= 3; ++id)
            DBGround->FindItem(id)->Name = "Sol" + std::to_string(id);
        // Ground 2 gets recognisable values for the display test. Ground 1 keeps its defaults, and
        // the drag tests rely on them: top 120, slope 392, depth 16000.
        TZynGroundItem& second = *DBGround->FindItem(2);
        second.Damage = -3;
        second.EncounterRate = 250;
        second.RaftPasses = 1;
        second.AirshipLands = 0;
        second.CharacterDrawing = 2;
        // Bit 2, the party surprised start, is left out on purpose, so that the chance of 7 set
        // below belongs to a start that is not allowed.
        second.SpecialBattles = 1 | 4;
        second.PartySurprisedChance = 7;
    }

    // A scroll area receives its mouse events through the viewport, so that is where presses and
    // releases are sent.
    QWidget* Preview() { return Get<TScrollFrame>("ScrollFrame1")->viewport(); }
    void Press(int x, int y, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mousePress(Preview(), button, {}, QPoint(x, y));
    }
    // The rows where column X of the preview has that colour.
    std::set<int32_t> RowsAt(int32_t x, uint16_t colour)
    {
        // The set is ordered, so whole groups of lines can be compared at once and the last
        // element is the lowest line on the preview.
        std::set<int32_t> rows;
        for (int32_t y = 0; y < TFormEDGround::kPreviewHeight; ++y)
            if (Page->PreviewBoard.GetScanLine(y)[x] == colour)
                rows.insert(y);
        return rows;
    }
    TZynGroundItem& Ground(int32_t id = 1) { return *DBGround->FindItem(id); }
};

TEST_F(GroundPageTest, ShowsTheRecordAndWritesEachField)
{
    EXPECT_TRUE(HasDataBasePage(TDataBaseTab::Ground));
    Open();
    Select(2);
    EXPECT_EQ(Get<QLineEdit>("OverEdit1")->text(), "Sol2");
    EXPECT_EQ(Get<TDialEdit>("DialEdit1")->Value(), -3);
    EXPECT_EQ(Get<TDialEdit>("DialEdit2")->Value(), 250);
    EXPECT_TRUE(Get<QCheckBox>("CheckBox1")->isChecked());
    EXPECT_FALSE(Get<QCheckBox>("CheckBox4")->isChecked());
    EXPECT_TRUE(Get<QRadioButton>("RadioButton3")->isChecked());
    EXPECT_EQ(Get<TDialEdit>("DialEdit8")->Value(), 7);  // not allowed, yet shown
    EXPECT_FALSE(Get<TDialEdit>("DialEdit8")->isEnabled());
    EXPECT_EQ(Get<TDashBox>("DashBox")->Text(), "(OFF)");
    EXPECT_EQ(Modifications, 0);

    Get<QLineEdit>("OverEdit1")->setText("Marais");
    EXPECT_EQ(Ground(2).Name, "Marais");
    EXPECT_EQ(Get<TSmartListBox>("DataList")->item(1)->text(), "0002:Marais");
    Get<TDialEdit>("DialEdit1")->SetValue(4);
    EXPECT_EQ(Ground(2).Damage, 4);
    Get<TDialEdit>("DialEdit2")->SetValue(30);
    EXPECT_EQ(Ground(2).EncounterRate, 30);
    Get<QRadioButton>("RadioButton4")->click();
    EXPECT_EQ(Ground(2).CharacterDrawing, 3);

    struct TBox {
        const char* Name;
        uint8_t TZynGroundItem::*Field;
    };
    const TBox boxes[] = {
        {"CheckBox1", &TZynGroundItem::RaftPasses},         {"CheckBox2", &TZynGroundItem::BoatPasses},
        {"CheckBox3", &TZynGroundItem::AirshipPasses},      {"CheckBox4", &TZynGroundItem::AirshipLands},
        {"CheckBox18", &TZynGroundItem::SoundOnlyOnDamage},
    };
    for (const TBox& box : boxes) {
        // A click toggles, so the expected value depends on the one before it: RaftPasses goes
        // from 1 to 0, AirshipLands from 0 to 1.
        const uint8_t before = Ground(2).*box.Field;
        Get<QCheckBox>(box.Name)->click();
        EXPECT_EQ(Ground(2).*box.Field, before ? 0 : 1) << box.Name;
    }
    // The name, two dials and one radio button make four, the five check boxes make nine.
    EXPECT_EQ(Modifications, 9);

    Page->Menu_DataCopyClick();
    EXPECT_TRUE(Clipboard().HasFormat(579));
}

TEST_F(GroundPageTest, TheBackgroundKindAndItsLayersEnableTheirControls)
{
    // Set before the page opens, so the first display already has to enable the controls of the
    // frame kind.
    Ground().FrameBackdrop = 1;
    Open();
    const auto enabled = [this](const char* name) { return Get<QWidget>(name)->isEnabled(); };
    EXPECT_FALSE(enabled("BitBtn1"));
    EXPECT_TRUE(enabled("BitBtn2"));
    EXPECT_TRUE(enabled("CheckBox13"));
    EXPECT_FALSE(enabled("DialEdit3"));
    EXPECT_FALSE(enabled("Button1"));

    // Enabling works in a chain: the kind enables the layer's scroll box, and the scroll box
    // enables its speed dial and label. DialEdit6 hangs on another box and stays disabled.
    Get<QCheckBox>("CheckBox9")->click();
    EXPECT_EQ(Ground().BackgroundScrollsX, 1);
    EXPECT_TRUE(enabled("DialEdit3"));
    EXPECT_TRUE(enabled("Label3"));
    EXPECT_FALSE(enabled("DialEdit6"));
    Get<TDialEdit>("DialEdit3")->SetValue(-5);
    EXPECT_EQ(Ground().BackgroundSpeedX, -5);

    Get<QCheckBox>("CheckBox13")->click();
    EXPECT_EQ(Ground().UseForeground, 1);
    EXPECT_TRUE(enabled("Button1"));
    EXPECT_TRUE(enabled("CheckBox7"));
    // Switching the foreground on enables CheckBox7, but the speed still waits for CheckBox7
    // itself to be ticked.
    EXPECT_FALSE(enabled("DialEdit5"));
    Get<QCheckBox>("CheckBox7")->click();
    EXPECT_TRUE(enabled("DialEdit5"));
    Get<TDialEdit>("DialEdit5")->SetValue(8);
    EXPECT_EQ(Ground().ForegroundSpeedY, 8);

    // Going back to the backdrop kind disables the whole chain, although the scroll and foreground
    // flags were switched on just before.
    Get<QRadioButton>("RadioButton5")->click();
    EXPECT_EQ(Ground().FrameBackdrop, 0);
    EXPECT_TRUE(enabled("BitBtn1"));
    for (const char* name : {"BitBtn2", "CheckBox9", "CheckBox13", "Button1", "DialEdit3", "DialEdit5"})
        EXPECT_FALSE(enabled(name)) << name;
}

TEST_F(GroundPageTest, SpecialStartChancesNeverAddUpToMoreThanAHundred)
{
    // Needed for the surround starts ticked further down, whose controls are disabled without
    // automatic placement.
    DBBattle->AutomaticPlacement = 1;
    Ground().SpecialBattles = 1 | 2;  // enemy surprised 15, party surprised 10
    Open();
    TDialEdit* party = Get<TDialEdit>("DialEdit8");
    party->SetValue(95);
    // The enemy's 15 leaves 85 of the 100, so the 95 is cut to that in the record and in the dial
    // alike.
    EXPECT_EQ(Ground().PartySurprisedChance, 85);
    EXPECT_EQ(party->Value(), 85);

    // Unchecked, a start keeps its chance; checked again it gets what the others leave.
    Get<QCheckBox>("CheckBox16")->click();
    EXPECT_EQ(Ground().SpecialBattles, 1);
    EXPECT_EQ(Ground().PartySurprisedChance, 85);
    EXPECT_FALSE(party->isEnabled());
    // The party's start is unticked, so its stored 85 does not count and the enemy can take 40.
    Get<TDialEdit>("DialEdit7")->SetValue(40);
    EXPECT_EQ(Ground().EnemySurprisedChance, 40);
    Get<QCheckBox>("CheckBox16")->click();
    EXPECT_EQ(Ground().SpecialBattles, 3);
    // Ticked again with 40 taken: the old 85 no longer fits and becomes 100 - 40 = 60.
    EXPECT_EQ(Ground().PartySurprisedChance, 60);
    EXPECT_EQ(party->Value(), 60);

    // A start whose chance still fits keeps it; none is left once the others take a hundred.
    Get<QCheckBox>("CheckBox6")->click();
    EXPECT_EQ(Ground().SpecialBattles, 3 | 8);
    // 40 + 60 already make a hundred, so the start just allowed gets nothing.
    EXPECT_EQ(Ground().PartySurroundedChance, 0);
    Get<TDialEdit>("DialEdit8")->SetValue(20);
    // With the party surprised chance down to 20, the sum is 40 + 20 + 30 = 90, so the 30 is
    // accepted whole.
    Get<TDialEdit>("DialEdit10")->SetValue(30);
    EXPECT_EQ(Ground().PartySurroundedChance, 30);
    EXPECT_EQ(Ground().EnemySurroundedChance, 10);
    Get<QCheckBox>("CheckBox17")->click();
    // Exactly 10 are left and the stored chance is 10, so ticking the box changes nothing in it.
    EXPECT_EQ(Ground().EnemySurroundedChance, 10);
}

TEST_F(GroundPageTest, SurroundStartsNeedTheAutomaticPlacement)
{
    // 15 sets all four start bits, so a disabled control can only be due to the placement setting.
    Ground().SpecialBattles = 15;
    for (const int32_t automatic : {0, 1}) {
        // Changed before each Open, as the page is opened once per setting and has to pick it up
        // then.
        DBBattle->AutomaticPlacement = automatic;
        Open();
        for (const char* name : {"CheckBox17", "CheckBox6", "DialEdit9", "DialEdit10", "Label9", "Label10"})
            EXPECT_EQ(Get<QWidget>(name)->isEnabled(), automatic == 1) << name;
        for (const char* name : {"CheckBox15", "CheckBox16", "DialEdit7", "DialEdit8"})
            EXPECT_TRUE(Get<QWidget>(name)->isEnabled()) << name;
    }
}

TEST_F(GroundPageTest, PresetsPutTheirFloorBackAndTheLinesFollow)
{
    Open();
    struct TCase {
        const char* Radio;
        int32_t Top, Slope, Depth;
        std::set<int32_t> Lines;  // the top line, two guide lines, the bottom line
    };
    // The last row of each set is the top plus the floor height: 112 + 45 = 157 and 132 + 23 =
    // 155.
    const TCase cases[] = {
        {"RadioButton7", 112, 392, 16000, {112, 124, 137, 157}},
        {"RadioButton8", 132, 196, 24000, {132, 138, 144, 155}},
    };
    for (const TCase& c : cases) {
        Get<QRadioButton>(c.Radio)->click();
        // "RadioButton" has eleven letters, so index 11 is the digit: button 7 stores 1, button 8
        // stores 2.
        EXPECT_EQ(Ground().DeepField, c.Radio[11] == '7' ? 1 : 2);
        EXPECT_EQ(Ground().LayoutTop, c.Top);
        EXPECT_EQ(Ground().LayoutSlope, c.Slope);
        EXPECT_EQ(Ground().LayoutDepth, c.Depth);
        // Column 0 is the left edge, where the four horizontal lines are the only white pixels.
        EXPECT_EQ(RowsAt(0, kWhite), c.Lines) << c.Radio;
        // In column 160 only the lowest white row is compared, to show that the bottom line
        // reaches that far at the same height.
        EXPECT_EQ(*RowsAt(160, kWhite).rbegin(), *c.Lines.rbegin());
    }
}

TEST_F(GroundPageTest, DraggingTheBottomLineKeepsTheFloorOnScreenAndAtLeastFourHigh)
{
    Open();
    Get<QRadioButton>("RadioButton7")->click();  // 112 to 157
    // Choosing the preset counted as a modification; from here on only the drag is counted.
    Modifications = 0;
    // One row below the line at 157, which is still near enough to take hold of it.
    Press(100, 158);
    ASSERT_EQ(Page->Handle, THandle::BottomLine);
    EXPECT_TRUE(Page->Dragging);
    EXPECT_EQ(RowsAt(0, kRed), std::set<int32_t>{157});

    Page->ScrollFrame1MouseMove({}, 100, 400);
    EXPECT_EQ(Ground().LayoutSlope, TFormEDGround::SlopeOf(112, 219));
    // The record keeps a slope, not a row, so the bottom line may end a row short of 219 after
    // rounding but must not pass it.
    EXPECT_LE(Page->BottomLine, 219);
    // A floor changed by hand is no longer a preset, so the stored choice goes to 0 and the radio
    // button is released.
    EXPECT_EQ(Ground().DeepField, 0);
    EXPECT_FALSE(Get<QRadioButton>("RadioButton7")->isChecked());
    EXPECT_EQ(Modifications, 1);

    Page->ScrollFrame1MouseMove({}, 100, 0);
    // A pointer above the top line cannot turn the floor over: it stays at the least height of
    // four rows, slope 33, and the top does not move.
    EXPECT_EQ(Ground().LayoutSlope, 33);
    EXPECT_EQ(Ground().LayoutTop, 112);

    // The right button puts back what the press found.
    Press(100, 0, Qt::RightButton);
    EXPECT_FALSE(Page->Dragging);
    // The slope goes back to the 392 from before the press, not to a value passed through during
    // the drag.
    EXPECT_EQ(Ground().LayoutSlope, 392);
    EXPECT_EQ(Page->BottomLine, 157);
    // The left button is still down after the cancel; its release is what lets go of the handle
    // and takes the red away.
    QTest::mouseRelease(Preview(), Qt::LeftButton, {}, QPoint(100, 0));
    EXPECT_EQ(Page->Handle, THandle::None);
    EXPECT_TRUE(RowsAt(0, kRed).empty());
}

TEST_F(GroundPageTest, DraggingTheTopLineMovesTheFloorInStepsAndStopsAtItsLimit)
{
    Open();  // 120 to 165
    Press(10, 121);
    ASSERT_EQ(Page->Handle, THandle::TopLine);
    Page->ScrollFrame1MouseMove(Qt::ShiftModifier, 10, 124);
    // With Shift the line follows row by row: the pointer went from 121 to 124, so the top goes
    // from 120 to 123, and the bottom keeps its 45 rows of distance at 168.
    EXPECT_EQ(Ground().LayoutTop, 123);
    EXPECT_EQ(Page->BottomLine, 168);
    Page->ScrollFrame1MouseMove({}, 10, 126);  // less than half a step of 4: only rounded
    EXPECT_EQ(Ground().LayoutTop, 124);
    Page->ScrollFrame1MouseMove({}, 10, 127);
    EXPECT_EQ(Ground().LayoutTop, 128);  // 127 rounded to the step
    for (int y = 130; y <= 300; y += 4)
        Page->ScrollFrame1MouseMove({}, 10, y);
    // Pulled on down to 298, the top stops at 214. The floor is squeezed between it and row 219
    // rather than pushed off the screen, as the next two checks confirm.
    EXPECT_EQ(Ground().LayoutTop, 214);
    EXPECT_GT(Page->BottomLine, Page->TopLine);
    EXPECT_LE(Page->BottomLine, 219);
    QTest::mouseRelease(Preview(), Qt::LeftButton, {}, QPoint(10, 300));

    // A top line dragged far above a floor that reached below the screen: the arc sine's
    // argument is kept at 1 rather than beyond it.
    Ground(3).LayoutTop = 200;
    // Slope 1570 gives 119 rows, so from top 200 the bottom line would lie at 319, well below the
    // preview.
    Ground(3).LayoutSlope = 1570;
    // The record has to be altered before the selection, which is when the page reads it.
    Select(3);
    Press(10, 200);
    ASSERT_EQ(Page->Handle, THandle::TopLine);
    Page->ScrollFrame1MouseMove({}, 10, 40);
    EXPECT_EQ(Ground(3).LayoutTop, 40);
    EXPECT_EQ(Ground(3).LayoutSlope, 1570);
    // 120 * sin(1.57) falls just short of 120 and is cut to 119, hence 40 + 119 = 159.
    EXPECT_EQ(Page->BottomLine, 159);
}

TEST_F(GroundPageTest, DraggingTheFloorSpreadsItTwoHundredPerPixel)
{
    Open();
    // Row 140 lies between the top line at 120 and the bottom line at 165 and close to neither, so
    // the press takes the floor itself.
    Press(200, 140);
    ASSERT_EQ(Page->Handle, THandle::Floor);
    EXPECT_TRUE(RowsAt(160, kRed).count(141));
    Page->ScrollFrame1MouseMove({}, 240, 140);
    // 40 pixels to the right add 40 * 200 = 8000 to the 16000 at the press.
    EXPECT_EQ(Ground().LayoutDepth, 24000);
    Page->ScrollFrame1MouseMove(Qt::ShiftModifier, 243, 140);
    // Three more pixels add 600.
    EXPECT_EQ(Ground().LayoutDepth, 24600);
    Page->ScrollFrame1MouseMove({}, 10000, 140);
    // The depth is held between 0 and 64000, however far the pointer goes.
    EXPECT_EQ(Ground().LayoutDepth, 64000);
    Page->ScrollFrame1MouseMove({}, -10000, 140);
    EXPECT_EQ(Ground().LayoutDepth, 0);
    // Spreading the floor sideways leaves its top and slope as they were.
    EXPECT_EQ(Ground().LayoutTop, 120);
    EXPECT_EQ(Ground().LayoutSlope, 392);
    QTest::mouseRelease(Preview(), Qt::LeftButton, {}, QPoint(0, 140));

    // A press off the lines and the floor, or with the right button, drags nothing.
    const int modifications = Modifications;
    Press(200, 20);
    EXPECT_EQ(Page->Handle, THandle::None);
    QTest::mouseRelease(Preview(), Qt::LeftButton, {}, QPoint(200, 20));
    Press(200, 140, Qt::RightButton);
    // A right press still finds the handle under the pointer but starts no drag, so a move has to
    // look at Dragging and not at Handle alone.
    EXPECT_EQ(Page->Handle, THandle::Floor);
    EXPECT_FALSE(Page->Dragging);
    Page->ScrollFrame1MouseMove({}, 260, 140);
    EXPECT_EQ(Ground().LayoutDepth, 0);
    EXPECT_EQ(Modifications, modifications);
}

TEST_F(GroundPageTest, PicturesAreChosenAndLayered)
{
    WritePicture(Project.Project / "Backdrop" / "Plaine.png", IndexedPicture(320, 240, 200));
    WritePicture(Project.Project / "Frame" / "Ciel.png", IndexedPicture(320, 240, 200));
    WritePicture(Project.Project / "Frame" / "Grille.png", IndexedPicture(320, 240, 2));
    Open();
    // A double click opens the backdrop picker for the backdrop kind only.
    WhenShown<TFormSelBackdrop>([](TFormSelBackdrop& picker) {
        picker.Name = "Plaine";
        picker.accept();
    });
    Page->ScrollFrame1DblClick();
    EXPECT_EQ(Ground().BackdropName, "Plaine");
    // This pixel has palette index 8. The expected colour is taken from the page's own converted
    // palette, so the test does not repeat the conversion to 16 bits.
    EXPECT_EQ(Page->PreviewBoard.GetScanLine(3)[5], Page->Backdrop.HighPalette[8]);

    Get<QRadioButton>("RadioButton6")->click();
    bool opened = false;
    // Turns away whatever dialog might open for the frame kind. Without it, a dialog opened by
    // mistake would wait for an answer and hang the test.
    QTimer::singleShot(0, [&opened] {
        if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            opened = true;
            modal->reject();
        }
    });
    Page->ScrollFrame1DblClick();
    // If no dialog opened, no event loop has run and the timer is still pending. It has to fire
    // now, or it would reject the accessory picker opened further down.
    QApplication::processEvents();
    EXPECT_FALSE(opened);

    const auto choose = [](const char* name) {
        // The name is captured by value, because the callback runs only after choose has returned.
        WhenShown<TFormSelAccessory>([name](TFormSelAccessory& picker) {
            picker.Name = name;
            picker.accept();
        });
    };
    choose("Ciel");
    Get<QPushButton>("BitBtn2")->click();
    EXPECT_EQ(Ground().BackgroundName, "Ciel");
    // The foreground button stays disabled until this box is ticked, and a click on a disabled
    // button does nothing.
    Get<QCheckBox>("CheckBox13")->click();
    choose("Grille");
    Get<QPushButton>("Button1")->click();
    EXPECT_EQ(Ground().ForegroundName, "Grille");
    // The foreground's index 0 lets the background through.
    EXPECT_EQ(Page->PreviewBoard.GetScanLine(3)[5], Page->BackgroundFrame.HighPalette[8]);
    // One column further the foreground has index 1, which is drawn, so the board shows its colour
    // instead of the background's.
    EXPECT_EQ(Page->PreviewBoard.GetScanLine(3)[6], Page->ForegroundFrame.HighPalette[1]);
}

TEST_F(GroundPageTest, TheFootstepSoundIsChosenWhole)
{
    Open();
    WhenShown<TFormSelSound>([](TFormSelSound& picker) {
        EXPECT_TRUE(picker.windowTitle().endsWith(" - Effet sonore : ")) << picker.windowTitle().toStdString();
        EXPECT_EQ(picker.Sound.Name, "(OFF)");
        picker.Sound.Name = "Pas";
        picker.Sound.Volume = 40;
        picker.Sound.Balance = 20;
        picker.accept();
    });
    Get<TDashBox>("DashBox")->Click();
    EXPECT_EQ(Ground().Sound.Name, "Pas");
    EXPECT_EQ(Ground().Sound.Volume, 40);
    EXPECT_EQ(Ground().Sound.Balance, 20);
    EXPECT_EQ(Get<TDashBox>("DashBox")->Text(), "Pas");
    // Name, volume and balance are taken over together and count as a single change.
    EXPECT_EQ(Modifications, 1);
}

}  // namespace
