// A small program that carries the editor's limits block as the editor does, stamped by the
// same post-link step: the patcher's tests patch it in place of the whole editor.
#include "platform/EditorLimits.h"

int main() { return EditorLimits().MaxRecordCount > 0 ? 0 : 1; }
