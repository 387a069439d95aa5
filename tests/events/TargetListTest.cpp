/*
 * Checks the list of targets that a command can name: fixed entries first, then the map's events.
 * Fill builds the rows in the combo box, Select maps a stored value to a row and corrects it when
 * there is none, and ValueAt maps a row back to its value.
 */
#include "events/TargetList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QComboBox>

#include "TOV_RT/ZD_Event.h"
#include "TOV_RT/ZD_Map.h"

namespace {

std::vector<std::string> Rows(const QComboBox& box)
{
    std::vector<std::string> rows;
    for (int i = 0; i < box.count(); ++i)
        rows.push_back(box.itemText(i).toStdString());
    return rows;
}

// A map with the events 1 "Garde", 4 "Coffre" and 5001, beyond the ids a command can name.
class TargetListTest : public ::testing::Test {
protected:
    TargetListTest()
    {
        // Created out of id order, so the expected rows also show that events are listed by id.
        Map.Events.GetOrCreate(4)->Name = "Coffre";
        Map.Events.GetOrCreate(1)->Name = "Garde";
        Map.Events.GetOrCreate(5001)->Name = "Trop loin";
        Edited.Name = "Coffre neuf";
    }

    TZynMap Map{3};
    // Shares id 4 with "Coffre" but has another name, which tells the edited copy from the map's
    // own event.
    TZynEventItem Edited{4};
    QComboBox Box;
    TTargetList Targets{&Box};
};

TEST_F(TargetListTest, TheFixedEntriesThenTheMapsEventsWithTheEditedCopysName)
{
    Targets.Fill(CharacterTargets(), &Map, 4, &Edited);
    EXPECT_EQ(Rows(Box), (std::vector<std::string>{"Héros", "Radeau", "Bateau", "Vaisseau",
                                                   "Cet évènement", "Garde", "Coffre neuf"}));
    EXPECT_EQ(Targets.ValueAt(0), kTargetHero);
    EXPECT_EQ(Targets.ValueAt(4), kTargetThisEvent);
    EXPECT_EQ(Targets.ValueAt(5), 1);
    EXPECT_EQ(Targets.ValueAt(6), 4);

    // A common event: no edited copy, every event under its own name.
    Targets.Fill(EventReferences(), &Map, 0, nullptr);
    EXPECT_EQ(Rows(Box), (std::vector<std::string>{"Cet évènement", "Garde", "Coffre"}));
    Targets.Fill(EventReferences(), nullptr, 0, nullptr);
    EXPECT_EQ(Rows(Box), (std::vector<std::string>{"Cet évènement"}));
}

TEST_F(TargetListTest, AValueOutOfTheListFallsBackToTheFirstFixedEntry)
{
    struct TCase {
        bool Characters;
        int32_t Value, Shown, Row;
    };
    // With characters, five fixed rows (0 to 4) come first, so event 1 is row 5 and event 4 row 6.
    // Event references have one fixed row, which puts event 1 on row 1.
    const TCase cases[] = {
        {true, 4, 4, 6},
        {true, kTargetAirship, kTargetAirship, 3},
        {true, 2, kTargetHero, 0},  // a deleted event
        {true, 5001, kTargetHero, 0},
        {true, 0, kTargetHero, 0},
        {false, kTargetHero, kTargetThisEvent, 0},
        {false, 1, 1, 1},
        {false, 7, kTargetThisEvent, 0},
    };
    for (const TCase& c : cases) {
        Targets.Fill(c.Characters ? CharacterTargets() : EventReferences(), &Map, 4, &Edited);
        // Select rewrites its argument, so each case passes a copy.
        int32_t value = c.Value;
        Targets.Select(value);
        EXPECT_EQ(value, c.Shown) << c.Value;
        EXPECT_EQ(Box.currentIndex(), c.Row) << c.Value;
        EXPECT_EQ(Targets.ValueAt(Box.currentIndex()), c.Shown);
    }
    // The last case left the event references in the box, where rows outside the list answer "this
    // event".
    EXPECT_EQ(Targets.ValueAt(-1), kTargetThisEvent);
    EXPECT_EQ(Targets.ValueAt(99), kTargetThisEvent);
}

}  // namespace
