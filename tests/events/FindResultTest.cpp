/*
 * Checks the search for event script lines that use a given variable or switch, and for events by
 * name. Two tables first feed single lines straight to the window's static predicates; the fixture
 * tests then write maps to a project folder, press the window's real controls and compare the list
 * rows. The main window must exist before the search window, and tree entries, map files and
 * common events must be in place before the search button is pressed. The project folder and the
 * variable, switch and common event tables are globals shared with the searched code.
 */
#include "events/FindResult.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include "TOV_RT/RuntimeData.h"
#include "TOV_RT/ZD_CommonEvent.h"
#include "TOV_RT/ZD_DataBase.h"
#include "TOV_RT/ZD_Map.h"
#include "TOV_RT/ZD_MapTree.h"
#include "controls/DashBox.h"
#include "events/SelFindSwitch.h"
#include "events/SelFindVariable.h"
#include "platform/MessageBox.h"
#include "shell/MainUnit.h"
#include "shell/Services.h"
#include "tests/events/EventLines.h"
#include "tests/shell/PickerTestSupport.h"
#include "tests/support/TestSupport.h"

namespace {

// One table row: a script line, the id asked about and the expected answer. What is printed when
// the row fails, since the parameters alone would not tell which case broke.
struct TUseCase {
    const char* What;
    TZynEventScriptLine Line;
    int32_t Id;
    bool Uses;
};

// Takes a plain function pointer, so the static predicates for variables and for switches share
// it. EXPECT rather than ASSERT lets the rows after a failing one still run.
void ExpectUses(bool (*uses)(const TZynEventScriptLine&, int32_t), const std::vector<TUseCase>& cases)
{
    for (const TUseCase& c : cases)
        EXPECT_EQ(uses(c.Line, c.Id), c.Uses) << c.What;
}

// Many rows keep id 5 in place and change only the parameter that gives it meaning: money {0, 1,
// 5} reads variable 5, while {0, 0, 5} is the plain amount 5. Length matters too: the
// ten-parameter 11610 line has 1 wherever the longer form would name and enable its time variable,
// yet must not match id 1.
TEST(FindResultLinesTest, TheLinesThatUseAVariable)
{
    // In 10220 the first parameter selects the target: 0 one variable, 1 a range, 2 a variable
    // holding the index. Range ends may come in either order, so {1, 7, 3} still covers 5. The
    // fifth parameter selects the operand: with 1 or 2 the sixth is a variable id, with 0 or 3 it
    // is a number and must not match.
    ExpectUses(&TFormFindResult::IsFindVariable, {
        {"number input into it", Line(10150, {6, 5}), 5, true},
        {"number input into another", Line(10150, {6, 4}), 5, false},
        {"switch whose id it holds", Line(10210, {2, 5, 0, 0}), 5, true},
        {"switch of the same id", Line(10210, {0, 5, 5, 0}), 5, false},
        {"set it", Line(10220, {0, 5, 5, 0, 0, 3}), 5, true},
        {"added to another", Line(10220, {0, 1, 1, 1, 1, 5}), 5, true},
        {"index of the variable set", Line(10220, {2, 5, 0, 0, 0, 1}), 5, true},
        {"inside a range set", Line(10220, {1, 3, 7, 0, 0, 1}), 5, true},
        {"inside a range written backwards", Line(10220, {1, 7, 3, 0, 0, 1}), 5, true},
        {"outside a range set", Line(10220, {1, 6, 9, 0, 0, 1}), 5, false},
        {"the variable its operand names", Line(10220, {0, 1, 1, 0, 2, 5}), 5, true},
        {"a constant of the same value", Line(10220, {0, 1, 1, 0, 0, 5}), 5, false},
        {"a random range holding it", Line(10220, {0, 1, 1, 0, 3, 5}), 5, false},
        {"timer set from it", Line(10230, {0, 1, 5}), 5, true},
        {"timer started", Line(10230, {1, 1, 5}), 5, false},
        {"money from it", Line(10310, {0, 1, 5}), 5, true},
        {"money of that amount", Line(10310, {0, 0, 5}), 5, false},
        {"item count from it", Line(10320, {0, 0, 1, 1, 5}), 5, true},
        {"party member from it", Line(10330, {0, 1, 5}), 5, true},
        {"hero from it", Line(10410, {2, 5, 0, 0, 7}), 5, true},
        {"experience from it", Line(10410, {1, 2, 0, 1, 5}), 5, true},
        {"hero of that id", Line(10410, {1, 5, 0, 0, 7}), 5, false},
        {"base value from it", Line(10430, {0, 0, 0, 0, 1, 5}), 5, true},
        {"base value kind and constant", Line(10430, {0, 0, 0, 1, 5, 9}), 5, false},
        {"state of the hero it holds", Line(10480, {2, 5, 0, 3}), 5, true},
        {"enemy attack damage kept in it", Line(10500, {0, 0, 100, 0, 0, 0, 1, 5}), 5, true},
        {"enemy attack damage not kept", Line(10500, {0, 0, 100, 0, 0, 0, 0, 5}), 5, false},
        {"monster group from it", Line(10710, {1, 5}), 5, true},
        {"position memorised", Line(10820, {1, 2, 5}), 5, true},
        {"vehicle placed from it", Line(10850, {0, 1, 9, 9, 5, 0}), 5, true},
        {"vehicle placed at a constant", Line(10850, {0, 0, 9, 9, 5, 0}), 5, false},
        {"event placed from it", Line(10860, {10005, 1, 5, 9}), 5, true},
        {"picture from it", Line(11110, {1, 1, 4, 5}), 5, true},
        {"picture at a constant", Line(11110, {1, 0, 4, 5}), 5, false},
        {"terrain id kept in it", Line(10910, {0, 1, 1, 5}), 5, true},
        {"terrain cell from it", Line(10910, {1, 5, 1, 0}), 5, true},
        {"movie placed from it", Line(11560, {1, 5, 9, 1, 1}), 5, true},
        {"key code kept in it", Line(11610, {5, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}), 5, true},
        {"key time kept in it", Line(11610, {1, 1, 1, 1, 1, 0, 0, 5, 1, 0, 0, 0, 0, 0}), 5, true},
        {"key time not kept", Line(11610, {1, 1, 1, 1, 1, 0, 0, 5, 0, 0, 0, 0, 0, 0}), 5, false},
        {"key time without waiting", Line(11610, {1, 0, 1, 1, 1, 0, 0, 5, 1, 0, 0, 0, 0, 0}), 5, false},
        {"direction keys of a ten-parameter line", Line(11610, {9, 1, 1, 1, 1, 1, 1, 1, 1, 1}), 1, false},
        {"condition on it", Line(12010, {1, 4, 1, 5, 0, 0}), 4, true},
        {"condition comparing with it", Line(12010, {1, 4, 1, 5, 0, 0}), 5, true},
        {"condition comparing with the number", Line(12010, {1, 4, 0, 5, 0, 0}), 5, false},
        {"condition on the switch of that id", Line(12010, {0, 5, 0, 0, 0, 0}), 5, false},
        {"event called through it", Line(12330, {2, 5, 6}), 5, true},
        {"event called by reference", Line(12330, {1, 5, 6}), 5, false},
        {"a command without variables", Line(11410, {5}), 5, false},
    });
}

// The counterpart of the variable table, with the selectors read the other way: 10210 starting
// with 2 and 12010 starting with 1 hold variable ids, so a switch of the same number must not
// match. Ranges include both ends, and the teleport and escape points count their switch id only
// when the flag before it is 1.
TEST(FindResultLinesTest, TheLinesThatUseASwitch)
{
    // The route of 11330 from p4 on: a step up, then switch 5 on.
    const std::vector<int32_t> routeOn = {10005, 8, 0, 0, 0, 32, 5};
    // In a route, 32 and 33 are followed by a switch id, so the values must be walked in order
    // rather than searched for 5. A final 32 with no id after it gives no match. The value 300
    // keeps its low eight bits, 300 - 256 = 44, which takes no id, so the following 32, 5 is still
    // found.
    ExpectUses(&TFormFindResult::IsFindSwitch, {
        {"one switch", Line(10210, {0, 5, 5, 0}), 5, true},
        {"range starting with it", Line(10210, {1, 5, 9, 0}), 5, true},
        {"range ending with it", Line(10210, {1, 1, 5, 0}), 5, true},
        {"range around it", Line(10210, {1, 3, 7, 0}), 5, true},
        {"range after it", Line(10210, {1, 6, 9, 0}), 5, false},
        {"switch held in that variable", Line(10210, {2, 5, 0, 0}), 5, false},
        {"condition on it", Line(12010, {0, 5, 0, 0, 0, 0}), 5, true},
        {"condition on the variable of that id", Line(12010, {1, 5, 0, 0, 0, 0}), 5, false},
        {"teleport point turning it on", Line(11810, {0, 1, 2, 3, 1, 5}), 5, true},
        {"teleport point turning none on", Line(11810, {0, 1, 2, 3, 0, 5}), 5, false},
        {"escape point turning it on", Line(11830, {1, 2, 3, 1, 5}), 5, true},
        {"escape point turning none on", Line(11830, {1, 2, 3, 0, 5}), 5, false},
        {"route turning it on", Line(11330, routeOn), 5, true},
        {"route turning it off", Line(11330, {10005, 8, 0, 0, 33, 5}), 5, true},
        {"route turning another on", Line(11330, routeOn), 6, false},
        {"route cut short", Line(11330, {10005, 8, 0, 0, 32}), 5, false},
        {"route with a byte out of range, read by its low eight bits", Line(11330, {10005, 8, 0, 0, 300, 32, 5}), 5,
         true},
        {"variables of that id", Line(10220, {0, 5, 5, 0, 0, 1}), 5, false},
    });
}

// An event of a map: its id, name, cell and the lines of each page (the closing line added).
struct TEventSpec {
    // Becomes the event's key within its map, so two specs of one map with the same id would fill
    // the same event.
    int32_t Id;
    std::string Name;
    int32_t X = 0;
    int32_t Y = 0;
    // Pages are numbered from 1 by position. An empty inner list still creates its page, so {{},
    // {line}} puts the line on page 2; an empty outer list creates no page.
    std::vector<std::vector<TZynEventScriptLine>> Pages;
};

// A project of maps and common events opened in a main window, the search window beside it.
class FindResultTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetApplicationTitle("Tovrel Studio");
        // Created first because Tree() and the edited map are reached through it.
        Main = std::make_unique<TFormZynMain>();
        // The trailing slash is added by hand because the path's string form ends at the folder
        // name.
        ProjectFolder = (TestFolder() / "Projet").string() + "/";
        std::filesystem::create_directories(ProjectFolder);
        // The root entry, which has to exist before the tests hang their maps under parent 0.
        Tree().AddItem(0, 0);
        Window = std::make_unique<TFormFindResult>();
    }
    void TearDown() override
    {
        // The search window goes before the main window it was created beside, and both go before
        // the global folder is cleared so that the next test starts without it.
        Window.reset();
        Main.reset();
        ProjectFolder.clear();
    }

    TZynMapTree& Tree() { return *Main->MapTree; }

    // Touches the tree only. A map that should yield rows also needs WriteMap with the same id,
    // and its kind decides whether the search treats it as a map or as an area.
    void AddEntry(int32_t parent, int32_t id, uint8_t kind, const std::string& name)
    {
        Tree().AddItem(parent, id);
        TZynMapTreeItem* entry = Tree().FindItem(id);
        entry->Kind = kind;
        entry->Name = name;
    }

    // Replaces the whole content of the map. It takes the map as a parameter so that it can fill a
    // temporary map bound for a file as well as the one open in the editor.
    static void Fill(TZynMap& map, const std::vector<TEventSpec>& events)
    {
        map.Reset();
        for (const TEventSpec& spec : events) {
            TZynEventItem* event = map.Events.GetOrCreate(spec.Id);
            event->Name = spec.Name;
            event->X = spec.X;
            event->Y = spec.Y;
            for (size_t p = 0; p < spec.Pages.size(); ++p) {
                TZynEventScriptList& script = event->Pages.GetOrCreate(static_cast<int32_t>(p) + 1)->Commands;
                script.Clear();
                for (const TZynEventScriptLine& line : spec.Pages[p])
                    script.Add(line);
                // Added here so that the specs list just the lines under test; an empty page
                // therefore holds this line alone.
                script.Add(Line(0));
            }
        }
    }

    // Builds a throwaway map and saves it to the project folder, leaving the tree and the editor's
    // map untouched. SetUp must already have set the folder.
    static void WriteMap(int32_t id, const std::vector<TEventSpec>& events)
    {
        TZynMap map(id);
        Fill(map, events);
        map.SaveToProject(id);
    }

    // Clears before adding, so a second call with the same id replaces the lines instead of
    // appending to them.
    static void AddCommonEvent(int32_t id, const std::string& name, const std::vector<TZynEventScriptLine>& lines)
    {
        TZynCommonEventItem* common = DBCommonEvent->GetOrCreate(id);
        common->Name = name;
        common->Commands.Clear();
        for (const TZynEventScriptLine& line : lines)
            common->Commands.Add(line);
        common->Commands.Add(Line(0));
    }

    template <class T>
    T* Get(const char* name)
    {
        return Control<T>(*Window, name);
    }

    // Searches with the given mode and scope, through the window's controls.
    QStringList Search(const char* modeRadio, const char* scopeRadio, const char* list)
    {
        // The mode is clicked before the scope because the name mode disables RadioButton5, and a
        // click on a disabled button does nothing. Leaving that mode first makes the scope
        // selectable again.
        Get<QRadioButton>(modeRadio)->click();
        // RadioButton4 limits the search to the current map, RadioButton5 to the common events,
        // and RadioButton6 covers both the common events and the maps of the tree.
        Get<QRadioButton>(scopeRadio)->click();
        Get<QPushButton>("Button1")->click();
        return Rows(Get<TCustomListBox>(list));
    }
    QStringList SearchSwitch(int32_t id, const char* scopeRadio)
    {
        // Sets the id directly, bypassing the picker, which has its own test.
        Window->SwitchId = id;
        return Search("RadioButton2", scopeRadio, "ListBox2");
    }
    QStringList SearchVariable(int32_t id, const char* scopeRadio)
    {
        Window->VariableId = id;
        return Search("RadioButton1", scopeRadio, "ListBox1");
    }
    QStringList SearchName(const QString& name, const char* scopeRadio)
    {
        // The name has to be in place before Search presses Button1, since that button is disabled
        // in this mode while the text is empty. Search clicks the same radio button again, which
        // leaves the mode unchanged.
        Get<QRadioButton>("RadioButton3")->click();
        Get<QLineEdit>("Edit1")->setText(name);
        return Search("RadioButton3", scopeRadio, "ListBox3");
    }

    // Declared before Window so that member destruction, which runs in reverse order, would also
    // end the search window first.
    std::unique_ptr<TFormZynMain> Main;
    std::unique_ptr<TFormFindResult> Window;
};

// A search without a match writes this single row, so the tests can tell it from a list that was
// never filled.
const QString kNothing = QStringLiteral("Rien n'a été trouvé.");

// Ids and list positions differ on purpose: taking the current id 7 as an index would miss the
// map. Village also uses switch 5 and must stay out of the rows.
TEST_F(FindResultTest, TheCurrentMapIsFoundByIdAndAnAreaSearchesItsMap)
{
    // Maps 1 and 2 were deleted: the current map 7 is the second entry of the list.
    AddEntry(0, 3, kMapTreeMap, "Village");
    AddEntry(0, 7, kMapTreeMap, "Forêt");
    AddEntry(7, 8, kMapTreeArea, "Clairière");
    WriteMap(3, {{1, "Garde", 0, 0, {{Line(10210, {0, 5, 5, 0})}}}});
    // Each matching line gives its own row, so the two lines on page 2 of Coffre list it twice.
    WriteMap(7, {{2, "Coffre", 0, 0, {{}, {Line(10210, {0, 5, 5, 0}), Line(12010, {0, 5, 0, 0, 0, 0})}}},
                 {4, "", 0, 0, {{Line(10210, {1, 1, 9, 1})}}}});

    // Entry 8 is an area under map 7, so choosing it must give the same rows as choosing the map
    // itself.
    for (int32_t current : {7, 8}) {
        Tree().CurrentId = current;
        EXPECT_EQ(SearchSwitch(5, "RadioButton4"),
                  QStringList({"Evènement Coffre, page 2", "Evènement Coffre, page 2", "Evènement , page 1"}))
            << current;
    }
    // Of the lines in map 7, just the range 1 to 9 contains 6, while 10 lies outside it.
    EXPECT_EQ(SearchSwitch(6, "RadioButton4"), QStringList({"Evènement , page 1"}));
    EXPECT_EQ(SearchSwitch(10, "RadioButton4"), QStringList({kNothing}));

    Tree().CurrentId = 42;  // no such entry
    EXPECT_EQ(SearchSwitch(5, "RadioButton4"), QStringList({kNothing}));
}

// Port is added to the tree last but has the lower id, so its row ahead of Château shows that maps
// are not listed in the order they were added.
TEST_F(FindResultTest, EverythingListsTheCommonEventsBeforeTheMapsAndSkipsAreas)
{
    AddCommonEvent(1, "Intro", {Line(10220, {0, 4, 4, 0, 0, 1})});
    // Two lines use variable 4, the second as the value compared with, so this event appears
    // twice. Without a name its row ends after the number, with no colon.
    AddCommonEvent(2, "", {Line(10150, {3, 4}), Line(12010, {1, 1, 1, 4, 0, 0})});
    // The 4 here belongs to a command that takes no variable, so this event must not be listed.
    AddCommonEvent(3, "Fin", {Line(11410, {4})});
    AddEntry(0, 5, kMapTreeMap, "Château");
    AddEntry(5, 6, kMapTreeArea, "Cour");
    AddEntry(0, 2, kMapTreeMap, "Port");
    Tree().CurrentId = 5;
    // The range 2 to 6 contains 4, although neither end equals it.
    WriteMap(2, {{3, "Marin", 0, 0, {{Line(10220, {1, 2, 6, 0, 0, 1})}}}});
    WriteMap(5, {{1, "Roi", 0, 0, {{}, {Line(10150, {3, 4})}}}});
    // A map file under an area's id is not a map of the tree.
    WriteMap(6, {{1, "Fantôme", 0, 0, {{Line(10150, {3, 4})}}}});

    EXPECT_EQ(SearchVariable(4, "RadioButton6"), QStringList({
                                                     "Evènement commun: 0001:Intro",
                                                     "Evènement commun: 0002",
                                                     "Evènement commun: 0002",
                                                     "Carte: Port, évènement 0003:Marin, page 1",
                                                     "Carte: Château, évènement 0001:Roi, page 2",
                                                 }));
    // A search by variable leaves the first result sheet selected; one by name leaves sheet 2.
    EXPECT_EQ(Window->ResultPage, 0);
    EXPECT_EQ(SearchVariable(4, "RadioButton5"),
              QStringList({"Evènement commun: 0001:Intro", "Evènement commun: 0002", "Evènement commun: 0002"}));
    EXPECT_EQ(SearchVariable(99, "RadioButton6"), QStringList({kNothing}));
}

// Each map has its newest state in a different place: map 1 in the project folder, map 2 in the
// editor's memory, map 3 in its work copy. The events are named after their source, so a row from
// an outdated file shows at once.
TEST_F(FindResultTest, TheSearchReadsTheEditedMapsUnsavedState)
{
    AddEntry(0, 1, kMapTreeMap, "Plaine");
    AddEntry(0, 2, kMapTreeMap, "Grotte");
    AddEntry(0, 3, kMapTreeMap, "Tour");
    WriteMap(1, {});
    WriteMap(2, {{1, "Ancien", 0, 0, {{Line(10210, {0, 8, 8, 0})}}}});
    WriteMap(3, {{1, "Projet", 0, 0, {{Line(10210, {0, 8, 8, 0})}}}});
    // Map 3 was edited before: its work copy is the newer one.
    TZynMap workCopy(3);
    Fill(workCopy, {{1, "Copie", 0, 0, {{Line(10210, {0, 8, 8, 0})}}}});
    workCopy.SaveToTemp(3);
    // Marks the entry as having a work copy newer than the project file, which still holds the
    // event Projet.
    Tree().FindItem(3)->Modified = true;

    // Map 2 is in the editor, changed and not saved.
    Tree().CurrentId = 2;
    // Both pages use switch 8, the first directly and the second through the range 7 to 9. The
    // current id is set to 2 beforehand so that this content counts as map 2.
    Fill(*Main->Map, {{1, "Nouveau", 0, 0, {{Line(10210, {0, 8, 8, 0})}, {Line(10210, {1, 7, 9, 0})}}}});
    Main->Map->Modified = true;

    EXPECT_EQ(SearchSwitch(8, "RadioButton6"), QStringList({"Carte: Grotte, évènement 0001:Nouveau, page 1",
                                                            "Carte: Grotte, évènement 0001:Nouveau, page 2",
                                                            "Carte: Tour, évènement 0001:Copie, page 1"}));
    // The test set the flag on the edited map alone, so the search has to carry it over to the
    // tree entry; otherwise the unsaved change would no longer be known there.
    EXPECT_TRUE(Tree().FindItem(2)->Modified);
    EXPECT_EQ(SearchSwitch(8, "RadioButton4"),
              QStringList({"Evènement Nouveau, page 1", "Evènement Nouveau, page 2"}));
}

// The whole name must match: Élèves is not found by élève, nor Élève by Élé. Case is ignored for
// accented letters too. Events without pages are found, and the common event named Élève is not
// listed. Coordinates are padded to three characters, so 7 becomes two spaces and 7.
TEST_F(FindResultTest, EventNamesMatchIgnoringCase)
{
    AddEntry(0, 1, kMapTreeMap, "Plaine");
    AddEntry(0, 2, kMapTreeMap, "Grotte");
    Tree().CurrentId = 2;
    WriteMap(1, {{1, "Élève", 3, 12, {}}, {2, "Maître", 0, 0, {}}});
    WriteMap(2, {{1, "élève", 105, 7, {}}, {2, "Élèves", 1, 1, {}}});
    AddCommonEvent(1, "Élève", {});

    EXPECT_EQ(SearchName("ÉLÈVE", "RadioButton4"), QStringList({"Coord:(105,  7)"}));
    EXPECT_EQ(Window->ResultPage, 2);
    EXPECT_EQ(SearchName("élève", "RadioButton6"),
              QStringList({"Carte: Plaine, coordonnées:(  3, 12)", "Carte: Grotte, coordonnées:(105,  7)"}));
    EXPECT_EQ(SearchName("Élé", "RadioButton6"), QStringList({kNothing}));
}

// The controls are pressed one by one here because Search would click a scope and so lose the
// state under test.
TEST_F(FindResultTest, ANameSearchWithTheCommonEventsStillChosenFindsNothing)
{
    AddEntry(0, 1, kMapTreeMap, "Plaine");
    Tree().CurrentId = 1;
    WriteMap(1, {{1, "Garde", 0, 0, {}}});
    // Must come before the name mode, which disables this button but leaves it checked. The search
    // then runs with a scope that holds no map events, and must not fall back to the maps.
    Get<QRadioButton>("RadioButton5")->click();
    Get<QRadioButton>("RadioButton3")->click();
    EXPECT_FALSE(Get<QRadioButton>("RadioButton5")->isEnabled());
    EXPECT_TRUE(Get<QRadioButton>("RadioButton5")->isChecked());
    Get<QLineEdit>("Edit1")->setText("Garde");
    Get<QPushButton>("Button1")->click();
    EXPECT_EQ(Rows(Get<TCustomListBox>("ListBox3")), QStringList({kNothing}));
}

TEST_F(FindResultTest, TheControlsFollowTheMode)
{
    DBVariable->SetCount(3);
    DBVariable->FindItem(2)->Name = "Or";
    // Leaves switch 9, chosen below, beyond the end of the table, so its box shows a question mark
    // instead of a number and name.
    DBSwitch->SetCount(1);
    Window->VariableId = 2;
    Window->SwitchId = 9;
    // The ids were written straight to the fields, so the boxes have to be refreshed by hand.
    Window->UpdateControls();
    EXPECT_EQ(Window->windowTitle(), "Rechercher");
    EXPECT_EQ(Get<TDashBox>("DashBox1")->Text(), "0002:Or");
    EXPECT_TRUE(Get<TDashBox>("DashBox1")->isEnabled());
    EXPECT_FALSE(Get<TDashBox>("DashBox2")->isEnabled());
    EXPECT_FALSE(Get<QLineEdit>("Edit1")->isEnabled());

    Get<QRadioButton>("RadioButton2")->click();
    EXPECT_EQ(Window->SearchMode, TSearchMode::Switch);
    EXPECT_EQ(Get<TDashBox>("DashBox2")->Text(), "?");  // searched for all the same
    EXPECT_EQ(Get<TDashBox>("DashBox1")->Text(), "0002:Or");  // a disabled box keeps its text
    EXPECT_FALSE(Get<TDashBox>("DashBox1")->isEnabled());

    Get<QRadioButton>("RadioButton3")->click();
    EXPECT_TRUE(Get<QLineEdit>("Edit1")->isEnabled());
    // Still disabled because no name has been typed; the other two modes have an id and need no
    // text.
    EXPECT_FALSE(Get<QPushButton>("Button1")->isEnabled());
    Get<QLineEdit>("Edit1")->setText("Garde");
    EXPECT_EQ(Window->EventName, "Garde");
    EXPECT_TRUE(Get<QPushButton>("Button1")->isEnabled());
    Get<QLineEdit>("Edit1")->clear();
    EXPECT_FALSE(Get<QPushButton>("Button1")->isEnabled());

    Get<QRadioButton>("RadioButton1")->click();
    EXPECT_TRUE(Get<QRadioButton>("RadioButton5")->isEnabled());
    EXPECT_TRUE(Get<QPushButton>("Button1")->isEnabled());

    // Choosing a sheet is remembered; a search brings its own sheet to the front.
    Get<QTabWidget>("PageControl1")->setCurrentIndex(1);
    EXPECT_EQ(Window->ResultPage, 1);
    Get<QPushButton>("Button1")->click();
    EXPECT_EQ(Get<QTabWidget>("PageControl1")->currentIndex(), 0);

    // Shown first, since a window that was never shown would pass the hidden check without the
    // button doing anything.
    Window->show();
    Get<QPushButton>("Button2")->click();
    EXPECT_FALSE(Window->isVisible());
}

// Confirms one picker and cancels the other, so both ways of closing are covered: the first id is
// taken over, the second dropped.
TEST_F(FindResultTest, TheIdBoxesOpenTheirPickerAndTakeItsIdOnOk)
{
    // Gives both tables enough entries for the ids 23 and 12 chosen in the pickers.
    DBVariable->SetCount(30);
    DBSwitch->SetCount(30);
    Window->move(100, 80);
    Window->show();
    // Registered before the click because the picker opens and closes within it: the new id is
    // already checked on the line after.
    WhenShown<TFormSelFindVariable>([this](TFormSelFindVariable& picker) {
        EXPECT_EQ(picker.frameGeometry().topLeft(), Window->frameGeometry().topLeft() + QPoint(16, 16));
        EXPECT_EQ(picker.parentWidget(), Window->parentWidget());
        picker.VariableId = 23;
        picker.accept();
    });
    Get<TDashBox>("DashBox1")->Click();
    EXPECT_EQ(Window->VariableId, 23);
    // Variable 23 has no name, so the box shows the four-digit number without a colon.
    EXPECT_EQ(Get<TDashBox>("DashBox1")->Text(), "0023");

    Get<QRadioButton>("RadioButton2")->click();
    WhenShown<TFormSelFindSwitch>([this](TFormSelFindSwitch& picker) {
        EXPECT_EQ(picker.parentWidget(), Window->parentWidget());
        picker.SwitchId = 12;
        picker.reject();
    });
    Get<TDashBox>("DashBox2")->Click();
    // The cancelled choice of 12 is discarded and the switch id keeps its starting value of 1.
    EXPECT_EQ(Window->SwitchId, 1);
}

// Goes through the service functions instead of the constructor, as a caller that knows just the
// base window type would. The window has no parent, so the returned unique_ptr is its sole owner.
TEST(FindResultServiceTest, TheWindowIsRegisteredAndStartsHidden)
{
    // Stops the test here if nothing is registered, before a window is asked for.
    ASSERT_TRUE(HasFindResult());
    const std::unique_ptr<TFindResultWindow> window = CreateFindResult();
    ASSERT_NE(dynamic_cast<TFormFindResult*>(window.get()), nullptr);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->parentWidget(), nullptr);
}

}  // namespace
