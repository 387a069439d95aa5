/*
 * Drives the battle command dialog through its own controls and compares the outcome with the
 * command list of the global database. The fixture puts four known commands in that list, and each
 * test opens the dialog, edits through the helpers and closes it with OK or Cancel. The dialog
 * edits a copy, so the tests look at both sides: the controls show an edit at once, while the
 * global list must stay as it was until OK. Some tests open the dialog again to see what outlives
 * it.
 */
#include "database/SelBattleCMD.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "TOV_RT/EditorMode.h"
#include "TOV_RT/ZD_DataBase.h"
#include "controls/DialEdits.h"
#include "controls/SmartListBox.h"
#include "shell/DataMaxChg.h"
#include "tests/support/MessageBoxScript.h"
#include "tests/support/WindowTesting.h"

namespace {

using TCommandList = std::vector<std::pair<std::string, int32_t>>;

// Open must come before the other helpers that reach controls, since they go through Dialog.
// SetCommands and Commands need only the database.
class BattleCommandDialogTest : public ::testing::Test {
protected:
    BattleCommandDialogTest()
    {
        SetInsideEditor(true);
        // The kinds skip numbers so that row and kind differ in the last two commands: "Défense"
        // is row 2 with kind 3. A mix-up of the two would show.
        SetCommands({{"Attaque", 0}, {"Magie", 1}, {"Défense", 3}, {"Fuite", 5}});
        Owner.resize(800, 600);
        Owner.show();
    }
    ~BattleCommandDialogTest() override { SetInsideEditor(false); }

    static void SetCommands(const TCommandList& commands)
    {
        TZynBattleCMD& list = *DBBattle->Commands;
        list.Clear();
        for (const auto& [name, kind] : commands) {
            TZynBattleCMDItem* item = static_cast<TZynBattleCMDItem*>(list.Append());
            item->Name = name;
            item->Kind = kind;
        }
    }
    static TCommandList Commands()
    {
        TCommandList commands;
        for (int32_t index = 0; index < DBBattle->Commands->Count(); ++index)
            commands.emplace_back(DBBattle->Commands->GetItem(index)->Name, DBBattle->Commands->GetItem(index)->Kind);
        return commands;
    }

    // Replaces the dialog of an earlier call. A closed dialog stays alive until then, so its
    // result can still be read after the click on OK.
    TFormSelBattleCMD& Open()
    {
        Dialog = std::make_unique<TFormSelBattleCMD>(&Owner);
        Dialog->show();
        return *Dialog;
    }
    template <class T>
    T* Get(const char* name)
    {
        return Control<T>(*Dialog, name);
    }
    void Select(int row)
    {
        Get<TSmartListBox>("DataList")->SetItemIndex(row);
        Dialog->DataListClick();
    }
    // Setting the index from code does not make Qt emit activated, which it keeps for a choice by
    // the user, so the signal is sent by hand.
    void ChooseKind(int kind)
    {
        QComboBox* box = Get<QComboBox>("ComboBox");
        box->setCurrentIndex(kind);
        emit box->activated(kind);
    }
    // The handler is registered before the click, so that it is in place when the count dialog
    // shows; it enters the count and presses that dialog's OK.
    void SetCount(int32_t count)
    {
        WhenShown<TFormDataMaxChange>([count](TFormDataMaxChange& dialog) {
            dialog.findChild<TDialEdit*>("DialEdit1")->SetValue(count);
            dialog.findChild<QPushButton*>("ButtonOk")->click();
        });
        Get<QPushButton>("ButtonMax")->click();
    }

    // Members go in reverse order: Dialog first, then its parent Owner, then the database. With
    // Owner gone first, Qt would delete the dialog as its child and the pointer would delete it
    // again.
    TZynDataBase DataBase;
    QWidget Owner;
    std::unique_ptr<TFormSelBattleCMD> Dialog;
};

}  // namespace

TEST_F(BattleCommandDialogTest, ShowsEachCommandWithItsIdNameAndKind)
{
    TFormSelBattleCMD& dialog = Open();
    EXPECT_EQ(dialog.windowTitle(), "Commandes des combats");
    ASSERT_EQ(Get<QComboBox>("ComboBox")->count(), 7);
    EXPECT_EQ(Get<QComboBox>("ComboBox")->itemText(2), "Sous-compétence");
    EXPECT_EQ(Get<QComboBox>("ComboBox")->itemText(6), "Lien évènement");
    EXPECT_EQ(Get<TOverEdit>("OverEdit1")->maxLength(), 10);
    EXPECT_EQ(Get<TSmartListBox>("DataList")->item(1)->text(), "0002:Magie");
    Select(2);
    EXPECT_EQ(Get<QLabel>("Label1")->text(), "0003:");
    EXPECT_EQ(Get<QLineEdit>("OverEdit1")->text(), "Défense");
    EXPECT_EQ(Get<QComboBox>("ComboBox")->currentIndex(), 3);
    // Selecting a row loads the edit controls, and that must not pass for an edit.
    EXPECT_FALSE(dialog.Changed());
}

TEST_F(BattleCommandDialogTest, OkPutsTheEditedCopyInPlaceAndCancelDropsIt)
{
    Open();
    Select(1);
    Get<QLineEdit>("OverEdit1")->setText("Sorts");
    ChooseKind(2);
    EXPECT_EQ(Get<TSmartListBox>("DataList")->item(1)->text(), "0002:Sorts");
    // Nothing reaches the settings before OK.
    EXPECT_EQ(DBBattle->Commands->GetItem(1)->Name, "Magie");
    EXPECT_TRUE(Dialog->Changed());
    Get<QPushButton>("ButtonCancel")->click();
    // The whole list is compared, so a leaked name or kind would both show.
    EXPECT_EQ(Commands(), (TCommandList{{"Attaque", 0}, {"Magie", 1}, {"Défense", 3}, {"Fuite", 5}}));

    Open();
    Select(1);
    Get<QLineEdit>("OverEdit1")->setText("Sorts");
    ChooseKind(2);
    Get<QPushButton>("ButtonOk")->click();
    EXPECT_EQ(Dialog->result(), QDialog::Accepted);
    EXPECT_EQ(Commands(), (TCommandList{{"Attaque", 0}, {"Sorts", 2}, {"Défense", 3}, {"Fuite", 5}}));
}

TEST_F(BattleCommandDialogTest, CommandsRemovedInTheDialogAreGoneAfterOk)
{
    Open();
    TMessageBoxScript boxes({IDYES});
    SetCount(2);
    EXPECT_TRUE(Dialog->Changed());
    // The copy is already down to 2 commands, but the global list keeps its 4 until OK.
    EXPECT_EQ(DBBattle->Commands->Count(), 4);
    Get<QPushButton>("ButtonOk")->click();
    EXPECT_EQ(Commands(), (TCommandList{{"Attaque", 0}, {"Magie", 1}}));

    Open();
    SetCount(3);
    Get<QPushButton>("ButtonOk")->click();
    ASSERT_EQ(DBBattle->Commands->Count(), 3);
    // Growing from 2 to 3 gives a blank command; the removed "Défense" must not come back.
    EXPECT_EQ(DBBattle->Commands->GetItem(2)->Name, "");
}

TEST_F(BattleCommandDialogTest, FourAndFiveGoRoundTheList)
{
    Open();
    TSmartListBox* list = Get<TSmartListBox>("DataList");
    // Each step starts from the row the last one reached. From row 0, F4 wraps back to 3 and
    // Ctrl+F4 goes on to 2; F5 returns to 3, and Ctrl+F5 wraps forward to 0.
    const std::pair<const char*, int> steps[] = {{"Action_F4", 3},     {"Action_CtrlF4", 2}, {"Action_F5", 3},
                                                 {"Action_CtrlF5", 0}, {"Action_F5", 1}};
    for (const auto& [action, row] : steps) {
        Get<QAction>(action)->trigger();
        EXPECT_EQ(list->ItemIndex(), row) << action;
        EXPECT_EQ(Get<QLabel>("Label1")->text().toStdString(), "000" + std::to_string(row + 1) + ":");
    }
    EXPECT_EQ(Get<QAction>("Action_F4")->shortcut(), QKeySequence(Qt::Key_F4));
    EXPECT_EQ(Get<QAction>("Action_CtrlF5")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F5));
    EXPECT_FALSE(Dialog->Changed());
}

TEST_F(BattleCommandDialogTest, TheListPositionIsKeptFromTheLastOkOnly)
{
    Open();
    Select(2);
    Get<QPushButton>("ButtonOk")->click();
    Open();
    // This is a new dialog object, so the row has to be kept outside the dialog.
    EXPECT_EQ(Get<TSmartListBox>("DataList")->ItemIndex(), 2);
    Select(3);
    Get<QPushButton>("ButtonCancel")->click();
    Open();
    // Row 3 was selected before Cancel, so the row from the earlier OK must win.
    EXPECT_EQ(Get<TSmartListBox>("DataList")->ItemIndex(), 2);
}
