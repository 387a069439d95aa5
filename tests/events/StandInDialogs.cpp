/*
 * Registers, during static initialisation, a factory for each listed command code except
 * kCodeWithoutDialog. A dialog made this way opens no window: Execute logs its context in
 * StandInRuns and returns what StandInAnswer decides. The reset entry empties both, so that runs
 * and answers do not carry over.
 */
#include "tests/events/StandInDialogs.h"

#include <utility>

#include "TOV_RT/ZD_Event.h"
#include "platform/GlobalReset.h"

std::vector<TStandInRun> StandInRuns;
std::function<bool(TFormEvCmdBase&)> StandInAnswer;

namespace {

class TStandInDialog : public TFormEvCmdBase {
public:
    TStandInDialog(QWidget* owner, int32_t code) : TFormEvCmdBase(owner, code) {}

    bool Execute() override
    {
        // Logged before the answer acts. Lines is kept as a pointer, so a later reader sees what
        // the answer wrote.
        StandInRuns.push_back({Code, Lines, EventId, Event, MapTree, Map, Troop, parentWidget()});
        return StandInAnswer ? StandInAnswer(*this) : false;
    }
};

template <int32_t Code>
std::unique_ptr<TFormEvCmdBase> MakeStandIn(QWidget* owner)
{
    return std::make_unique<TStandInDialog>(owner, Code);
}

// The codes are a template argument because MakeStandIn needs each one at compile time.
template <const auto& Codes, size_t... I>
bool RegisterStandIns(std::index_sequence<I...>)
{
    ((Codes[I] == kCodeWithoutDialog ? void()
                                     : void(TCommandDialogRegistration(Codes[I], &MakeStandIn<Codes[I]>))),
     ...);
    return true;
}

const bool kRegistered = RegisterStandIns<kChooserCodes>(std::make_index_sequence<kChooserCodes.size()>()) &&
                         RegisterStandIns<kBattleOnlyStandIns>(std::make_index_sequence<kBattleOnlyStandIns.size()>());

const GlobalResetEntry kReset([] {
    StandInRuns.clear();
    StandInAnswer = nullptr;
});

}  // namespace

std::function<bool(TFormEvCmdBase&)> WriteLines(std::vector<TZynEventScriptLine> block)
{
    return [block = std::move(block)](TFormEvCmdBase& dialog) {
        dialog.Lines->Clear();
        for (const TZynEventScriptLine& line : block)
            dialog.Lines->Add(line);
        return true;
    };
}
