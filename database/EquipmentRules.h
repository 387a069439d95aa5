#pragma once
// Rules of equipment that the heroes page and the battle test share.
#include <cstdint>

// The item of this id is a weapon held in both hands. Only a weapon is: an item changed from a
// two-handed weapon into another kind keeps its hands field.
bool IsTwoHandedWeapon(int32_t itemId);
