/*
 * Tests the teleport command's dialog with a fake place picker. The fixture registers a picker
 * that records the place it is given, scrolls two map entries, and then throws, declines or
 * answers, depending on Fail and Answer. A test sets up the map, the view and the lines, calls
 * Run, and then checks Given for the starting place and Lines for the result. The picker is
 * registered globally and captures the fixture, so the destructor takes it off again.
 */
#include "events/commands/EvCmd10810.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

#include <QWidget>

#include "TOV_RT/ZD_Event.h"
#include "TOV_RT/ZD_Map.h"
#include "TOV_RT/ZD_MapTree.h"
#include "shell/Services.h"

namespace {

constexpr int32_t kTeleport = 10810;

class EvCmd10810Test : public ::testing::Test {
protected:
    EvCmd10810Test()
    {
        Tree.AddItem(0, 3);
        Tree.AddItem(0, 8);
        Tree.CurrentId = 3;
        SetPlacePicker([this](QWidget* owner, TPlaceChoice& choice) {
            // The copy is taken before the answer is written into choice, so Given keeps the
            // starting place even when the dialog is confirmed.
            Given = choice;
            GivenOwnerParent = owner->parentWidget();
            // The picker shows its map by moving the view of the current entry and of another.
            Tree.FindItem(3)->ScrollX = 9999;
            Tree.FindItem(8)->ScrollY = 4444;
            // Throwing comes after the scrolling, so the failure path also has a moved view to put
            // back.
            if (Fail)
                throw std::runtime_error("échec");
            // Without an answer the picker counts as cancelled, although both views have already
            // moved.
            if (!Answer)
                return false;
            choice.MapId = Answer->MapId;
            choice.PosX = Answer->PosX;
            choice.PosY = Answer->PosY;
            choice.Direction = Answer->Direction;
            return true;
        });
    }
    ~EvCmd10810Test() override { SetPlacePicker({}); }

    void SizeMap(int32_t width, int32_t height)
    {
        Map.Reset();
        Map.SetWidth(width);
        Map.SetHeight(height);
    }

    void View(int32_t scrollX, int32_t scrollY)
    {
        Tree.FindItem(3)->ScrollX = scrollX;
        Tree.FindItem(3)->ScrollY = scrollY;
    }

    void AddLine(std::vector<int32_t> params)
    {
        TZynEventScriptLine line;
        line.Code = kTeleport;
        line.Params = std::move(params);
        Lines.Add(line);
    }

    bool Run(TZynEventItem* event = nullptr)
    {
        TCommandContext context;
        context.Lines = &Lines;
        context.Event = event;
        context.MapTree = &Tree;
        context.Map = &Map;
        bool dataChanged = false;
        const bool result = RunCommandDialog(kTeleport, &Owner, context, dataChanged);
        // The command changes lines and no other data, whatever the picker did, so the flag must
        // stay false.
        EXPECT_FALSE(dataChanged);
        return result;
    }

    QWidget Owner;
    TZynMapTree Tree;
    TZynMap Map{3};
    TZynEventScriptList Lines;
    TPlaceChoice Given;
    QWidget* GivenOwnerParent = nullptr;  // the picker's owner is the dialog
    std::optional<TPlaceChoice> Answer;
    bool Fail = false;
};

TEST_F(EvCmd10810Test, ANewCommandStartsNearTheMiddleOfTheView)
{
    struct TCase {
        int32_t Width, Height, ScrollX, ScrollY;
        int32_t X, Y;
    };
    // The expected cells fit scroll / 32 + 9 across and scroll / 32 + 7 down, held between 0 and
    // the size less one. 640 and 480 give 20 + 9 = 29 and 15 + 7 = 22; -40 gives -1 + 9 = 8; -400
    // gives -12 + 9 = -3, held to 0; a width of 5 holds 9 to 4.
    const TCase cases[] = {
        {20, 15, 0, 0, 9, 7},
        {5, 5, 0, 0, 4, 4},
        {100, 100, 640, 480, 29, 22},
        {100, 100, -40, -40, 8, 6},   // div rounds toward zero
        {100, 100, -400, -400, 0, 0},
    };
    for (const TCase& c : cases) {
        SizeMap(c.Width, c.Height);
        View(c.ScrollX, c.ScrollY);
        // The picker declines, so Run answers false, but the starting place has been recorded by
        // then.
        EXPECT_FALSE(Run());
        EXPECT_EQ(Given.MapId, 3);
        EXPECT_EQ(Given.PosX, c.X) << c.Width << " " << c.ScrollX;
        EXPECT_EQ(Given.PosY, c.Y) << c.Height << " " << c.ScrollY;
        EXPECT_EQ(Given.Direction, 0);
    }
    EXPECT_EQ(Given.Caption, "Sélectionner l'endroit où téléporter l'équipe");
    EXPECT_EQ(Given.MapTree, &Tree);
    EXPECT_EQ(Given.LiveMap, &Map);
    EXPECT_EQ(GivenOwnerParent, &Owner);
}

TEST_F(EvCmd10810Test, TheEventsCellAndTheEditedLineComeFirst)
{
    SizeMap(20, 15);
    // With no line to edit, the event's own cell 12, 3 takes the place of the view's 9, 7.
    TZynEventItem event(2);
    event.X = 12;
    event.Y = 3;
    EXPECT_FALSE(Run(&event));
    EXPECT_EQ(Given.PosX, 12);
    EXPECT_EQ(Given.PosY, 3);
    EXPECT_EQ(Given.Direction, 0);

    // An edited line goes before the event. Its cell 40, 50 is passed on unchanged although the
    // open map is 20 by 15, since the line names map 8.
    AddLine({8, 40, 50, 2});
    EXPECT_FALSE(Run(&event));
    EXPECT_EQ(Given.MapId, 8);
    EXPECT_EQ(Given.PosX, 40);
    EXPECT_EQ(Given.PosY, 50);
    EXPECT_EQ(Given.Direction, 2);

    Lines.Clear();
    AddLine({8, 4, 5});  // without the direction
    EXPECT_FALSE(Run());
    EXPECT_EQ(Given.Direction, 0);
    EXPECT_EQ(Given.PosX, 4);
}

TEST_F(EvCmd10810Test, AMapWithoutEntryGetsNoCell)
{
    SizeMap(20, 15);
    // The fixture added entries 3 and 8 only. For other ids the cell becomes -1, -1, while the map
    // id and the direction are passed on as read.
    for (const int32_t mapId : {77, 0, -3}) {
        Lines.Clear();
        AddLine({mapId, 4, 5, 1});
        EXPECT_FALSE(Run());
        EXPECT_EQ(Given.MapId, mapId);
        EXPECT_EQ(Given.PosX, -1);
        EXPECT_EQ(Given.PosY, -1);
        EXPECT_EQ(Given.Direction, 1);
    }
}

TEST_F(EvCmd10810Test, OkWritesOneLineAndTheViewOfTheEditedMapIsPutBack)
{
    SizeMap(20, 15);
    // These values differ from the 9999 the picker writes, so the checks below can tell a restored
    // view from a moved one.
    View(64, 96);
    AddLine({3, 1, 1, 0});
    // The old command and the line after it are both replaced by the one new line.
    AddLine({0, 0, 0, 0});
    Answer = TPlaceChoice{};
    Answer->MapId = 8;
    Answer->PosX = 6;
    Answer->PosY = 7;
    Answer->Direction = 4;
    EXPECT_TRUE(Run());
    ASSERT_EQ(Lines.Count(), 1);
    const TZynEventScriptLine& line = *Lines.GetLine(0);
    EXPECT_EQ(line.Code, kTeleport);
    EXPECT_EQ(line.Indent, 0);
    EXPECT_EQ(line.Text, "");
    // The order is map, X, Y, direction.
    EXPECT_EQ(line.Params, (std::vector<int32_t>{8, 6, 7, 4}));
    EXPECT_EQ(Tree.FindItem(3)->ScrollX, 64);
    EXPECT_EQ(Tree.FindItem(3)->ScrollY, 96);
    EXPECT_EQ(Tree.FindItem(8)->ScrollY, 4444);  // other maps keep what the picker left
}

TEST_F(EvCmd10810Test, CancelAndFailureLeaveTheLinesAndTheView)
{
    SizeMap(20, 15);
    View(64, 96);
    AddLine({3, 1, 2, 3});
    EXPECT_FALSE(Run());
    Fail = true;
    // The picker's exception must reach the caller, and the view has to be put back on the way
    // out.
    EXPECT_THROW(Run(), std::runtime_error);
    ASSERT_EQ(Lines.Count(), 1);
    EXPECT_EQ(Lines.GetLine(0)->Params, (std::vector<int32_t>{3, 1, 2, 3}));
    EXPECT_EQ(Tree.FindItem(3)->ScrollX, 64);
    EXPECT_EQ(Tree.FindItem(3)->ScrollY, 96);
    // After a cancel and an exception, no dialog may be left as a child of Owner.
    EXPECT_TRUE(Owner.findChildren<TFormEvCmdBase*>().isEmpty());
}

TEST_F(EvCmd10810Test, TheQuickTeleportEventIsAvailableOnceThePickerIs)
{
    EXPECT_TRUE(HasTeleportDialog());
    SizeMap(20, 15);
    TZynEventItem event(0);
    event.X = 12;
    event.Y = 3;
    Answer = TPlaceChoice{};
    Answer->MapId = 3;
    Answer->PosX = 1;
    Answer->PosY = 2;
    // The quick teleport goes through the same picker and starts from the event's cell as well,
    // hence X 12.
    EXPECT_TRUE(RunTeleportDialog(&Owner, Lines, 5, event, Tree, Map));
    EXPECT_EQ(Given.PosX, 12);
    EXPECT_EQ(Lines.Count(), 1);

    SetPlacePicker({});
    EXPECT_FALSE(HasTeleportDialog());
    Lines.Clear();
    // With no picker registered the command answers false and writes nothing.
    EXPECT_FALSE(Run());
    EXPECT_EQ(Lines.Count(), 0);
}

// A plain test without the fixture: the window is built but not run, so no picker is needed.
TEST(EvCmd10810, TheWindowIsTheCaptionOnly)
{
    TFormEvCmd10810 dialog(nullptr);
    EXPECT_EQ(dialog.windowTitle(), "Sélectionner l'endroit où téléporter l'équipe");
    EXPECT_EQ(dialog.size(), QSize(194, 75));
    EXPECT_EQ(dialog.Code, kTeleport);
}

}  // namespace
