/*
 * Ties each member of a terrain record to a numbered chunk and, for plain values, a default, in
 * one table that generic catalog code reads instead of terrain-specific code.
 */
#include "TOV_RT/ZD_Ground.h"

// Reset must run from this class's own constructor: during the base's, the virtual call would not
// reach this override.
const TCatalogFields& TZynGroundItem::GetFields() const
{
    using F = TCatalogVarData;
    using G = TZynGroundItem;
    // Built on the first call and shared by all terrains. Defaults here differ from the header's
    // zero initializers: LayoutSlope 392 is 0.392 radian, LayoutDepth 16000 is 16 pixels. Changing
    // a chunk number breaks the match with stored data.
    static const TCatalogFields fields{
        F::String<&G::Name>(1, true),
        F::Integer<&G::Damage>(2, 0),
        F::Integer<&G::EncounterRate>(3, 100),
        F::String<&G::BackdropName>(4, true),
        F::Boolean<&G::RaftPasses>(5, 0),
        F::Boolean<&G::BoatPasses>(6, 0),
        F::Boolean<&G::AirshipPasses>(7, 1),
        F::Boolean<&G::AirshipLands>(9, 1),
        F::Block<&G::CharacterDrawing>(11),
        F::Record<&G::Sound>(15),
        F::Boolean<&G::SoundOnlyOnDamage>(16, 0),
        F::Integer<&G::FrameBackdrop>(17, 0),
        F::String<&G::BackgroundName>(21, true),
        F::Boolean<&G::BackgroundScrollsX>(22, 0),
        F::Boolean<&G::BackgroundScrollsY>(23, 0),
        F::Integer<&G::BackgroundSpeedX>(24, 0),
        F::Integer<&G::BackgroundSpeedY>(25, 0),
        F::Boolean<&G::UseForeground>(30, 0),
        F::String<&G::ForegroundName>(31, true),
        F::Boolean<&G::ForegroundScrollsX>(32, 0),
        F::Boolean<&G::ForegroundScrollsY>(33, 0),
        F::Integer<&G::ForegroundSpeedX>(34, 0),
        F::Integer<&G::ForegroundSpeedY>(35, 0),
        F::Integer<&G::SpecialBattles>(40, 0),
        F::Integer<&G::EnemySurprisedChance>(41, 15),
        F::Integer<&G::PartySurprisedChance>(42, 10),
        F::Integer<&G::EnemySurroundedChance>(43, 10),
        F::Integer<&G::PartySurroundedChance>(44, 5),
        F::Integer<&G::DeepField>(45, 0),
        F::Integer<&G::LayoutTop>(46, 120),
        F::Integer<&G::LayoutSlope>(47, 392),
        F::Integer<&G::LayoutDepth>(48, 16000),
    };
    // The table is static, so the reference outlives the record asked.
    return fields;
}
