#include "patcher/Starter.h"

#include <filesystem>

#include "platform/GlobalReset.h"
#include "platform/Process.h"

namespace {

std::function<void(const std::string&)> gStart;

const GlobalResetEntry kReset([] { gStart = nullptr; });

}  // namespace

void SetStartRoutine(std::function<void(const std::string& program)> routine) { gStart = std::move(routine); }

void TStarter::Execute() const
{
    if (gStart) {
        gStart(Command);
        return;
    }
    // The program goes on by itself after the patcher ends.
    TProcess program(Command, {}, std::filesystem::path(Command).parent_path().string());
}
