#pragma once
// The game title in a project's TOV_RT.ini.
#include <string>

// GameTitle of the folder's TOV_RT.ini; "Untitled" when the file or the key is missing.
std::string ReadGameTitle(const std::string& folder);
// Writes GameTitle and the file at once.
void WriteGameTitle(const std::string& folder, const std::string& title);
