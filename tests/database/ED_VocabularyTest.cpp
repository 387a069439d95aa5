/*
 * Drives the vocabulary page through its own controls and checks that what is typed lands in the
 * global DBVocabulary. Texts go into DBVocabulary before Open, so that the page has something to
 * show; SelectTab then puts a sub-page in place and Edit looks a control up on it by name.
 * Modifications counts the changes the page reports, which is how a test tells one write from none
 * or two. The last test follows the texts further, into the command box of the system page.
 */
#include "database/ED_Vocabulary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QComboBox>
#include <QTest>

#include "TOV_RT/EditorMode.h"
#include "TOV_RT/ZD_DataBase.h"
#include "controls/DialEdits.h"
#include "controls/TabControl.h"
#include "database/ED_System2.h"
#include "platform/GlobalReset.h"
#include "tests/database/PageFixture.h"
#include "tests/database/VocabularyEdits.h"
#include "tests/support/WindowTesting.h"

namespace {

class VocabularyPageTest : public PageFixture<TFormEDVocabulary> {
protected:
    void SelectTab(int tab)
    {
        // Setting the index is followed by the handler of a tab change, which puts the new
        // sub-page in place. Edit searches the current sub-page alone, so a test selects the tab
        // first.
        Control<TTabControl>(*Page, "TabControl")->SetTabIndex(tab);
        Page->TabControlChange();
    }
    TOverEdit* Edit(const std::string& name) { return Control<TOverEdit>(*Page->SubPage(), name.c_str()); }
};

TEST_F(VocabularyPageTest, EveryEditShowsAndWritesItsOwnText)
{
    const std::vector<TExpectedEdit> edits = ExpectedEdits(*DBVocabulary);
    // Each text as long as its edit takes.
    const auto shown = [](const TExpectedEdit& edit) { return ("v" + edit.Name.substr(8)).substr(0, edit.Max); };
    // The names start with the eight letters of OverEdit, so OverEditM14, which takes two
    // characters, gets "vM".
    for (const TExpectedEdit& edit : edits)
        *edit.Place = shown(edit);
    // Two entries that no edit may write: they are compared again at the end, after every edit has
    // written "é".
    DBVocabulary->Texts[20] = "gardé";
    DBVocabulary->Texts[104] = "aussi";
    Open();
    for (int tab = 0; tab < TFormEDVocabulary::kSubPageCount; ++tab) {
        SelectTab(tab);
        int onPage = 0;
        for (const TExpectedEdit& edit : edits) {
            if (edit.Page != tab)
                continue;
            ++onPage;
            TOverEdit* control = Edit(edit.Name);
            ASSERT_NE(control, nullptr);
            EXPECT_EQ(control->text().toStdString(), shown(edit)) << edit.Name;
            EXPECT_EQ(control->maxLength(), edit.Max) << edit.Name;
            // Narrower than its longest text, the edit shows the text's beginning.
            EXPECT_EQ(control->cursorPosition(), 0) << edit.Name;
            // One change of text must count as one modification, neither none nor two.
            const int before = Modifications;
            control->setText(QStringLiteral("é"));
            EXPECT_EQ(*edit.Place, "é") << edit.Name;
            EXPECT_EQ(Modifications, before + 1) << edit.Name;
        }
        // The sub-page holds no edit beyond the expected ones, which the lookup by name alone
        // would not notice.
        EXPECT_EQ(Page->SubPage()->findChildren<TOverEdit*>().size(), static_cast<size_t>(onPage)) << tab;
    }
    EXPECT_EQ(DBVocabulary->Texts[20], "gardé");
    EXPECT_EQ(DBVocabulary->Texts[104], "aussi");
}

TEST_F(VocabularyPageTest, TypedTextStopsAtTheMaximumAndKeepsItsBlanks)
{
    Open();
    SelectTab(4);
    TOverEdit* shortEdit = Edit("OverEditM14");
    shortEdit->setFocus();
    // Typed key by key, as the maximum of two then drops the last letter.
    QTest::keyClicks(shortEdit, "Lvl");
    EXPECT_EQ(DBVocabulary->Texts[128], "Lv");
    TOverEdit* blanks = Edit("OverEditN50");
    blanks->setFocus();
    QTest::keyClicks(blanks, " O k ");
    EXPECT_EQ(DBVocabulary->Texts[152], " O k ");
}

TEST_F(VocabularyPageTest, TheTabIsRememberedAndOnlyItsSubPageLives)
{
    Open();
    EXPECT_EQ(Control<TTabControl>(*Page, "TabControl")->TabIndex(), 0);
    EXPECT_EQ(Page->SubPage()->objectName(), "FormEDVocabPage1");
    SelectTab(2);
    Edit("OverEditF10")->setText("Bienvenue");
    SelectTab(0);
    // Leaving the tab destroyed its edits; the text comes back below because DBVocabulary kept it.
    EXPECT_EQ(Page->findChildren<TOverEdit*>(QStringLiteral("OverEditF10")).size(), 0);
    SelectTab(2);
    EXPECT_EQ(Edit("OverEditF10")->text(), "Bienvenue");
    EXPECT_EQ(DBVocabulary->GetShop(1)->Texts[0], "Bienvenue");
    // Building the sub-page again with the stored text counts as no modification.
    EXPECT_EQ(Modifications, 1);
    // The next opening in the same run starts on that tab; a fresh run on the first.
    Open();
    EXPECT_EQ(Page->SubPage()->objectName(), "FormEDVocabPage3");
    // The page goes before the globals it works on are reset.
    Page.reset();
    ResetGlobals();
    Open();
    EXPECT_EQ(Page->SubPage()->objectName(), "FormEDVocabPage1");
}

TEST_F(VocabularyPageTest, TheCommandTextsNameTheMenuCommands)
{
    DBSystem->SetMenuCommandCount(0);
    Open();
    SelectTab(4);
    const char* edits[] = {"OverEditL15", "OverEditL16", "OverEditL17", "OverEditL18",
                           "OverEditL23", "OverEditL24", "OverEditL25"};
    QStringList names = {"(Aucune)"};
    for (const char* name : edits) {
        // The text typed is the end of the edit's name, "L15" for OverEditL15, so the order of the
        // box shows which edit names which command.
        names << QString::fromLatin1(name).mid(8);
        Edit(name)->setText(names.back());
    }
    names << "Mode d'ATB";
    TFormEDSystem2 menus(&Host);
    QStringList shown;
    auto* box = Control<QComboBox>(menus, "ComboBox1");
    for (int row = 0; row < box->count(); ++row)
        shown << box->itemText(row);
    EXPECT_EQ(shown, names);
}

}  // namespace
