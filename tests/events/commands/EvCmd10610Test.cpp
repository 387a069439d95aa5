// The dialogs that change a hero's name, title, map graphic and face: they start from what the
// hero has now and remember only the hero.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "TOV_RT/ZD_Player.h"
#include "controls/ScrollFrame.h"
#include "events/EventCommands.h"
#include "events/commands/CharacterPreview.h"
#include "events/commands/EvCmd10630.h"
#include "events/commands/EvCmd10640.h"
#include "shell/SelChar.h"
#include "shell/SelFace.h"
#include "tests/events/commands/CommandDialogTesting.h"
#include "tests/events/commands/PreviewTesting.h"
#include "tests/shell/ShellDialogs.h"

namespace {

using TRowList = std::vector<std::string>;

bool IsClear(const TCorviaSheet& sheet)
{
    return std::all_of(sheet.Pixels().begin(), sheet.Pixels().end(), [](uint8_t pixel) { return pixel == 0; });
}

QComboBox* HeroList(QWidget& dialog) { return Control<QComboBox>(dialog, "ComboBox1"); }
QLineEdit* TextEdit(QWidget& dialog) { return Control<QLineEdit>(dialog, "OverEdit1"); }

// Four heroes with their names, titles, graphics and faces; a project whose character set
// "Héros" is 12 x 8 frames of 24 x 32 and whose face set "Visages" is 4 x 4 faces of 48 x 48.
class HeroLookDialogsTest : public CommandDialogTest {
protected:
    HeroLookDialogsTest()
    {
        WritePicture(Project.Project / "CharSet" / "Héros.png", NumberedBlocks(12, 8, 24, 32));
        WritePicture(Project.Project / "FaceSet" / "Visages.png", NumberedBlocks(4, 4, 48, 48));
        const char* names[] = {"Alex", "Brian", "Chloé", "Dana"};
        DBPlayer->SetCount(4);
        for (int32_t id = 1; id <= 4; ++id) {
            auto* hero = static_cast<TZynPlayerItem*>(DBPlayer->FindItem(id));
            hero->Name = names[id - 1];
            hero->Title = std::string("Grade ") + names[id - 1];
            hero->CharSetName = "Héros";
            hero->CharIndex = id + 1;
            hero->Transparent = id == 2 ? 1 : 0;
            hero->FaceName = "Visages";
            hero->FaceIndex = id + 4;
        }
    }

    static TZynPlayerItem& Hero(int32_t id) { return *static_cast<TZynPlayerItem*>(DBPlayer->FindItem(id)); }

    // Runs Code on Lines, acts on the shown dialog, then confirms (or cancels) and answers the lines.
    TRowList Confirm(int32_t code, std::function<void(TFormEvCmdBase&)> act = {}, bool ok = true)
    {
        Run(code, [&](TFormEvCmdBase& dialog) {
            if (act)
                act(dialog);
            ok ? ClickOk(dialog) : ClickCancel(dialog);
        });
        return Dump(Lines);
    }
    TRowList New(int32_t code, std::function<void(TFormEvCmdBase&)> act = {}, bool ok = true)
    {
        Lines.Clear();
        return Confirm(code, std::move(act), ok);
    }
    TRowList Edit(const TZynEventScriptLine& line, std::function<void(TFormEvCmdBase&)> act = {})
    {
        SetLines(Lines, {line});
        return Confirm(line.Code, std::move(act));
    }

    TProjectFixture Project;
};

// The character's block of set index I starts at ((I mod 4) x 72, (I div 4) x 128): its top left
// frame is that of column 3 (I mod 4), row 4 (I div 4) of the set.
int32_t FirstFrameOf(int32_t index) { return 1 + 3 * (index % 4) + 12 * 4 * (index / 4); }

TEST_F(HeroLookDialogsTest, TheTextStartsAsTheHerosAndFollowsTheChosenHero)
{
    struct TCase {
        int32_t Code;
        std::string TZynPlayerItem::*Field;
    };
    for (const TCase& c : {TCase{kCmdHeroName, &TZynPlayerItem::Name}, TCase{kCmdHeroTitle, &TZynPlayerItem::Title}}) {
        SCOPED_TRACE(c.Code);
        const std::string code = std::to_string(c.Code);
        EXPECT_EQ(New(c.Code,
                      [&](TFormEvCmdBase& dialog) {
                          EXPECT_EQ(HeroList(dialog)->currentIndex(), 0);
                          EXPECT_EQ(TextEdit(dialog)->text().toStdString(), Hero(1).*c.Field);
                          Choose(HeroList(dialog), 2);
                          EXPECT_EQ(TextEdit(dialog)->text().toStdString(), Hero(3).*c.Field);
                          // What was typed goes with the hero it was typed for.
                          TextEdit(dialog)->setText("Nouveau");
                          Choose(HeroList(dialog), 3);
                          EXPECT_EQ(TextEdit(dialog)->text().toStdString(), Hero(4).*c.Field);
                          TextEdit(dialog)->setText("Nouveau");
                      }),
                  TRowList{"0:" + code + " [4] Nouveau"});
        // The next new command starts with that hero and what the hero has now.
        Hero(4).*c.Field = "Daniel";
        EXPECT_EQ(New(c.Code,
                      [](TFormEvCmdBase& dialog) {
                          EXPECT_EQ(HeroList(dialog)->currentIndex(), 3);
                          EXPECT_EQ(TextEdit(dialog)->text(), "Daniel");
                      }),
                  TRowList{"0:" + code + " [4] Daniel"});
        // An edited line keeps its own text; choosing a hero, even the same one, discards it.
        EXPECT_EQ(Edit(Line(c.Code, {2}, "Zorro"),
                       [](TFormEvCmdBase& dialog) {
                           EXPECT_EQ(HeroList(dialog)->currentIndex(), 1);
                           EXPECT_EQ(TextEdit(dialog)->text(), "Zorro");
                       }),
                  TRowList{"0:" + code + " [2] Zorro"});
        EXPECT_EQ(Edit(Line(c.Code, {2}, "Zorro"),
                       [](TFormEvCmdBase& dialog) { Choose(HeroList(dialog), 1); }),
                  TRowList{"0:" + code + " [2] " + Hero(2).*c.Field});
        // A hero past the list becomes the first, the line's text kept.
        EXPECT_EQ(Edit(Line(c.Code, {9}, "Zorro")), TRowList{"0:" + code + " [1] Zorro"});
    }
}

TEST_F(HeroLookDialogsTest, TheTextTakesTwelveCharactersAndMayBeEmpty)
{
    for (const int32_t code : {kCmdHeroName, kCmdHeroTitle}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(New(code,
                      [](TFormEvCmdBase& dialog) {
                          // The heroes are chosen from the list only: no typed name can miss them.
                          EXPECT_FALSE(HeroList(dialog)->isEditable());
                          QLineEdit* edit = TextEdit(dialog);
                          edit->clear();
                          QTest::keyClicks(edit, "Eloise-Marie-Anne");
                          EXPECT_EQ(edit->text(), "Eloise-Marie");
                      }),
                  TRowList{"0:" + std::to_string(code) + " [1] Eloise-Marie"});
        EXPECT_EQ(New(code, [](TFormEvCmdBase& dialog) { TextEdit(dialog)->clear(); }),
                  TRowList{"0:" + std::to_string(code) + " [1]"});
        // A longer stored text is shown whole.
        EXPECT_EQ(Edit(Line(code, {1}, "Un nom bien plus long")), TRowList{"0:" + std::to_string(code) + " [1] Un nom bien plus long"});
        // So is a hero's own longer text; typing adds nothing to it.
        Hero(2).Name = Hero(2).Title = "Alexandrine-Jo";
        EXPECT_EQ(New(code,
                      [](TFormEvCmdBase& dialog) {
                          Choose(HeroList(dialog), 1);
                          QLineEdit* edit = TextEdit(dialog);
                          edit->end(false);
                          QTest::keyClicks(edit, "x");
                          EXPECT_EQ(edit->text(), "Alexandrine-Jo");
                      }),
                  TRowList{"0:" + std::to_string(code) + " [2] Alexandrine-Jo"});
    }
}

// Cancel writes nothing, remembers nothing, and the database keeps the heroes' own values.
TEST_F(HeroLookDialogsTest, CancelKeepsTheLinesTheHeroAndTheDatabase)
{
    const int32_t codes[] = {kCmdHeroName, kCmdHeroTitle, kCmdHeroGraphic, kCmdHeroFace};
    for (const int32_t code : codes) {
        SCOPED_TRACE(code);
        SetLines(Lines, {Line(code, {3, 1, 1}, "Zorro")});
        const TRowList before = Dump(Lines);
        EXPECT_EQ(Confirm(
                      code, [](TFormEvCmdBase& dialog) { Choose(HeroList(dialog), 1); }, false),
                  before);
        // The next new command still starts with hero 1.
        EXPECT_EQ(New(code).at(0).substr(0, 10), "0:" + std::to_string(code) + " [1");
    }
    EXPECT_EQ(Hero(3).Name, "Chloé");
    EXPECT_EQ(Hero(3).Title, "Grade Chloé");
    EXPECT_EQ(Hero(3).CharSetName, "Héros");
    EXPECT_EQ(Hero(3).CharIndex, 4);
    EXPECT_EQ(Hero(3).FaceIndex, 7);
}

TEST_F(HeroLookDialogsTest, TheGraphicStartsAsTheHerosWithItsTranslucency)
{
    EXPECT_EQ(New(kCmdHeroGraphic,
                  [](TFormEvCmdBase& dialog) {
                      auto& graphic = dynamic_cast<TFormEvCmd10630&>(dialog);
                      auto* translucent = Control<QCheckBox>(dialog, "CheckBox1");
                      EXPECT_FALSE(translucent->isChecked());
                      EXPECT_EQ(BlockAt(graphic.Sheet, 0, 0), FirstFrameOf(2));
                      Choose(HeroList(dialog), 1);
                      EXPECT_TRUE(translucent->isChecked());
                      EXPECT_EQ(BlockAt(graphic.Sheet, 0, 0), FirstFrameOf(3));
                      auto* preview = Control<TScrollFrame>(dialog, "ScrollFrame1");
                      preview->viewport()->grab();
                      EXPECT_EQ(graphic.Sheet.Opacity, 160);
                      translucent->click();
                      preview->viewport()->grab();
                      EXPECT_EQ(graphic.Sheet.Opacity, 255);
                      translucent->click();
                  }),
              TRowList{"0:10630 [2 3 1] Héros"});
    // The next one starts with hero 2 as the database has it now.
    Hero(2).Transparent = 0;
    Hero(2).CharIndex = 7;
    EXPECT_EQ(New(kCmdHeroGraphic,
                  [](TFormEvCmdBase& dialog) {
                      EXPECT_EQ(BlockAt(dynamic_cast<TFormEvCmd10630&>(dialog).Sheet, 0, 0), FirstFrameOf(7));
                  }),
              TRowList{"0:10630 [2 7 0] Héros"});
    // An edited line keeps its graphic and its translucency flag, which counts only as 1.
    EXPECT_EQ(Edit(Line(kCmdHeroGraphic, {4, 0, 1}, "Autre")), TRowList{"0:10630 [4 0 1] Autre"});
    EXPECT_EQ(Edit(Line(kCmdHeroGraphic, {4, 0, 2}, "Autre")), TRowList{"0:10630 [4 0 2] Autre"});
}

TEST_F(HeroLookDialogsTest, TheGraphicPreviewWalksInPlace)
{
    // Columns middle, left, middle, right; rows down, left, up, right, turning every 16 ticks.
    const std::pair<int32_t, TPoint> frames[] = {
        {0, {24, 64}}, {1, {0, 64}}, {2, {24, 64}}, {3, {48, 64}}, {16, {24, 96}},
        {33, {0, 0}},  {50, {24, 32}}, {63, {48, 32}}, {64, {24, 64}},
    };
    for (const auto& [tick, origin] : frames) {
        EXPECT_EQ(HeroGraphicFrame(tick), Bounds(origin.X, origin.Y, 24, 32)) << tick;
    }

    SetLines(Lines, {Line(kCmdHeroGraphic, {1, 0, 0}, "Héros")});
    EXPECT_TRUE(Run(kCmdHeroGraphic, [](TFormEvCmdBase& dialog) {
        auto& graphic = dynamic_cast<TFormEvCmd10630&>(dialog);
        auto* preview = Control<TScrollFrame>(dialog, "ScrollFrame1");
        // The frame drawn twice as large at (4, 0) on palette entry 0; the set's frame 2 of
        // row 3 shows first (the middle step facing down).
        const QImage shown = preview->viewport()->grab().toImage();
        const auto colour = [&](int32_t entry) {
            QImage pixel(1, 1, QImage::Format_RGB16);
            *reinterpret_cast<uint16_t*>(pixel.bits()) = graphic.Sheet.HighPalette[static_cast<size_t>(entry)];
            return pixel.pixelColor(0, 0);
        };
        EXPECT_EQ(shown.pixelColor(1, 10), colour(0));
        EXPECT_EQ(shown.pixelColor(4, 0), colour(1 + 1 + 12 * 2));
        EXPECT_EQ(shown.pixelColor(51, 63), colour(1 + 1 + 12 * 2));
        EXPECT_EQ(shown.pixelColor(53, 10), colour(0));
        graphic.Timer1Timer();
        EXPECT_EQ(graphic.Tick, 1);
        EXPECT_EQ(preview->viewport()->grab().toImage().pixelColor(4, 0), colour(1 + 12 * 2));

        // The picker, owned by the dialog, gets the graphic and gives another; the walk restarts.
        QWidget* pickerOwner = nullptr;
        WhenShown<TFormSelChar>([&](TFormSelChar& picker) {
            pickerOwner = picker.parentWidget();
            EXPECT_EQ(picker.Name, "Héros");
            EXPECT_EQ(picker.Index, 0);
            picker.Index = 6;
            picker.accept();
        });
        Control<QPushButton>(dialog, "Button1")->click();
        EXPECT_EQ(pickerOwner, &dialog);
        EXPECT_EQ(graphic.Tick, 0);
        EXPECT_EQ(BlockAt(graphic.Sheet, 0, 0), FirstFrameOf(6));
        ClickOk(dialog);
    }));
    EXPECT_EQ(Dump(Lines), TRowList{"0:10630 [1 6 0] Héros"});
}

// A set that is in no folder, or a name that would leave the folder, shows nothing and is
// written as it is; an index past the set's characters shows the nearest one and is kept.
TEST_F(HeroLookDialogsTest, AGraphicOrFaceOutsideTheFoldersShowsNothing)
{
    WritePicture(Project.Project / "Héros.png", NumberedBlocks(12, 8, 24, 32));
    WritePicture(Project.Project / "Visages.png", NumberedBlocks(4, 4, 48, 48));
    struct TCase {
        TZynEventScriptLine In;
        std::string Out;
        bool Clear;
    };
    const TCase cases[] = {
        {Line(kCmdHeroGraphic, {1, 3, 0}, "Absent"), "0:10630 [1 3 0] Absent", true},
        {Line(kCmdHeroGraphic, {1, 3, 0}, "../Héros"), "0:10630 [1 3 0] ../Héros", true},
        {Line(kCmdHeroGraphic, {1, 3, 0}), "0:10630 [1 3 0]", true},
        {Line(kCmdHeroGraphic, {1, 12, 0}, "Héros"), "0:10630 [1 12 0] Héros", false},
        {Line(kCmdHeroFace, {1, 3}, "Absent"), "0:10640 [1 3] Absent", true},
        {Line(kCmdHeroFace, {1, 3}, "../Visages"), "0:10640 [1 3] ../Visages", true},
        {Line(kCmdHeroFace, {1, -2}, "Visages"), "0:10640 [1 -2] Visages", false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Out);
        EXPECT_EQ(Edit(c.In,
                       [&](TFormEvCmdBase& dialog) {
                           auto* graphic = dynamic_cast<TFormEvCmd10630*>(&dialog);
                           const TCorviaSheet& sheet =
                               graphic ? graphic->Sheet : dynamic_cast<TFormEvCmd10640&>(dialog).Sheet;
                           EXPECT_EQ(IsClear(sheet), c.Clear);
                       }),
                  TRowList{c.Out});
    }
}

TEST_F(HeroLookDialogsTest, TheFaceStartsAsTheHerosAndThePickerChangesIt)
{
    EXPECT_EQ(New(kCmdHeroFace,
                  [](TFormEvCmdBase& dialog) {
                      auto& face = dynamic_cast<TFormEvCmd10640&>(dialog);
                      // Face 5 is the one at column 1, row 1.
                      EXPECT_EQ(BlockAt(face.Sheet, 0, 0), 6);
                      EXPECT_EQ(BlockAt(face.Sheet, 47, 47), 6);
                      Choose(HeroList(dialog), 2);
                      EXPECT_EQ(BlockAt(face.Sheet, 0, 0), 8);
                      const QImage shown = Control<TScrollFrame>(dialog, "ScrollFrame1")->viewport()->grab().toImage();
                      QImage pixel(1, 1, QImage::Format_RGB16);
                      *reinterpret_cast<uint16_t*>(pixel.bits()) = face.Sheet.HighPalette[8];
                      EXPECT_EQ(shown.pixelColor(0, 0), pixel.pixelColor(0, 0));
                      EXPECT_EQ(shown.pixelColor(95, 95), pixel.pixelColor(0, 0));

                      // The picker is owned by the window that opened the dialog.
                      QWidget* pickerOwner = nullptr;
                      WhenShown<TFormSelFace>([&](TFormSelFace& picker) {
                          pickerOwner = picker.parentWidget();
                          EXPECT_EQ(picker.Name, "Visages");
                          EXPECT_EQ(picker.Index, 7);
                          picker.Index = 12;
                          picker.accept();
                      });
                      Control<QPushButton>(dialog, "Button1")->click();
                      EXPECT_EQ(pickerOwner, dialog.parentWidget());
                      EXPECT_EQ(BlockAt(face.Sheet, 0, 0), 13);
                  }),
              TRowList{"0:10640 [3 12] Visages"});
    // The next one starts with hero 3's own face.
    EXPECT_EQ(New(kCmdHeroFace), TRowList{"0:10640 [3 7] Visages"});
}

TEST_F(HeroLookDialogsTest, TheWindows)
{
    struct TCase {
        int32_t Code;
        const char* Caption;
    };
    const TCase cases[] = {{kCmdHeroName, "Modifier le nom d'un héros"},
                           {kCmdHeroTitle, "Modifier le grade d'un héros"},
                           {kCmdHeroGraphic, "Modifier l'apparence d'un héros"},
                           {kCmdHeroFace, "Modifier le visage d'un héros"}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Caption);
        New(
            c.Code,
            [&](TFormEvCmdBase& dialog) {
                EXPECT_EQ(dialog.windowTitle(), c.Caption);
                EXPECT_EQ(dialog.Code, c.Code);
                EXPECT_EQ(HeroList(dialog)->count(), 4);
                EXPECT_LE(dialog.width(), 800);
                EXPECT_LE(dialog.height(), 600);
            },
            false);
    }
    TFormEvCmd10630 graphic(nullptr);
    EXPECT_EQ(graphic.Sheet.Width(), 72);
    EXPECT_EQ(graphic.Sheet.Height(), 128);
    EXPECT_EQ(Control<QCheckBox>(graphic, "CheckBox1")->text(), "Transparent");
    EXPECT_EQ(Control<QPushButton>(graphic, "Button1")->text(), "Définir...");
    TFormEvCmd10640 face(nullptr);
    EXPECT_EQ(face.Sheet.Width(), 48);
    EXPECT_EQ(face.Sheet.Height(), 48);
}

}  // namespace
