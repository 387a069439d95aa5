/*
 * Gives combo boxes thousands of names through a model that counts text reads, then shows them and
 * checks two things that pull against each other: few texts are read, yet the field is wide enough
 * for the longest name. Both ways of filling go through the same loop, and each returns the box to
 * measure.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include <QComboBox>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOptionComboBox>

#include "TOV_RT/ZD_DataBase.h"
#include "database/BattleScene.h"
#include "database/ED_Battle.h"
#include "tests/database/PageFixture.h"
#include "tests/support/RowCounting.h"

namespace {

class NameBoxesTest : public DataBaseFixture {};

// The monster groups of the battle test and the battle commands of a hero or a class: boxes of
// thousands of names show without measuring each of them, and still show their longest name.
TEST_F(NameBoxesTest, BoxesOfThousandsOfGroupsOrCommandsAreSizedWithoutReadingEveryRow)
{
    const QString longest = QStringLiteral("Les mille gardiens du nord");
    Named(*DBMonGroup, 2000, "G");
    DBMonGroup->FindItem(1500)->Name = longest.toStdString();
    Named(*DBBattle->Commands, 2000, "K");
    DBBattle->Commands->FindItem(1500)->Name = longest.toStdString();
    TZynPlayerItem hero(1);
    // Owns the boxes; the array below holds the bare pointers that the command boxes and the fills
    // work with.
    std::array<std::unique_ptr<QComboBox>, TBattleCommandBoxes::kSlots> owned;
    std::array<QComboBox*, TBattleCommandBoxes::kSlots> boxes{};
    for (size_t slot = 0; slot < boxes.size(); ++slot) {
        owned[slot] = std::make_unique<QComboBox>();
        boxes[slot] = owned[slot].get();
    }
    TBattleCommandBoxes commands(boxes);
    // Each fills the box, then selects the longest name.
    const std::pair<const char*, std::function<QComboBox*(QComboBox*)>> fills[] = {
        {"groups",
         [](QComboBox* box) {
             // Rows count from 0 and ids from 1, so row 1499 is the group of id 1500.
             FillGroupList(box, 1499);
             return box;
         }},
        {"commands",
         [&](QComboBox*) {
             commands.Fill(hero);
             boxes[0]->setCurrentIndex(1500);  // after "(Aucune commande)"
             return boxes[0];
         }},
    };
    for (const auto& [what, fill] : fills) {
        SCOPED_TRACE(what);
        QComboBox own;
        // The counting models go in before the fill, so that the rows land in them and the cast
        // below holds.
        auto* model = new TCountingModel(boxes[0]);
        boxes[0]->setModel(model);
        own.setModel(new TCountingModel(&own));
        QComboBox* box = fill(&own);
        auto* counted = static_cast<TCountingModel*>(box->model());
        ASSERT_GE(box->count(), 2000);
        // Reads made while filling and selecting are left out. Under 100 reads for 2000 rows or
        // more rules out a pass over the whole list.
        counted->TextReads = 0;
        box->show();
        box->repaint();
        EXPECT_LT(counted->TextReads, 100);

        QStyleOptionComboBox option;
        option.initFrom(box);
        option.rect = box->rect();
        // The text has only the edit field, which is narrower than the box by the frame and the
        // arrow.
        const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
        EXPECT_EQ(box->currentText(), longest);
        EXPECT_GE(field.width(), box->fontMetrics().horizontalAdvance(longest));
    }
}

}  // namespace
