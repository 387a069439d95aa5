#pragma once
// The battle scene of the per-hero animation dialogs (skills and weapons): the battle-test
// backdrop, the members of one monster group and the battle window on a 320 x 240 surface.
// The dialog draws its hero between the backdrop and the members.
#include <cstdint>
#include <memory>
#include <vector>

#include "TOV_RT/CorviaSheet.h"

class QComboBox;
class QPainter;
class QWidget;
class TZynAnimation2Item;
class TZynAnimationItem;
class TZynBattleMyCharacterItem;
class TZynMonGroupItem;
class TZynPlayerItem;
class TZynTinyWindow;
class TZynAnimationGraphic;

// The monster group both dialogs show, for the whole run.
struct TBattleSceneValues {
    int32_t GroupRow = 0;
};
extern TBattleSceneValues BattleSceneValues;

// A member as the scene draws it.
struct TBattleSceneMember {
    int32_t Index = 0;  // in the group
    std::unique_ptr<TCorviaSheet> Sheet;
    int32_t X = 0;       // the picture's centre
    int32_t Bottom = 0;  // the picture's bottom line
    int32_t CentreY() const { return Bottom - Sheet->Height() / 2; }
};

class TBattleScene {
public:
    static constexpr int32_t kWidth = 320;
    static constexpr int32_t kHeight = 240;
    // The hero's centre.
    static constexpr int32_t kHeroX = 240;
    static constexpr int32_t kHeroY = 120;
    static constexpr int32_t kLowestBottom = 230;

    TBattleScene();
    ~TBattleScene();
    TBattleScene(const TBattleScene&) = delete;
    TBattleScene& operator=(const TBattleScene&) = delete;

    // The battle window as the battle settings' interface, window size and transparency give.
    void SetUpWindow();
    // The battle-test backdrop of the system record.
    void LoadBackdrop();
    // The group at that row of the monster groups (none outside them), its members' pictures
    // and places.
    void LoadGroup(int32_t row);
    const TZynMonGroupItem* Group() const { return FGroup; }
    int32_t GroupRow() const { return FGroupRow; }

    // The backdrop over the whole surface.
    void DrawBackdrop();
    void DrawMembers();
    // The battle window, then the surface into the canvas at its origin.
    void Finish(QPainter& canvas);

    TCorviaBoard Surface;
    TCorviaSheet Backdrop;
    // In draw order: bottom line rising, and for equal bottom lines the later member first.
    std::vector<TBattleSceneMember> Members;

private:
    const TZynMonGroupItem* FGroup = nullptr;
    int32_t FGroupRow = -1;
    std::unique_ptr<TZynTinyWindow> FWindow;
};

// Where a member's picture of that size stands: its centre x and its bottom line, kept from
// the picture's height down to the scene's lowest line.
struct TMemberPlace {
    int32_t X;
    int32_t Bottom;
};
TMemberPlace PlaceMember(const TZynMonGroupItem& group, int32_t index, int32_t width, int32_t height);

// The frame of a three-frame strip at a tick: 0, 1, 2, 2, so the last frame shows for two ticks.
int32_t StripFrame(int32_t tick);
// Whether the tick that brought a counter to Tick changed the strip frame.
bool StripMoved(int32_t tick);

// The centre line of an animation that targets one enemy moves up (top) or down (bottom) by
// Offset; the others stay at Centre.
int32_t AnimationCentreY(const TZynAnimationItem& animation, int32_t centre, int32_t offset);
// The graphic's frame over black tinted by its screen flash, on a surface of Width x Height,
// drawn about (X, Y) and stretched into the canvas rectangle Target.
void PaintAnimationFrame(QPainter& canvas, TZynAnimationGraphic& graphic, int32_t frame, int32_t width,
                         int32_t height, int32_t x, int32_t y, const TRect& target);

// Records by id, nullptr when they do not exist.
TZynAnimationItem* AnimationAt(int32_t id);
TZynAnimation2Item* Animation2At(int32_t id);
// Pose Index (0 to 31) of the set, nullptr when either does not exist.
TZynBattleMyCharacterItem* PoseAt(const TZynAnimation2Item* set, int32_t index);
// A hero whose battle character set no longer exists gets set 1.
void RepairAnimation2(TZynPlayerItem& hero);

// The names of the monster groups, showing the group at Row (the first when it is gone).
void FillGroupList(QComboBox* box, int32_t row);
// The backdrop picker at (212, 44) of Dialog's owner, on the battle-test backdrop; true when
// a backdrop was chosen and stored.
bool ChooseBackdrop(QWidget* dialog);
