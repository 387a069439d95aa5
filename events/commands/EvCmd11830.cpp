#include "events/commands/EvCmd11830.h"

#include "events/EventCommands.h"
#include "platform/GlobalReset.h"

namespace {

const TFormEvCmdPlacePoint::TKind kKind = {kCmdEscapePoint, "Définir le point de fuite", "Lieu de fuite : ",
                                           "Activer un interrupteur après la fuite : ", false};

TFormEvCmdPlacePoint::TRemembered Remembered;
const GlobalResetEntry kReset([] { Remembered = {}; });
const TCommandDialogRegistration kRegistration(kCmdEscapePoint, &MakeCommandDialog<TFormEvCmd11830>);

}  // namespace

TFormEvCmd11830::TFormEvCmd11830(QWidget* owner) : TFormEvCmdPlacePoint(owner, kKind, Remembered) {}
