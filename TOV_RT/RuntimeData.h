#pragma once
// The editor's settings in the registry, the game settings of a project's TOV_RT.ini, the
// folder of the open project, and the lookup of materials (pictures, music, sounds, movies)
// by name in the project and in the shared material package.
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class TRegistryIniFile;

// The folder of the open project, ending with the separator; empty when no project is open.
extern std::string ProjectFolder;

// The editor's registry key, and the settings object on it through which every window reads
// and writes its values (the empty section is the key itself).
constexpr std::string_view EditorKey = "Software\\Kelmoor\\TovStudio";
TRegistryIniFile& EditorSettings();

// Extension lists, each in lookup order.
using TExtensionList = std::span<const std::string_view>;
inline constexpr std::array<std::string_view, 3> PictureExtensions = {"bmp", "png", "xyz"};
inline constexpr std::array<std::string_view, 3> MusicExtensions = {"mid", "wav", "mp3"};
inline constexpr std::array<std::string_view, 1> SoundExtensions = {"wav"};
inline constexpr std::array<std::string_view, 2> MovieExtensions = {"avi", "mpg"};

// The material folders of a project and of the package.
inline constexpr std::array<std::string_view, 19> MaterialFolders = {
    "Backdrop", "Battle",  "Battle2", "BattleCharSet", "BattleWeapon", "CharSet", "ChipSet",
    "FaceSet",  "Frame",   "GameOver", "Monster",      "Movie",        "Music",   "Panorama",
    "Picture",  "Sound",   "System",  "System2",       "Title"};

// The suffix of names that only the shared package holds.
constexpr std::string_view PackageSuffix = " <QEL>";

// The package folder (RuntimePackagePath), ending with the separator, or empty. When the
// value is empty and a folder QEL exists beside the editor, that folder is stored and taken.
std::string GetRuntimePackagePath();
void SetRuntimePackagePath(const std::string& path);
bool GetFullScreenFlag();  // default true
void SetFullScreenFlag(bool flag);
bool GetShowTitleFlag();  // default false
void SetShowTitleFlag(bool flag);
std::string GetProjectBasePath();  // default ~/TovStudio Projects/
void SetProjectBasePath(const std::string& path);
std::string GetOpenedProjectFolder();  // default empty
void SetOpenedProjectFolder(const std::string& path);

// The section of a project's TOV_RT.ini, and that file in a folder (ending with the
// separator) under whatever case it exists there, else the exact name.
constexpr const char* GameIniSection = "TOV_RT";
std::string GameIniFileName(const std::string& folder);

// Writes FullPackageFlag=1 into the open project's TOV_RT.ini, or deletes the key.
void SetFullPackageFlag(bool flag);

// Whether an entry of a material folder is a material: anything there but a folder or a link
// to one. A FIFO or a link to a device or to nothing counts, so that the author sees it and
// can remove it, and its load says why it cannot be read.
bool IsMaterialEntry(const std::string& path);

// The names, without extension, of the project's materials of a folder, then those only the
// package holds with the suffix " <QEL>"; each list sorted so that Hero2 comes before Hero10.
std::vector<std::string> GetMaterialList(std::string_view folder, TExtensionList extensions);

bool HasPackageSuffix(std::string_view name);
std::string StripPackageSuffix(std::string_view name);

// The file of a material: the project's folder first, then the package's, each extension in
// order, names and extensions matched without regard to case. Empty for an empty name, a
// name that would leave its folder, or a material found nowhere: a bare name could load a
// file of that name from the current folder.
std::string FindMaterialFile(const std::string& name, std::string_view folder, TExtensionList extensions);

// FindMaterialFile for the loads that must fail on a missing material: raises the error a
// missing file gives, naming the material. Empty for an empty name.
std::string RequireMaterialFile(const std::string& name, std::string_view folder, TExtensionList extensions);
