/*
 * Composes a battle picture on an off-screen surface and offers the helpers that the animation
 * dialogs share. Loading comes first: SetUpWindow, LoadBackdrop and LoadGroup read the database
 * records and prepare the window, the backdrop and the members. A repaint then runs DrawBackdrop,
 * DrawMembers and Finish in that order, since each draws over what is already on the surface. The
 * free functions find records by id, work out places and strip frames, and fill or run the
 * dialogs' choices.
 */
#include "database/BattleScene.h"

#include <algorithm>
#include <numeric>

#include <QComboBox>
#include <QPainter>

#include "TOV_RT/RecordNames.h"
#include "TOV_RT/RuntimeData.h"
#include "TOV_RT/TinyGameWindows.h"
#include "TOV_RT/GR_Animation.h"
#include "TOV_RT/ZD_DataBase.h"
#include "controls/BoardCanvas.h"
#include "platform/GlobalReset.h"
#include "platform/Numbers.h"
#include "platform/qt/QtStrings.h"
#include "platform/qt/WindowPosition.h"
#include "shell/RecordBoxes.h"
#include "shell/SelBackdrop.h"

TBattleSceneValues BattleSceneValues;

namespace {

// Puts the shared group row back to its default of 0.
const GlobalResetEntry kReset([] { BattleSceneValues = {}; });

constexpr int32_t kMissingMonsterSize = 64;
constexpr int32_t kInvisibleOpacity = 80;
constexpr int32_t kTransparentOpacity = 160;

}  // namespace

TBattleScene::TBattleScene()
{
    Surface.SetSize(kWidth, kHeight);
    Backdrop.SetSize(kWidth, kHeight);
    // Without its system pictures the scene goes on without its window.
    try {
        FWindow = std::make_unique<TZynTinyWindow>();
    } catch (const std::exception&) {
    }
}

TBattleScene::~TBattleScene() = default;

void TBattleScene::SetUpWindow()
{
    // FWindow is null when its construction failed in the constructor.
    if (!FWindow || !DBBattle)
        return;
    const TZynBattle& battle = *DBBattle;
    const bool small = battle.SmallWindow != 0;
    // Transparency is passed on for interface 1 alone; a value other than 1 and 2 is set up as 0.
    switch (battle.Interface) {
    case 1:
        FWindow->Setup(1, small, battle.TransparentWindows != 0);
        break;
    case 2:
        FWindow->Setup(2, small, false);
        break;
    default:
        FWindow->Setup(0, small, false);
        break;
    }
}

void TBattleScene::LoadBackdrop()
{
    const std::string name = DBSystem ? DBSystem->PreviewBackdrop : std::string();
    Backdrop.LoadFromFile(FindMaterialFile(name, "Backdrop", PictureExtensions), false);
}

void TBattleScene::LoadGroup(int32_t row)
{
    FGroupRow = row;
    // FGroup points into DBMonGroup and is not owned, so LoadGroup must run again once that list's
    // records are replaced. The row is kept as given, even when it lies outside the list and
    // FGroup becomes null.
    FGroup = DBMonGroup && row >= 0 && row < DBMonGroup->Count() ? DBMonGroup->GetItem(row) : nullptr;
    Members.clear();
    if (!FGroup)
        return;
    const TZynMonGroupMonster& members = *FGroup->Members;
    for (int32_t index = 0; index < members.Count(); ++index) {
        const TZynMonGroupMonsterItem& member = *members.GetItem(index);
        auto sheet = std::make_unique<TCorviaSheet>();
        sheet->Transparent = true;
        const auto* monster = static_cast<const TZynMonsterItem*>(FindRecord(DBMonster, member.MonsterId));
        if (monster) {
            sheet->AutoSize = true;
            sheet->LoadFromFile(FindMaterialFile(monster->PictureName, "Monster", PictureExtensions), false);
            sheet->ShiftHue(monster->Hue);
        } else {
            // A member whose monster record is gone still gets a sheet, so that it has a size to
            // be placed and sorted by.
            sheet->SetSize(kMissingMonsterSize, kMissingMonsterSize);
        }
        // Invisible wins over the monster's own transparency: a member with both gets 80, not 160.
        sheet->Opacity = member.Invisible != 0                  ? kInvisibleOpacity
                         : monster && monster->Transparent != 0 ? kTransparentOpacity
                                                                : 255;
        const TMemberPlace place = PlaceMember(*FGroup, index, sheet->Width(), sheet->Height());
        Members.push_back({index, std::move(sheet), place.X, place.Bottom});
    }
    // The order comes from the stored places, also when the battle layout places the members.
    auto storedBottom = [&members](const TBattleSceneMember& m) {
        // Members is reordered by the sort, so the stored record is found through Index and not
        // through the position in the vector. A 64-pixel picture with Y 100 gives 132.
        return m.Sheet->Height() / 2 + members.GetItem(m.Index)->Y;
    };
    std::stable_sort(Members.begin(), Members.end(),
                     [&storedBottom](const TBattleSceneMember& a, const TBattleSceneMember& b) {
                         // Later entries are painted over earlier ones, so members lower on the
                         // screen cover those above them. On a tie the higher index goes first,
                         // which leaves the lower index in front.
                         const int32_t ba = storedBottom(a), bb = storedBottom(b);
                         return ba != bb ? ba < bb : a.Index > b.Index;
                     });
}

void TBattleScene::DrawBackdrop() { Surface.DrawSheet(0, 0, Backdrop, Backdrop.GetBoundsRect()); }

void TBattleScene::DrawMembers()
{
    for (TBattleSceneMember& member : Members) {
        TCorviaSheet& sheet = *member.Sheet;
        // X is the centre and Bottom the lower edge, while DrawSheet gets the top left corner: X
        // 100 and Bottom 132 with a 64 x 64 picture give (68, 68).
        Surface.DrawSheet(member.X - sheet.Width() / 2, member.Bottom - sheet.Height(), sheet, sheet.GetBoundsRect());
    }
}

void TBattleScene::Finish(QPainter& canvas)
{
    // The window goes on last so that it covers the members; without one the surface is shown as
    // it is.
    if (FWindow)
        FWindow->Draw(Surface);
    DrawBoardTo(canvas, Surface, 0, 0);
}

TMemberPlace PlaceMember(const TZynMonGroupItem& group, int32_t index, int32_t width, int32_t height)
{
    const TZynMonGroupMonsterItem& member = *group.Members->GetItem(index);
    int32_t x = member.X;
    // The stored Y is the picture's centre, hence half the height is added to reach its bottom
    // line.
    int32_t bottom = member.Y + height / 2;
    // With automatic alignment the battle layout replaces both stored coordinates. It needs the
    // number of members and this member's index, so the same member can move when the group grows.
    if (group.AutoAlign == 1 && DBBattle) {
        const int32_t terrain = DBSystem ? DBSystem->PreviewTerrainId : 0;
        const int32_t count = group.Members->Count();
        x = DBBattle->GetMonsterX(0, 1, terrain, count, index, width / 2);
        bottom = DBBattle->GetMonsterY(0, 1, terrain, count, index);
    }
    // Using the height as the lower bound keeps the top edge on the surface: a 64-pixel picture
    // with bottom 20 is moved down to 64.
    return {x, Clamp(bottom, height, TBattleScene::kLowestBottom)};
}

int32_t StripFrame(int32_t tick)
{
    static constexpr int32_t kFrames[] = {0, 1, 2, 2};
    // The added 4 keeps the index in range for negative ticks, which StripMoved(0) passes on: -1
    // becomes 3 and gives frame 2.
    return kFrames[((tick % 4) + 4) % 4];
}

// False at ticks 3, 7 and so on, where frame 2 is held for its second tick, so a caller can skip
// that repaint.
bool StripMoved(int32_t tick) { return StripFrame(tick) != StripFrame(tick - 1); }

int32_t AnimationCentreY(const TZynAnimationItem& animation, int32_t centre, int32_t offset)
{
    if (animation.Scope != 0)
        return centre;
    // With centre 120 and offset 24, anchor 0 gives 96, anchor 2 gives 144 and other anchors stay
    // at 120.
    return animation.Anchor == 0 ? centre - offset : animation.Anchor == 2 ? centre + offset : centre;
}

void PaintAnimationFrame(QPainter& canvas, TZynAnimationGraphic& graphic, int32_t frame, int32_t width,
                         int32_t height, int32_t x, int32_t y, const TRect& target)
{
    TCorviaSheet flash;
    flash.SetSize(width, height);
    flash.Clear();
    // The tinted sheet is drawn to the board before the animation frame, so the flash lies behind
    // the cells.
    graphic.ApplyScreenFlash(flash, frame);
    TCorviaBoard board;
    board.SetSize(width, height);
    board.DrawSheet(0, 0, flash, flash.GetBoundsRect());
    graphic.DrawFrame(board, x, y, frame, graphic.Item && graphic.Item->Large == 1);
    StretchDrawBoardTo(canvas, board, target);
}

// By id, not by list position: a database may leave gaps in its ids.
TZynAnimationItem* AnimationAt(int32_t id)
{
    return DBAnimation ? DBAnimation->TCatalogOf<TZynAnimationItem>::FindItem(id) : nullptr;
}

TZynAnimation2Item* Animation2At(int32_t id)
{
    return DBAnimation2 ? DBAnimation2->TCatalogOf<TZynAnimation2Item>::FindItem(id) : nullptr;
}

TZynBattleMyCharacterItem* PoseAt(const TZynAnimation2Item* set, int32_t index)
{
    // The bounds are checked against the set's own number of poses, so a set with fewer than 32
    // gives nullptr for the rest.
    if (!set || index < 0 || index >= set->Poses->Count())
        return nullptr;
    return static_cast<TZynBattleMyCharacterItem*>(set->Poses->TCatalog::GetItem(index));
}

void RepairAnimation2(TZynPlayerItem& hero)
{
    if (IsMissingRecord(DBAnimation2, hero.Animation2Id))
        hero.Animation2Id = 1;
}

void FillGroupList(QComboBox* box, int32_t row)
{
    const int32_t count = DBMonGroup ? DBMonGroup->Count() : 0;
    QStringList names;
    names.reserve(count);
    for (int32_t index = 0; index < count; ++index)
        names.append(ToQString(DBMonGroup->NameAt(index)));
    FillNameBox(box, names);
    // The names must be in the box before a row can be selected. In an empty box, Qt leaves the
    // current index at -1.
    box->setCurrentIndex(row >= 0 && row < count ? row : 0);
}

bool ChooseBackdrop(QWidget* dialog)
{
    if (!DBSystem)
        return false;
    TFormSelBackdrop picker(dialog->parentWidget() ? dialog->parentWidget()->window() : dialog);
    PlaceOnOwner(&picker, 212, 44);
    picker.Name = DBSystem->PreviewBackdrop;
    if (picker.exec() != QDialog::Accepted)
        return false;
    // Only the name is stored here; a scene keeps its old picture until LoadBackdrop runs again.
    DBSystem->PreviewBackdrop = picker.Name;
    return true;
}
