/*
 * Drives the shop command's dialog through its widgets and compares the event lines it writes. The
 * fixture fills the item and vocabulary databases first; a test then has Run open the dialog, acts
 * on it in a lambda that ends with OK, and reads Lines. Lines and the dialog's remembered settings
 * carry over from one Run to the next within a test, so a test clears Lines to get a new command
 * and calls SetLines to edit an existing one.
 */
#include "events/commands/EvCmd10720.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "tests/events/commands/CommandDialogTesting.h"

namespace {

// Six items, "Potion" (price 35) to "Anneau", and the three shops' welcomes.
class EvCmd10720Test : public CommandDialogTest {
protected:
    EvCmd10720Test()
    {
        // The position in this array gives the id: names[id - 1] goes to item id. Row r of the
        // item list is therefore item r + 1.
        const char* names[] = {"Potion", "Elixir", "Epée longue", "Bouclier", "Casque", "Anneau"};
        DBItem->Reset(6);
        for (int32_t id = 1; id <= 6; ++id) {
            DBItem->FindItem(id)->Name = names[id - 1];
            DBItem->FindItem(id)->Price = id * 35;
        }
        // Shop 1 gets no welcome, so its entry must show the letter alone, "B: ".
        DBVocabulary->GetShop(0)->Texts[0] = "Bienvenue !";
        DBVocabulary->GetShop(2)->Texts[0] = "Bonjour.";
    }

    static QListWidget* OnSale(TFormEvCmdBase& dialog) { return Control<QListWidget>(dialog, "ListBox1"); }
    static QListWidget* Items(TFormEvCmdBase& dialog) { return Control<QListWidget>(dialog, "ListBox2"); }
    static QPushButton* Button(TFormEvCmdBase& dialog, const char* name) { return Control<QPushButton>(dialog, name); }

    static void Select(QListWidget* list, std::initializer_list<int> rows)
    {
        // The given rows become the whole selection. Without this, rows left selected by an
        // earlier call would be added or removed too.
        list->clearSelection();
        for (int row : rows)
            list->item(row)->setSelected(true);
    }
};

TEST_F(EvCmd10720Test, ItemsAreAddedInListOrderAndRemovedBySelection)
{
    EXPECT_TRUE(Run(kCmdShop, [](TFormEvCmdBase& dialog) {
        EXPECT_EQ(Control<QComboBox>(dialog, "ComboBox1")->itemText(0), "A: Bienvenue !");
        EXPECT_EQ(Control<QComboBox>(dialog, "ComboBox1")->itemText(1), "B: ");
        EXPECT_EQ(Control<QComboBox>(dialog, "ComboBox1")->itemText(2), "C: Bonjour.");
        EXPECT_FALSE(Button(dialog, "ButtonAdd")->isEnabled());
        // The rows are selected as 5, 2, 0 but go on sale in list order, as items 1, 3, 6. The
        // second add appends item 1 again, which gives 1, 3, 6, 1.
        Select(Items(dialog), {5, 2, 0});
        Button(dialog, "ButtonAdd")->click();
        Select(Items(dialog), {0});
        Button(dialog, "ButtonAdd")->click();  // the same item again
        ASSERT_EQ(OnSale(dialog)->count(), 4);
        EXPECT_EQ(OnSale(dialog)->item(0)->text(), "Potion                  35");
        // Both texts end in the same column: the gap shrinks as the name and the price get longer.
        EXPECT_EQ(OnSale(dialog)->item(1)->text(), "Epée longue            105");
        EXPECT_FALSE(Button(dialog, "ButtonRemove")->isEnabled());
        // Rows 1 and 2 are items 3 and 6, so both entries of item 1 are left and the line ends in
        // 1 1.
        Select(OnSale(dialog), {1, 2});
        Button(dialog, "ButtonRemove")->click();
        EXPECT_FALSE(Button(dialog, "ButtonRemove")->isEnabled());
        ClickOk(dialog);
    }));
    // The line holds four settings and then the ids on sale. The first setting is the kind of
    // shop, the second the row of the welcome and the third the branch option.
    EXPECT_EQ(Dump(Lines), (std::vector<std::string>{"0:10720 [0 0 0 0 1 1]"}));

    // The items on sale are not remembered; the shop's settings are.
    Lines.Clear();
    EXPECT_TRUE(Run(kCmdShop, [](TFormEvCmdBase& dialog) {
        EXPECT_EQ(OnSale(dialog)->count(), 0);
        Control<QRadioButton>(dialog, "RadioButtonA2")->click();
        Choose(Control<QComboBox>(dialog, "ComboBox1"), 2);
        ClickOk(dialog);
    }));
    EXPECT_EQ(Dump(Lines), (std::vector<std::string>{"0:10720 [1 2 0 0]"}));
    Lines.Clear();
    // Confirming an untouched new command must repeat the kind 1 and the welcome 2 chosen before.
    EXPECT_TRUE(Run(kCmdShop, ClickOk));
    EXPECT_EQ(Dump(Lines), (std::vector<std::string>{"0:10720 [1 2 0 0]"}));
}

TEST_F(EvCmd10720Test, AShopSellsAtMostAHundredItems)
{
    std::vector<int32_t> params = {0, 0, 0, 0};
    // Two places are left below the limit of 100, since the line already sells item 6 98 times.
    params.insert(params.end(), 98, 6);
    SetLines(Lines, {Line(kCmdShop, params)});
    EXPECT_TRUE(Run(kCmdShop, [](TFormEvCmdBase& dialog) {
        // Five items are selected, 2 to 6, but just the first two fit: 98 + 2 = 100.
        Select(Items(dialog), {1, 2, 3, 4, 5});
        Button(dialog, "ButtonAdd")->click();
        EXPECT_EQ(OnSale(dialog)->count(), 100);
        EXPECT_FALSE(Button(dialog, "ButtonAdd")->isEnabled());
        // A double click adds nothing while the button is disabled.
        emit Items(dialog)->itemDoubleClicked(Items(dialog)->item(0));
        EXPECT_EQ(OnSale(dialog)->count(), 100);
        ClickOk(dialog);
    }));
    ASSERT_EQ(Lines.Count(), 1);
    // Item n on sale is parameter 4 + n. So 4 + 100 = 104 parameters, with the last old item at
    // 101 and the added items 2 and 3 at 102 and 103.
    const TZynEventScriptParams& written = Lines.GetLine(0)->Params;
    ASSERT_EQ(written.size(), 104u);
    EXPECT_EQ(written[101], 6);
    EXPECT_EQ(written[102], 2);
    EXPECT_EQ(written[103], 3);
}

TEST_F(EvCmd10720Test, SellingOnlyKeepsTheItemsInTheDialogButWritesNone)
{
    // An item deleted since shows as "?" and keeps its id.
    SetLines(Lines, {Line(kCmdShop, {2, 1, 0, 0, 3, 9})});
    // Kind 2 disables the list without emptying it: items 3 and 9 are still there when the dialog
    // opens.
    EXPECT_TRUE(Run(kCmdShop, [](TFormEvCmdBase& dialog) {
        ASSERT_EQ(OnSale(dialog)->count(), 2);
        EXPECT_EQ(OnSale(dialog)->item(1)->text(), "?");
        EXPECT_FALSE(OnSale(dialog)->isEnabled());
        EXPECT_FALSE(Control<QWidget>(dialog, "GroupBox3")->isEnabled());
        EXPECT_FALSE(Button(dialog, "ButtonAdd")->isEnabled());
        ClickOk(dialog);
    }));
    EXPECT_EQ(Dump(Lines), (std::vector<std::string>{"0:10720 [2 1 0 0]"}));

    // The line is set again because the OK above wrote it without its items.
    SetLines(Lines, {Line(kCmdShop, {2, 1, 0, 0, 3, 9})});
    EXPECT_TRUE(Run(kCmdShop, [](TFormEvCmdBase& dialog) {
        // Going back to kind 0 enables the kept list. Removing its first entry leaves id 9, which
        // is written although no such item exists.
        Control<QRadioButton>(dialog, "RadioButtonA1")->click();
        EXPECT_TRUE(OnSale(dialog)->isEnabled());
        // A double click on an item on sale removes it.
        Select(OnSale(dialog), {0});
        emit OnSale(dialog)->itemDoubleClicked(OnSale(dialog)->item(0));
        ClickOk(dialog);
    }));
    EXPECT_EQ(Dump(Lines), (std::vector<std::string>{"0:10720 [0 1 0 0 9]"}));
}

TEST_F(EvCmd10720Test, TheTradeBranchesCarryTheirBodies)
{
    // The block is read at indent 1 and expected back from indent 0, with the bodies one level
    // deeper.
    SetLines(Lines, {
                        Line(kCmdShop, {1, 0, 1, 0, 1}, {}, 1),
                        Line(kCmdShopTrade, {}, {}, 1),
                        Line(kCmdMessage, {}, "Merci", 2),
                        Line(kCmdEmpty, {}, {}, 2),
                        Line(kCmdShopNoTrade, {}, {}, 1),
                        Line(kCmdEmpty, {}, {}, 2),
                        Line(kCmdShopEnd, {}, {}, 1),
                    });
    EXPECT_TRUE(Run(kCmdShop, ClickOk));
    const std::vector<std::string> block = {"0:10720 [1 0 1 0 1]", "0:20720 []", "1:10110 [] Merci",
                                            "1:10 []", "0:20721 []", "1:10 []", "0:20722 []"};
    EXPECT_EQ(Dump(Lines), block);
    EXPECT_TRUE(Run(kCmdShop, [](TFormEvCmdBase& dialog) {
        // Unticking the branch option sets the third parameter to 0 and drops both branches with
        // their bodies, the message included.
        Control<QCheckBox>(dialog, "CheckBox1")->click();
        ClickOk(dialog);
    }));
    EXPECT_EQ(Dump(Lines), (std::vector<std::string>{"0:10720 [1 0 0 0 1]"}));
}

}  // namespace
