#pragma once
// The editor build that the patcher's windows accept in these tests: the small program built
// for them (PatcherTestEditor), or the real editor where a test asks for it. Either is read
// from beside this test program.
#include <string>

// From now until the next test: the real editor in place of the small program.
void UseRealEditor();

// The bytes of the program the windows accept now, as built.
std::string BuiltEditor();
