#pragma once
// Small routines that nearly every window uses: the editor's folder, drive checks for the
// game-disk packer, cutting a file into numbered pieces and the archive library's entry.
// The folder, message-box and clamp routines come from the platform layer, through the
// headers below; the routines that move windows (KeepOnScreen, PlaceOnOwner, CenterOnOwner,
// RefreshCursorPos) need the window system and live in platform/qt/WindowPosition.h.
#include <cstdint>
#include <string>

#include "platform/MessageBox.h"  // ShowMessageBox, ShowError, ShowInformation, AskYesNo
#include "platform/Numbers.h"     // Clamp
#include "platform/Paths.h"       // AddBackslash, GetTempFolder, DeleteFolder, ForceFolder

// The folder of the editor's program file, ending with the separator.
inline std::string GetEditorFolder() { return ProgramFolder(); }

// A to Z and a to z; 0 to 9 (the filters of project-path edits).
bool IsAlpha(char32_t c);
bool IsDigit(char32_t c);

// A path's drive is the mounted file system that holds it (that of the current folder for a
// relative path); its root folder is the mount point.
// The root folder of the path's drive, ending with the separator.
std::string DriveRoot(const std::string& path);
// True when the root folder of the path's drive can be opened.
bool IsDriveReady(const std::string& path);
// True when the drive is ready and its root folder holds nothing.
bool IsDriveEmpty(const std::string& path);
// True when the path's drive is a removable floppy disk drive (the kernel's floppy driver, or
// a removable drive whose model names it "FD" or "Floppy" past its first character).
bool IsFloppyDrive(const std::string& path);
// Sets Drive to the mount point of the first floppy drive of the mount table; leaves it
// unchanged when there is none.
void FindFloppyDrive(std::string& drive);

// Cuts a file into pieces in DestFolder: the first of FirstSize bytes, the others of
// NextSize, the last holding the rest; piece i is the file's name with the extension
// ".%.3d" of i. Returns the number of pieces (0 for an empty file). Each piece is written
// whole or not at all; a failure raises Exception and the pieces already written stay.
int32_t SplitFile(const std::string& fileName, const std::string& destFolder, int32_t firstSize, int32_t nextSize);

// The archive library's entry (platform/unlha): window, command line, output buffer and its
// size; 0 on success. Null when the library is missing.
using TUnlhaEntry = int (*)(void* window, const char* commandLine, char* output, uint32_t outputSize);
TUnlhaEntry UnlhaEntry();
