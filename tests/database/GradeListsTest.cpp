/*
 * Fills a mark list from a table whose ids have a hole and checks that the rows arrive in a single
 * model insertion, each carrying its own record's id.
 */
#include "database/GradeLists.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include <QListWidgetItem>

#include "TOV_RT/ZD_Ground.h"

namespace {

// The rows of thousands of records go in at once, each with its record's id past a gap.
TEST(GradeLists, AMarkListOfThousandsOfRecordsGoesInAtOnceWithEachRowsId)
{
    TZynGround table;
    for (int32_t id = 1; id <= 2001; ++id)
        if (id != 1000)
            table.GetOrCreate(id)->Name = "T" + std::to_string(id);
    TMarkListBox box;
    int insertions = 0;
    QObject::connect(box.model(), &QAbstractItemModel::rowsInserted, [&insertions] { ++insertions; });
    FillMarkList(&box, mmCheck, &table, {QStringLiteral("(Aucun)"), QStringLiteral("(Tous)")});
    EXPECT_EQ(insertions, 1);
    // 2000 records, as id 1000 is skipped, plus the two leading rows.
    ASSERT_EQ(box.count(), 2002);
    EXPECT_TRUE(box.uniformItemSizes());
    // Before the gap a row is its id plus 1 (T999 at 1000); after it the two are equal (T1001 at
    // 1001).
    for (const auto& [row, text, id] : {std::tuple{0, "(Aucun)", 0}, {1, "(Tous)", -1}, {2, "T1", 1},
                                        {1000, "T999", 999}, {1001, "T1001", 1001}, {2001, "T2001", 2001}}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(box.item(row)->text(), text);
        EXPECT_EQ(box.item(row)->data(Qt::UserRole).toInt(), id);
    }
}

}  // namespace
