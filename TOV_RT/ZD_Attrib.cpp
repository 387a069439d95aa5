/*
 * Gives each attribute's stored fields their chunk ids and reset values, so a new attribute runs
 * from 300 percent at rank A to 0 at rank E.
 */
#include "TOV_RT/ZD_Attrib.h"

const TCatalogFields& TZynAttribItem::GetFields() const
{
    using F = TCatalogVarData;
    using A = TZynAttribItem;
    static const TCatalogFields fields{
        F::String<&A::Name>(1, true),
        F::Block<&A::Magic>(2),
        F::Integer<&A::RankA>(11, 300),
        F::Integer<&A::RankB>(12, 200),
        F::Integer<&A::RankC>(13, 100),
        F::Integer<&A::RankD>(14, 50),
        F::Integer<&A::RankE>(15, 0),
    };
    return fields;
}
