/*
 * Sets up the strip picker for weapon pictures of three by eight cells of 64 pixels; painting,
 * selection and Row are inherited from TFormSelCBAStrip, which takes the cell size as a parameter.
 */
#include "database/SelCBAWeapon.h"

namespace {

constexpr int32_t kSelCBAWeaponWeaponCell = 64;
constexpr int32_t kSelCBAWeaponStrips = 8;

const TGraphicPickerKind kSelCBAWeaponKind = {
    "Sélectionnez l'arme",
    "BattleWeapon",
    {481, 345},
    {kSelCBAWeaponWeaponCell * TFormSelCBAStrip::kColumns + 4, kSelCBAWeaponWeaponCell * TFormSelCBAStrip::kLines + 4},
    {kSelCBAWeaponWeaponCell * 3, kSelCBAWeaponWeaponCell * kSelCBAWeaponStrips},
    true,
    false};

}  // namespace

TFormSelCBAWeapon::TFormSelCBAWeapon(QWidget* owner) : TFormSelCBAStrip(owner, kSelCBAWeaponKind, kSelCBAWeaponWeaponCell)
{
    setObjectName(QStringLiteral("FormSelCBAWeapon"));
}
