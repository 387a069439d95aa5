/*
 * Checks the dialog that picks the level and skill of one learned-skill entry. A caller excludes
 * the skills of other entries and sets Level and SkillId before showing the dialog; the controls
 * load them, and OK writes the choice back to the same fields. A new dialog starts from the level
 * and skill the previous one showed, so tests that need particular values set them explicitly.
 */
#include "database/ED_Player4.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QComboBox>
#include <QPushButton>

#include "TOV_RT/ZD_DataBase.h"
#include "controls/DialEdits.h"
#include "tests/support/WindowTesting.h"

namespace {

class PlayerLearningTest : public ::testing::Test {
protected:
    PlayerLearningTest()
    {
        // The member DataBase is constructed before this body runs, so the skill table can be
        // filled here. Ids start at 1.
        DBSkill->SetCount(5);
        for (int32_t id = 1; id <= 5; ++id)
            DBSkill->FindItem(id)->Name = "S" + std::to_string(id);
    }

    static std::vector<std::string> Rows(TFormEDPlayerLearning& dialog)
    {
        std::vector<std::string> rows;
        auto* box = Control<QComboBox>(dialog, "ComboBox1");
        for (int row = 0; row < box->count(); ++row)
            rows.push_back(box->itemText(row).toStdString());
        return rows;
    }

    TZynDataBase DataBase;
};

struct TSelectionCase {
    int32_t SkillId;
    std::string Selected;
    int32_t Chosen;
};

TEST_F(PlayerLearningTest, TheSkillsOfTheOtherEntriesAreLeftOutAndTheNextFreeOneIsSelected)
{
    const TSelectionCase cases[] = {
        {3, "S3", 3},
        {2, "S3", 3},  // excluded: the next one
        {4, "S5", 5},
        {6, "S1", 1},  // none at or after it: the first row
        {0, "S1", 1},
    };
    for (const TSelectionCase& c : cases) {
        TFormEDPlayerLearning dialog(nullptr);
        // 0, 9 and -1 name none of the five skills and must have no effect; 2 and 4 leave S1, S3
        // and S5.
        for (int32_t id : {2, 4, 0, 9, -1})
            dialog.ExcludeSkill(id);
        dialog.Level = 12;
        dialog.SkillId = c.SkillId;
        dialog.show();
        EXPECT_EQ(Rows(dialog), (std::vector<std::string>{"S1", "S3", "S5"}));
        EXPECT_EQ(Control<QComboBox>(dialog, "ComboBox1")->currentText().toStdString(), c.Selected) << c.SkillId;
        EXPECT_EQ(Control<TDialEdit>(dialog, "DialEdit1")->Value(), 12);
        Control<QPushButton>(dialog, "ButtonOk")->click();
        EXPECT_EQ(dialog.Level, 12);
        EXPECT_EQ(dialog.SkillId, c.Chosen) << c.SkillId;
    }
}

TEST_F(PlayerLearningTest, WithEverySkillExcludedNoSkillIsChosen)
{
    TFormEDPlayerLearning dialog(nullptr);
    for (int32_t id = 1; id <= 5; ++id)
        dialog.ExcludeSkill(id);
    dialog.show();
    EXPECT_TRUE(Rows(dialog).empty());
    Control<QPushButton>(dialog, "ButtonOk")->click();
    // 0 stands for no skill, which lets the caller tell that nothing was chosen.
    EXPECT_EQ(dialog.SkillId, 0);
}

TEST_F(PlayerLearningTest, ANewDialogStartsWhereTheLastOneWasLeftHoweverItClosed)
{
    {
        TFormEDPlayerLearning dialog(nullptr);
        EXPECT_EQ(dialog.Level, 1);
        EXPECT_EQ(dialog.SkillId, 1);
        dialog.show();
        Control<TDialEdit>(dialog, "DialEdit1")->SetValue(33);
        // Nothing is excluded here, so row 3 is S4, the skill with id 4.
        Control<QComboBox>(dialog, "ComboBox1")->setCurrentIndex(3);
        Control<QPushButton>(dialog, "ButtonCancel")->click();
    }
    TFormEDPlayerLearning next(nullptr);
    EXPECT_EQ(next.Level, 33);
    EXPECT_EQ(next.SkillId, 4);
    // The remembered skill is now excluded, so the selection moves on to S5, as it does for an id
    // set by the caller.
    next.ExcludeSkill(4);
    next.show();
    EXPECT_EQ(Control<QComboBox>(next, "ComboBox1")->currentText(), "S5");
}

// A list made by hand: the level stays unless the user changes it, and the next new entry
// starts on the level the edit showed.
TEST_F(PlayerLearningTest, ALevelTheEditCannotShowStaysUnlessTheUserChangesIt)
{
    struct TLevelCase {
        int32_t Stored;
        int32_t Typed;  // 0: untouched
        int32_t Written;
        int32_t NextLevel;
    };
    // The edit shows 150 as 99 and 0 as 1. Untouched, the stored number is written back while the
    // next dialog starts on the shown one; a typed 40 replaces both.
    const TLevelCase cases[] = {
        {150, 0, 150, 99},
        {0, 0, 0, 1},
        {150, 40, 40, 40},
    };
    for (const TLevelCase& c : cases) {
        {
            TFormEDPlayerLearning dialog(nullptr);
            dialog.Level = c.Stored;
            dialog.SkillId = 2;
            dialog.show();
            if (c.Typed != 0)
                Control<TDialEdit>(dialog, "DialEdit1")->SetValue(c.Typed);
            Control<QPushButton>(dialog, "ButtonOk")->click();
            EXPECT_EQ(dialog.Level, c.Written) << c.Stored << " " << c.Typed;
        }
        // The dialog above has been destroyed by now, so this reads the level a fresh one starts
        // with.
        EXPECT_EQ(TFormEDPlayerLearning(nullptr).Level, c.NextLevel) << c.Stored << " " << c.Typed;
    }
}

}  // namespace
