#pragma once
// Units with values kept for the run register how to reset them; the test main calls
// ResetGlobals before every test.
#include <functional>

void RegisterGlobalReset(std::function<void()> reset);
void ResetGlobals();

// Registers a reset function from a unit's static initialiser:
//   static const GlobalResetEntry kReset([] { gLastValues = {}; });
struct GlobalResetEntry {
    explicit GlobalResetEntry(std::function<void()> reset) { RegisterGlobalReset(std::move(reset)); }
};
