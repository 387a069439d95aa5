// The call-event dialog.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>

#include "controls/DashBox.h"
#include "controls/DialEdits.h"
#include "controls/FakeGroupBox.h"
#include "events/EventCommands.h"
#include "events/commands/CommandDialogUtils.h"
#include "tests/events/commands/CommandDialogTesting.h"

namespace {

using Rows = std::vector<std::string>;

// Reads the entries in order, so one comparison checks names, order and number.
QStringList Items(QComboBox* box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

class EvCmd12330Test : public CommandDialogTest {
protected:
    EvCmd12330Test() : Edited(4)
    {
        // Two common events exist, so a call of number 5 has no target and falls back to the
        // first.
        DBCommonEvent->SetCount(2);
        DBCommonEvent->FindItem(1)->Name = "Intro";
        DBCommonEvent->FindItem(2)->Name = "Fin";
        DBVariable->SetCount(10);
        Map.Events.GetOrCreate(2)->Name = "Garde";
        Map.Events.GetOrCreate(4)->Name = "Coffre";
        Map.Events.GetOrCreate(7)->Name = "Porte";
        // The page counts tell the events apart: "Garde" has one page, "Porte" three and the
        // edited copy two.
        Map.Events.FindItem(7)->Pages.SetCount(3);
        // The event being edited: renamed and given a second page, not yet saved to the map.
        Edited.Name = "Coffre neuf";
        Edited.Pages.SetCount(2);
        // The id names the map's event 4, whose entry still has the old name and page count, while
        // Event points to the changed copy. Lists and page limits must follow the copy.
        EventId = 4;
        Event = &Edited;
    }

    // In a common event no map event is edited.
    void InACommonEvent()
    {
        // With no edited event the list shows the map's own name "Coffre", and "Cet évènement"
        // cannot take its pages from a copy.
        EventId = 0;
        Event = nullptr;
    }

    Rows Confirm(std::function<void(TFormEvCmdBase&)> act = {}, bool ok = true)
    {
        // The callback acts before OK or Cancel, so its changes are part of what OK writes. After
        // Cancel the dump shows the lines as they were.
        Run(kCmdCallEvent, [&](TFormEvCmdBase& dialog) {
            if (act)
                act(dialog);
            ok ? ClickOk(dialog) : ClickCancel(dialog);
        });
        return Dump(Lines);
    }

    TZynEventItem Edited;
};

TEST_F(EvCmd12330Test, ANewCommandOnAFreshStartCallsTheFirstCommonEvent)
{
    EXPECT_EQ(Confirm([](TFormEvCmdBase& dialog) {
                  EXPECT_TRUE(Control<QRadioButton>(dialog, "RadioButton1")->isChecked());
                  EXPECT_EQ(Items(Control<QComboBox>(dialog, "ComboBox1")), QStringList({"Intro", "Fin"}));
                  EXPECT_EQ(Control<QComboBox>(dialog, "ComboBox1")->currentIndex(), 0);
              }),
              Rows{"0:12330 [0 1 0]"});
}

// Each line is shown, then confirmed; events, pages and common events that no longer exist
// fall back.
TEST_F(EvCmd12330Test, AnEditedLineIsWrittenBack)
{
    // The first parameter is the kind: 0 a common event, 1 a map event with a page, 2 an event and
    // a page taken from two variables. Page stays null where it is not compared.
    struct TCase {
        std::vector<int32_t> In;
        int Row;           // of the list of its kind, -1 for the variables
        const char* Page;  // the page shown, for a map event
        std::string Out;
    };
    // The map list starts with "Cet évènement" (10005) in row 0, so events 2, 4 and 7 are in rows
    // 1 to 3. A page past the end becomes the last one: {1, 7, 5} gives page 3. Missing event 12
    // becomes 10005 and keeps page 2, which the edited copy has.
    const TCase cases[] = {
        {{0, 2, 0}, 1, nullptr, "0:12330 [0 2 0]"},
        {{0, 5, 0}, 0, nullptr, "0:12330 [0 1 0]"},
        {{1, 7, 2}, 3, "2", "0:12330 [1 7 2]"},
        {{1, 7, 5}, 3, "3", "0:12330 [1 7 3]"},
        {{1, 2, 3}, 1, "1", "0:12330 [1 2 1]"},
        // The event being edited has the pages of its copy, also when it calls itself.
        {{1, 4, 2}, 2, "2", "0:12330 [1 4 2]"},
        {{1, 10005, 3}, 0, "2", "0:12330 [1 10005 2]"},
        {{1, 12, 2}, 0, "2", "0:12330 [1 10005 2]"},
        {{2, 3, 4}, -1, nullptr, "0:12330 [2 3 4]"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Out);
        SetLines(Lines, {Line(kCmdCallEvent, c.In)});
        EXPECT_EQ(Confirm([&](TFormEvCmdBase& dialog) {
                      const int32_t kind = c.In[0];
                      // Only the controls of the line's own kind are compared, as the others are
                      // empty.
                      if (kind == 0) {
                          EXPECT_EQ(Control<QComboBox>(dialog, "ComboBox1")->currentIndex(), c.Row);
                      }
                      if (kind == 1) {
                          EXPECT_EQ(Control<QComboBox>(dialog, "ComboBox2")->currentIndex(), c.Row);
                          EXPECT_EQ(Control<TDialEdit>(dialog, "DialEdit1")->text(), c.Page);
                      }
                      if (kind == 2) {
                          EXPECT_EQ(Control<TDashBox>(dialog, "DashBox1")->Text(), "0003");
                          EXPECT_EQ(Control<TDashBox>(dialog, "DashBox2")->Text(), "0004");
                      }
                  }),
                  Rows{c.Out});
    }
}

TEST_F(EvCmd12330Test, InACommonEventThisEventHasOnePage)
{
    // This must come before the dialog runs. Page 4 then drops to 1, although the edited copy
    // would allow 2.
    InACommonEvent();
    SetLines(Lines, {Line(kCmdCallEvent, {1, 10005, 4})});
    EXPECT_EQ(Confirm([](TFormEvCmdBase& dialog) {
                  auto* events = Control<QComboBox>(dialog, "ComboBox2");
                  EXPECT_EQ(Items(events), QStringList({"Cet évènement", "Garde", "Coffre", "Porte"}));
                  EXPECT_EQ(events->currentIndex(), 0);
                  EXPECT_EQ(Control<TDialEdit>(dialog, "DialEdit1")->MaxValue(), 1);
                  EXPECT_EQ(Control<TDialEdit>(dialog, "DialEdit1")->text(), "1");
              }),
              Rows{"0:12330 [1 10005 1]"});
}

TEST_F(EvCmd12330Test, ThePageMaximumFollowsTheChosenEvent)
{
    EXPECT_EQ(Confirm([](TFormEvCmdBase& dialog) {
                  auto* events = Control<QComboBox>(dialog, "ComboBox2");
                  auto* page = Control<TDialEdit>(dialog, "DialEdit1");
                  // The dialog opens on the common event, and the map list is filled only once its
                  // own kind is chosen.
                  Control<QRadioButton>(dialog, "RadioButton2")->click();
                  EXPECT_EQ(Items(events), QStringList({"Cet évènement", "Garde", "Coffre neuf", "Porte"}));
                  EXPECT_EQ(events->currentIndex(), 0);
                  EXPECT_EQ(page->MaxValue(), 2);
                  Choose(events, 3);
                  EXPECT_EQ(page->MaxValue(), 3);
                  // Page 3 is valid for "Porte" but not for "Garde", so changing the event must
                  // lower the text as well as the maximum.
                  page->setText("3");
                  Choose(events, 1);
                  EXPECT_EQ(page->MaxValue(), 1);
                  EXPECT_EQ(page->text(), "1");
                  Choose(events, 3);
                  // The 9 is above the limit of "Porte" too. After the change to the edited event
                  // it has to read 2, and that is the page written.
                  page->setText("9");
                  Choose(events, 2);
                  EXPECT_EQ(page->MaxValue(), 2);
                  EXPECT_EQ(page->text(), "2");
              }),
              Rows{"0:12330 [1 4 2]"});
}

TEST_F(EvCmd12330Test, EachKindEnablesItsOwnControls)
{
    // The index is the kind, and the labels belong to it as much as the edits do.
    const std::vector<const char*> controls[] = {
        {"ComboBox1"},
        {"ComboBox2", "DialEdit1", "Label1"},
        {"DashBox1", "DashBox2", "Label2", "Label3"},
    };
    Confirm([&](TFormEvCmdBase& dialog) {
        // Counts down because kind 0 is checked on opening: each click is then a real change, and
        // the loop ends on kind 0, which the three checks after it need.
        for (int kind = 2; kind >= 0; --kind) {
            SCOPED_TRACE(kind);
            // The joined string is a temporary that lives until the end of the full expression, so
            // the pointer from c_str() is valid while Control and click() run.
            Control<QRadioButton>(dialog, ("RadioButton" + std::to_string(kind + 1)).c_str())->click();
            for (int other = 0; other < 3; ++other)
                for (const char* name : controls[other])
                    EXPECT_EQ(Control<QWidget>(dialog, name)->isEnabled(), other == kind) << name;
        }
        EXPECT_EQ(Control<QComboBox>(dialog, "ComboBox2")->currentIndex(), -1);
        EXPECT_EQ(Control<TDialEdit>(dialog, "DialEdit1")->text(), "");
        EXPECT_EQ(Control<TDashBox>(dialog, "DashBox1")->Text(), "");
    });
}

TEST_F(EvCmd12330Test, VariablesAreChosenInThePickerAndRememberedOnOk)
{
    EXPECT_EQ(Confirm([](TFormEvCmdBase& dialog) {
                  Control<QRadioButton>(dialog, "RadioButton3")->click();
                  // The answer has to be prepared before Click, because the picker opens within
                  // it. It is used up by that one picker, hence a second call for the second box.
                  AnswerVariablePicker(1, 3);
                  Control<TDashBox>(dialog, "DashBox1")->Click();
                  AnswerVariablePicker(1, 4);
                  Control<TDashBox>(dialog, "DashBox2")->Click();
                  EXPECT_EQ(Control<TDashBox>(dialog, "DashBox1")->Text(), "0003");
                  EXPECT_EQ(Control<TDashBox>(dialog, "DashBox2")->Text(), "0004");
              }),
              Rows{"0:12330 [2 3 4]"});

    // A cancelled dialog leaves the lines and what the next one starts from.
    SetLines(Lines, {Line(kCmdCallEvent, {1, 7, 3})});
    // The changed kind is thrown away, and the line with event 7 and page 3 stays as it was.
    EXPECT_EQ(Confirm([](TFormEvCmdBase& dialog) { Control<QRadioButton>(dialog, "RadioButton1")->click(); }, false),
              Rows{"0:12330 [1 7 3]"});

    // An empty Lines makes the next run start from the remembered values: the variables 3 and 4
    // confirmed in the first run, not the event 7 of the line that was cancelled.
    Lines.Clear();
    EXPECT_EQ(Confirm([](TFormEvCmdBase& dialog) {
                  // The map event and page of the kind not chosen are the remembered ones too.
                  Control<QRadioButton>(dialog, "RadioButton2")->click();
                  // Row 0 is "Cet évènement"; event 7 would be in row 3.
                  EXPECT_EQ(Control<QComboBox>(dialog, "ComboBox2")->currentIndex(), 0);
                  Control<QRadioButton>(dialog, "RadioButton3")->click();
              }),
              Rows{"0:12330 [2 3 4]"});
}

TEST_F(EvCmd12330Test, TheWindow)
{
    Run(kCmdCallEvent, [](TFormEvCmdBase& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Appeler un évènement");
        EXPECT_EQ(dialog.size(), QSize(365, 249));
        EXPECT_EQ(dialog.font().pixelSize(), 10);
        EXPECT_EQ(Control<TFakeGroupBox>(dialog, "FakeGroupBox1")->Caption(), "Evènement à appeler : ");
        const char* radios[] = {"Evènement commun", "Evènement de carte", "Evènement..."};
        for (int i = 0; i < 3; ++i) {
            auto* radio = Control<QRadioButton>(dialog, ("RadioButton" + std::to_string(i + 1)).c_str());
            EXPECT_EQ(radio->text(), radios[i]);
            // The tag of each button must equal the kind number in the first parameter.
            EXPECT_EQ(RadioTag(radio), i);
        }
        EXPECT_EQ(Control<QLabel>(dialog, "Label1")->text(), "Page");
        EXPECT_EQ(Control<QLabel>(dialog, "Label2")->text(), "dont l'ID est stockée dans ");
        EXPECT_EQ(Control<QLabel>(dialog, "Label3")->text(), "avec le numéro de page dans");
        EXPECT_EQ(Control<TDialEdit>(dialog, "DialEdit1")->MinValue(), 1);
        // Cancel closes the window without writing a line or changing the remembered values.
        ClickCancel(dialog);
    });
}

}  // namespace
