/*
 * Finds materials on disk and stores the editor's and the project's settings. Lists and lookups
 * both take ProjectFolder first and the package folder second, and a list marks names found only
 * in the package with PackageSuffix. Paths are built by plain concatenation, so ProjectFolder has
 * to end with the separator and be set before materials are listed or looked up. Editor settings
 * go through the one object that EditorSettings returns, while the full package flag goes into the
 * open project's TOV_RT.ini.
 */
#include "TOV_RT/RuntimeData.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <filesystem>
#include <numeric>
#include <set>
#include <sys/stat.h>

#include "platform/Errors.h"
#include "platform/GlobalReset.h"
#include "platform/Hourglass.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/RegistryIniFile.h"
#include "platform/Text.h"
#include "TOV_RT/HelperUtils.h"

std::string ProjectFolder;

namespace {

const GlobalResetEntry kRuntimeDataReset([] { ProjectFolder.clear(); });

// The file name split into the text before its trailing digits and those digits without
// their leading zeros.
std::pair<std::string_view, std::string_view> SplitTrailingNumber(std::string_view name)
{
    size_t start = name.size();
    while (start > 0 && name[start - 1] >= '0' && name[start - 1] <= '9')
        --start;
    std::string_view digits = name.substr(start);
    // Stops at one digit so that a number of only zeros survives: Hero007 splits into Hero and 7,
    // Hero000 into Hero and 0.
    while (digits.size() > 1 && digits.front() == '0')
        digits.remove_prefix(1);
    return {name.substr(0, start), digits};
}

// Sorts names by their text with the trailing number written with ten digits (more when a
// name carries a longer number), so that Hero2 comes before Hero10; digit runs stay text.
void SortMaterialNames(std::vector<std::string>& names)
{
    // The width grows to the longest number present, because the unsigned subtraction width -
    // digits.size() below must not wrap. A name without digits gets zeros alone, so Hero sorts as
    // Hero0000000000, ahead of Hero1.
    size_t width = 10;
    for (const std::string& name : names)
        width = std::max(width, SplitTrailingNumber(name).second.size());
    std::vector<std::string> keys;
    for (const std::string& name : names) {
        const auto [prefix, digits] = SplitTrailingNumber(name);
        keys.push_back(std::string(prefix) + std::string(width - digits.size(), '0') + std::string(digits));
    }
    // Sorting positions instead of names keeps each key matched to its name. The stable sort
    // leaves names with equal keys, such as Hero01 and Hero1, in the order they came in. Each
    // position occurs once in the result, so every name can be moved out.
    std::vector<size_t> order(names.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&keys](size_t a, size_t b) { return CompareFileNames(keys[a], keys[b]) < 0; });
    std::vector<std::string> sorted;
    for (size_t i : order)
        sorted.push_back(std::move(names[i]));
    names = std::move(sorted);
}

// The names, without extension, of the folder's materials with one of the extensions; each
// name once.
std::vector<std::string> ListMaterialFiles(const std::string& folder, TExtensionList extensions)
{
    std::vector<std::string> names;
    const auto resolved = ResolvePath(folder);
    if (!resolved)
        return names;
    DIR* dir = opendir(resolved->c_str());
    if (!dir)
        return names;
    std::vector<std::string> entries;
    while (const dirent* entry = readdir(dir))
        entries.push_back(entry->d_name);
    closedir(dir);
    // readdir promises no order. Sorting makes it predictable which spelling is kept below when
    // files share a name: of Hero.bmp and hero.png, Hero comes first and stays.
    std::sort(entries.begin(), entries.end());

    std::set<std::string> seen;
    for (const std::string& entry : entries) {
        // The last dot splits the name, so a.b.png is listed as a.b. Skipping a leading dot also
        // drops the entries "." and "..".
        const size_t dot = entry.rfind('.');
        if (entry.starts_with('.') || dot == std::string::npos || !IsMaterialEntry(AddBackslash(*resolved) + entry))
            continue;
        const std::string extension = FoldCase(std::string_view(entry).substr(dot + 1));
        if (std::find(extensions.begin(), extensions.end(), extension) == extensions.end())
            continue;
        std::string name = entry.substr(0, dot);
        // The set compares folded names, while the list keeps the spelling found on disk.
        if (seen.insert(FoldCase(name)).second)
            names.push_back(std::move(name));
    }
    SortMaterialNames(names);
    return names;
}

std::string FindInFolder(const std::string& base, const std::string& name, std::string_view folder,
                         TExtensionList extensions)
{
    for (std::string_view extension : extensions) {
        // ResolvePath supplies the spelling that exists on disk, and the first extension that
        // yields a material wins, so the order of the extension list decides between Hero.bmp and
        // Hero.png.
        const auto found = ResolvePath(base + std::string(folder) + PathDelimiter + name + "." + std::string(extension));
        if (found && IsMaterialEntry(*found))
            return *found;
    }
    return {};
}

}  // namespace

bool IsMaterialEntry(const std::string& path)
{
    struct stat st {};
    // lstat looks at the entry itself, so a link to nothing still counts. stat then follows the
    // link, which rules out a link to a folder; when stat fails, the entry is kept.
    return lstat(path.c_str(), &st) == 0 && !(stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode));
}

TRegistryIniFile& EditorSettings()
{
    // Created on the first call and shared by all later ones, so callers must not keep a separate
    // copy of the settings.
    static TRegistryIniFile settings{std::string(EditorKey)};
    return settings;
}

std::string GetRuntimePackagePath()
{
    std::string path = EditorSettings().ReadString("", "RuntimePackagePath", "");
    if (path.empty()) {
        const std::string besideEditor = GetEditorFolder() + "QEL";
        // With an error code, is_directory reports a failed check as false instead of throwing. A
        // folder that is found is stored, so the next call reads it from the settings.
        std::error_code unseen;
        if (std::filesystem::is_directory(besideEditor, unseen)) {
            path = besideEditor;
            SetRuntimePackagePath(path);
        }
    }
    // An empty path is returned as it is, so that callers can still tell that there is no package.
    return path.empty() ? path : AddBackslash(path);
}

void SetRuntimePackagePath(const std::string& path) { EditorSettings().WriteString("", "RuntimePackagePath", path); }

bool GetFullScreenFlag() { return EditorSettings().ReadBool("", "FullScreenFlag", true); }

void SetFullScreenFlag(bool flag) { EditorSettings().WriteBool("", "FullScreenFlag", flag); }

bool GetShowTitleFlag() { return EditorSettings().ReadBool("", "ShowTitleFlag", false); }

void SetShowTitleFlag(bool flag) { EditorSettings().WriteBool("", "ShowTitleFlag", flag); }

std::string GetProjectBasePath()
{
    return EditorSettings().ReadString("", "ProjectBasePath", HomeFolder() + "/TovStudio Projects/");
}

void SetProjectBasePath(const std::string& path) { EditorSettings().WriteString("", "ProjectBasePath", path); }

std::string GetOpenedProjectFolder() { return EditorSettings().ReadString("", "OpenedProjectFolder", ""); }

void SetOpenedProjectFolder(const std::string& path) { EditorSettings().WriteString("", "OpenedProjectFolder", path); }

std::string GameIniFileName(const std::string& folder)
{
    const std::string name = folder + "TOV_RT.ini";
    // When no file matches, the exact name is returned, which gives a writer a path to create.
    return ResolvePath(name).value_or(name);
}

void SetFullPackageFlag(bool flag)
{
    TIniFile file(GameIniFileName(ProjectFolder));
    if (flag)
        file.WriteString(GameIniSection, "FullPackageFlag", "1");
    else
        file.DeleteKey(GameIniSection, "FullPackageFlag");
    file.UpdateFile();
}

std::vector<std::string> GetMaterialList(std::string_view folder, TExtensionList extensions)
{
    THourglass hourglass;
    std::vector<std::string> names = ListMaterialFiles(ProjectFolder + std::string(folder), extensions);
    const std::string package = GetRuntimePackagePath();
    // Folded names are compared, so a project's hero hides the package's Hero. The package names
    // are appended after the project's, and the joined list is not sorted again.
    std::set<std::string> inProject;
    for (const std::string& name : names)
        inProject.insert(FoldCase(name));
    for (const std::string& name : ListMaterialFiles(package + std::string(folder), extensions))
        if (!inProject.contains(FoldCase(name)))
            names.push_back(name + std::string(PackageSuffix));
    return names;
}

bool HasPackageSuffix(std::string_view name) { return name.ends_with(PackageSuffix); }

std::string StripPackageSuffix(std::string_view name)
{
    // Only the local view is shortened, so "Hero <QEL>" comes back as "Hero" and the caller's text
    // is unchanged.
    if (HasPackageSuffix(name))
        name.remove_suffix(PackageSuffix.size());
    return std::string(name);
}

std::string FindMaterialFile(const std::string& name, std::string_view folder, TExtensionList extensions)
{
    // The name is checked before any path is built from it. PackageSuffix is not removed here, so
    // a name taken from GetMaterialList has to pass through StripPackageSuffix first.
    if (!IsSafeFileName(name))
        return {};
    std::string path = FindInFolder(ProjectFolder, name, folder, extensions);
    // The package is searched only after every extension has failed in the project, so a project's
    // Hero.xyz wins over the package's Hero.bmp.
    if (path.empty())
        path = FindInFolder(GetRuntimePackagePath(), name, folder, extensions);
    return path;
}

std::string RequireMaterialFile(const std::string& name, std::string_view folder, TExtensionList extensions)
{
    std::string path = FindMaterialFile(name, folder, extensions);
    // An empty name is let through as no material chosen. A name that IsSafeFileName rejects
    // raises the same error as a missing file.
    if (path.empty() && !name.empty())
        throw Exception("Impossible de lire le fichier « " + name + " » : " + SystemErrorText(ENOENT) + ".");
    return path;
}
