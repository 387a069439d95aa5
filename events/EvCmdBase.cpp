/*
 * Keeps a table from command code to the function that makes its dialog, filled by static
 * registration objects and read whenever a chooser asks for a dialog. RunCommandDialog makes the
 * dialog, hands it the context, runs it modally and passes its change flag on. The values that
 * dialogs remember together live in one global, which a reset entry puts back to its defaults.
 */
#include "events/EvCmdBase.h"

#include <map>

#include "platform/Errors.h"
#include "platform/GlobalReset.h"
#include "platform/qt/Help.h"
#include "platform/qt/WindowPosition.h"
#include "ui_EvCmdBase.h"

TSharedCommandValues SharedCommandValues;

namespace {

const GlobalResetEntry kEvCmdBaseReset([] { SharedCommandValues = {}; });

std::map<int32_t, TCommandDialogClass>& CommandDialogs()
{
    // Built at the first call, so a registration in another unit may run before this unit's own
    // globals are initialised.
    static std::map<int32_t, TCommandDialogClass> dialogs;
    return dialogs;
}

}  // namespace

TFormEvCmdBase::TFormEvCmdBase(QWidget* owner, int32_t code)
    : TFormZynBase(owner), Code(code), FUi(std::make_unique<Ui::TFormEvCmdBase>())
{
    FUi->setupUi(this);
}

TFormEvCmdBase::~TFormEvCmdBase() = default;

bool TFormEvCmdBase::Execute() { return exec() == QDialog::Accepted; }

void TFormEvCmdBase::ButtonHelpClick() { ShowHelp(Code, this); }

TCommandDialogRegistration::TCommandDialogRegistration(int32_t code, TCommandDialogClass dialogClass)
{
    // For a code registered twice, emplace keeps the first entry and answers false.
    const bool added = CommandDialogs().emplace(code, dialogClass).second;
    TOV_ASSERT(added);
}

bool HasCommandDialog(int32_t code) { return CommandDialogs().contains(code); }

std::unique_ptr<TFormEvCmdBase> CreateCommandDialog(int32_t code, QWidget* owner)
{
    const auto found = CommandDialogs().find(code);
    return found == CommandDialogs().end() ? nullptr : found->second(owner);
}

bool RunCommandDialog(int32_t code, QWidget* owner, const TCommandContext& context, bool& dataChanged)
{
    const std::unique_ptr<TFormEvCmdBase> dialog = CreateCommandDialog(code, owner);
    if (!dialog)
        return false;
    CenterOnOwner(dialog.get());
    dialog->Lines = context.Lines;
    dialog->EventId = context.EventId;
    dialog->Event = context.Event;
    dialog->MapTree = context.MapTree;
    dialog->Map = context.Map;
    dialog->Troop = context.Troop;
    const bool result = dialog->Execute();
    // Only raised, so a flag set by an earlier dialog survives this one.
    if (dialog->DataChanged)
        dataChanged = true;
    return result;
}
