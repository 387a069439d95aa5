/*
 * Registers the save permission dialog, a set of captions over the allow/forbid base; its
 * remembered choice lives in this file and is put back to 0 by the reset entry.
 */
#include "events/commands/EvCmd11930.h"

#include "events/EventCommands.h"
#include "platform/GlobalReset.h"

namespace {

int32_t EvCmd11930Remembered = 0;
const GlobalResetEntry kEvCmd11930Reset([] { EvCmd11930Remembered = 0; });
const TCommandDialogRegistration kEvCmd11930Registration(kCmdSaveAllowed, &MakeCommandDialog<TFormEvCmd11930>);

}  // namespace

TFormEvCmd11930::TFormEvCmd11930(QWidget* owner)
    : TFormEvCmdAllowForbid(owner, kCmdSaveAllowed, "Autoriser/Interdire la sauvegarde",
                            "Interdire la sauvegarde", "Autoriser la sauvegarde", EvCmd11930Remembered)
{
}
