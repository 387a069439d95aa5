/*
 * Drives the route dialog TFormEDMoveRoute with mouse clicks, key presses and answered pickers,
 * then checks the moves it stores, the rows it lists and the values it hands to the next dialog.
 * The fixture owns the map, the edited event and the parent widget, and a test opens its dialog
 * through one helper. Context such as the target, frequency or graphic is set between that helper
 * and show(), because the checks made after show() expect the controls to reflect it. A picker's
 * answer is registered before the click that opens the picker. Some choices outlive a dialog, so
 * two tests open several in a row, and their order matters.
 */
#include "events/ED_MoveRoute.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "TOV_RT/ZD_DataBase.h"
#include "TOV_RT/ZD_Event.h"
#include "TOV_RT/ZD_Map.h"
#include "controls/ButtonList.h"
#include "controls/SmartListBox.h"
#include "platform/Clipboard.h"
#include "shell/SelChar.h"
#include "shell/SelSound.h"
#include "shell/SelSwitch.h"
#include "shell/ZynApplication.h"
#include "tests/shell/LayoutChecks.h"
#include "tests/shell/PickerTestSupport.h"

namespace {

// The move of each button, in button order.
constexpr int32_t kButtonCodes[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 28, 29,
                                    12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 30, 31,
                                    24, 25, 26, 27, 36, 37, 38, 39, 40, 41, 32, 33, 34, 35};
// These are button positions, not move codes. The two agree for the first twelve buttons and then
// part: button 12 stores code 28, and kSwitchOn, button 38, stores code 32. The moves that need an
// operand are the last four buttons, so every index below kSwitchOn adds its move without a
// picker.
enum : int { kUp = 0, kRight = 1, kDown = 2, kLeft = 3, kSwitchOn = 38, kSwitchOff = 39, kGraphic = 40, kSound = 41 };

std::vector<int32_t> Codes(const TZynMoveRoute& route)
{
    std::vector<int32_t> codes;
    for (const auto& command : route.Commands)
        codes.push_back(command->Code);
    return codes;
}

QStringList ComboRows(const QComboBox* box)
{
    QStringList rows;
    for (int i = 0; i < box->count(); ++i)
        rows << box->itemText(i);
    return rows;
}

// Builds a move by value; callers either copy it to the clipboard or wrap it in a unique_ptr for
// the route to own. The switch id matters only for the two switch moves.
TZynMoveRouteItem Move(int32_t code, int32_t switchId = 0)
{
    TZynMoveRouteItem move;
    move.Code = code;
    move.SwitchId = switchId;
    return move;
}

// A map holding the events 3 "Garde" and 7 "Coffre", the event editor's copy of 7 renamed.
class EDMoveRouteTest : public ::testing::Test {
protected:
    EDMoveRouteTest()
    {
        DBSwitch->SetCount(10);
        // Event 7 is created before event 3 on purpose for the target list check, which expects 3
        // first: the order comes from the ids, not from creation.
        Map.Events.GetOrCreate(7)->Name = "Coffre";
        Map.Events.GetOrCreate(3)->Name = "Garde";
        // The name differs from the map's "Coffre", so a test can tell whether the dialog shows
        // the edited copy or the stored event.
        Edited.Name = "Coffre neuf";
        // The character picker keeps only a name it lists; the pictures need not load.
        for (const char* name : {"Garde.png", "Héros1.png", "Marchand.png"})
            Folders.AddProject("CharSet", name, "?");
    }

    // The editor as the move command gives it its context, or as the event editor marks it.
    std::unique_ptr<TFormEDMoveRoute> Open(bool fromEventEditor = false)
    {
        // The form has both a Qt parent and a unique_ptr. That works because the pointer is a
        // local of the test and dies before Owner, and a destroyed child removes itself from its
        // parent, so it is not deleted twice.
        auto form = std::make_unique<TFormEDMoveRoute>(&Owner);
        form->FromEventEditor = fromEventEditor;
        // Opened from the event editor, the form gets no map, event id or event; it must work with
        // only the flag and what the test sets on it.
        if (!fromEventEditor) {
            form->Map = &Map;
            form->EventId = 7;
            form->Event = &Edited;
        }
        return form;
    }

    static TButtonList* Buttons(QWidget& form) { return Control<TButtonList>(form, "ButtonList1"); }
    static TSmartListBox* List(QWidget& form) { return Control<TSmartListBox>(form, "ListBox1"); }
    static QComboBox* Targets(QWidget& form) { return Control<QComboBox>(form, "ComboBox1"); }

    // A real click on a button of a button list.
    static void Press(TButtonList* buttons, int index)
    {
        // The click goes to the middle of the button. ButtonRect counts from the contents
        // rectangle while the mouse event counts from the widget, so the frame's offset is added
        // below.
        const TRect r = buttons->ButtonRect(index);
        const QPoint client((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
        QTest::mouseClick(buttons, Qt::LeftButton, {}, client + buttons->contentsRect().topLeft());
    }
    static void Press(QWidget& form, int button) { Press(Buttons(form), button); }
    // Sets the row directly and emits OnClick by hand, so that whatever the form does on a click,
    // such as updating the delete buttons, runs as well.
    static void Select(QWidget& form, int row)
    {
        List(form)->SetItemIndex(row);
        emit List(form)->OnClick();
    }
    // The menu's entries that its opening enables.
    static std::vector<std::string> MenuEnabled(TFormEDMoveRoute& form)
    {
        form.PopupMenu1Popup();
        std::vector<std::string> names;
        for (QAction* action : form.PopupMenu1->actions())
            if (action->isEnabled())
                names.push_back(action->text().toStdString());
        return names;
    }

    TMaterialFolders Folders;
    TZynDataBase Data;
    TZynMap Map{3};
    // Carries the same id as the map's event 7, since it stands for that event while it is being
    // edited. Forms keep pointers to this and to Map, so both must outlive them.
    TZynEventItem Edited{7};
    QWidget Owner;
};

TEST_F(EDMoveRouteTest, EveryButtonShowsItsCaptionWholeAndTheListKeepsItsWidth)
{
    // The font is application-wide, so it is put back at the end. The checks in between are all
    // EXPECT, which do not leave the test early and skip that.
    const QFont saved = QApplication::font();
    SetUpApplicationFonts();
    const auto form = Open();
    form->show();
    QApplication::processEvents();
    TButtonList* buttons = Buttons(*form);
    // Inside the button's edge and the focus frame.
    const QFontMetrics metrics = buttons->fontMetrics();
    for (int i = 0; i < buttons->Items().size(); ++i) {
        const QString& caption = buttons->Items().at(i);
        EXPECT_LE(metrics.horizontalAdvance(caption), buttons->ButtonRect(i).Width() - 2 * 3) << caption.toStdString();
    }
    EXPECT_GE(buttons->ButtonWidth(), 129);
    // The window grows by what the buttons took, and stays on the smallest screen.
    EXPECT_EQ(form->width(), 609 + buttons->Columns() * (buttons->ButtonWidth() - 129));
    EXPECT_LE(form->width(), 800);
    EXPECT_EQ(LayoutFaults(*form), std::vector<std::string>{});
    form->hide();
    QApplication::setFont(saved);
}

TEST_F(EDMoveRouteTest, EachButtonAddsItsMoveBeforeTheEndRowInClickOrder)
{
    const auto form = Open();
    form->show();
    EXPECT_EQ(form->windowTitle(), "Editer le parcours de l'évènement");
    EXPECT_EQ(form->height(), 477);
    EXPECT_EQ(Rows(List(*form)), QStringList({"<>"}));
    for (int button = 0; button < kMoveCodeCount; ++button) {
        if (button >= kSwitchOn)
            continue;  // the moves with operands open a picker
        Press(*form, button);
    }
    // Buttons 0 to 37 were pressed in turn, so the route must equal the first 38 entries of the
    // table.
    std::vector<int32_t> expected(std::begin(kButtonCodes), std::begin(kButtonCodes) + kSwitchOn);
    EXPECT_EQ(Codes(form->Route), expected);
    const QStringList rows = Rows(List(*form));
    // 38 moves plus the end row make 39 rows. The test stops here on a mismatch because the rows
    // are indexed next.
    ASSERT_EQ(rows.size(), kSwitchOn + 1);
    EXPECT_EQ(rows[0], "<>Pas vers haut");
    EXPECT_EQ(rows[12], "<>Accélérer mouvement");
    EXPECT_EQ(rows[21], "<>90° direction aléatoire");
    EXPECT_EQ(rows[36], "<>+ transparent  ");
    EXPECT_EQ(rows[37], "<>- transparent ");
    EXPECT_EQ(rows.back(), "<>");
    // The end row, index 38, is still selected, which is why each press appended its move.
    EXPECT_EQ(List(*form)->ItemIndex(), kSwitchOn);

    // A move inserted before a chosen row keeps that row selected, so the next goes after it.
    form->Route.Commands.clear();
    // The route was emptied behind the form's back, so the list has to be rebuilt before the next
    // press relies on its rows.
    form->RefreshList();
    for (const int button : {kUp, kRight, kDown})
        Press(*form, button);
    // Row 1 holds code 1. The first press turns 0, 1, 2 into 0, 3, 1, 2 and moves the selection to
    // row 2; the second inserts at 2, giving 0, 3, 3, 1, 2 with the selection on row 3, still code
    // 1.
    Select(*form, 1);
    Press(*form, kLeft);
    Press(*form, kLeft);
    EXPECT_EQ(Codes(form->Route), (std::vector<int32_t>{0, 3, 3, 1, 2}));
    EXPECT_EQ(List(*form)->ItemIndex(), 3);
}

TEST_F(EDMoveRouteTest, MovesWithOperandsTakeThemFromTheirPickersAndShowThem)
{
    const auto form = Open();
    form->show();
    WhenShown<TFormSelSwitch>([&form](TFormSelSwitch& picker) {
        EXPECT_EQ(picker.parentWidget(), form.get());
        EXPECT_EQ(picker.SwitchId, 1);
        picker.SwitchId = 5;
        picker.accept();
    });
    Press(*form, kSwitchOn);
    // The next switch move proposes the switch chosen last.
    WhenShown<TFormSelSwitch>([](TFormSelSwitch& picker) {
        EXPECT_EQ(picker.SwitchId, 5);
        // Above the ten switches the fixture set up; the number is kept and shown all the same, as
        // 0012.
        picker.SwitchId = 12;
        picker.accept();
    });
    Press(*form, kSwitchOff);
    WhenShown<TFormSelChar>([](TFormSelChar& picker) {
        EXPECT_EQ(picker.windowTitle(), "Changer l'apparence");
        picker.Name = "Héros1";
        picker.Index = 0;
        picker.accept();
    });
    Press(*form, kGraphic);
    WhenShown<TFormSelSound>([](TFormSelSound& picker) {
        EXPECT_EQ(picker.windowTitle(), "Effet sonore");
        EXPECT_EQ(picker.Sound.Name, "(OFF)");
        EXPECT_EQ(picker.Sound.Volume, 100);
        EXPECT_EQ(picker.Sound.Tempo, 100);
        EXPECT_EQ(picker.Sound.Balance, 50);
        picker.Sound.Name = "Cloche";
        picker.Sound.Volume = 80;
        picker.Sound.Tempo = 90;
        picker.Sound.Balance = 20;
        picker.accept();
    });
    Press(*form, kSound);

    // Switch numbers are padded to four digits, and the graphic's index is shown counted from one:
    // index 0 reads "Héros1-1".
    EXPECT_EQ(Rows(List(*form)), QStringList({"<>Interrupteur[0005] activé", "<>Interrupteur[0012] désactivé",
                                              "<>Change en Héros1-1", "<>Effet sonore: Cloche", "<>"}));
    EXPECT_EQ(form->Route.GetItem(1)->SwitchId, 12);
    EXPECT_EQ(form->Route.GetItem(2)->GraphicName, "Héros1");
    EXPECT_EQ(form->Route.GetItem(2)->GraphicIndex, 0);
    const TZynMoveRouteItem& sound = *form->Route.GetItem(3);
    EXPECT_EQ(std::tuple(sound.SoundName, sound.SoundVolume, sound.SoundTempo, sound.SoundBalance),
              std::tuple(std::string("Cloche"), 80, 90, 20));
    // Adding moves does not count as a data change; the flag concerns the database, which no
    // picker has touched so far.
    EXPECT_FALSE(form->DataChanged);

    // A cancelled picker adds nothing; a switch picker that renamed switches still reports it.
    WhenShown<TFormSelSwitch>([](TFormSelSwitch& picker) {
        // Names counts from zero and switches from one, so entry 0 is switch 1. ApplyNames writes
        // to the database at once, and the rejection after it drops the choice of switch but not
        // the new name.
        picker.Names[0] = "Porte";
        picker.ApplyNames();
        picker.reject();
    });
    Press(*form, kSwitchOn);
    WhenShown<TFormSelChar>([](TFormSelChar& picker) { picker.reject(); });
    Press(*form, kGraphic);
    WhenShown<TFormSelSound>([](TFormSelSound& picker) { picker.reject(); });
    Press(*form, kSound);
    EXPECT_EQ(form->Route.Count(), 4);
    EXPECT_TRUE(form->DataChanged);
    EXPECT_EQ(DBSwitch->FindItem(1)->Name, "Porte");
}

TEST_F(EDMoveRouteTest, TheButtonsStopAtTwoHundredMovesWhilePasteGoesOn)
{
    const auto form = Open();
    // Filled directly to 199 moves, before the form is shown, so that a single press reaches the
    // limit.
    for (int i = 0; i < TFormEDMoveRoute::kMaxCommands - 1; ++i)
        form->Route.Add(std::make_unique<TZynMoveRouteItem>(Move(1)));
    form->show();
    EXPECT_EQ(Buttons(*form)->ButtonState(0), bstNormal);
    Press(*form, kUp);
    ASSERT_EQ(form->Route.Count(), 200);
    for (int button = 0; button < kMoveCodeCount; ++button)
        EXPECT_EQ(Buttons(*form)->ButtonState(button), bstDisabled) << button;
    // A press on a disabled button must change nothing, so the count stays at 200.
    Press(*form, kUp);
    EXPECT_EQ(form->Route.Count(), 200);

    Move(kMoveSwitchOn, 9).CopyToClipboard();
    form->MenuPasteClick();
    // The end row was selected, so the pasted move lands last, at index 200, one past what the
    // buttons allow.
    ASSERT_EQ(form->Route.Count(), 201);
    EXPECT_EQ(form->Route.GetItem(200)->SwitchId, 9);
    EXPECT_EQ(Rows(List(*form)).at(200), "<>Interrupteur[0009] activé");

    // Below the limit again, the buttons come back.
    Select(*form, 0);
    // Two deletions are needed: the first goes from 201 to 200, which is still at the limit, and
    // the second to 199.
    Press(Control<TButtonList>(*form, "ButtonList2"), 0);
    Press(Control<TButtonList>(*form, "ButtonList2"), 0);
    EXPECT_EQ(Buttons(*form)->ButtonState(0), bstNormal);
}

TEST_F(EDMoveRouteTest, DeletingAndTheMenuActOnMovesNotOnTheEndRow)
{
    const auto form = Open();
    for (const int32_t code : {0, 1, 2})
        form->Route.Add(std::make_unique<TZynMoveRouteItem>(Move(code)));
    form->show();
    TButtonList* deletes = Control<TButtonList>(*form, "ButtonList2");
    EXPECT_EQ(deletes->Items(), QStringList({"Effacer", "Effacer tout"}));

    // The end row: only "Effacer tout" and, with a move on the clipboard, "Coller".
    Clipboard().SetData(566, "");
    EXPECT_EQ(deletes->ButtonState(0), bstDisabled);
    EXPECT_EQ(deletes->ButtonState(1), bstNormal);
    EXPECT_EQ(MenuEnabled(*form), std::vector<std::string>{});
    Move(5).CopyToClipboard();
    EXPECT_EQ(MenuEnabled(*form), std::vector<std::string>{"Coller"});
    // Closed, the menu leaves each shortcut to check its rule when it is pressed.
    emit form->PopupMenu1->aboutToHide();
    // Called directly, both handlers have to check the selection themselves: on the end row they
    // leave the three moves alone.
    form->MenuDeleteClick();
    form->MenuCutClick();
    EXPECT_EQ(form->Route.Count(), 3);

    Select(*form, 1);
    EXPECT_EQ(deletes->ButtonState(0), bstNormal);
    EXPECT_EQ(MenuEnabled(*form), (std::vector<std::string>{"Couper", "Copier", "Coller", "Supprimer"}));
    emit form->PopupMenu1->aboutToHide();
    // Cutting replaces the move 5 copied earlier with move 1, and row 1 now holds code 2. The
    // paste below therefore puts 1 back in front of it and leaves the selection on code 2, at row
    // 2.
    form->MenuCutClick();
    EXPECT_EQ(Codes(form->Route), (std::vector<int32_t>{0, 2}));
    EXPECT_EQ(List(*form)->ItemIndex(), 1);
    form->MenuPasteClick();
    EXPECT_EQ(Codes(form->Route), (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(List(*form)->ItemIndex(), 2);
    Press(deletes, 0);
    EXPECT_EQ(Codes(form->Route), (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(Rows(List(*form)), QStringList({"<>Pas vers haut", "<>Pas vers droite", "<>"}));
    EXPECT_EQ(List(*form)->ItemIndex(), 2);  // the row now at that index: the end row

    Press(deletes, 1);
    EXPECT_EQ(form->Route.Count(), 0);
    EXPECT_EQ(Rows(List(*form)), QStringList({"<>"}));
    EXPECT_EQ(deletes->ButtonState(1), bstDisabled);
}

TEST_F(EDMoveRouteTest, TheShortcutsWorkOnTheListOnlyWhereTheirMenuEntryWould)
{
    const auto form = Open();
    form->Route.Add(std::make_unique<TZynMoveRouteItem>(Move(kMoveSwitchOff, 4)));
    form->show();
    form->activateWindow();
    // Shortcuts fire only in the active window, so without activation the key presses below would
    // prove nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    TSmartListBox* list = List(*form);
    list->setFocus();
    // Replaces whatever an earlier test left on the clipboard, so that no move is there to paste.
    Clipboard().SetData(566, "");

    QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);  // on the end row
    EXPECT_FALSE(Clipboard().HasFormat(kClipboardMoveCommand));
    QTest::keyClick(list, Qt::Key_Delete);
    EXPECT_EQ(form->Route.Count(), 1);
    QTest::keyClick(list, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(form->Route.Count(), 1);

    Select(*form, 0);
    QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(list, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Rows(list), QStringList({"<>Interrupteur[0004] désactivé", "<>Interrupteur[0004] désactivé", "<>"}));
    // The paste went in before the selected row and pushed the selection to row 1, so this deletes
    // the second of the two equal moves. The selection then rests on the end row, hence the new
    // Select before the cut.
    QTest::keyClick(list, Qt::Key_Delete);
    Select(*form, 0);
    QTest::keyClick(list, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(form->Route.Count(), 0);
    QTest::keyClick(list, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Rows(list), QStringList({"<>Interrupteur[0004] désactivé", "<>"}));
}

TEST_F(EDMoveRouteTest, AMoveOutsideTheKnownCodesIsNotPasted)
{
    const auto form = Open();
    form->show();
    // The highest code a button stores is 41, so 42 is the first one out of range.
    Move(42).CopyToClipboard();
    form->MenuPasteClick();
    EXPECT_EQ(form->Route.Count(), 0);
    EXPECT_EQ(Rows(List(*form)), QStringList({"<>"}));
}

TEST_F(EDMoveRouteTest, FromTheEventEditorThisEventMovesAtThePagesFrequencyAndGraphic)
{
    const auto form = Open(true);
    form->Frequency = 5;
    form->GraphicName = "Garde";
    form->GraphicIndex = 3;
    form->Route.Repeat = 0;
    form->Route.Skippable = 1;
    form->show();
    EXPECT_FALSE(Targets(*form)->isEnabled());
    EXPECT_EQ(Targets(*form)->currentText(), "Cet évènement");
    // The radio buttons are numbered by frequency: 5 checks RadioButton5, and choosing
    // RadioButton2 below gives 2 after OK.
    EXPECT_TRUE(Control<QRadioButton>(*form, "RadioButton5")->isChecked());
    EXPECT_FALSE(Control<QCheckBox>(*form, "CheckBox1")->isChecked());
    EXPECT_TRUE(Control<QCheckBox>(*form, "CheckBox2")->isChecked());
    EXPECT_EQ(form->HelpContext(), 26);

    WhenShown<TFormSelChar>([](TFormSelChar& picker) {
        EXPECT_EQ(picker.Name, "Garde");
        EXPECT_EQ(picker.Index, 3);
        picker.Name = "Marchand";
        picker.Index = 6;
        picker.accept();
    });
    Press(*form, kGraphic);
    Control<QRadioButton>(*form, "RadioButton2")->click();
    Control<QCheckBox>(*form, "CheckBox1")->click();
    Control<QPushButton>(*form, "ButtonOk")->click();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(form->Frequency, 2);
    EXPECT_EQ(form->Route.Repeat, 1);
    EXPECT_EQ(form->GraphicName, "Marchand");

    // The move command proposes the graphic chosen last, but keeps its own target and frequency.
    const auto command = Open();
    command->show();
    EXPECT_TRUE(Targets(*command)->isEnabled());
    EXPECT_EQ(Targets(*command)->currentText(), "Héros");
    // The frequency 2 just accepted for the event editor's page has not leaked into the command.
    EXPECT_TRUE(Control<QRadioButton>(*command, "RadioButton8")->isChecked());
    EXPECT_EQ(command->HelpContext(), 11330);
    WhenShown<TFormSelChar>([](TFormSelChar& picker) {
        EXPECT_EQ(picker.Name, "Marchand");
        EXPECT_EQ(picker.Index, 6);
        picker.reject();
    });
    Press(*command, kGraphic);

    // An edited move line (its target set) does not: it proposes no graphic of another command.
    const auto edited = Open();
    // Setting a target before show() is what marks the line as edited rather than new; it alone
    // separates this form from the previous one.
    edited->Target = kTargetHero;
    edited->show();
    WhenShown<TFormSelChar>([](TFormSelChar& picker) {
        EXPECT_NE(picker.Name, "Marchand");
        EXPECT_EQ(picker.Index, 0);
        picker.reject();
    });
    Press(*edited, kGraphic);
}

TEST_F(EDMoveRouteTest, TheMoveCommandsTargetsAreTheCharactersAndTheMapsEvents)
{
    const auto form = Open();
    form->Target = 7;
    form->Frequency = 3;
    form->show();
    // Five fixed entries come first, then the map's events by id. Row 5 is thus event 3, and row 6
    // is event 7 under its edited name.
    EXPECT_EQ(ComboRows(Targets(*form)), QStringList({"Héros", "Radeau", "Bateau", "Vaisseau", "Cet évènement", "Garde",
                                                 "Coffre neuf"}));
    EXPECT_EQ(Targets(*form)->currentText(), "Coffre neuf");
    EXPECT_TRUE(Control<QRadioButton>(*form, "RadioButton3")->isChecked());
    Targets(*form)->setCurrentIndex(5);
    // QComboBox emits activated only for a user's choice, not for setCurrentIndex, so the signal
    // is sent by hand.
    emit Targets(*form)->activated(5);
    // The target is the event's id, 3, not its row in the list, 5.
    EXPECT_EQ(form->Target, 3);
    Control<QPushButton>(*form, "ButtonOk")->click();

    // OK made them the next command's; an event no longer on the map falls back to the hero.
    const auto next = Open();
    next->show();
    EXPECT_EQ(next->Target, 3);
    EXPECT_EQ(next->Frequency, 3);
    const auto gone = Open();
    // The map holds only events 3 and 7, so this id finds nothing.
    gone->Target = 5;
    gone->show();
    EXPECT_EQ(gone->Target, kTargetHero);
    EXPECT_EQ(Targets(*gone)->currentText(), "Héros");
}

}  // namespace
