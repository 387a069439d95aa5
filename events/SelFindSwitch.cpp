/*
 * Sets up the shared named-item picker for the switch catalogue, with its captions and the id that
 * it remembers between openings.
 */
#include "events/SelFindSwitch.h"

#include "TOV_RT/ZD_DataBase.h"
#include "platform/GlobalReset.h"

namespace {

// The switch last chosen with OK, for the whole run.
int32_t gLastSwitchId = 1;
// A global reset puts the remembered switch back to 1.
const GlobalResetEntry kSelFindSwitchReset([] { gLastSwitchId = 1; });

}  // namespace

TFormSelFindSwitch::TFormSelFindSwitch(QWidget* owner)
    : TFormSelNamedItem(owner, static_cast<const TCatalog*>(DBSwitch), gLastSwitchId,
                        QStringLiteral("Interrupteur à rechercher"), QStringLiteral("Interrupteurs"),
                        QStringLiteral("Nom de l'interrupteur : "))
{
    setObjectName(QStringLiteral("FormSelFindSwitch"));
}
