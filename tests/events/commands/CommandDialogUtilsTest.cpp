/*
 * Checks the helpers that command dialogs use to tie widgets to a command's numbers. Record lists
 * translate between ids and rows, radio groups between tags and buttons, and DefaultCell picks the
 * cell that a new command starts on. SelectRecord may change the value passed to it, so the tests
 * compare both the value and the row shown.
 */
#include "events/commands/CommandDialogUtils.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include <QComboBox>
#include <QRadioButton>
#include <QWidget>

#include "TOV_RT/ZD_DataBase.h"
#include "TOV_RT/ZD_Event.h"
#include "TOV_RT/ZD_Map.h"
#include "TOV_RT/ZD_MapTree.h"

namespace {

std::vector<std::string> ComboRows(const QComboBox& box)
{
    std::vector<std::string> rows;
    for (int i = 0; i < box.count(); ++i)
        rows.push_back(box.itemText(i).toStdString());
    return rows;
}

TEST(CommandDialogUtils, RecordListsSelectTheIdAndTakeOneForAnIdPastTheirEnd)
{
    TZynDataBase data;
    DBMonGroup->Reset(3);
    DBMonGroup->FindItem(2)->Name = "Slimes";
    QComboBox box;
    FillRecordList(&box, DBMonGroup);
    EXPECT_EQ(ComboRows(box), (std::vector<std::string>{"", "Slimes", ""}));
    for (const auto& [id, shown] : {std::pair{2, 2}, {3, 3}, {4, 1}, {12, 1}}) {
        int32_t value = id;
        SelectRecord(&box, value);
        EXPECT_EQ(value, shown);
        EXPECT_EQ(box.currentIndex(), shown - 1);
    }
    // Zero and negative ids are kept as they are with no row selected, unlike ids past the end,
    // which turn into 1.
    for (int32_t id : {0, -5, INT32_MIN}) {
        int32_t value = id;
        SelectRecord(&box, value);
        EXPECT_EQ(value, id);
        EXPECT_EQ(box.currentIndex(), -1) << id;
    }
    FillRecordList(&box, nullptr);
    EXPECT_EQ(box.count(), 0);
}

TEST(CommandDialogUtils, RecordListsGoByTheIdsOfTheirRows)
{
    TZynDataBase data;
    // Leaves ids 3 and 8 on rows 0 and 1, so that a row can't be mistaken for id minus one.
    DBMonGroup->Clear();
    DBMonGroup->GetOrCreate(3)->Name = "Three";
    DBMonGroup->GetOrCreate(8)->Name = "Eight";
    QComboBox box;
    FillRecordList(&box, DBMonGroup);
    EXPECT_EQ(ComboRows(box), (std::vector<std::string>{"Three", "Eight"}));
    // A missing id, in a gap or past the last, becomes the first row's record.
    for (const auto& [id, kept, row] : {std::tuple{8, 8, 1}, {3, 3, 0}, {1, 3, 0}, {5, 3, 0}, {2, 3, 0}, {0, 0, -1}}) {
        int32_t value = id;
        SelectRecord(&box, value);
        EXPECT_EQ(value, kept) << id;
        EXPECT_EQ(box.currentIndex(), row) << id;
    }

    // Refilling must replace the ids of the rows as well: with 3 and 8 still in place, id 2 would
    // select row 0.
    FillNumberedList(&box, {"One", "Two"});
    int32_t second = 2;
    SelectRecord(&box, second);
    EXPECT_EQ(box.currentIndex(), 1);
}

TEST(CommandDialogUtils, RadioGroupsGoByTag)
{
    QWidget group;
    auto* first = new QRadioButton(&group);
    auto* second = new QRadioButton(&group);
    first->setProperty("Tag", 0);
    // Tag 2 on the second button tells a lookup by tag from one by position.
    second->setProperty("Tag", 2);
    std::vector<int32_t> clicks;
    ConnectRadios({first, second}, [&](int32_t tag) { clicks.push_back(tag); });

    CheckRadio({first, second}, 2);
    EXPECT_TRUE(second->isChecked());
    CheckRadio({first, second}, 0);
    EXPECT_TRUE(first->isChecked());
    EXPECT_FALSE(second->isChecked());
    // A value that no button stands for leaves the group without a checked button.
    CheckRadio({first, second}, 7);
    EXPECT_FALSE(first->isChecked());
    EXPECT_FALSE(second->isChecked());
    // Qt doesn't let the checked button of an exclusive group be unchecked by itself, so
    // exclusivity has to be working again after the group was cleared.
    EXPECT_TRUE(first->autoExclusive());
    // Checking by code reports the tag too, but buttons that lose their check report nothing, nor
    // does clearing the group with 7.
    EXPECT_EQ(clicks, (std::vector<int32_t>{2, 0}));
    second->click();
    EXPECT_EQ(clicks.back(), 2);
}

TEST(CommandDialogUtils, TheDefaultCellIsTheEventsElseTheViewsMiddleInsideTheMap)
{
    TZynMapTree tree;
    tree.AddItem(0, 3);
    tree.CurrentId = 3;
    tree.TCatalogOf::FindItem(3)->ScrollX = 320;
    tree.TCatalogOf::FindItem(3)->ScrollY = 64;
    TZynMap map(3);
    map.SetWidth(30);
    map.SetHeight(8);
    TZynEventItem event(1);
    event.X = 40;  // the event's cell is taken as it is
    event.Y = 2;
    // An unscrolled view gives column 9, and ScrollX 320 moves it ten further to 19. The row stops
    // at 7, the last one of a map eight cells high.
    EXPECT_EQ(DefaultCell(&tree, &map, nullptr), (TPoint{19, 7}));
    EXPECT_EQ(DefaultCell(&tree, &map, &event), (TPoint{40, 2}));
    EXPECT_EQ(DefaultCell(nullptr, nullptr, &event), (TPoint{40, 2}));
    EXPECT_EQ(DefaultCell(&tree, nullptr, nullptr), (TPoint{0, 0}));
    tree.CurrentId = 9;  // no entry: the view's top-left corner
    EXPECT_EQ(DefaultCell(&tree, &map, nullptr), (TPoint{9, 7}));
    EXPECT_EQ(DefaultCell(nullptr, &map, nullptr), (TPoint{9, 7}));
}

}  // namespace
