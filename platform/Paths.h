#pragma once
// Folders and file names. Paths use the native separator '/'; a folder that "ends with a
// backslash" ends with '/'. Files made on Windows may differ in case from the names the
// program asks for, so existing files are found through ResolvePath.
#include <optional>
#include <string>
#include <string_view>

constexpr char PathDelimiter = '/';

// The path unchanged when it ends with the separator, else with one appended.
std::string AddBackslash(const std::string& path);

// The folder of the running program file, ending with the separator. Tests may put
// another folder in its place (empty restores the real one).
std::string ProgramFolder();
void SetProgramFolder(const std::string& folder);

// The user's home folder, without a trailing separator.
std::string HomeFolder();

// The private temporary folder of the user, ${TMPDIR:-/tmp}/tovstudio-<uid>, ending with
// the separator; created with mode 0700 when missing. Raises Exception when that name is
// taken by another user's folder or by something that is not a folder.
std::string GetTempFolder();

// The existing file or folder whose name matches the path without regard to case, one
// component after another (an exact match wins); nullopt when there is none.
std::optional<std::string> ResolvePath(const std::string& path);

// True for a name that stays inside its folder: not empty, not "." or "..", and without
// separators ('/' or '\').
bool IsSafeFileName(std::string_view name);

// Deletes a folder with everything in it, read-only entries included. Symbolic links are
// removed, never followed; a path that is itself a link loses only the link. The root
// folder is never deleted. Failures are ignored: whatever could not be deleted stays.
void DeleteFolder(const std::string& folder);

// Creates a folder with its missing parents; a failure is not reported.
void ForceFolder(const std::string& folder);
