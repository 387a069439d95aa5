// Linked into every fuzz target: a failed assertion stops the run even where the target
// catches the readers' errors, which assertion failures derive from.
#include "platform/Assertions.h"

namespace {
const bool kAssertionsAbort = (SetAssertionFailuresAbort(true), true);
}
