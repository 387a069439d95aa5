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
#include "tests/support/WindowTesting.h"

namespace {

// Where each edit of a sub-page stores its text, and its greatest length.
struct TExpectedEdit {
    int Page;
    std::string Name;
    std::string* Place;
    int Max;
};

std::vector<TExpectedEdit> ExpectedEdits(TZynVocabulary& vocabulary)
{
    struct TPlain {
        int Page;
        const char* Name;
        int32_t Chunk;
        int Max;
    };
    const TPlain plain[] = {
        {0, "A10", 38, 30},  {0, "A20", 2, 50},   {0, "A30", 39, 8},   {0, "A40", 4, 50},   {0, "A50", 5, 50},
        {0, "A60", 6, 50},   {0, "A70", 7, 38},   {0, "A80", 8, 10},   {0, "A81", 9, 24},   {0, "A90", 10, 30},
        {1, "D80", 36, 16},  {1, "D90", 37, 26},  {3, "J10", 92, 16},  {3, "J11", 93, 16},  {3, "J12", 95, 8},
        {4, "L10", 101, 10}, {4, "L11", 102, 10}, {4, "L12", 103, 10}, {4, "L15", 106, 10}, {4, "L16", 107, 10},
        {4, "L17", 108, 12}, {4, "L18", 110, 12}, {4, "L19", 112, 12}, {4, "L20", 114, 16}, {4, "L21", 115, 16},
        {4, "L22", 117, 16}, {4, "L23", 118, 12}, {4, "L24", 119, 10}, {4, "L25", 120, 12}, {4, "L26", 121, 12},
        {4, "L27", 122, 12}, {4, "M10", 123, 10}, {4, "M11", 124, 10}, {4, "M12", 125, 10}, {4, "M13", 126, 8},
        {4, "M17", 127, 3},  {4, "M14", 128, 2},  {4, "M15", 129, 2},  {4, "M16", 130, 2},  {4, "M20", 131, 10},
        {4, "M21", 132, 10}, {4, "M22", 133, 10}, {4, "M23", 134, 10}, {4, "M24", 135, 10}, {4, "M25", 136, 10},
        {4, "M26", 137, 10}, {4, "M27", 138, 10}, {4, "M28", 139, 10}, {4, "M29", 140, 10}, {4, "N10", 146, 50},
        {4, "N20", 147, 50}, {4, "N40", 148, 10}, {4, "N30", 151, 50}, {4, "N50", 152, 10}, {4, "N60", 153, 10},
    };
    std::vector<TExpectedEdit> edits;
    for (const TPlain& edit : plain)
        edits.push_back({edit.Page, std::string("OverEdit") + edit.Name, &vocabulary.Texts[edit.Chunk], edit.Max});
    const int shopSuffixes[] = {10, 20, 30, 31, 32, 40, 50, 60, 70, 80, 90};
    const int shopMax[] = {50, 50, 12, 12, 12, 50, 50, 50, 50, 50, 50};
    const std::pair<char, int> shops[] = {{'E', 2}, {'F', 2}, {'G', 3}};
    for (int shop = 0; shop < 3; ++shop)
        for (int n = 0; n < 11; ++n)
            edits.push_back({shops[shop].second, "OverEdit" + std::string(1, shops[shop].first) +
                             std::to_string(shopSuffixes[n]), &vocabulary.GetShop(shop)->Texts[n], shopMax[n]});
    const int innSuffixes[] = {10, 11, 12, 20, 21};
    const int innMax[] = {16, 20, 50, 12, 12};
    for (int inn = 0; inn < 2; ++inn)
        for (int n = 0; n < 5; ++n)
            edits.push_back({3, "OverEdit" + std::string(1, "HI"[inn]) + std::to_string(innSuffixes[n]),
                             &vocabulary.GetInn(inn)->Texts[n], innMax[n]});
    return edits;
}

class VocabularyPageTest : public PageFixture<TFormEDVocabulary> {
protected:
    void SelectTab(int tab)
    {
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
    for (const TExpectedEdit& edit : edits)
        *edit.Place = shown(edit);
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
            const int before = Modifications;
            control->setText(QStringLiteral("é"));
            EXPECT_EQ(*edit.Place, "é") << edit.Name;
            EXPECT_EQ(Modifications, before + 1) << edit.Name;
        }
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
    EXPECT_EQ(Page->findChildren<TOverEdit*>(QStringLiteral("OverEditF10")).size(), 0);
    SelectTab(2);
    EXPECT_EQ(Edit("OverEditF10")->text(), "Bienvenue");
    EXPECT_EQ(DBVocabulary->GetShop(1)->Texts[0], "Bienvenue");
    EXPECT_EQ(Modifications, 1);
    // The next opening in the same run starts on that tab; a fresh run on the first.
    Open();
    EXPECT_EQ(Page->SubPage()->objectName(), "FormEDVocabPage3");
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
