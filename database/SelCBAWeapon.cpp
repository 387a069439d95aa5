#include "database/SelCBAWeapon.h"

namespace {

constexpr int32_t kWeaponCell = 64;
constexpr int32_t kStrips = 8;

const TGraphicPickerKind kKind = {
    "Sélectionnez l'arme",
    "BattleWeapon",
    {481, 345},
    {kWeaponCell * TFormSelCBAStrip::kColumns + 4, kWeaponCell * TFormSelCBAStrip::kLines + 4},
    {kWeaponCell * 3, kWeaponCell * kStrips},
    true,
    false};

}  // namespace

TFormSelCBAWeapon::TFormSelCBAWeapon(QWidget* owner) : TFormSelCBAStrip(owner, kKind, kWeaponCell)
{
    setObjectName(QStringLiteral("FormSelCBAWeapon"));
}
