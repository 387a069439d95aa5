/*
 * Checks the database page that edits the game menu's command list, the optional frame on the map
 * and the battle system graphic. The command list is stored as two-byte entries and shown through
 * a row of boxes, where each filled entry has a box and one more stays open for the next. Tests
 * write DBSystem first and then call Open, which reads it and cuts the list where an entry is
 * unacceptable; later choices go through the boxes and are read back from DBSystem. Pictures are
 * picked in dialogs that a handler, set up beforehand, fills in and closes.
 */
#include "database/ED_System2.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "TOV_RT/EditorMode.h"
#include "TOV_RT/ZD_DataBase.h"
#include "controls/ScrollFrame.h"
#include "database/SelAccessory.h"
#include "database/SystemSlots.h"
#include "shell/SelSystem.h"
#include "tests/database/PageFixture.h"
#include "tests/shell/ShellDialogs.h"

namespace {

class MenusPageTest : public PageFixture<TFormEDSystem2> {
protected:
    // The names go in before a test calls Open, because the page reads the vocabulary only once.
    // Commands 1 to 7 take theirs from here; no entry is set for command 8, which shows as "Mode
    // d'ATB".
    MenusPageTest()
    {
        const std::pair<int32_t, const char*> names[] = {{106, "Objets"},  {107, "Magie"}, {108, "Equipement"},
                                                         {110, "Sauver"},  {118, "Etat"},  {119, "Rang"},
                                                         {120, "Ordre"}};
        for (const auto& [chunk, name] : names)
            DBVocabulary->Texts[chunk] = name;
    }
    // The count is set first, so that the list has its length before entries are written into it.
    void SetCommands(const std::vector<int32_t>& commands)
    {
        DBSystem->SetMenuCommandCount(static_cast<int32_t>(commands.size()));
        for (size_t i = 0; i < commands.size(); ++i)
            StoreMenuCommand(*DBSystem, static_cast<int32_t>(i), commands[i]);
    }
    // Writes the raw entry, as a file may hold it: SetMenuCommand would cut at a 0.
    static void StoreMenuCommand(TZynSystem& system, int32_t index, int32_t command)
    {
        // Low byte first, two bytes an entry: command 9 at index 1 puts 9 in byte 2 and 0 in byte
        // 3.
        system.MenuCommands[2 * index] = static_cast<char>(command & 0xFF);
        system.MenuCommands[2 * index + 1] = static_cast<char>(command >> 8);
    }
    // Reads as many entries as MenuCommandCount says, so a list the page has cut comes back
    // shorter.
    std::vector<int32_t> Commands()
    {
        std::vector<int32_t> commands;
        for (int32_t i = 0; i < DBSystem->MenuCommandCount; ++i)
            commands.push_back(DBSystem->GetMenuCommand(i));
        return commands;
    }
    QComboBox* Box(int slot) { return Get<QComboBox>(("ComboBox" + std::to_string(slot + 1)).c_str()); }
    QStringList Texts(QComboBox* box)
    {
        QStringList texts;
        for (int row = 0; row < box->count(); ++row)
            texts << box->itemText(row);
        return texts;
    }
    // setCurrentIndex doesn't emit activated, so a user's choice is imitated by doing both.
    // ASSERT_GE needs a void function and leaves only this helper when it fails; the test itself
    // goes on.
    void Choose(int slot, const QString& text)
    {
        QComboBox* box = Box(slot);
        const int row = box->findText(text);
        ASSERT_GE(row, 0) << text.toStdString();
        box->setCurrentIndex(row);
        emit box->activated(row);
    }
    // How many boxes are enabled; the others must be empty.
    int EnabledBoxes()
    {
        int enabled = 0;
        for (int slot = 0; slot < TFormEDSystem2::kCommandSlots; ++slot) {
            if (Box(slot)->isEnabled())
                ++enabled;
            else
                EXPECT_EQ(Box(slot)->count(), 0) << slot;
        }
        return enabled;
    }
};

TEST_F(MenusPageTest, TheStoredListIsShownAndCutWhereAnEntryDoesNotFit)
{
    // Enabled is the number of kept entries plus one for the open box, with eight as the limit.
    // Candidates are 0 for none, the box's own command and the commands no other box holds: with
    // 1, 2, 3 stored, box 1 offers 0, 2 and 4 to 8.
    struct TCase {
        std::vector<int32_t> Stored;
        std::vector<int32_t> Kept;
        int Enabled;
        int OpenSlot;                      // a box whose candidates are checked
        std::vector<int32_t> Candidates;
    };
    const TCase cases[] = {
        {{1, 2, 3}, {1, 2, 3}, 4, 3, {0, 4, 5, 6, 7, 8}},
        {{1, 2, 3}, {1, 2, 3}, 4, 1, {0, 2, 4, 5, 6, 7, 8}},
        {{4, 2, 4}, {}, 1, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8}},  // a value twice: cut at the first
        {{5, 9, 1}, {5}, 2, 1, {0, 1, 2, 3, 4, 6, 7, 8}},     // a value outside 1 to 8
        {{5, 0, 1}, {5}, 2, 1, {0, 1, 2, 3, 4, 6, 7, 8}},
        {{8, 7, 6, 5, 4, 3, 2, 1}, {8, 7, 6, 5, 4, 3, 2, 1}, 8, 7, {0, 1}},
        {{}, {}, 1, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
    };
    for (const TCase& test : cases) {
        // Opening the same page again must forget the previous case, including boxes that were
        // enabled for a longer list.
        SetCommands(test.Stored);
        Open();
        EXPECT_EQ(Commands(), test.Kept) << test.Stored.size();
        EXPECT_EQ(EnabledBoxes(), test.Enabled) << test.Stored.size();
        EXPECT_EQ(Page->CommandBoxes().Candidates()[test.OpenSlot], test.Candidates) << test.Stored.size();
        // Cutting a stored list while opening isn't counted as an edit.
        EXPECT_EQ(Modifications, 0);
    }
    // Each entry shows its own command; the names come from the vocabulary, read once.
    SetCommands({3, 8});
    Open();
    EXPECT_EQ(Box(0)->currentText(), "Equipement");
    EXPECT_EQ(Box(1)->currentText(), "Mode d'ATB");
    EXPECT_EQ(Box(2)->currentText(), "(Aucune)");
    EXPECT_EQ(Texts(Box(2)), QStringList({"(Aucune)", "Objets", "Magie", "Sauver", "Etat", "Rang", "Ordre"}));
    EXPECT_EQ(Get<QLabel>("Label1")->text(), "Quitter le jeu");
    // The vocabulary changes after Open, yet the box must still offer the old name.
    DBVocabulary->Texts[106] = "Sac";
    Choose(2, "Objets");
    EXPECT_EQ(Box(2)->currentText(), "Objets");
}

TEST_F(MenusPageTest, ChoosingExtendsOrCutsTheList)
{
    SetCommands({1, 2, 3});
    Open();
    // Box 3 is the open one after three entries, so choosing there appends command 8 and opens a
    // fifth box.
    Choose(3, "Mode d'ATB");
    EXPECT_EQ(Commands(), std::vector<int32_t>({1, 2, 3, 8}));
    EXPECT_EQ(EnabledBoxes(), 5);
    EXPECT_EQ(Modifications, 1);
    // A command taken elsewhere is offered again once its entry lets it go.
    EXPECT_EQ(Box(0)->findText("Mode d'ATB"), -1);
    // Choosing none at entry 1 drops that entry and all after it: 1, 2, 3, 8 becomes 1. Command 2
    // is then free for box 0.
    Choose(1, "(Aucune)");
    EXPECT_EQ(Commands(), std::vector<int32_t>({1}));
    EXPECT_EQ(EnabledBoxes(), 2);
    EXPECT_NE(Box(0)->findText("Magie"), -1);
    // A choice in a filled box replaces its entry in place, so the list becomes 5 without growing.
    Choose(0, "Etat");
    EXPECT_EQ(Commands(), std::vector<int32_t>({5}));
    EXPECT_EQ(Modifications, 3);
    // Filled to eight, no ninth entry is offered.
    for (const char* name : {"Objets", "Magie", "Equipement", "Sauver", "Rang", "Ordre", "Mode d'ATB"})
        Choose(EnabledBoxes() - 1, name);
    // Each choice went into the last enabled box, the open one, so the order of the names is the
    // order of the entries.
    EXPECT_EQ(Commands(), std::vector<int32_t>({5, 1, 2, 3, 4, 6, 7, 8}));
    EXPECT_EQ(EnabledBoxes(), 8);
    EXPECT_EQ(Texts(Box(7)), QStringList({"(Aucune)", "Mode d'ATB"}));
}

TEST_F(MenusPageTest, TheFrameOnTheMapIsUsedOnlyWhenChecked)
{
    DBSystem->FramePicture = "Cadre";
    Open();
    auto* use = Get<QCheckBox>("CheckBox1");
    EXPECT_FALSE(use->isChecked());
    EXPECT_FALSE(Get<TScrollFrame>("ScrollFrame2")->isEnabled());
    EXPECT_FALSE(Get<QPushButton>("ButtonA1")->isEnabled());
    // Turning the frame on and off changes only UseFrame and what is enabled; the picture's name
    // is kept for the next time.
    use->click();
    EXPECT_EQ(DBSystem->UseFrame, 1);
    EXPECT_TRUE(Get<TScrollFrame>("ScrollFrame2")->isEnabled());
    EXPECT_TRUE(Get<QPushButton>("ButtonA1")->isEnabled());
    use->click();
    EXPECT_EQ(DBSystem->UseFrame, 0);
    EXPECT_FALSE(Get<QPushButton>("ButtonA1")->isEnabled());
    EXPECT_EQ(DBSystem->FramePicture, "Cadre");

    auto* mirror = Get<QCheckBox>("CheckBox2");
    EXPECT_FALSE(mirror->toolTip().isEmpty());
    mirror->click();
    EXPECT_EQ(DBSystem->MirrorWhenSurprised, 1);
    EXPECT_EQ(Modifications, 3);

    // Opened again, the page shows what is stored.
    DBSystem->UseFrame = 1;
    Open();
    EXPECT_TRUE(Get<QCheckBox>("CheckBox1")->isChecked());
    EXPECT_TRUE(Get<QCheckBox>("CheckBox2")->isChecked());
    EXPECT_TRUE(Get<QPushButton>("ButtonA1")->isEnabled());
    EXPECT_EQ(Modifications, 3);
}

TEST_F(MenusPageTest, ThePicturesAreChosenAndPreviewed)
{
    WritePicture(Project.Project / "Frame" / "Cadre.png", IndexedPicture(320, 240, 200));
    WritePicture(Project.Package / "System2" / "Jauges.png", IndexedPicture(80, 112, 200));
    // ButtonA1 is disabled while the frame is unused, and a click on it would then do nothing.
    DBSystem->UseFrame = 1;
    Open();
    // The handler has to be waiting before the click, because the click is what opens the dialog.
    WhenShown<TFormSelAccessory>([](TFormSelAccessory& picker) {
        picker.Name = "Cadre";
        picker.accept();
    });
    Get<QPushButton>("ButtonA1")->click();
    EXPECT_EQ(DBSystem->FramePicture, "Cadre");
    EXPECT_EQ(Page->FrameSheet.GetScanLine(3)[5], 8);
    WhenShown<TFormSelSystem>([](TFormSelSystem& picker) {
        // The same dialog serves the system page, which opens it with System2Mode at 0.
        EXPECT_NE(picker.System2Mode, 0);
        picker.Name = "Jauges";
        picker.accept();
    });
    Get<QPushButton>("ButtonG")->click();
    EXPECT_EQ(DBSystem->BattleSystemGraphic, "Jauges");
    EXPECT_EQ(Page->BattleSheet.GetScanLine(95)[79], (95 + 79) % 200);
    EXPECT_EQ(Modifications, 2);
    // Cancel keeps the name.
    WhenShown<TFormSelSystem>([](TFormSelSystem& picker) {
        picker.Name = "Autre";
        picker.reject();
    });
    Get<QPushButton>("ButtonG")->click();
    EXPECT_EQ(DBSystem->BattleSystemGraphic, "Jauges");
    EXPECT_EQ(Modifications, 2);
}

}  // namespace
