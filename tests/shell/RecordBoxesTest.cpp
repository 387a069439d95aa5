#include "shell/RecordBoxes.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include <QComboBox>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOptionComboBox>

#include "TOV_RT/ZD_Item.h"

namespace {

// Counts the reads of its rows' texts.
class TRecordBoxesCountingModel : public QStandardItemModel {
public:
    using QStandardItemModel::QStandardItemModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == Qt::DisplayRole)
            ++TextReads;
        return QStandardItemModel::data(index, role);
    }

    mutable int TextReads = 0;
};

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
    const std::pair<const char*, std::function<void(QComboBox*)>> fills[] = {
        {"from the table",
         [&table](QComboBox* box) {
             FillRecordBox(box, &table);
             ShowRecordId(box, 1500);
         }},
        {"from the names",
         [&names](QComboBox* box) {
             FillNameBox(box, names);
             box->setCurrentIndex(1499);
         }},
    };
    for (const auto& [how, fill] : fills) {
        SCOPED_TRACE(how);
        QComboBox box;
        auto* model = new TRecordBoxesCountingModel(&box);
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
        EXPECT_EQ(box.currentText(), longest);
        EXPECT_GE(field.width(), box.fontMetrics().horizontalAdvance(longest));
    }
}

}  // namespace
