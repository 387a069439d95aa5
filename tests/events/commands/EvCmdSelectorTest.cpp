/*
 * Checks the binding of dialog controls to plain integer fields in both directions: Refresh
 * carries the fields into the controls, and user changes carry back. TSelectorDialog binds one
 * control of several sorts to a TValues and enables them by kind, so the tests set Values, call
 * Refresh, work a control and read Values again. Changes made during a refresh must not reach the
 * fields. The picker tests also script a modal window before the click that opens it, and the last
 * tests cover helper functions without a dialog.
 */
#include "events/commands/EvCmdSelector.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "TOV_RT/ZD_DataBase.h"
#include "controls/DashBox.h"
#include "controls/DialEdits.h"
#include "events/EvCmdBase.h"
#include "events/commands/CommandDialogUtils.h"
#include "shell/SelSwitch.h"
#include "shell/SelVariable.h"
#include "tests/shell/PickerTestSupport.h"

namespace {

// The cases fill this by position and may stop early, so the order of the members matters and the
// rest take these defaults: {0, 500} is kind 0 with constant 500, variable 1 and operation 5.
struct TValues {
    int32_t Kind = 0;  // 0 the constant, 1 the variable, 2 the lists, 3 nothing of its own
    int32_t Constant = 1;
    int32_t Variable = 1;
    int32_t Record = 1;
    int32_t Member = 0;
    int32_t Named = 0;
    int32_t Flag = 0;
    int32_t Operation = 5;
    int32_t Switch = 1;
};

// A dialog of every kind of bound control: a kind choice whose kinds each enable their own
// control, an operation choice that does not refresh, and a check box enabled with kind 0.
class TSelectorDialog : public TFormEvCmdBase {
public:
    TSelectorDialog() : TFormEvCmdBase(nullptr, 90010), Selector(*this)
    {
        auto* layout = new QVBoxLayout(this);
        auto add = [&](auto* control, int32_t tag = -1) {
            if (tag >= 0)
                control->setProperty("Tag", tag);
            layout->addWidget(control);
            return control;
        };
        // Radio buttons exclude one another among siblings of one parent. Kinds and operations
        // therefore get a parent each; with a shared one, choosing an operation would uncheck the
        // kind.
        auto* kinds = new QWidget(this);
        auto* kindsLayout = new QVBoxLayout(kinds);
        layout->addWidget(kinds);
        for (int32_t tag = 0; tag < 4; ++tag) {
            Kinds[tag] = new QRadioButton(kinds);
            Kinds[tag]->setProperty("Tag", tag);
            kindsLayout->addWidget(Kinds[tag]);
        }
        auto* operations = new QWidget(this);
        auto* operationsLayout = new QVBoxLayout(operations);
        layout->addWidget(operations);
        // Tags that are not positions.
        for (int32_t i = 0; i < 2; ++i) {
            Operations[i] = new QRadioButton(operations);
            // The buttons at positions 0 and 1 carry tags 5 and 4, so code that stored the
            // position instead of the tag would fail the tests.
            Operations[i]->setProperty("Tag", 5 - i);
            operationsLayout->addWidget(Operations[i]);
        }
        Edit = add(new TDialEdit(this));
        Edit->SetMinValue(1);
        Edit->SetMaxValue(99);
        Box = add(new TDashBox(this));
        Switch = add(new TDashBox(this));
        BoxLabel = add(new QLabel("dans", this));
        Records = add(new QComboBox(this));
        FillNumberedList(Records, {"Potion", "Epée", "Bouclier"});
        Members = add(new QComboBox(this));
        Members->addItems({"1:Slime", "2:"});
        Named = add(new QComboBox(this));
        Named->addItems({"possédé(e)s", "équipé(e)s"});
        Flag = add(new QCheckBox("Montrer", this));

        // The fields are bound by reference, so assigning a whole new TValues to Values later
        // keeps the bindings, as the object stays where it is.
        Selector.Choice(Values.Kind, {Kinds[0], Kinds[1], Kinds[2], Kinds[3]});
        // The false keeps a click here from running a refresh, unlike a click on a kind.
        Selector.Choice(Values.Operation, {Operations[0], Operations[1]}, false);
        Selector.DialEdit(Edit, Values.Constant);
        Selector.VariableBox(Box, Values.Variable);
        Selector.SwitchBox(Switch, Values.Switch);
        Selector.RecordList(Records, Values.Record);
        Selector.MemberList(Members, Values.Member);
        Selector.PositionList(Named, Values.Named);
        Selector.CheckBox(Flag, Values.Flag, TFlagSet::WhenNonZero);
        Selector.EnabledWith(Values.Kind, 0, {Edit, Flag});
        // The label has no value of its own; it is listed so that it greys together with the boxes
        // beside it.
        Selector.EnabledWith(Values.Kind, 1, {Box, BoxLabel, Switch});
        Selector.EnabledWith(Values.Kind, 2, {Records, Members, Named});
        Selector.OnRefresh([this] { ++Refreshes; });
    }

    // Values is declared before Selector, so it is destroyed after it and the bound references do
    // not outlast their fields.
    TValues Values;
    TEvCmdSelector Selector;
    QRadioButton* Kinds[4];
    QRadioButton* Operations[2];
    TDialEdit* Edit;
    TDashBox* Box;
    TDashBox* Switch;
    QLabel* BoxLabel;
    QComboBox* Records;
    QComboBox* Members;
    QComboBox* Named;
    QCheckBox* Flag;
    int Refreshes = 0;
};

// Imitates a user's choice: setCurrentIndex moves the row, and activated, which Qt sends for user
// action alone, has to be emitted by hand.
void EvCmdSelectorChoose(QComboBox* list, int row)
{
    list->setCurrentIndex(row);
    emit list->activated(row);
}

class EvCmdSelectorTest : public ::testing::Test {
protected:
    EvCmdSelectorTest()
    {
        DBVariable->SetCount(10);
        DBVariable->FindItem(5)->Name = "Compteur";
        DBSwitch->SetCount(10);
        DBSwitch->FindItem(5)->Name = "Porte";
    }

    // Data comes before Dialog so that the database exists while the dialog is built and until it
    // is destroyed.
    TZynDataBase Data;
    TSelectorDialog Dialog;
};

TEST_F(EvCmdSelectorTest, RefreshShowsTheValuesOfTheChosenKindOnly)
{
    // The controls of the kinds not chosen are expected blank, which is "" for texts and -1 for
    // rows.
    struct TCase {
        const char* Name;
        TValues In;
        TValues Out;  // after the refresh's fall-backs
        QString Edit, Box, Switch;
        int Record, Member, Named;
        bool Checked;
    };
    // A fall-back is written to the field as well as shown. With three records and two members,
    // Record 4 becomes 1 and Member 2 becomes 0, both on row 0. Record 0 lies below the rows
    // instead: it is kept and shows no row. Likewise 500 in the edit shows as 99 but stays 500.
    const TCase cases[] = {
        {"constant", {0, 42, 5, 2, 1, 1, 1, 5}, {0, 42, 5, 2, 1, 1, 1, 5}, "42", "", "", -1, -1, -1, true},
        // Shown as the bounds allow, kept as read.
        {"constant past the bounds", {0, 500}, {0, 500}, "99", "", "", -1, -1, -1, false},
        {"variable",
         {1, 42, 5, 1, 0, 0, 0, 5, 5},
         {1, 42, 5, 1, 0, 0, 0, 5, 5},
         "",
         "0005:Compteur",
         "0005:Porte",
         -1,
         -1,
         -1,
         false},
        {"unnamed", {1, 42, 2, 1, 0, 0, 0, 5, 3}, {1, 42, 2, 1, 0, 0, 0, 5, 3}, "", "0002", "0003", -1, -1, -1, false},
        {"unknown variable",
         {1, 1, 77, 1, 0, 0, 0, 5, 77},
         {1, 1, 77, 1, 0, 0, 0, 5, 77},
         "",
         "?",
         "?",
         -1,
         -1,
         -1,
         false},
        {"lists", {2, 1, 1, 3, 1, 1}, {2, 1, 1, 3, 1, 1}, "", "", "", 2, 1, 1, false},
        {"record and member above the rows", {2, 1, 1, 4, 2}, {2, 1, 1, 1, 0}, "", "", "", 0, 0, 0, false},
        {"record id 0", {2, 1, 1, 0}, {2, 1, 1, 0}, "", "", "", -1, 0, 0, false},
        {"a kind without controls", {3, 1, 1, 2}, {3, 1, 1, 2}, "", "", "", -1, -1, -1, false},
        // A value that no button stands for checks none and is kept.
        {"unknown kind", {7, 3}, {7, 3}, "", "", "", -1, -1, -1, false},
        {"unknown operation", {0, 1, 1, 1, 0, 0, 0, 0}, {0, 1, 1, 1, 0, 0, 0, 0}, "1", "", "", -1, -1, -1, false},
    };
    // One dialog serves all rows, so every case but the first starts from the state the one before
    // left. The unknown kind 7 follows kind 3 and must uncheck its button.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Dialog.Values = c.In;
        Dialog.Selector.Refresh();
        const TValues& v = Dialog.Values;
        const TValues& o = c.Out;
        // TValues has no comparison of its own, so the fields are tied; a field added to it has to
        // be added to both lists.
        EXPECT_EQ(std::tie(v.Kind, v.Constant, v.Variable, v.Record, v.Member, v.Named, v.Flag, v.Operation, v.Switch),
                  std::tie(o.Kind, o.Constant, o.Variable, o.Record, o.Member, o.Named, o.Flag, o.Operation, o.Switch));
        for (int32_t tag = 0; tag < 4; ++tag)
            EXPECT_EQ(Dialog.Kinds[tag]->isChecked(), tag == o.Kind);
        EXPECT_EQ(Dialog.Operations[0]->isChecked(), o.Operation == 5);
        EXPECT_EQ(Dialog.Operations[1]->isChecked(), o.Operation == 4);
        EXPECT_EQ(Dialog.Edit->text(), c.Edit);
        EXPECT_EQ(Dialog.Edit->isEnabled(), o.Kind == 0);
        EXPECT_EQ(Dialog.Box->Text(), c.Box);
        EXPECT_EQ(Dialog.Box->isEnabled(), o.Kind == 1);
        EXPECT_EQ(Dialog.Switch->Text(), c.Switch);
        EXPECT_EQ(Dialog.Switch->isEnabled(), o.Kind == 1);
        EXPECT_EQ(Dialog.BoxLabel->isEnabled(), o.Kind == 1);
        EXPECT_EQ(Dialog.BoxLabel->text(), "dans");
        EXPECT_EQ(Dialog.Records->currentIndex(), c.Record);
        EXPECT_EQ(Dialog.Members->currentIndex(), c.Member);
        EXPECT_EQ(Dialog.Named->currentIndex(), c.Named);
        // A check box shows its state also while disabled.
        EXPECT_EQ(Dialog.Flag->isChecked(), c.Checked);
        EXPECT_EQ(Dialog.Flag->isEnabled(), o.Kind == 0);
        // A flag left set would make later user changes go unstored.
        EXPECT_FALSE(Dialog.Selector.Updating());
    }
}

TEST_F(EvCmdSelectorTest, EachKindKeepsItsOwnValueAcrossSwitches)
{
    Dialog.Selector.Refresh();
    Dialog.Edit->setText("42");
    Dialog.Kinds[2]->click();
    // Row 2 is stored as record 3, since records count from 1.
    EvCmdSelectorChoose(Dialog.Records, 2);
    Dialog.Kinds[1]->click();
    // Blanking the edit changes its text too, but that must not reach Constant; the 42 has to
    // return when kind 0 does.
    EXPECT_EQ(Dialog.Edit->text(), "");
    EXPECT_EQ(Dialog.Records->currentIndex(), -1);
    // Variable still has its default 1, and an unnamed variable shows its number without a colon.
    EXPECT_EQ(Dialog.Box->Text(), "0001");
    Dialog.Kinds[0]->click();
    EXPECT_EQ(Dialog.Edit->text(), "42");
    Dialog.Kinds[2]->click();
    EXPECT_EQ(Dialog.Records->currentIndex(), 2);
    EXPECT_EQ(Dialog.Values.Record, 3);
    EXPECT_EQ(Dialog.Values.Constant, 42);
    EXPECT_EQ(Dialog.Values.Variable, 1);
}

// A dial edit keeps a value it cannot show unless the user changes it; one bound to clamp holds
// the value to its bounds at once.
TEST_F(EvCmdSelectorTest, ADialEditKeepsOrClampsAValuePastItsBounds)
{
    // The selector also works on a plain widget with a separate changed flag. The edits are stack
    // objects with this window as parent, so they must be declared after it: they are then
    // destroyed first and the window does not try to delete them.
    QWidget window;
    bool changed = false;
    TEvCmdSelector selector(window, changed);
    TDialEdit kept(&window);
    TDialEdit clamped(&window);
    for (TDialEdit* edit : {&kept, &clamped}) {
        edit->SetMinValue(1);
        edit->SetMaxValue(99);
    }
    int32_t keptValue = 500;
    int32_t clampedValue = 500;
    selector.DialEdit(&kept, keptValue);
    selector.DialEdit(&clamped, clampedValue, TDialRange::ClampsValue);
    // 500 shows as 99, and both -7 and INT32_MIN show as 1. The kept field still holds the number
    // read, while the clamped one becomes 99 or 1 during Refresh.
    for (int32_t read : {500, -7, INT32_MIN}) {
        SCOPED_TRACE(read);
        keptValue = clampedValue = read;
        selector.Refresh();
        const QString shown = read > 0 ? "99" : "1";
        EXPECT_EQ(kept.text(), shown);
        EXPECT_EQ(clamped.text(), shown);
        EXPECT_EQ(keptValue, read);
        EXPECT_EQ(clampedValue, shown.toInt());
        // A real change replaces even a value that could not be shown. It also leaves 50 in the
        // edit, which the next round's refresh has to overwrite.
        kept.setText("50");
        EXPECT_EQ(keptValue, 50);
    }
}

TEST_F(EvCmdSelectorTest, UserChangesGoIntoTheirValues)
{
    struct TCase {
        const char* Name;
        int32_t Kind;
        std::function<void(TSelectorDialog&)> Change;
        // std::function can hold a pointer to a data member, so &TValues::Constant works here as a
        // getter.
        std::function<int32_t(const TValues&)> Value;
        int32_t Expected;
    };
    // Some inputs are converted on their way: row 1 of the records gives 2 but row 1 of the
    // members gives 1, the second operation button gives its tag 4, and a typed 0 is raised to the
    // edit's minimum of 1.
    const TCase cases[] = {
        {"typed constant", 0, [](TSelectorDialog& d) { d.Edit->setText("17"); }, &TValues::Constant, 17},
        {"constant below the minimum", 0, [](TSelectorDialog& d) { d.Edit->setText("0"); }, &TValues::Constant, 1},
        {"record row + 1", 2, [](TSelectorDialog& d) { EvCmdSelectorChoose(d.Records, 1); }, &TValues::Record, 2},
        {"member row", 2, [](TSelectorDialog& d) { EvCmdSelectorChoose(d.Members, 1); }, &TValues::Member, 1},
        {"named row", 2, [](TSelectorDialog& d) { EvCmdSelectorChoose(d.Named, 1); }, &TValues::Named, 1},
        {"check box", 0, [](TSelectorDialog& d) { d.Flag->click(); }, &TValues::Flag, 1},
        {"kind tag", 0, [](TSelectorDialog& d) { d.Kinds[3]->click(); }, &TValues::Kind, 3},
        {"operation tag", 0, [](TSelectorDialog& d) { d.Operations[1]->click(); }, &TValues::Operation, 4},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Starts from the defaults again, so a value stored by the case before cannot make this
        // one pass.
        Dialog.Values = {};
        Dialog.Values.Kind = c.Kind;
        Dialog.Selector.Refresh();
        c.Change(Dialog);
        EXPECT_EQ(c.Value(Dialog.Values), c.Expected);
    }
}

TEST_F(EvCmdSelectorTest, OnlyTheChoicesThatAskForItRefresh)
{
    Dialog.Selector.Refresh();
    // The count is compared with this one because the first Refresh has already raised it.
    const int refreshes = Dialog.Refreshes;
    Dialog.Operations[1]->click();
    EXPECT_EQ(Dialog.Refreshes, refreshes);
    Dialog.Kinds[1]->click();
    EXPECT_EQ(Dialog.Refreshes, refreshes + 1);
    // Shows that the kind click's refresh did its work, as the edit belongs to kind 0.
    EXPECT_FALSE(Dialog.Edit->isEnabled());
}

TEST_F(EvCmdSelectorTest, ChangesMadeWhileRefreshingAreNotStored)
{
    Dialog.Values.Constant = 8;
    // The hook runs while Updating is true and changes three controls as a user might. Kind and
    // Flag must stay 0, and the edit must end on the bound 8, not on the 3 typed here.
    Dialog.Selector.OnRefresh([this] {
        EXPECT_TRUE(Dialog.Selector.Updating());
        Dialog.Edit->setText("3");
        Dialog.Flag->setChecked(true);
        Dialog.Kinds[1]->setChecked(true);
    });
    Dialog.Selector.Refresh();
    EXPECT_EQ(Dialog.Values.Kind, 0);
    EXPECT_EQ(Dialog.Values.Flag, 0);
    EXPECT_EQ(Dialog.Edit->text(), "8");
}

TEST_F(EvCmdSelectorTest, AStepThatFailsEndsTheUpdating)
{
    // The exception has to pass through Refresh and still clear the updating state. Otherwise the
    // 9 typed below would be taken for a change made by the refresh and not be stored.
    Dialog.Selector.OnRefresh([] { throw std::runtime_error("échec"); });
    EXPECT_THROW(Dialog.Selector.Refresh(), std::runtime_error);
    EXPECT_FALSE(Dialog.Selector.Updating());
    Dialog.Edit->setText("9");
    EXPECT_EQ(Dialog.Values.Constant, 9);
}

// The variable and switch pickers: which one opens, its given id, what it gives back, and its
// renames.
class EvCmdSelectorPickerTest : public EvCmdSelectorTest {
protected:
    struct TPickerBox {
        const char* Name;
        TDashBox* Box;
        // A reference into Dialog.Values, so a test that holds this struct sees what the picker
        // wrote without fetching it again.
        int32_t& Value;
        // A plain function pointer is enough because the lambdas in Boxes capture nothing.
        bool (*IsItsPicker)(const TFormSelNamedItem&);
    };

    // The base fixture has already named variable 5 and switch 5. Kind 1 is the one that enables
    // both boxes, and Refresh makes them show id 5 before a picker opens.
    EvCmdSelectorPickerTest()
    {
        Dialog.Values.Kind = 1;
        Dialog.Values.Variable = 5;
        Dialog.Values.Switch = 5;
        Dialog.Selector.Refresh();
    }

    std::vector<TPickerBox> Boxes()
    {
        return {{"variable", Dialog.Box, Dialog.Values.Variable,
                 [](const TFormSelNamedItem& p) { return dynamic_cast<const TFormSelVariable*>(&p) != nullptr; }},
                {"switch", Dialog.Switch, Dialog.Values.Switch,
                 [](const TFormSelNamedItem& p) { return dynamic_cast<const TFormSelSwitch*>(&p) != nullptr; }}};
    }

    void Answer(const TPickerBox& box, bool ok, int32_t id, const char* rename)
    {
        // The script runs later, while the click blocks in the picker, so box is captured by
        // value. Its copy still refers to the same field in Dialog.
        WhenShown<TFormSelNamedItem>([this, box, ok, id, rename](TFormSelNamedItem& picker) {
            EXPECT_TRUE(box.IsItsPicker(picker));
            Given = picker.ItemId;
            GivenOwner = picker.parentWidget();
            if (rename) {
                // Names counts from 0, so index 4 is the record with id 5. ApplyNames is called
                // before the picker closes, which lets a rename outlast Cancel.
                picker.Names[4] = rename;
                picker.ApplyNames();
            }
            // Set for Cancel too, so a cancelled picker really holds another id and the test can
            // show that it is ignored.
            picker.ItemId = id;
            ok ? picker.accept() : picker.reject();
        });
    }

    int32_t Given = 0;
    QWidget* GivenOwner = nullptr;
};

TEST_F(EvCmdSelectorPickerTest, OkTakesThePickersRecord)
{
    for (const TPickerBox& box : Boxes()) {
        SCOPED_TRACE(box.Name);
        Answer(box, true, 7, nullptr);
        box.Box->Click();
        EXPECT_EQ(Given, 5);
        // The picker must open as a child of this dialog.
        EXPECT_EQ(GivenOwner, &Dialog);
        EXPECT_EQ(box.Value, 7);
        EXPECT_EQ(box.Box->Text(), "0007");
        // Taking another record changes the command but not the database, so the data does not
        // count as changed.
        EXPECT_FALSE(Dialog.DataChanged);
        // The picker must be gone once the click returns, or one more would pile up in the dialog
        // with every click.
        EXPECT_TRUE(Dialog.findChildren<TFormSelNamedItem*>().isEmpty());
    }
    // Checked again after both rounds: neither picker may have written into the other's field.
    EXPECT_EQ(Dialog.Values.Variable, 7);
    EXPECT_EQ(Dialog.Values.Switch, 7);
}

TEST_F(EvCmdSelectorPickerTest, ARenameMarksTheDataChangedEvenWhenCancelled)
{
    for (const TPickerBox& box : Boxes()) {
        SCOPED_TRACE(box.Name);
        // The variable's round leaves this true, so without the reset the switch's round would
        // prove nothing.
        Dialog.DataChanged = false;
        Answer(box, false, 7, "Points");
        box.Box->Click();
        EXPECT_EQ(box.Value, 5);
        // The id stays 5 but the text is new, so the box has to be redrawn after Cancel as well.
        EXPECT_EQ(box.Box->Text(), "0005:Points");
        EXPECT_TRUE(Dialog.DataChanged);
    }
}

TEST(EvCmdSelectorKinds, AKindValueBelongsToItsKind)
{
    struct TCase {
        int32_t Kind;
        int32_t Read;
    };
    // A kind outside them has a value of its own.
    for (const TCase c : {TCase{0, 10}, TCase{1, 20}, TCase{2, 30}, TCase{-1, 30}}) {
        SCOPED_TRACE(c.Kind);
        // The kind indexes the list: 0 reads 10 and 1 reads 20. Kinds 2 and -1 lie outside it on
        // either side and read the 30.
        EXPECT_EQ(KindValue(c.Kind, {10, 20}, 30), c.Read);
        int32_t a = 1, b = 2, other = 3;
        // Writing follows the same choice, and the two fields not chosen must keep their numbers.
        SetKindValue(c.Kind, 9, {&a, &b}, other);
        EXPECT_EQ(a, c.Kind == 0 ? 9 : 1);
        EXPECT_EQ(b, c.Kind == 1 ? 9 : 2);
        EXPECT_EQ(other, c.Kind == 0 || c.Kind == 1 ? 3 : 9);
    }
}

TEST(EvCmdSelectorLists, TheMembersOfAGroupByNumberAndMonster)
{
    TZynDataBase data;
    // With a single monster, the id 9 given to member 2 below has no record, so its row is "2:"
    // with the name left empty.
    DBMonster->SetCount(1);
    DBMonster->FindItem(1)->Name = "Slime";
    TZynMonGroupItem troop(1);
    troop.Members->GetOrCreate(1)->MonsterId = 1;
    troop.Members->GetOrCreate(2)->MonsterId = 9;
    QComboBox list;
    FillMemberNames(&list, &troop);
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.itemText(0), "1:Slime");
    EXPECT_EQ(list.itemText(1), "2:");
    // Without a group the rows of the earlier one must be cleared, not left standing.
    FillMemberNames(&list, nullptr);
    EXPECT_EQ(list.count(), 0);

}

}  // namespace
