/*
 * Binds the shared named-record picker to DBSwitch as its editable table.
 */
#include "shell/SelSwitch.h"

#include "TOV_RT/ZD_DataBase.h"

TFormSelSwitch::TFormSelSwitch(QWidget* owner) : TFormSelNamedItem(owner, DBSwitch, QStringLiteral("Interrupteurs"))
{
    setObjectName(QStringLiteral("FormSelSwitch"));
}
