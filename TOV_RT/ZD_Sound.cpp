/*
 * Ties the members of a music and of a sound to numbered fields with their defaults, and lets a
 * record copy only from its own kind. Each table is built on first use and then shared by every
 * record of its class.
 */
#include "TOV_RT/ZD_Sound.h"

const TCatalogFields& TZynMusic::GetFields() const
{
    using F = TCatalogVarData;
    static const TCatalogFields fields{
        F::String<&TZynMusic::Name>(1, false, kNoSoundName),
        F::Integer<&TZynMusic::FadeIn>(2, 0),
        F::Integer<&TZynMusic::Volume>(3, 100),
        F::Integer<&TZynMusic::Tempo>(4, 100),
        F::Integer<&TZynMusic::Balance>(5, 50),
    };
    return fields;
}

void TZynMusic::Assign(TCatalogBaseItem& source)
{
    // The cast gives null for a source of another class, so a sound assigned to a music leaves it
    // unchanged.
    if (dynamic_cast<TZynMusic*>(&source))
        TCatalogBaseItem::Assign(source);
}

const TCatalogFields& TZynSound::GetFields() const
{
    using F = TCatalogVarData;
    // A sound has no fade-in: number 2 stays free and the rest match a music's.
    static const TCatalogFields fields{
        F::String<&TZynSound::Name>(1, false, kNoSoundName),
        F::Integer<&TZynSound::Volume>(3, 100),
        F::Integer<&TZynSound::Tempo>(4, 100),
        F::Integer<&TZynSound::Balance>(5, 50),
    };
    return fields;
}

void TZynSound::Assign(TCatalogBaseItem& source)
{
    if (dynamic_cast<TZynSound*>(&source))
        TCatalogBaseItem::Assign(source);
}
