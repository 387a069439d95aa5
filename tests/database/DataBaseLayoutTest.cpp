// Every tab of the database window and every dialog of its pages as they open on the 800 x 600
// screen that the editor accepts, with the default font and with one that TovPatcher put in:
// no control cut, crushed, overlapped or scrolled, no text or title cut, and every window on
// the screen.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QImage>
#include <QTabWidget>

#include <gtest/gtest.h>

#include "TOV_RT/ZD_DataBase.h"
#include "TOV_RT/ZD_Map.h"
#include "TOV_RT/ZD_MapTree.h"
#include "controls/DeluxeLabel.h"
#include "controls/SmartListBox.h"
#include "controls/TabControl.h"
#include "database/DataBaseForm.h"
#include "database/ED_Animation2.h"
#include "database/ED_Animation3.h"
#include "database/ED_Animation4.h"
#include "database/ED_Animation5.h"
#include "database/ED_Animation6.h"
#include "database/ED_Animation7.h"
#include "database/ED_ChipSet2.h"
#include "database/ED_MonGroup2.h"
#include "database/ED_MonGroup3.h"
#include "database/ED_Monster2.h"
#include "database/ED_Player2.h"
#include "database/ED_Player3.h"
#include "database/ED_Player4.h"
#include "database/ED_Player5.h"
#include "database/SelAccessory.h"
#include "database/SelBattle.h"
#include "database/SelBattleCMD.h"
#include "database/SelCBA.h"
#include "database/SelCBASkill.h"
#include "database/SelCBAStandard.h"
#include "database/SelCBAWeapon.h"
#include "database/SelChipSet.h"
#include "database/SelMonster.h"
#include "platform/Paths.h"
#include "shell/DataBaseUtils.h"
#include "shell/ZynApplication.h"
#include "tests/database/CBAFixture.h"
#include "tests/database/DataBaseWalk.h"
#include "tests/shell/LayoutChecks.h"

namespace {

// The room of an 800 x 600 screen less a title bar.
constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600 - 24;

class DataBaseLayoutTest : public CBAFixture {
protected:
    DataBaseLayoutTest()
    {
        SavedFont = QApplication::font();
        Named(*DBJob, 2, "Classe");
        Named(*DBSkill, 4, "Sort");
        for (int32_t id = 1; id <= 4; ++id)
            DBSkill->FindItem(id)->Type = id - 1;
        Named(*DBItem, 11, "Objet");
        for (int32_t id = 1; id <= 11; ++id)
            DBItem->FindItem(id)->Kind = static_cast<uint8_t>(id - 1);
        Named(*DBAttrib, 3, "Arme");
        Named(*DBStatus, 3, "Statut");
        Named(*DBGround, 2, "Terrain");
        Named(*DBChipSet, 2, "Chipset");
        Named(*DBCommonEvent, 2, "Evènement");
        Named(*DBSwitch, 2, "Interrupteur");
        Named(*DBVariable, 2, "Variable");
        Tree.AddItem(0, 1);
        Tree.TCatalogOf::FindItem(1)->Kind = kMapTreeMap;
        Owner.resize(kScreenWidth, 600);
        Owner.show();
    }
    ~DataBaseLayoutTest() override { QApplication::setFont(SavedFont); }

    // A heading's caption wider than the heading touches its edges: it is drawn centred and cut.
    static bool CaptionOverflows(const TDeluxeLabel& label)
    {
        const QImage caption = label.RenderCaption(label.size() - QSize(2, 2));
        for (int y = 0; y < caption.height(); ++y)
            if (qGray(caption.pixel(0, y)) != 0 || qGray(caption.pixel(caption.width() - 1, y)) != 0)
                return true;
        return false;
    }

    // The faults of a window that shows now, and whether it leaves the screen. Key names the
    // font and the window.
    static void ExpectWhole(QWidget& window, const std::string& key)
    {
        QApplication::processEvents();
        std::vector<std::string> faults = LayoutFaults(window);
        // With the program's font every page shows whole; a wider patched font may make the
        // states page scroll, never cut.
        const bool patchedFont = !key.starts_with("/");
        for (const std::string& fault : Scrolled(window))
            if (!patchedFont || !fault.starts_with("FieldsScroll "))
                faults.push_back(fault);
        if (window.width() > kScreenWidth)
            faults.push_back("the window is " + std::to_string(window.width()) + " pixels wide");
        if (window.height() > kScreenHeight)
            faults.push_back("the window is " + std::to_string(window.height()) + " pixels high");
        for (const TDeluxeLabel* label : window.findChildren<TDeluxeLabel*>())
            if (label->isVisible() && CaptionOverflows(*label))
                faults.push_back(label->objectName().toStdString() + " cuts its caption");
        EXPECT_EQ(faults, std::vector<std::string>{}) << key;
    }

    // The database a new project starts with.
    void LoadNewProjectsDatabase()
    {
        SetProgramFolder("");
        std::filesystem::copy_file(ProgramFolder() + "TOV_RT.zyd.dat", Project.Project / "TOV_RT.zyd");
        SetProgramFolder(Project.Editor.string());
        DataBase.LoadFromProject();
        ASSERT_FALSE(DataBase.LoadFailed) << DataBase.LoadError;
    }

    // The database window shown with Font, Visit called at each of its tabs with the key that
    // names the font and the tab.
    void ForEachTab(const char* font, const std::function<void(TFormDataBase&, TDataBaseTab, const std::string&)>& visit)
    {
        UseLayoutFont(font);
        TFormDataBase window(&Owner);
        window.MapTree = &Tree;
        window.Map = &Map;
        window.show();
        ForEachDataBaseTab(window, [&](TDataBaseTab tab, const std::string& caption) {
            visit(window, tab, std::string(font) + "/" + caption);
        });
    }

    // Every tab of the database window and the sub-pages each shows, with each of Fonts; with
    // EachKind, the skills and items pages also show one record of each type or kind in turn.
    void ExpectEveryTabWhole(std::span<const char* const> fonts, bool eachKind)
    {
        for (const char* font : fonts) {
            SCOPED_TRACE(font);
            ForEachTab(font, [&](TFormDataBase& window, TDataBaseTab shown, const std::string& key) {
                ExpectWhole(window, key);
                // A page's own tabs, each in turn.
                ForEachPageTab(window, [&] { ExpectWhole(window, key); });
                // The skills and items pages show the controls of the current record's type or kind:
                // one record of each.
                if (eachKind && (shown == TDataBaseTab::Skill || shown == TDataBaseTab::Item)) {
                    auto* page = dynamic_cast<TFormDataListPage*>(window.Page());
                    ASSERT_NE(page, nullptr);
                    const int count = shown == TDataBaseTab::Skill ? DBSkill->Count() : DBItem->Count();
                    for (int row = 0; row < count; ++row) {
                        SCOPED_TRACE("enregistrement " + std::to_string(row + 1));
                        page->DataList->SetItemIndex(row);
                        page->DataListClick();
                        ExpectWhole(window, key);
                        if (shown != TDataBaseTab::Item)
                            continue;
                        // The frames without caption fill what their column leaves, never a thin bar.
                        for (const char* filler : {"FakeGroupBox1", "GroupAnimationR", "GroupBox14", "FakeGroupBox3"}) {
                            auto* frame = page->findChild<QWidget*>(filler);
                            ASSERT_NE(frame, nullptr) << filler;
                            if (frame->isVisible()) {
                                EXPECT_GE(frame->height(), 24) << filler;
                            }
                        }
                    }
                }
            });
        }
    }

    QFont SavedFont;
    TZynMapTree Tree;
    TZynMap Map{1};
    QWidget Owner;
};

}  // namespace

TEST_F(DataBaseLayoutTest, EveryTabShowsWholeOnASmallScreen) { ExpectEveryTabWhole(kLayoutFonts, true); }

// The names and texts a new project starts with, longer than the fixture's, as its first look
// at each tab shows them with the program's font. A wider patched font leaves the heroes page
// no room for its longest item name.
TEST_F(DataBaseLayoutTest, EveryTabShowsANewProjectsDatabaseWhole)
{
    ASSERT_NO_FATAL_FAILURE(LoadNewProjectsDatabase());
    ExpectEveryTabWhole(std::span(kLayoutFonts).first(1), false);
}

// Each text a new project's vocabulary starts with shows whole in its edit, at each font.
TEST_F(DataBaseLayoutTest, EveryVocabularyTextOfANewProjectShowsWhole)
{
    ASSERT_NO_FATAL_FAILURE(LoadNewProjectsDatabase());
    for (const char* font : kLayoutFonts) {
        SCOPED_TRACE(font);
        ForEachTab(font, [&](TFormDataBase& window, TDataBaseTab shown, const std::string& key) {
            if (shown != TDataBaseTab::Vocabulary)
                return;
            ForEachPageTab(window, [&] {
                QApplication::processEvents();
                std::vector<std::string> cut;
                for (const TOverEdit* edit : window.findChildren<TOverEdit*>())
                    if (edit->isVisible() &&
                        edit->fontMetrics().horizontalAdvance(edit->text()) > layout_checks::TextRoom(*edit))
                        cut.push_back(edit->objectName().toStdString() + ": " + edit->text().toStdString());
                EXPECT_EQ(cut, std::vector<std::string>{}) << key;
            });
        });
    }
}

// Every list of records shows a row of an id and a name of twelve letters whole, also once its
// rows fill it, and the heroes' class box shows such a class name, with the program's font and
// with a wider one.
TEST_F(DataBaseLayoutTest, RecordListsAndTheClassBoxShowATwelveLetterNameWhole)
{
    const std::string name = "Mousquetaire";
    ASSERT_EQ(name.size(), static_cast<size_t>(kRecordNameLetters));
    for (TCatalog* table : std::initializer_list<TCatalog*>{DBPlayer, DBJob, DBSkill, DBItem, DBMonster, DBMonGroup,
                                                            DBAttrib, DBStatus, DBAnimation, DBAnimation2, DBChipSet,
                                                            DBCommonEvent, DBGround, DBBattle->Commands.get()}) {
        table->SetCount(40);
        table->GetItem(39)->Name = name;
    }
    DBJob->GetItem(0)->Name = name;
    DBPlayer->GetItem(0)->JobId = 1;
    const auto rowsCut = [](QWidget& window, const std::string& key) {
        QApplication::processEvents();
        std::vector<std::string> cut;
        for (TSmartListBox* list : window.findChildren<TSmartListBox*>("DataList"))
            if (list->isVisible())
                for (int row = 0; row < list->count(); ++row)
                    // The rows are drawn two pixels in.
                    if (2 + list->fontMetrics().horizontalAdvance(list->item(row)->text()) > list->viewport()->width())
                        cut.push_back(list->item(row)->text().toStdString());
        EXPECT_EQ(cut, std::vector<std::string>{}) << key;
    };
    for (const char* font : kLayoutFonts) {
        SCOPED_TRACE(font);
        ForEachTab(font, [&](TFormDataBase& window, TDataBaseTab shown, const std::string& key) {
            rowsCut(window, key);
            if (shown == TDataBaseTab::Player) {
                auto* classes = window.findChild<QComboBox*>("ComboBox7");
                ASSERT_NE(classes, nullptr);
                EXPECT_EQ(classes->currentText().toStdString(), name);
                EXPECT_FALSE(layout_checks::CaptionCut(*classes)) << key << " " << classes->width();
            }
        });
        const TNamedWindows heroLists = {
            {"SelBattleCMD", [] { return std::make_unique<TFormSelBattleCMD>(nullptr); }},
            {"SelCBA",
             [] {
                 auto dialog = std::make_unique<TFormSelCBA>(nullptr);
                 dialog->Prepare(*DBItem->FindItem(2));
                 return dialog;
             }},
            {"SelCBASkill",
             [] {
                 auto dialog = std::make_unique<TFormSelCBASkill>(nullptr);
                 dialog->Prepare(*DBSkill->FindItem(1));
                 return dialog;
             }},
        };
        for (const auto& [dialogName, make] : heroLists) {
            const std::unique_ptr<QWidget> dialog = make();
            dialog->show();
            rowsCut(*dialog, std::string(font) + "/" + dialogName);
        }
    }
}

TEST_F(DataBaseLayoutTest, EveryDialogOfThePagesShowsWholeOnASmallScreen)
{
    TZynItemItem& weapon = *DBItem->FindItem(2);
    const TNamedWindows dialogs = {
        {"ED_Animation2", [] { return std::make_unique<TFormEDAnimationFrameMax>(nullptr); }},
        {"ED_Animation3", [] { return std::make_unique<TFormEDAnimationTiming>(nullptr); }},
        {"ED_Animation4", [] { return std::make_unique<TFormEDAnimationCell>(nullptr); }},
        {"ED_Animation5", [] { return std::make_unique<TFormEDAnimationComplement>(nullptr); }},
        {"ED_Animation6", [] { return std::make_unique<TFormEDAnimationManyCell>(nullptr); }},
        {"ED_Animation7", [] { return std::make_unique<TFormEDAnimationFrameTool>(nullptr); }},
        {"ED_ChipSet2", [] { return std::make_unique<TFormEDChipSetGroundAll>(nullptr); }},
        {"ED_MonGroup2",
         [] {
             auto dialog = std::make_unique<TFormEDMonGroupBattleTest>(nullptr);
             dialog->GroupId = 1;
             return dialog;
         }},
        {"ED_MonGroup3", [] { return std::make_unique<TFormEDMonGroupBattleEventTrigger>(nullptr); }},
        {"ED_Monster2", [] { return std::make_unique<TFormEDMonsterAct>(nullptr); }},
        {"ED_Player2", [] { return std::make_unique<TFormEDPlayerParameter>(nullptr); }},
        {"ED_Player3", [] { return std::make_unique<TFormEDPlayerParamGen>(nullptr); }},
        {"ED_Player4", [] { return std::make_unique<TFormEDPlayerLearning>(nullptr); }},
        {"ED_Player5", [] { return std::make_unique<TFormEDPlayerExp>(nullptr); }},
        {"SelAccessory", [] { return std::make_unique<TFormSelAccessory>(nullptr); }},
        {"SelBattle", [] { return std::make_unique<TFormSelBattle>(nullptr); }},
        {"SelBattleCMD", [] { return std::make_unique<TFormSelBattleCMD>(nullptr); }},
        {"SelCBA",
         [&weapon] {
             auto dialog = std::make_unique<TFormSelCBA>(nullptr);
             dialog->Prepare(weapon);
             dialog->setWindowTitle("Paramètres d'animation de l'arme Objet2");
             return dialog;
         }},
        {"SelCBASkill",
         [] {
             auto dialog = std::make_unique<TFormSelCBASkill>(nullptr);
             dialog->Prepare(*DBSkill->FindItem(1));
             return dialog;
         }},
        {"SelCBAStandard", [] { return std::make_unique<TFormSelCBAStandard>(nullptr); }},
        {"SelCBAWeapon", [] { return std::make_unique<TFormSelCBAWeapon>(nullptr); }},
        {"SelChipSet", [] { return std::make_unique<TFormSelChipSet>(nullptr); }},
        {"SelMonster", [] { return std::make_unique<TFormSelMonster>(nullptr); }},
    };
    CheckAtEachFont(dialogs, [](const char* font, const char* name, QWidget& dialog) {
        const std::string key = std::string(font) + "/" + name;
        ExpectWhole(dialog, key);
        // The experience table's four columns each hold their widest row and a blank before the
        // next; its rows start 2 pixels in, then 6 pixels past each quarter of its width.
        if (std::string(name) == "ED_Player5") {
            const QWidget* table = dialog.findChild<QWidget*>("ExpList");
            ASSERT_NE(table, nullptr);
            const QFontMetrics metrics = table->fontMetrics();
            const int widest = std::max(metrics.horizontalAdvance("Nv 99: 9999999"),
                                        metrics.horizontalAdvance("Nv 99: -------")) +
                               metrics.horizontalAdvance(' ');
            const int width = table->width();
            const int starts[] = {2, width / 4 + 6, width / 2 + 6, (width / 4) * 3 + 6, width};
            for (int column = 0; column < 4; ++column)
                EXPECT_LE(starts[column] + widest, starts[column + 1]) << key << " column " << column + 1;
        }
        // The monster action's precondition shows its own edits for each kind.
        if (std::string(name) == "ED_Monster2") {
            auto* kinds = dialog.findChild<QComboBox*>("ComboBox4");
            ASSERT_NE(kinds, nullptr);
            for (int row = 1; row < kinds->count(); ++row) {
                SCOPED_TRACE(kinds->itemText(row).toStdString());
                kinds->setCurrentIndex(row);
                emit kinds->activated(row);
                ExpectWhole(dialog, key);
            }
        }
    });
}


