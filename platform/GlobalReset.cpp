/*
 * Collects reset functions and runs them in the order they were registered.
 */
#include "platform/GlobalReset.h"

#include <vector>

namespace {
std::vector<std::function<void()>>& Resets()
{
    // Built on the first call, so other units' static initialisers can register at any time.
    static std::vector<std::function<void()>> resets;
    return resets;
}
}  // namespace

void RegisterGlobalReset(std::function<void()> reset) { Resets().push_back(std::move(reset)); }

void ResetGlobals()
{
    for (const auto& reset : Resets())
        reset();
}
