#include "shell/RecordBoxes.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>

#include "TOV_RT/ZD_Item.h"
#include "tests/support/RowCounting.h"

namespace {

// A box of thousands of names shows without measuring each of them, and still shows its longest
// name whole, filled from a table or from the names alone.
TEST(RecordBoxes, ABoxOfNamesIsSizedWithoutReadingEveryRowAndShowsItsLongestName)
{
    TZynItem table;
    QStringList names;
    for (int32_t id = 1; id <= 2000; ++id) {
        table.GetOrCreate(id)->Name = "Objet " + std::to_string(id);
        names.append(QString::fromStdString(table.FindItem(id)->Name));
    }
    const QString longest = QStringLiteral("Épée des mille nuits");
    table.FindItem(1500)->Name = longest.toStdString();
    names[1499] = longest;
    // Each fills the box, then selects the longest name.
    struct TFill {
        const char* How;
        std::function<void(QComboBox*)> Fill;
        QString Shown;
    };
    const TFill fills[] = {
        {"from the table",
         [&table](QComboBox* box) {
             FillRecordBox(box, &table);
             ShowRecordId(box, 1500);
         },
         longest},
        {"from the names",
         [&names](QComboBox* box) {
             FillNameBox(box, names);
             box->setCurrentIndex(1499);
         },
         longest},
        {"by display names",
         [&table](QComboBox* box) {
             FillRecordDisplayBox(box, &table);
             ShowRecordId(box, 1500);
         },
         "1500:" + longest},
    };
    for (const auto& [how, fill, shown] : fills) {
        SCOPED_TRACE(how);
        QComboBox box;
        auto* model = new TCountingModel(&box);
        box.setModel(model);
        fill(&box);
        ASSERT_EQ(box.count(), 2000);
        model->TextReads = 0;
        box.show();
        box.repaint();
        EXPECT_LT(model->TextReads, 100);

        QStyleOptionComboBox option;
        option.initFrom(&box);
        option.rect = box.rect();
        const QRect field = box.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &box);
        EXPECT_EQ(box.currentText(), shown);
        EXPECT_GE(field.width(), box.fontMetrics().horizontalAdvance(shown));
    }
}

// A list of thousands of records goes in at once and lays out from its first row's size; each
// row keeps its record's id past a gap.
TEST(RecordBoxes, AListOfThousandsOfRecordsGoesInAtOnceAndLaysOutWithoutSizingEachRow)
{
    TZynItem table;
    for (int32_t id = 1; id <= 2001; ++id)
        if (id != 1000)
            table.GetOrCreate(id)->Name = "Objet " + std::to_string(id);
    QListWidget list;
    auto* delegate = new TCountingDelegate(&list);
    list.setItemDelegate(delegate);
    int insertions = 0;
    QObject::connect(list.model(), &QAbstractItemModel::rowsInserted, [&insertions] { ++insertions; });
    list.show();
    FillRecordList(&list, &table);
    QApplication::processEvents();
    EXPECT_EQ(insertions, 1);
    ASSERT_EQ(list.count(), 2000);
    EXPECT_LT(delegate->Sized, 100);
    for (const auto& [row, id] : {std::pair{0, 1}, {998, 999}, {999, 1001}, {1999, 2001}}) {
        EXPECT_EQ(list.item(row)->text(), QString::fromStdString(FormatDisplayName(id, "Objet " + std::to_string(id))));
        EXPECT_EQ(list.item(row)->data(Qt::UserRole).toInt(), id);
    }
    ShowRecordId(&list, 1001);
    EXPECT_EQ(ChosenRecordId(&list), 1001);
}

}  // namespace
