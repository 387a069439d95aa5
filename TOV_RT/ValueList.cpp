/*
 * Builds one empty field table on first use and shares it.
 */
#include "TOV_RT/ValueList.h"

const TCatalogFields& NoCatalogFields()
{
    static const TCatalogFields fields{};
    return fields;
}
