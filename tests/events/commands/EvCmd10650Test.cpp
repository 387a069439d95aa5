// The dialogs that change the system settings while the game runs: a vehicle's graphic, a
// system event's music or sound, the system graphic and the screen transitions. They start
// from the settings' current value and remember only which setting was chosen.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "TOV_RT/ZD_System.h"
#include "controls/DashBox.h"
#include "controls/ScrollFrame.h"
#include "events/EventCommands.h"
#include "events/commands/CharacterPreview.h"
#include "events/commands/EvCmd10650.h"
#include "events/commands/EvCmd10690.h"
#include "shell/SelChar.h"
#include "shell/SelMusic.h"
#include "shell/SelSound.h"
#include "shell/SelSystem.h"
#include "tests/events/commands/CommandDialogTesting.h"
#include "tests/events/commands/PreviewTesting.h"

namespace {

using TRowList = std::vector<std::string>;

QRadioButton* Vehicle(QWidget& dialog, int tag)
{
    return Control<QRadioButton>(dialog, ("RadioButton" + std::to_string(tag + 1)).c_str());
}
QString NameBox(QWidget& dialog) { return Control<TDashBox>(dialog, "DashBox1")->Text(); }

// The system settings with a graphic for each vehicle, music for the battle and the victory,
// sounds for the cursor and a decision, and the teleport's transitions; a project whose
// character set "Véhicules" is 12 x 8 frames of 24 x 32.
class SystemSettingDialogsTest : public CommandDialogTest {
protected:
    SystemSettingDialogsTest()
    {
        WritePicture(Project.Project / "CharSet" / "Véhicules.png", NumberedBlocks(12, 8, 24, 32));
        DBSystem->RaftCharSet = "Véhicules";
        DBSystem->RaftIndex = 1;
        DBSystem->BoatCharSet = "Absent";
        DBSystem->BoatIndex = 3;
        DBSystem->AirshipCharSet = "Véhicules";
        DBSystem->AirshipIndex = 6;
        SetMusic(DBSystem->BattleMusic, "Bataille", 0, 100, 100, 50);
        SetMusic(DBSystem->VictoryMusic, "Victoire", 1500, 80, 120, 30);
        DBSystem->CursorSound.Name = "Curseur";
        DBSystem->DecisionSound.Name = "Valider";
        DBSystem->DecisionSound.Volume = 70;
        DBSystem->DecisionSound.Tempo = 110;
        DBSystem->DecisionSound.Balance = 20;
        DBSystem->TeleportEraseTransition = 3;
        DBSystem->TeleportShowTransition = 5;
    }

    static void SetMusic(TZynMusic& music, const char* name, int32_t fadeIn, int32_t volume, int32_t tempo,
                         int32_t balance)
    {
        music.Name = name;
        music.FadeIn = fadeIn;
        music.Volume = volume;
        music.Tempo = tempo;
        music.Balance = balance;
    }

    // Runs Code on Lines, acts on the shown dialog, then confirms (or cancels) and answers the lines.
    TRowList Confirm(int32_t code, std::function<void(TFormEvCmdBase&)> act = {}, bool ok = true)
    {
        Run(code, [&](TFormEvCmdBase& dialog) {
            if (act)
                act(dialog);
            ok ? ClickOk(dialog) : ClickCancel(dialog);
        });
        return Dump(Lines);
    }
    TRowList New(int32_t code, std::function<void(TFormEvCmdBase&)> act = {}, bool ok = true)
    {
        Lines.Clear();
        return Confirm(code, std::move(act), ok);
    }
    TRowList Edit(const TZynEventScriptLine& line, std::function<void(TFormEvCmdBase&)> act = {})
    {
        SetLines(Lines, {line});
        return Confirm(line.Code, std::move(act));
    }

    TProjectFixture Project;
};

// The character's block of set index I starts at ((I mod 4) x 72, (I div 4) x 128): its top left
// frame is that of column 3 (I mod 4), row 4 (I div 4) of the set.
int32_t EvCmd10650FirstFrameOf(int32_t index) { return 1 + 3 * (index % 4) + 12 * 4 * (index / 4); }

TEST_F(SystemSettingDialogsTest, TheVehicleGraphicStartsAsTheVehiclesAndFollowsTheChosenVehicle)
{
    EXPECT_EQ(New(kCmdVehicleGraphic,
                  [](TFormEvCmdBase& dialog) {
                      const TCorviaSheet& sheet = dynamic_cast<TFormEvCmd10650&>(dialog).Sheet;
                      EXPECT_TRUE(Vehicle(dialog, 0)->isChecked());
                      EXPECT_EQ(BlockAt(sheet, 0, 0), EvCmd10650FirstFrameOf(1));
                      Vehicle(dialog, 2)->click();
                      EXPECT_EQ(BlockAt(sheet, 0, 0), EvCmd10650FirstFrameOf(6));
                  }),
              TRowList{"0:10650 [2 6] Véhicules"});
    // The next one starts with the airship as the settings have it now.
    DBSystem->AirshipIndex = 4;
    EXPECT_EQ(New(kCmdVehicleGraphic), TRowList{"0:10650 [2 4] Véhicules"});
    // An edited line keeps its own graphic until another vehicle is chosen; a set that is in
    // no folder shows nothing and is written as it is.
    EXPECT_EQ(Edit(Line(kCmdVehicleGraphic, {0, 5}, "Autre"),
                   [](TFormEvCmdBase& dialog) {
                       EXPECT_TRUE(Vehicle(dialog, 0)->isChecked());
                       EXPECT_EQ(BlockAt(dynamic_cast<TFormEvCmd10650&>(dialog).Sheet, 0, 0), 0);
                   }),
              TRowList{"0:10650 [0 5] Autre"});
    EXPECT_EQ(Edit(Line(kCmdVehicleGraphic, {0, 5}, "Autre"),
                   [](TFormEvCmdBase& dialog) {
                       Vehicle(dialog, 1)->click();
                       Vehicle(dialog, 0)->click();
                   }),
              TRowList{"0:10650 [0 1] Véhicules"});
    // A vehicle past the three checks none and is kept; an index past the set's eight characters
    // shows the last one and is kept.
    EXPECT_EQ(Edit(Line(kCmdVehicleGraphic, {5, 12}, "Véhicules"),
                   [](TFormEvCmdBase& dialog) {
                       for (int32_t vehicle = 0; vehicle < 3; ++vehicle)
                           EXPECT_FALSE(Vehicle(dialog, vehicle)->isChecked());
                       EXPECT_EQ(BlockAt(dynamic_cast<TFormEvCmd10650&>(dialog).Sheet, 0, 0), EvCmd10650FirstFrameOf(7));
                   }),
              TRowList{"0:10650 [5 12] Véhicules"});
    EXPECT_EQ(Edit(Line(kCmdVehicleGraphic, {-1, -3})), TRowList{"0:10650 [-1 -3]"});
}

TEST_F(SystemSettingDialogsTest, TheVehiclePreviewWalksInPlace)
{
    // Columns middle, left, middle, right; rows left, up, right, down, turning every 16 ticks.
    const std::pair<int32_t, TPoint> frames[] = {
        {0, {24, 96}}, {1, {0, 96}}, {2, {24, 96}}, {3, {48, 96}}, {16, {24, 0}},
        {33, {0, 32}}, {50, {24, 64}}, {63, {48, 64}}, {64, {24, 96}},
    };
    for (const auto& [tick, origin] : frames) {
        EXPECT_EQ(VehicleGraphicFrame(tick), Bounds(origin.X, origin.Y, 24, 32)) << tick;
    }

    SetLines(Lines, {Line(kCmdVehicleGraphic, {1, 0}, "Véhicules")});
    EXPECT_TRUE(Run(kCmdVehicleGraphic, [this](TFormEvCmdBase& dialog) {
        auto& vehicle = dynamic_cast<TFormEvCmd10650&>(dialog);
        EXPECT_EQ(vehicle.Timer1->interval(), 266);
        EXPECT_TRUE(vehicle.Timer1->isActive());
        // The ticks come by hand from here, however loaded the machine is.
        vehicle.Timer1->stop();
        auto* preview = Control<TScrollFrame>(dialog, "ScrollFrame1");
        const auto colour = [&](int32_t entry) {
            QImage pixel(1, 1, QImage::Format_RGB16);
            *reinterpret_cast<uint16_t*>(pixel.bits()) = vehicle.Sheet.HighPalette[static_cast<size_t>(entry)];
            return pixel.pixelColor(0, 0);
        };
        // The frame drawn twice as large at (8, 0) on palette entry 0; the set's frame 2 of
        // row 4 shows first (the middle step facing left).
        const QImage shown = preview->viewport()->grab().toImage();
        EXPECT_EQ(shown.pixelColor(7, 10), colour(0));
        EXPECT_EQ(shown.pixelColor(8, 0), colour(1 + 1 + 12 * 3));
        EXPECT_EQ(shown.pixelColor(55, 63), colour(1 + 1 + 12 * 3));
        EXPECT_EQ(shown.pixelColor(56, 10), colour(0));
        for (int i = 0; i < 17; ++i)
            vehicle.Timer1Timer();
        EXPECT_EQ(vehicle.Tick, 17);
        // The left step facing up.
        EXPECT_EQ(preview->viewport()->grab().toImage().pixelColor(8, 0), colour(1 + 0));

        // The picker, owned by the chooser, gets the graphic and gives another; the walk goes on.
        QWidget* pickerOwner = nullptr;
        WhenShown<TFormSelChar>([&](TFormSelChar& picker) {
            pickerOwner = picker.parentWidget();
            EXPECT_EQ(picker.Name, "Véhicules");
            EXPECT_EQ(picker.Index, 0);
            picker.Index = 5;
            picker.accept();
        });
        Control<QPushButton>(dialog, "Button1")->click();
        EXPECT_EQ(pickerOwner, &Owner);
        EXPECT_EQ(vehicle.Tick, 17);
        EXPECT_EQ(BlockAt(vehicle.Sheet, 0, 0), EvCmd10650FirstFrameOf(5));
        ClickOk(dialog);
    }));
    EXPECT_EQ(Dump(Lines), TRowList{"0:10650 [1 5] Véhicules"});
}

TEST_F(SystemSettingDialogsTest, TheMusicStartsAsTheEventsAndThePickerChangesIt)
{
    EXPECT_EQ(New(kCmdSystemMusic,
                  [](TFormEvCmdBase& dialog) {
                      EXPECT_EQ(Control<QComboBox>(dialog, "ComboBox1")->currentText(), "Combat");
                      EXPECT_EQ(NameBox(dialog), "Bataille");
                      Choose(dialog, "ComboBox1", 1);
                      EXPECT_EQ(NameBox(dialog), "Victoire");
                  }),
              TRowList{"0:10660 [1 1500 80 120 30] Victoire"});
    // The next one starts with the victory music as the settings have it now.
    DBSystem->VictoryMusic.Volume = 60;
    EXPECT_EQ(New(kCmdSystemMusic), TRowList{"0:10660 [1 1500 60 120 30] Victoire"});
    // An edited line keeps its music; choosing an event, even the same one, discards it.
    EXPECT_EQ(Edit(Line(kCmdSystemMusic, {0, 10, 20, 30, 40}, "Ancienne"),
                   [](TFormEvCmdBase& dialog) { EXPECT_EQ(NameBox(dialog), "Ancienne"); }),
              TRowList{"0:10660 [0 10 20 30 40] Ancienne"});
    EXPECT_EQ(Edit(Line(kCmdSystemMusic, {0, 10, 20, 30, 40}, "Ancienne"),
                   [](TFormEvCmdBase& dialog) { Choose(dialog, "ComboBox1", 0); }),
              TRowList{"0:10660 [0 0 100 100 50] Bataille"});
    // The picker, owned by the dialog, works on a copy: cancelled, it changes nothing.
    EXPECT_EQ(New(kCmdSystemMusic,
                  [](TFormEvCmdBase& dialog) {
                      WhenShown<TFormSelMusic>([&](TFormSelMusic& picker) {
                          EXPECT_EQ(picker.parentWidget(), &dialog);
                          picker.Music.Name = "Perdue";
                          picker.reject();
                      });
                      Control<TDashBox>(dialog, "DashBox1")->Click();
                      EXPECT_EQ(NameBox(dialog), "Bataille");
                      WhenShown<TFormSelMusic>([&](TFormSelMusic& picker) {
                          picker.Music.Name = "Fanfare";
                          picker.Music.FadeIn = 500;
                          picker.Music.Volume = 90;
                          picker.Music.Tempo = 80;
                          picker.Music.Balance = 70;
                          picker.accept();
                      });
                      Control<TDashBox>(dialog, "DashBox1")->Click();
                      EXPECT_EQ(NameBox(dialog), "Fanfare");
                  }),
              TRowList{"0:10660 [0 500 90 80 70] Fanfare"});
    EXPECT_EQ(DBSystem->BattleMusic.Name, "Bataille");
    // An event past the list selects none and is written back as read.
    EXPECT_EQ(Edit(Line(kCmdSystemMusic, {9}, "X")), TRowList{"0:10660 [9 0 0 0 0] X"});
}

TEST_F(SystemSettingDialogsTest, TheSoundStartsAsTheEventsAndThePickerChangesIt)
{
    EXPECT_EQ(New(kCmdSystemSound,
                  [](TFormEvCmdBase& dialog) {
                      EXPECT_EQ(Control<QComboBox>(dialog, "ComboBox1")->currentText(), "Curseur");
                      EXPECT_EQ(NameBox(dialog), "Curseur");
                      Choose(dialog, "ComboBox1", 1);
                      EXPECT_EQ(NameBox(dialog), "Valider");
                  }),
              TRowList{"0:10670 [1 70 110 20] Valider"});
    // An edited line keeps its sound although the settings hold another; choosing another
    // event and back discards it.
    EXPECT_EQ(Edit(Line(kCmdSystemSound, {1, 10, 20, 30}, "Ancien")), TRowList{"0:10670 [1 10 20 30] Ancien"});
    EXPECT_EQ(Edit(Line(kCmdSystemSound, {1, 10, 20, 30}, "Ancien"),
                   [](TFormEvCmdBase& dialog) {
                       Choose(dialog, "ComboBox1", 11);
                       EXPECT_EQ(NameBox(dialog), "(OFF)");
                       Choose(dialog, "ComboBox1", 1);
                   }),
              TRowList{"0:10670 [1 70 110 20] Valider"});
    EXPECT_EQ(New(kCmdSystemSound,
                  [](TFormEvCmdBase& dialog) {
                      WhenShown<TFormSelSound>([&](TFormSelSound& picker) {
                          EXPECT_EQ(picker.parentWidget(), &dialog);
                          EXPECT_EQ(picker.windowTitle(), "Effet sonore pour - Valider");
                          picker.Sound.Name = "Bip";
                          picker.Sound.Volume = 40;
                          picker.Sound.Tempo = 150;
                          picker.Sound.Balance = 0;
                          picker.accept();
                      });
                      Control<TDashBox>(dialog, "DashBox1")->Click();
                      EXPECT_EQ(NameBox(dialog), "Bip");
                  }),
              TRowList{"0:10670 [1 40 150 0] Bip"});
    EXPECT_EQ(DBSystem->DecisionSound.Name, "Valider");
}

TEST_F(SystemSettingDialogsTest, TheSystemGraphicIsChosenInThePickerAlone)
{
    // A new command starts with no name, stretched, in the first font; cancelled, it inserts
    // nothing.
    bool shown = false;
    WhenShown<TFormSelSystem>([&](TFormSelSystem& picker) {
        shown = true;
        EXPECT_EQ(picker.windowTitle(), "Modifier l'apparence du système");
        EXPECT_EQ(picker.Name, "");
        EXPECT_EQ(picker.WallpaperStyle, 0);
        EXPECT_EQ(picker.FontIndex, 0);
        EXPECT_EQ(picker.System2Mode, 0);
        picker.reject();
    });
    EXPECT_FALSE(Run(kCmdSystemGraphic));
    EXPECT_TRUE(shown);
    EXPECT_EQ(Lines.Count(), 0);

    // An edited command gives the picker its values and takes the chosen ones.
    WritePicture(Project.Project / "System" / "Rouge.png", IndexedPicture(160, 80));
    SetLines(Lines, {Line(kCmdSystemGraphic, {1, 1}, "Bleu")});
    WhenShown<TFormSelSystem>([](TFormSelSystem& picker) {
        EXPECT_EQ(picker.WallpaperStyle, 1);
        EXPECT_EQ(picker.FontIndex, 1);
        picker.Name = "Rouge";
        picker.WallpaperStyle = 0;
        picker.accept();
    });
    EXPECT_TRUE(Run(kCmdSystemGraphic));
    EXPECT_EQ(Dump(Lines), TRowList{"0:10680 [0 1] Rouge"});
    // Cancelled, it leaves the command as it was.
    WhenShown<TFormSelSystem>([](TFormSelSystem& picker) {
        EXPECT_EQ(picker.Name, "Rouge");
        picker.Name = "Vert";
        picker.reject();
    });
    EXPECT_FALSE(Run(kCmdSystemGraphic));
    EXPECT_EQ(Dump(Lines), TRowList{"0:10680 [0 1] Rouge"});
}

TEST_F(SystemSettingDialogsTest, EachTransitionSlotShowsItsOwnList)
{
    const auto visible = [](QWidget& dialog, const char* group) { return Control<QGroupBox>(dialog, group)->isVisible(); };
    EXPECT_EQ(New(kCmdTransitions,
                  [&](TFormEvCmdBase& dialog) {
                      EXPECT_EQ(Control<QComboBox>(dialog, "ComboBox1")->currentText(), "Téléportation/Effacement");
                      EXPECT_TRUE(visible(dialog, "GroupBox2"));
                      EXPECT_FALSE(visible(dialog, "GroupBox3"));
                      EXPECT_EQ(Control<QComboBox>(dialog, "ComboBox2")->currentText(), "Blocs vers le haut");
                      Choose(dialog, "ComboBox1", 1);
                      EXPECT_FALSE(visible(dialog, "GroupBox2"));
                      EXPECT_TRUE(visible(dialog, "GroupBox3"));
                      EXPECT_EQ(Control<QComboBox>(dialog, "ComboBox3")->currentText(), "Lignes verticales");
                      Choose(dialog, "ComboBox3", 19);
                  }),
              TRowList{"0:10690 [1 19]"});
    // The next one starts with that slot and the settings' transition for it.
    EXPECT_EQ(New(kCmdTransitions), TRowList{"0:10690 [1 5]"});
    // "Pas de transition" is offered on erasing slots only; on a showing slot it selects
    // nothing and is written back unchanged.
    EXPECT_EQ(Edit(Line(kCmdTransitions, {1, 20}),
                   [](TFormEvCmdBase& dialog) { EXPECT_EQ(Control<QComboBox>(dialog, "ComboBox3")->currentIndex(), -1); }),
              TRowList{"0:10690 [1 20]"});
    EXPECT_EQ(Edit(Line(kCmdTransitions, {4, 20}),
                   [](TFormEvCmdBase& dialog) {
                       EXPECT_EQ(Control<QComboBox>(dialog, "ComboBox2")->currentText(), "Pas de transition");
                   }),
              TRowList{"0:10690 [4 20]"});
    // A slot past the six selects none and is written back as read.
    EXPECT_EQ(Edit(Line(kCmdTransitions, {8, 2})), TRowList{"0:10690 [8 2]"});
    EXPECT_EQ(TransitionNames(false).size(), 21);
    EXPECT_EQ(TransitionNames(true).size(), 20);
    EXPECT_EQ(TransitionNames(false)[9], "Ecran vers le haut");
    EXPECT_EQ(TransitionNames(true)[9], "Ecran vers le bas");
}

// Cancel writes nothing and remembers nothing; the settings keep their values.
TEST_F(SystemSettingDialogsTest, CancelKeepsTheLinesTheChoiceAndTheSettings)
{
    struct TCase {
        TZynEventScriptLine Edited;
        std::function<void(TFormEvCmdBase&)> Change;
        std::string NextNew;
    };
    const TCase cases[] = {
        {Line(kCmdVehicleGraphic, {2, 3}, "X"), [](TFormEvCmdBase& d) { Vehicle(d, 1)->click(); },
         "0:10650 [0 1] Véhicules"},
        {Line(kCmdSystemMusic, {1, 1, 2, 3, 4}, "X"), [](TFormEvCmdBase& d) { Choose(d, "ComboBox1", 2); },
         "0:10660 [0 0 100 100 50] Bataille"},
        {Line(kCmdSystemSound, {1, 1, 2, 3}, "X"), [](TFormEvCmdBase& d) { Choose(d, "ComboBox1", 2); },
         "0:10670 [0 100 100 50] Curseur"},
        {Line(kCmdTransitions, {1, 7}), [](TFormEvCmdBase& d) { Choose(d, "ComboBox1", 2); }, "0:10690 [0 3]"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Edited.Code);
        SetLines(Lines, {c.Edited});
        const TRowList before = Dump(Lines);
        EXPECT_EQ(Confirm(c.Edited.Code, c.Change, false), before);
        EXPECT_EQ(New(c.Edited.Code), TRowList{c.NextNew});
    }
    EXPECT_EQ(DBSystem->BoatCharSet, "Absent");
    EXPECT_EQ(DBSystem->InnMusic.Name, "(OFF)");
    EXPECT_EQ(DBSystem->BattleStartEraseTransition, 0);
}

TEST_F(SystemSettingDialogsTest, TheWindows)
{
    struct TCase {
        int32_t Code;
        const char* Caption;
        int Rows;  // of ComboBox1
    };
    const TCase cases[] = {{kCmdVehicleGraphic, "Modifier l'apparence du véhicule : ", 0},
                           {kCmdSystemMusic, "Modifier une musique", 7},
                           {kCmdSystemSound, "Modifier un effet sonore", 12},
                           {kCmdTransitions, "Définir les transitions", 6}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Caption);
        New(
            c.Code,
            [&](TFormEvCmdBase& dialog) {
                EXPECT_EQ(dialog.windowTitle(), c.Caption);
                EXPECT_EQ(dialog.Code, c.Code);
                if (c.Rows) {
                    EXPECT_EQ(Control<QComboBox>(dialog, "ComboBox1")->count(), c.Rows);
                }
                EXPECT_GE(dialog.width(), dialog.minimumSizeHint().width());
                EXPECT_GE(dialog.height(), dialog.minimumSizeHint().height());
            },
            false);
    }
    TFormEvCmd10650 vehicle(nullptr);
    EXPECT_EQ(vehicle.Sheet.Width(), 72);
    EXPECT_EQ(vehicle.Sheet.Height(), 128);
    EXPECT_EQ(Control<QPushButton>(vehicle, "Button1")->text(), "Définir...");
    const char* const vehicles[] = {"Radeau", "Bateau", "Vaisseau"};
    for (int tag = 0; tag < 3; ++tag)
        EXPECT_EQ(Vehicle(vehicle, tag)->text(), vehicles[tag]);
}

}  // namespace
