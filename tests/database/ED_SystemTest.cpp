/*
 * Checks the database page for system settings: the starting party, screen transitions, music and
 * sounds, vehicle appearance, and the system and title pictures. Party boxes are filled from
 * DBSystem when Open runs, and a later choice rewrites the stored party and the candidates of the
 * other boxes. Music, sounds and pictures come from dialogs answered by a handler set up before
 * the click. Vehicles are checked by grabbing what their frames draw for a chosen tick.
 */
#include "database/ED_System.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QComboBox>
#include <QImage>
#include <QPushButton>

#include "TOV_RT/EditorMode.h"
#include "TOV_RT/ZD_DataBase.h"
#include "controls/DashBox.h"
#include "controls/ScrollFrame.h"
#include "database/PreviewTimer.h"
#include "database/SystemSlots.h"
#include "shell/SelChar.h"
#include "shell/SelMusic.h"
#include "shell/SelSound.h"
#include "shell/SelSystem.h"
#include "shell/SelTitle.h"
#include "tests/database/PageFixture.h"
#include "tests/shell/ShellDialogs.h"

namespace {

class SystemPageTest : public PageFixture<TFormEDSystem> {
protected:
    SystemPageTest()
    {
        DBPlayer->SetCount(3);
        const char* names[] = {"Alix", "Brune", "Cyr"};
        for (int32_t id = 1; id <= 3; ++id)
            DBPlayer->FindItem(id)->Name = names[id - 1];
    }
    // Writes the raw entries, as a file may hold them: SetPartyMember would cut at a 0.
    void SetParty(const std::vector<int32_t>& heroes)
    {
        DBSystem->SetPartyCount(static_cast<int32_t>(heroes.size()));
        for (size_t i = 0; i < heroes.size(); ++i) {
            DBSystem->Party[2 * i] = static_cast<char>(heroes[i] & 0xFF);
            DBSystem->Party[2 * i + 1] = static_cast<char>(heroes[i] >> 8);
        }
    }
    std::vector<int32_t> Party()
    {
        std::vector<int32_t> heroes;
        for (int32_t i = 0; i < DBSystem->PartyCount; ++i)
            heroes.push_back(DBSystem->GetPartyMember(i));
        return heroes;
    }
    QComboBox* Box(int slot) { return Get<QComboBox>("ComboBoxD" + std::to_string(slot + 1)); }
    QStringList Texts(QComboBox* box)
    {
        QStringList texts;
        for (int row = 0; row < box->count(); ++row)
            texts << box->itemText(row);
        return texts;
    }
    // Imitates a user's choice: setCurrentIndex alone doesn't emit activated, which is the signal
    // the page has to receive.
    void Choose(QComboBox* box, const QString& text)
    {
        const int row = box->findText(text);
        ASSERT_GE(row, 0) << text.toStdString();
        box->setCurrentIndex(row);
        emit box->activated(row);
    }
    // Also checks that a disabled box lists nothing, so a shorter party can't leave old names
    // behind.
    std::vector<bool> Enabled()
    {
        std::vector<bool> enabled;
        for (int slot = 0; slot < TFormEDSystem::kPartySlots; ++slot) {
            enabled.push_back(Box(slot)->isEnabled());
            if (!Box(slot)->isEnabled()) {
                EXPECT_EQ(Box(slot)->count(), 0) << slot;
            }
        }
        return enabled;
    }
    // Tags count from 0 and frame names from 1, so tag 1, the boat, is ScrollFrameA2. Grabbing the
    // viewport paints it afresh, with whatever Ticks holds at that moment.
    QImage Vehicle(int tag) { return Get<TScrollFrame>("ScrollFrameA" + std::to_string(tag + 1))->viewport()->grab().toImage(); }
};

TEST_F(SystemPageTest, ThePartyIsShownAndCutWhereAMemberDoesNotFit)
{
    // One box more than the kept members is enabled, four at most. Each offers 0 for nobody, its
    // own hero and the heroes no other box holds. With 3, 1, 2 kept, all three heroes are taken
    // and the fourth box offers only 0.
    struct TCase {
        std::vector<int32_t> Stored;
        std::vector<int32_t> Kept;
        std::vector<bool> Enabled;
        int Slot;
        std::vector<int32_t> Candidates;
    };
    const TCase cases[] = {
        {{1, 2}, {1, 2}, {true, true, true, false}, 2, {0, 3}},
        {{1, 2}, {1, 2}, {true, true, true, false}, 0, {0, 1, 3}},
        {{7, 2}, {}, {true, false, false, false}, 0, {0, 1, 2, 3}},  // no such hero
        {{2, 2}, {}, {true, false, false, false}, 0, {0, 1, 2, 3}},  // twice: cut at the first
        {{3, 1, 2}, {3, 1, 2}, {true, true, true, true}, 3, {0}},
    };
    for (const TCase& test : cases) {
        SetParty(test.Stored);
        Open();
        EXPECT_EQ(Party(), test.Kept) << test.Stored[0];
        EXPECT_EQ(Enabled(), test.Enabled) << test.Stored[0];
        EXPECT_EQ(Page->PartyBoxes().Candidates()[test.Slot], test.Candidates) << test.Stored[0];
    }
    // The two parties that were cut on opening didn't count as edits.
    EXPECT_EQ(Modifications, 0);
    EXPECT_EQ(Box(0)->currentText(), "Cyr");
    EXPECT_EQ(Texts(Box(0)), QStringList({"(Aucun membre)", "Cyr"}));
}

// The heroes stay stored: the boxes read their names as the lists of names do.
TEST_F(SystemPageTest, ThePartyBoxesListTheHeroesWithoutDecodingThem)
{
    // Heroes are found by id, not by position: the party names 5, and no hero 4 shows up in the
    // lists.
    DBPlayer->GetOrCreate(5)->Name = "Dane";
    SetParty({5, 1});
    ReloadFromOwnBytes();
    Open();
    // StoredCount equal to Count means that no hero has been decoded, although the boxes already
    // show their names. The data has to be complete before ReloadFromOwnBytes for this to hold.
    EXPECT_EQ(DBPlayer->StoredCount(), DBPlayer->Count());
    const std::pair<QStringList, QString> boxes[] = {
        {{"(Aucun membre)", "Brune", "Cyr", "Dane"}, "Dane"},
        {{"(Aucun membre)", "Alix", "Brune", "Cyr"}, "Alix"},
        {{"(Aucun membre)", "Brune", "Cyr"}, "(Aucun membre)"},
    };
    // Boxes 0 and 1 each leave out the hero the other holds, and box 2, the open one, leaves out
    // both.
    for (int slot = 0; slot < 3; ++slot) {
        EXPECT_EQ(Texts(Box(slot)), boxes[slot].first) << slot;
        EXPECT_EQ(Box(slot)->currentText(), boxes[slot].second) << slot;
    }
}

TEST_F(SystemPageTest, ChoosingAMemberExtendsOrCutsTheParty)
{
    SetParty({1, 2, 3});
    DBPlayer->SetCount(4);
    DBPlayer->FindItem(4)->Name = "Dina";
    Open();
    // Emptying slot 1 also drops the hero behind it, so 1, 2, 3 becomes 1, and heroes 2 and 3 are
    // offered again beside 4.
    Choose(Box(1), "(Aucun membre)");
    EXPECT_EQ(Party(), std::vector<int32_t>({1}));
    EXPECT_EQ(Enabled(), std::vector<bool>({true, true, false, false}));
    EXPECT_EQ(Texts(Box(1)), QStringList({"(Aucun membre)", "Brune", "Cyr", "Dina"}));
    Choose(Box(1), "Dina");
    EXPECT_EQ(Party(), std::vector<int32_t>({1, 4}));
    EXPECT_EQ(Texts(Box(2)), QStringList({"(Aucun membre)", "Brune", "Cyr"}));
    // Replacing the first member leaves the second in place: 1, 4 becomes 2, 4.
    Choose(Box(0), "Brune");
    EXPECT_EQ(Party(), std::vector<int32_t>({2, 4}));
    EXPECT_EQ(Modifications, 3);
}

TEST_F(SystemPageTest, TransitionsStoreTheirLineAndKeepAValueBeyondTheList)
{
    // 25 lies beyond the 21 lines of its list, while 19 is the last line of the other one, which
    // has 20.
    DBSystem->TeleportEraseTransition = 25;
    DBSystem->BattleEndShowTransition = 19;
    Open();
    auto* erase = Get<QComboBox>("ComboBoxH1");
    EXPECT_EQ(erase->count(), 21);
    EXPECT_EQ(erase->itemText(20), "Pas de transition");
    // No line stands for 25, so none is selected; the stored number stays as it was until the user
    // picks a line.
    EXPECT_EQ(erase->currentIndex(), -1);
    auto* show = Get<QComboBox>("ComboBoxH6");
    EXPECT_EQ(show->count(), 20);
    EXPECT_EQ(show->currentText(), "Instantané");
    EXPECT_EQ(Get<QComboBox>("ComboBoxH4")->currentText(), "Fondu entrant");
    EXPECT_EQ(DBSystem->TeleportEraseTransition, 25);
    // The stored value is the chosen line's index, here 16.
    Choose(Get<QComboBox>("ComboBoxH4"), "Zoom extérieur");
    EXPECT_EQ(DBSystem->BattleStartShowTransition, 16);
    Choose(erase, "Mosaïques");
    EXPECT_EQ(DBSystem->TeleportEraseTransition, 17);
    EXPECT_EQ(Modifications, 2);
}

TEST_F(SystemPageTest, MusicAndSoundsAreChosenWhole)
{
    Open();
    WhenShown<TFormSelMusic>([](TFormSelMusic& picker) {
        EXPECT_TRUE(picker.windowTitle().endsWith(" - Musiques : ")) << picker.windowTitle().toStdString();
        // The dialog starts from the stored music, whose name is "(OFF)" when none is chosen.
        EXPECT_EQ(picker.Music.Name, "(OFF)");
        picker.Music.Name = "Fanfare";
        picker.Music.Tempo = 120;
        picker.accept();
    });
    Get<TDashBox>("DashBoxE3")->Click();
    // The whole music item is taken over, not just its name, which is why the tempo is checked
    // too.
    EXPECT_EQ(DBSystem->VictoryMusic.Name, "Fanfare");
    EXPECT_EQ(DBSystem->VictoryMusic.Tempo, 120);
    EXPECT_EQ(Get<TDashBox>("DashBoxE3")->Text(), "Fanfare");
    WhenShown<TFormSelSound>([](TFormSelSound& picker) {
        EXPECT_TRUE(picker.windowTitle().endsWith(" - Effets sonores : ")) << picker.windowTitle().toStdString();
        picker.Sound.Name = "Gloup";
        picker.Sound.Balance = 10;
        picker.accept();
    });
    Get<TDashBox>("DashBoxF12")->Click();
    EXPECT_EQ(DBSystem->ItemUsedSound.Name, "Gloup");
    EXPECT_EQ(DBSystem->ItemUsedSound.Balance, 10);
    EXPECT_EQ(Get<TDashBox>("DashBoxF12")->Text(), "Gloup");
    WhenShown<TFormSelSound>([](TFormSelSound& picker) {
        picker.Sound.Name = "Autre";
        picker.reject();
    });
    // Rejecting the dialog leaves the sound unchanged and isn't counted.
    Get<TDashBox>("DashBoxF1")->Click();
    EXPECT_EQ(DBSystem->CursorSound.Name, "(OFF)");
    EXPECT_EQ(Modifications, 2);
}

TEST_F(SystemPageTest, PicturesAreChosenAndTheVehiclesWalk)
{
    WritePicture(Project.Package / "CharSet" / "Navires.png", IndexedPicture(288, 256, 150));
    Open();
    // A missing character set: a black square.
    const QImage missing = Vehicle(0);
    EXPECT_EQ(missing.size(), QSize(64, 64));
    // Steps of 9 from 0 reach 63, so the sample of 8 by 8 points includes the edges. The mask
    // drops the alpha byte.
    for (int y = 0; y < 64; y += 9)
        for (int x = 0; x < 64; x += 9)
            EXPECT_EQ(missing.pixel(x, y) & 0xFFFFFF, 0u);

    WhenShown<TFormSelChar>([](TFormSelChar& picker) {
        EXPECT_EQ(picker.windowTitle(), "Apparence des véhicules :  - Bateau : ");
        picker.Name = "Navires";
        picker.Index = 5;
        picker.accept();
    });
    Get<QPushButton>("ButtonA2")->click();
    EXPECT_EQ(DBSystem->BoatCharSet, "Navires");
    EXPECT_EQ(DBSystem->BoatIndex, 5);
    // Character 5 starts at (72, 128) of the set.
    EXPECT_EQ(Page->VehicleSheets[1].GetScanLine(0)[0], (72 + 128) % 150);
    const auto at = [this](int32_t ticks) {
        Page->Ticks = ticks;
        return Vehicle(1);
    };
    // Four steps make a cycle, so ticks 0 and 4 match. At tick 16 the step is back at its start
    // and only the facing differs; after four facings, at tick 64, both have come round.
    const QImage first = at(0);
    EXPECT_NE(first, at(1));   // the step changes every tick
    EXPECT_EQ(first, at(4));
    EXPECT_NE(first, at(16));  // the facing every sixteen
    EXPECT_EQ(first, at(64));

    WhenShown<TFormSelSystem>([](TFormSelSystem& picker) {
        EXPECT_EQ(picker.System2Mode, 0);
        picker.Name = "Bleu";
        picker.WallpaperStyle = 1;
        picker.FontIndex = 1;
        picker.accept();
    });
    // The dialog returns the picture, the wallpaper style and the font together. They go to three
    // fields but count as one edit, so the total below is 3: boat, system graphic and title.
    Get<QPushButton>("ButtonG")->click();
    EXPECT_EQ(DBSystem->SystemGraphic, "Bleu");
    EXPECT_EQ(DBSystem->MenuBackground, 1);
    EXPECT_EQ(DBSystem->MessageFont, 1);
    WhenShown<TFormSelTitle>([](TFormSelTitle& picker) {
        picker.Name = "Aube";
        picker.accept();
    });
    Get<QPushButton>("ButtonB")->click();
    EXPECT_EQ(DBSystem->TitlePicture, "Aube");
    EXPECT_EQ(Modifications, 3);
}

TEST_F(SystemPageTest, TheVehiclesTimerRunsOnlyWhileAVehicleWalksOnTheScreen)
{
    WritePicture(Project.Package / "CharSet" / "Navires.png", IndexedPicture(288, 256, 150));
    Open();
    // No vehicle has a character set that can be drawn yet, so the timer has nothing to move.
    EXPECT_FALSE(Page->Timer1->isActive());
    WhenShown<TFormSelChar>([](TFormSelChar& picker) {
        picker.Name = "Navires";
        picker.accept();
    });
    Get<QPushButton>("ButtonA3")->click();
    EXPECT_TRUE(Page->Timer1->isActive());
    // Hiding the host stops the timer, and showing it starts the timer again without a new choice.
    Host.hide();
    EXPECT_FALSE(Page->Timer1->isActive());
    Host.show();
    EXPECT_TRUE(Page->Timer1->isActive());
}

}  // namespace
