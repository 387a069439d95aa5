/*
 * Describes hero battle animations, their poses and their weapon rows to the catalog code through
 * field tables, and names the first poses of a fresh list. Clipboard transfers find their record
 * through the checked lookup and then use the record's own load or save, so no stored bytes are
 * kept beside the fields.
 */
#include "TOV_RT/ZD_Animation2.h"

namespace {

// Matched to poses by position: the first text names list position 0. The texts become record
// names, so their order matters.
const char* const kPoseNames[] = {
    "Inactif",  "Main droite",       "Main gauche", "Utilisant une compétence",
    "Mort",     "Blessé",            "Mauvais statut", "En défense",
    "Marchant à gauche", "Marchant à droite", "Victorieux", "Utilisant un objet",
};

// The checked record at a list position; a missing one (inside the editor) is a caller's error.
TCatalogItem& CheckedRecord(const TZynAnimation2& list, int32_t index)
{
    TCatalogItem* item = list.GetItem(index);
    TOV_ASSERT(item);
    return *item;
}

}  // namespace

void TZynBattleMyCharacter::ResetContent()
{
    // The base has to run first: the loop writes through each pointer without a check, so at least
    // twelve records must exist by then.
    TDefaultListOf::ResetContent();
    int32_t index = 0;
    for (const char* name : kPoseNames)
        TCatalog::GetItem(index++)->Name = name;
}

const TCatalogFields& TZynBattleMyCharacterItem::GetFields() const
{
    using F = TCatalogVarData;
    using P = TZynBattleMyCharacterItem;
    // AnimationId resets to 1 although its initialiser is 0, because the constructor calls Reset.
    static const TCatalogFields fields{
        F::String<&P::Name>(1, true),
        F::String<&P::PictureName>(2, true),
        F::Integer<&P::PictureIndex>(3, 0),
        F::Integer<&P::Kind>(4, 0),
        F::Integer<&P::AnimationId>(5, 1),
    };
    return fields;
}

const TCatalogFields& TZynCBAWeaponItem::GetFields() const
{
    using F = TCatalogVarData;
    using W = TZynCBAWeaponItem;
    static const TCatalogFields fields{
        F::String<&W::Name>(1, true),
        F::String<&W::PictureName>(2, true),
        F::Integer<&W::PictureIndex>(3, 0),
    };
    return fields;
}

const TCatalogFields& TZynAnimation2Item::GetFields() const
{
    using F = TCatalogVarData;
    using A = TZynAnimation2Item;
    // Poses and weapons are nested lists under chunks 10 and 11; Speed starts at 20, the slow
    // setting.
    static const TCatalogFields fields{
        F::String<&A::Name>(1, true),
        F::Integer<&A::Speed>(2, 20),
        F::List<&A::Poses>(10),
        F::List<&A::Weapons>(11),
    };
    return fields;
}


void TZynAnimation2::LoadItem(int32_t index, TMemoryStream& stream)
{
    CheckedRecord(*this, index).LoadFromStream(stream);
}

void TZynAnimation2::SaveItem(int32_t index, TMemoryStream& stream)
{
    CheckedRecord(*this, index).SaveToStream(stream);
}
