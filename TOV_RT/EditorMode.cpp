/*
 * Keeps one process-wide flag that starts clear and is cleared again by a global reset.
 */
#include "TOV_RT/EditorMode.h"

#include "platform/GlobalReset.h"

namespace {

bool gInsideEditor = false;

const GlobalResetEntry kReset([] { gInsideEditor = false; });

}  // namespace

bool InsideEditor() { return gInsideEditor; }

void SetInsideEditor(bool inside) { gInsideEditor = inside; }
