/*
 * Binds the shared named-record picker to DBVariable as its editable table.
 */
#include "shell/SelVariable.h"

#include "TOV_RT/ZD_DataBase.h"

TFormSelVariable::TFormSelVariable(QWidget* owner)
    : TFormSelNamedItem(owner, DBVariable, QStringLiteral("Variables"))
{
    setObjectName(QStringLiteral("FormSelVariable"));
}
