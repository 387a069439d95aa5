/*
 * Ties the teleport points command to its dialog: the constructor gives the place-and-point base
 * its captions and this file's remembered values, which the reset entry returns to their defaults;
 * everything else happens in the base class.
 */
#include "events/commands/EvCmd11810.h"

#include "events/EventCommands.h"
#include "platform/GlobalReset.h"

namespace {

const TFormEvCmdPlacePoint::TKind kKind = {kCmdTeleportPoints, "Gestion des points de téléportation",
                                           "Lieu de téléportation : ",
                                           "Activer un interrupteur après la téléportation : ", true};

TFormEvCmdPlacePoint::TRemembered EvCmd11810Remembered;
const GlobalResetEntry kEvCmd11810Reset([] { EvCmd11810Remembered = {}; });
const TCommandDialogRegistration kEvCmd11810Registration(kCmdTeleportPoints, &MakeCommandDialog<TFormEvCmd11810>);

}  // namespace

TFormEvCmd11810::TFormEvCmd11810(QWidget* owner) : TFormEvCmdPlacePoint(owner, kKind, EvCmd11810Remembered) {}
