/*
 * Registers the escape point dialog, which shares its base with the teleport points dialog but
 * sets the last field of its kind to false and keeps separate remembered values, returned to their
 * defaults on a reset.
 */
#include "events/commands/EvCmd11830.h"

#include "events/EventCommands.h"
#include "platform/GlobalReset.h"

namespace {

const TFormEvCmdPlacePoint::TKind kEvCmd11830Kind = {kCmdEscapePoint, "Définir le point de fuite", "Lieu de fuite : ",
                                           "Activer un interrupteur après la fuite : ", false};

TFormEvCmdPlacePoint::TRemembered EvCmd11830Remembered;
const GlobalResetEntry kEvCmd11830Reset([] { EvCmd11830Remembered = {}; });
const TCommandDialogRegistration kEvCmd11830Registration(kCmdEscapePoint, &MakeCommandDialog<TFormEvCmd11830>);

}  // namespace

TFormEvCmd11830::TFormEvCmd11830(QWidget* owner) : TFormEvCmdPlacePoint(owner, kEvCmd11830Kind, EvCmd11830Remembered) {}
