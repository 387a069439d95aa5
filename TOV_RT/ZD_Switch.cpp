/*
 * Gives switch and variable records one shared table holding just the name.
 */
#include "TOV_RT/ZD_Switch.h"

const TCatalogFields& TZynNamedItem::GetFields() const
{
    static const TCatalogFields fields{TCatalogVarData::String<&TZynNamedItem::Name>(1, true)};
    return fields;
}
