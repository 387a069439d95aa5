#pragma once
// The mode flag: set by the editor's main window at its creation. While it is set, lookups of
// missing records answer nothing instead of raising, and the loaders of project files swallow
// their errors. Outside the editor (the player, tools, tests) it is clear.

bool InsideEditor();
void SetInsideEditor(bool inside);
