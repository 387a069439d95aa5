/*
 * Sets up the shared named-item picker for the variable catalogue, with its captions and the id
 * that it remembers between openings.
 */
#include "events/SelFindVariable.h"

#include "TOV_RT/ZD_DataBase.h"
#include "platform/GlobalReset.h"

namespace {

// The variable last chosen with OK, for the whole run.
int32_t gLastVariableId = 1;
// A global reset puts the remembered variable back to 1.
const GlobalResetEntry kSelFindVariableReset([] { gLastVariableId = 1; });

}  // namespace

TFormSelFindVariable::TFormSelFindVariable(QWidget* owner)
    : TFormSelNamedItem(owner, static_cast<const TCatalog*>(DBVariable), gLastVariableId,
                        QStringLiteral("Variable à rechercher"), QStringLiteral("Variables"),
                        QStringLiteral("Nom de la variable : "))
{
    setObjectName(QStringLiteral("FormSelFindVariable"));
}
