/*
 * Ties a check box to a flag held by reference: a toggle writes 1 or 0, unless Show or the
 * window's updating flag was behind it.
 */
#include "shell/KeptFlag.h"

#include <QAbstractButton>
#include <QScopedValueRollback>

// A flag of 2 is set under WhenNonZero but not under WhenOne.
bool FlagIsSet(int32_t flag, TFlagSet set) { return set == TFlagSet::WhenOne ? flag == 1 : flag != 0; }

TKeptFlag::TKeptFlag(QAbstractButton* box, int32_t& flag, TFlagSet set, const bool& updating)
    : FBox(box), FFlag(flag), FSet(set), FUpdating(updating)
{
    FClick = QObject::connect(box, &QAbstractButton::toggled, box, [this](bool checked) {
        if (!FShowing && !FUpdating)
            FFlag = checked ? 1 : 0;
    });
}

TKeptFlag::~TKeptFlag() { QObject::disconnect(FClick); }

void TKeptFlag::Show()
{
    const QScopedValueRollback<bool> showing(FShowing, true);
    FBox->setChecked(IsSet());
}
