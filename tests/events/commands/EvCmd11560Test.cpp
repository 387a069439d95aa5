// The movie dialog and the movie picker.
#include "events/commands/EvCmd11560.h"

#include <QPushButton>
#include <QRadioButton>

#include "controls/DashBox.h"
#include "controls/DialEdits.h"
#include "controls/IconListBox.h"
#include "events/EventCommands.h"
#include "events/commands/SelMovie.h"
#include "shell/PickerUtils.h"
#include "tests/events/commands/CommandDialogTesting.h"

namespace {

// The project's movie "Intro", the package's "Intro" and "Fin", ten variables.
class EvCmd11560Test : public CommandDialogTest {
protected:
    // Two special cases are built in: the project and the package share the name Intro, and
    // Notes.txt is no movie file.
    EvCmd11560Test()
    {
        Folders.AddProject("Movie", "Intro.avi", "x");
        Folders.AddProject("Movie", "Notes.txt", "x");
        Folders.AddPackage("Movie", "Intro.mpg", "x");
        Folders.AddPackage("Movie", "Fin.mpg", "x");
        DBVariable->SetCount(10);
        DBVariable->FindItem(4)->Name = "Gauche";
    }

    static TDashBox* Box(TFormEvCmdBase& dialog, const char* name) { return Control<TDashBox>(dialog, name); }
    static TDialEdit* Dial(TFormEvCmdBase& dialog, const char* name) { return Control<TDialEdit>(dialog, name); }
    static QPushButton* Ok(TFormEvCmdBase& dialog) { return Control<QPushButton>(dialog, "ButtonOk"); }

    // Answers the movie picker that the next click opens: checks its rows and selection, then
    // chooses Row (or cancels when Row is negative).
    static void AnswerMoviePicker(const QStringList& rows, int selected, int row)
    {
        // Captured by value, because the picker opens after this function has returned and its
        // arguments may be gone.
        WhenShown<TFormSelMovie>([=](TFormSelMovie& picker) {
            auto* list = Control<TIconListBox>(picker, "IconListBox1");
            EXPECT_EQ(Rows(list), rows);
            EXPECT_EQ(list->ItemIndex(), selected);
            if (row < 0) {
                picker.reject();
                return;
            }
            list->SetItemIndex(row);
            // The signal is emitted by hand to stand for a user's click on the row, before OK
            // takes the choice.
            emit list->OnClick();
            Control<QPushButton>(picker, "ButtonOk")->click();
        });
    }

    TMaterialFolders Folders;
};

TEST_F(EvCmd11560Test, APackageMovieIsListedWithItsSuffixAndWrittenWithout)
{
    // Two rows for four files: Notes.txt is left out, and the package's Intro gives way to the
    // project's, which has no suffix.
    const QStringList rows = {"Intro", "Fin <QEL>"};
    EXPECT_TRUE(Run(kCmdPlayMovie, [&](TFormEvCmdBase& dialog) {
        // Nothing to play yet.
        EXPECT_FALSE(Ok(dialog)->isEnabled());
        // With no movie chosen the picker opens on row 0, but that is not yet a choice: after its
        // cancel, OK stays disabled.
        AnswerMoviePicker(rows, 0, -1);
        Box(dialog, "DashBox1")->Click();
        EXPECT_FALSE(Ok(dialog)->isEnabled());
        AnswerMoviePicker(rows, 0, 1);
        Box(dialog, "DashBox1")->Click();
        EXPECT_EQ(Box(dialog, "DashBox1")->Text(), "Fin");
        EXPECT_TRUE(Ok(dialog)->isEnabled());
        // The box holds Fin without the suffix, yet the picker finds it again as row 1, where it
        // is listed with one.
        AnswerMoviePicker(rows, 1, 1);
        Box(dialog, "DashBox1")->Click();
        ClickOk(dialog);
    }));
    EXPECT_EQ(Dump(Lines), std::vector<std::string>{"0:11560 [0 0 0 320 240] Fin"});
    // A name found nowhere selects the first movie.
    SetLines(Lines, {Line(kCmdPlayMovie, {0, 0, 0, 320, 240}, "Perdu")});
    // Perdu is in no folder, so row 0 is selected; confirming it replaces the name and leaves the
    // numbers.
    EXPECT_TRUE(Run(kCmdPlayMovie, [&](TFormEvCmdBase& dialog) {
        AnswerMoviePicker(rows, 0, 0);
        Box(dialog, "DashBox1")->Click();
        ClickOk(dialog);
    }));
    EXPECT_EQ(Dump(Lines), std::vector<std::string>{"0:11560 [0 0 0 320 240] Intro"});
}

TEST_F(EvCmd11560Test, EachCoordinateModeKeepsItsOwnValues)
{
    SetLines(Lines, {Line(kCmdPlayMovie, {0, 30, 40, 100, 80}, "Intro")});
    // Confirmed for its side effect: 30 and 40 become the remembered position.
    EXPECT_TRUE(Run(kCmdPlayMovie, ClickOk));
    // With a first parameter of 1, the 4 and 5 are variable ids. The position dials are disabled
    // and empty until their mode is chosen, then show the remembered 30 and 40.
    SetLines(Lines, {Line(kCmdPlayMovie, {1, 4, 5, 100, 80}, "Intro")});
    EXPECT_TRUE(Run(kCmdPlayMovie, [](TFormEvCmdBase& dialog) {
        EXPECT_FALSE(Dial(dialog, "DialEditA1X")->isEnabled());
        EXPECT_EQ(Dial(dialog, "DialEditA1X")->text(), "");
        // Ids are padded to four digits and followed by the name if there is one; variable 5 has
        // none.
        EXPECT_EQ(Box(dialog, "DashBoxA2X")->Text(), "0004:Gauche");
        EXPECT_EQ(Box(dialog, "DashBoxA2Y")->Text(), "0005");
        Control<QRadioButton>(dialog, "RadioButtonA1")->click();
        EXPECT_FALSE(Box(dialog, "DashBoxA2X")->isEnabled());
        EXPECT_EQ(Box(dialog, "DashBoxA2X")->Text(), "");
        EXPECT_EQ(Dial(dialog, "DialEditA1X")->text(), "30");
        EXPECT_EQ(Dial(dialog, "DialEditA1Y")->text(), "40");
        ClickOk(dialog);
    }));
    EXPECT_EQ(Dump(Lines), std::vector<std::string>{"0:11560 [0 30 40 100 80] Intro"});
    // Both pairs were remembered: a new command in variable mode shows 4 and 5.
    Lines.Clear();
    EXPECT_TRUE(Run(kCmdPlayMovie, [](TFormEvCmdBase& dialog) {
        Control<QRadioButton>(dialog, "RadioButtonA2")->click();
        // The first number is the variable the picker should open on, the second the one to
        // choose. So 5 becomes 6, while 4 stays as remembered.
        AnswerVariablePicker(5, 6);
        Box(dialog, "DashBoxA2Y")->Click();
        ClickOk(dialog);
    }));
    EXPECT_EQ(Dump(Lines), std::vector<std::string>{"0:11560 [1 4 6 100 80] Intro"});
}

// The edits show what their bounds allow; values the user does not change are written as read.
TEST_F(EvCmd11560Test, ValuesOutsideTheirRangesAreShownClampedAndWrittenAsRead)
{
    // The first two cases go past both ends of the ranges: the position 0 to 320 and 0 to 240,
    // DialEdit1 1 to 320, DialEdit2 1 to 240. So 999 shows as 320 and -3 as 1.
    const struct {
        std::vector<int32_t> Params;
        QStringList Shown;  // DialEditA1X, DialEditA1Y, DialEdit1, DialEdit2
    } cases[] = {
        {{0, 400, 300, 999, 0}, {"320", "240", "320", "1"}},
        {{0, -5, -1, -3, 500}, {"0", "0", "1", "240"}},
        // The variables of the other mode are ids, not bounded by the position's ranges.
        {{1, 400, 300, 5, 5}, {"", "", "5", "5"}},
    };
    for (const auto& c : cases) {
        SetLines(Lines, {Line(kCmdPlayMovie, c.Params, "Intro")});
        // Taken before the dialog opens, as the expected result: OK without a change must give
        // back even 400 or -5.
        const std::vector<std::string> read = Dump(Lines);
        EXPECT_TRUE(Run(kCmdPlayMovie, [&c](TFormEvCmdBase& dialog) {
            QStringList shown;
            for (const char* name : {"DialEditA1X", "DialEditA1Y", "DialEdit1", "DialEdit2"})
                shown << Dial(dialog, name)->text();
            EXPECT_EQ(shown, c.Shown);
            ClickOk(dialog);
        }));
        EXPECT_EQ(Dump(Lines), read);
    }
}

TEST_F(EvCmd11560Test, CancelKeepsTheLinesAndTheRememberedValuesButReportsARename)
{
    SetLines(Lines, {Line(kCmdPlayMovie, {1, 4, 5, 100, 80}, "Intro")});
    EXPECT_FALSE(Run(kCmdPlayMovie, [](TFormEvCmdBase& dialog) {
        // An edit of the dialog's own value is dropped by Cancel, while the rename made in the
        // picker still sets DataChanged.
        Dial(dialog, "DialEdit1")->setText("50");
        AnswerVariablePicker(4, std::nullopt, "Nom");
        Box(dialog, "DashBoxA2X")->Click();
        ClickCancel(dialog);
    }));
    EXPECT_TRUE(DataChanged);
    EXPECT_EQ(Dump(Lines), std::vector<std::string>{"0:11560 [1 4 5 100 80] Intro"});
    Lines.Clear();
    // A new command opens on the defaults: the 50 typed, and the movie and variable mode of the
    // cancelled line, were not remembered.
    EXPECT_FALSE(Run(kCmdPlayMovie, [](TFormEvCmdBase& dialog) {
        EXPECT_EQ(Box(dialog, "DashBox1")->Text(), "");
        EXPECT_EQ(Dial(dialog, "DialEdit1")->text(), "320");
        EXPECT_TRUE(Control<QRadioButton>(dialog, "RadioButtonA1")->isChecked());
        ClickCancel(dialog);
    }));
}

TEST(SelMovie, TheChosenMovieIsShownWithFourRowsAboveIt)
{
    TMaterialFolders folders;
    // Numbers of three digits keep name order equal to creation order, so Film130 is row 30.
    for (int i = 0; i < 40; ++i)
        folders.AddProject("Movie", "Film" + std::to_string(100 + i) + ".avi", "x");
    struct TCase {
        std::string Name;
        int Selected;
        int Top;
    };
    // The top row is the selected one less four, but not below 0: 30 gives 26, 2 gives 0.
    for (const TCase& c : {TCase{"Film130", 30, 26}, TCase{"Film102", 2, 0}}) {
        TFormSelMovie picker(nullptr);
        picker.MovieName = c.Name;
        // Set up before exec, which does not return until the picker is closed from inside the
        // handler.
        WhenShown<TFormSelMovie>([&](TFormSelMovie& shown) {
            auto* list = Control<TIconListBox>(shown, "IconListBox1");
            EXPECT_EQ(list->ItemIndex(), c.Selected);
            EXPECT_EQ(TopIndex(list), c.Top);
            // A double click on the list is OK.
            emit list->OnDblClick();
        });
        EXPECT_EQ(picker.exec(), QDialog::Accepted);
        EXPECT_EQ(picker.MovieName, c.Name);
    }
}

TEST(SelMovie, AnEmptyFolderGivesAnEmptyName)
{
    TMaterialFolders folders;
    TFormSelMovie picker(nullptr);
    EXPECT_EQ(picker.windowTitle(), "Sélectionnez le film");
    // The old name must not survive: OK with no rows is accepted and gives an empty name.
    picker.MovieName = "Intro";
    WhenShown<TFormSelMovie>([](TFormSelMovie& shown) { Control<QPushButton>(shown, "ButtonOk")->click(); });
    EXPECT_EQ(picker.exec(), QDialog::Accepted);
    EXPECT_EQ(picker.MovieName, "");
}

}  // namespace
