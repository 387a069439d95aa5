/*
 * Works out where up to eight heroes or enemies stand on the battle screen, and lists the stored
 * fields of the battle settings and commands. Each coordinate method has Place limit count and
 * index and choose the line's geometry, then scales that geometry by the fraction tables, while
 * the layout number picks the side of the screen or the table. Nothing is kept between calls, so
 * the X and Y of one combatant belong together only if both calls get the same layout, mode,
 * terrain, count and index.
 */
#include "TOV_RT/ZD_Battle.h"

#include <cmath>

#include "TOV_RT/DataBaseTables.h"
#include "TOV_RT/ZD_Ground.h"
#include "platform/Numbers.h"

namespace {

// Sizes every table below and bounds the count in Place. Raising it without adding rows would
// leave zeros in the new entries.
constexpr int32_t kMaxCombatants = 8;
using TFractions = long double[kMaxCombatants][kMaxCombatants];

// Row: the number of combatants less one; column: the combatant.
const TFractions kFractionX = {
    {0.5L},
    {0, 1},
    {0, 0.5L, 1},
    {0, 0.33L, 0.66L, 1},
    {0, 0.25L, 0.5L, 0.75L, 1},
    {0, 0, 0.5L, 0.5L, 1, 1},
    {0, 0.25L, 0.33L, 0.5L, 0.66L, 0.75L, 1},
    {0, 0, 0.33L, 0.33L, 0.66L, 0.66L, 1, 1},
};
// Neighbours are spread apart rather than placed in order: of three combatants the second stands
// at the end of the line and the third halfway.
const TFractions kFractionY = {
    {0.5L},
    {0, 1},
    {0, 1, 0.5L},
    {0, 0.75L, 0.25L, 1},
    {0, 0.5L, 1, 0.25L, 0.75L},
    {0, 0.4L, 0.8L, 0.2L, 0.6L, 1},
    {0, 0.33L, 0.66L, 1, 0.25L, 0.5L, 1},
    {0, 0.28L, 0.56L, 0.84L, 0.14L, 0.42L, 0.7L, 0.98L},
};
const TFractions kFractionZ = {
    {0.5L},
    {0.5L, 0.5L},
    {0, 0.5L, 1},
    {0, 0, 1, 1},
    {0, 0.33L, 0.5L, 0.66L, 1},
    {0, 0, 0.5L, 0.5L, 1, 1},
    {0, 0.25L, 0.33L, 0.5L, 0.66L, 0.75L, 1},
    {0, 0, 0.33L, 0.33L, 0.66L, 0.66L, 1, 1},
};
// Enemy columns, in pixels.
const int32_t kColumnOffset[kMaxCombatants][kMaxCombatants] = {
    {},
    {24},
    {48, 48},
    {48, 48},
    {56, 56, 56, 8, 8},
    {56, 56, 56, 8, 8},
    {64, 64, 64, 64, 16, 16, 16},
    {64, 64, 64, 64, 16, 16, 16, 16},
};
// Signs alternate by column, and the two tables are opposites. kSide1 is multiplied into a
// distance; of kSide2 only the sign is used.
const int32_t kSide1[kMaxCombatants] = {-1, 1, -1, 1, -1, 1, -1, 1};
const int32_t kSide2[kMaxCombatants] = {1, -1, 1, -1, 1, -1, 1, -1};

// The line combatants stand on, and one combatant's place in the tables.
struct TLayoutPlace {
    int32_t Row;
    int32_t Column;
    int32_t Top;
    int32_t Slope;  // thousandths of a radian
    int32_t Depth;  // thousandths of a pixel
    bool Terrain;

    // The horizontal spread of the combatant.
    int32_t D() const
    {
        // The spread shrinks as the fraction grows. Depth 16000 with four combatants and index 1
        // gives 16 * (1 - 0.33) = 10.72, so 10.
        return static_cast<int32_t>(Trunc(Depth / 1000.0L * (1 - kFractionX[Row][Column])));
    }
    // The vertical place along the line for a fraction table.
    int32_t V(const TFractions& fractions) const
    {
        // Slope 392 gives sin(0.392) * 120, about 45.8; a fraction of 1 yields 45 and 0.5 yields
        // 22.
        return static_cast<int32_t>(
            Trunc(std::sin(Slope / 1000.0L) * 120 * fractions[Row][Column]));
    }
};

// The tables have rows for 1 to 8 combatants only.
TLayoutPlace Place(int32_t mode, int32_t terrainId, int32_t count, int32_t index)
{
    // The count is limited first because the index limit depends on it: count 12 with index 9
    // becomes row 7, column 7, and count 0 becomes row 0, column 0.
    count = Clamp(count, 1, kMaxCombatants);
    TLayoutPlace place{count - 1, Clamp(index, 0, count - 1), 112, 392, 16000, false};
    if (mode == 2) {
        place.Top = 132;
        place.Slope = 196;
        place.Depth = 24000;
    }
    // A terrain that is found replaces the geometry of either mode. With id 0, no table or an
    // unknown id, the defaults stay and Terrain remains false.
    if (terrainId >= 1 && DBGround)
        if (const TZynGroundItem* ground = DBGround->FindItem(terrainId)) {
            place.Top = ground->LayoutTop;
            place.Slope = ground->LayoutSlope;
            place.Depth = ground->LayoutDepth;
            place.Terrain = true;
        }
    return place;
}

}  // namespace

const TCatalogFields& TZynBattleCMDItem::GetFields() const
{
    using F = TCatalogVarData;
    using C = TZynBattleCMDItem;
    static const TCatalogFields fields{
        F::String<&C::Name>(1, false),
        F::Integer<&C::Kind>(2, 0),
    };
    return fields;
}

// ---------------------------------------------------------------------------------------------

const TCatalogFields& TZynBattle::GetFields() const
{
    using F = TCatalogVarData;
    using B = TZynBattle;
    static const TCatalogFields fields{
        F::Integer<&B::AutomaticPlacement>(2, 0),
        F::Integer<&B::DeathAction>(4, 0),
        F::Integer<&B::BackRow>(6, 0),
        F::Integer<&B::Interface>(7, 0),
        F::Boolean<&B::Extra9>(9, 1),
        F::List<&B::Commands>(10),
        F::Integer<&B::DeathAction>(15, 0),
        F::Integer<&B::DeathEventId>(16, 1),
        F::Integer<&B::SmallWindow>(20, 0),
        F::Boolean<&B::TransparentWindows>(24, 0),
        F::Boolean<&B::DeathTeleport>(25, 0),
        F::Integer<&B::TeleportMapId>(26, 1),
        F::Integer<&B::TeleportX>(27, 0),
        F::Integer<&B::TeleportY>(28, 0),
        F::Integer<&B::TeleportFacing>(29, 0),
    };
    return fields;
}

int32_t TZynBattle::GetPlayerX(int32_t layout, int32_t mode, int32_t terrainId, int32_t count,
                               int32_t index, int32_t offset) const
{
    const TLayoutPlace place = Place(mode, terrainId, count, index);
    const int32_t d = place.D();
    switch (layout) {
    case 2:
        return d + 48 - offset;
    case 3:
        // Odd columns go to the left side and even ones to the right: with d 10 and offset 0, x is
        // 34 or 286.
        return kSide2[place.Column] < 0 ? d + 24 + offset : 320 - (offset + d + 24);
    case 4:
        return 172 - offset;
    default:
        return 320 - (offset + d + 24);
    }
}

int32_t TZynBattle::GetPlayerY(int32_t layout, int32_t mode, int32_t terrainId, int32_t count,
                               int32_t index) const
{
    const TLayoutPlace place = Place(mode, terrainId, count, index);
    // Layout 3 puts neighbours on opposite sides, and kFractionZ can level them: four heroes get
    // 0, 0, 1, 1, so each pair shares a height.
    return place.Top + place.V(layout == 3 ? kFractionZ : kFractionX);
}

int32_t TZynBattle::GetMonsterX(int32_t layout, int32_t mode, int32_t terrainId, int32_t count,
                                int32_t index, int32_t offset) const
{
    const TLayoutPlace place = Place(mode, terrainId, count, index);
    const int32_t d = place.D();
    // With the default geometry, the second of four enemies has d 10 and column 48, so the default
    // layout puts it at 58 plus offset.
    const int32_t column = kColumnOffset[place.Row][place.Column];
    switch (layout) {
    case 2:
        return 320 - (d + column + offset);
    case 3:
        // Only the column counts here: even columns stand at 144, odd ones at 176, and offset is
        // ignored.
        return kSide1[place.Column] * 16 + 160;
    case 4:
        return kSide2[place.Column] < 0 ? d + 16 + offset : 320 - (d + 16 + offset);
    default:
        return d + column + offset;
    }
}

int32_t TZynBattle::GetMonsterY(int32_t layout, int32_t mode, int32_t terrainId, int32_t count,
                                int32_t index) const
{
    const TLayoutPlace place = Place(mode, terrainId, count, index);
    // Layout 4 levels enemies by kFractionZ only when a terrain record was found. The second of
    // two then stands halfway along the line instead of at its end.
    return place.Top + place.V(layout == 4 && place.Terrain ? kFractionZ : kFractionY);
}
