/*
 * Looks the item up in DBItem; an id without a record gives false.
 */
#include "database/EquipmentRules.h"

#include "TOV_RT/RecordNames.h"
#include "TOV_RT/ZD_DataBase.h"

bool IsTwoHandedWeapon(int32_t itemId)
{
    const auto* item = static_cast<const TZynItemItem*>(FindRecord(DBItem, itemId));
    return item && item->IsWeapon() && item->TwoHanded == 1;
}
