/*
 * Finds the program's, user's and temporary folders, matches names without regard to case, and
 * creates or deletes folder trees. ResolvePath tries the exact path first and searches folder
 * listings only for components that are missing as written. DeleteFolder opens the top folder and
 * lets DeleteContents work downwards through descriptors, so that links are not followed on the
 * way. The one piece of shared state that callers can change is the program folder's override.
 */
#include "platform/Paths.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/Errors.h"
#include "platform/GlobalReset.h"
#include "platform/Text.h"

namespace {

std::string gProgramFolderOverride;

const GlobalResetEntry kPathsReset([] { gProgramFolderOverride.clear(); });

bool Exists(const std::string& path)
{
    // lstat looks at the entry itself, so a link whose target is missing still exists here.
    struct stat st {};
    return lstat(path.c_str(), &st) == 0;
}

// The entry of `folder` named like `name` without regard to case; the first in byte order
// when several match.
std::optional<std::string> FindEntryNoCase(const std::string& folder, const std::string& name)
{
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return std::nullopt;
    const std::string wanted = FoldCase(name);
    std::optional<std::string> found;
    while (const dirent* entry = readdir(dir)) {
        const std::string candidate = entry->d_name;
        if (candidate == "." || candidate == "..")
            continue;
        // readdir gives no particular order; keeping the smallest name makes the choice the same
        // on each run.
        if (FoldCase(candidate) == wanted && (!found || candidate < *found))
            found = candidate;
    }
    closedir(dir);
    return found;
}

// Empties the folder behind an open descriptor, which stays the caller's to close. Entries are
// named relative to it, so renaming a parent folder meanwhile does not redirect the deletion.
void DeleteContents(int folderFd)
{
    struct stat self {};
    // Removing entries needs write and search permission on their folder, which a read-only one
    // lacks; the owner's rights are added and the other bits kept.
    if (fstat(folderFd, &self) == 0)
        fchmod(folderFd, (self.st_mode & 07777) | S_IRWXU);
    // closedir closes the descriptor given to fdopendir, while folderFd is still needed for the
    // deletions, so the listing gets a duplicate.
    const int listFd = dup(folderFd);
    if (listFd < 0)
        return;
    DIR* dir = fdopendir(listFd);
    if (!dir) {
        close(listFd);
        return;
    }
    // The names are gathered before anything is deleted, as changing a folder during readdir
    // leaves it unspecified which entries still appear.
    std::vector<std::string> names;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    closedir(dir);

    for (const std::string& name : names) {
        struct stat st {};
        if (fstatat(folderFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        // Links land here as well, since their own status was read, and only the link goes.
        if (!S_ISDIR(st.st_mode)) {
            unlinkat(folderFd, name.c_str(), 0);
            continue;
        }
        int sub = openat(folderFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        // A folder its owner may not read cannot be opened; it is given the owner's rights and
        // tried once more.
        if (sub < 0 && errno == EACCES) {
            fchmodat(folderFd, name.c_str(), (st.st_mode & 07777) | S_IRWXU, AT_SYMLINK_NOFOLLOW);
            sub = openat(folderFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        }
        if (sub >= 0) {
            DeleteContents(sub);
            close(sub);
        }
        // Succeeds only on an empty folder, so one in which something could not be deleted stays.
        unlinkat(folderFd, name.c_str(), AT_REMOVEDIR);
    }
}

}  // namespace

std::string AddBackslash(const std::string& path)
{
    if (!path.empty() && path.back() == PathDelimiter)
        return path;
    return path + PathDelimiter;
}

std::string ProgramFolder()
{
    if (!gProgramFolderOverride.empty())
        return AddBackslash(gProgramFolderOverride);
    // The link is read once and its folder kept for later calls; the override is tested before it,
    // so it can change at any time. If the link cannot be read, the current folder stands in.
    static const std::string folder = [] {
        std::error_code error;
        const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
        return error ? std::string("./") : AddBackslash(program.parent_path().string());
    }();
    return folder;
}

void SetProgramFolder(const std::string& folder) { gProgramFolderOverride = folder; }

std::string HomeFolder()
{
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd* user = getpwuid(getuid()); user && user->pw_dir)
        return user->pw_dir;
    return "/";
}

std::string GetTempFolder()
{
    const char* tmp = std::getenv("TMPDIR");
    // A relative TMPDIR is passed over, as its meaning would change with the current folder.
    std::string base = tmp && tmp[0] == '/' ? tmp : "/tmp";
    while (base.size() > 1 && base.back() == PathDelimiter)
        base.pop_back();
    const std::string folder = base + "/tovstudio-" + std::to_string(getuid());
    // An existing name is no failure yet: the checks below decide whether it can serve. They use
    // lstat, so a link under that name is refused even if it leads to a folder.
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        throw Exception("Impossible de créer le dossier temporaire « " + folder + " » : " + SystemErrorText(errno) + ".");
    struct stat st {};
    if (lstat(folder.c_str(), &st) != 0)
        throw Exception("Impossible d'ouvrir le dossier temporaire « " + folder + " » : " + SystemErrorText(errno) + ".");
    if (!S_ISDIR(st.st_mode))
        throw Exception("Le dossier temporaire « " + folder + " » n'est pas un dossier : il ne peut pas servir.");
    if (st.st_uid != getuid())
        throw Exception("Le dossier temporaire « " + folder +
                        " » appartient à un autre utilisateur : il ne peut pas servir.");
    // An older folder open to the group or others is narrowed to its owner.
    if ((st.st_mode & 077) != 0)
        chmod(folder.c_str(), 0700);
    return folder + PathDelimiter;
}

std::optional<std::string> ResolvePath(const std::string& path)
{
    if (path.empty())
        return std::nullopt;
    if (Exists(path))
        return path;
    // Rebuilt from the left with the names found on disk: "Data/A.bmp" becomes "data", then
    // "data/a.bmp", if those are the entries. An empty start means the current folder.
    std::string resolved = path.front() == PathDelimiter ? "/" : "";
    size_t start = 0;
    while (start < path.size()) {
        size_t end = path.find(PathDelimiter, start);
        if (end == std::string::npos)
            end = path.size();
        const std::string part = path.substr(start, end - start);
        start = end + 1;
        if (part.empty())
            continue;
        if (!resolved.empty() && resolved.back() != PathDelimiter)
            resolved += PathDelimiter;
        // A component that exists as written is taken without listing its folder. Choices are not
        // revisited: if both "Data" and "data" exist, "Data/x" is looked for in "Data" alone.
        if (part == "." || part == ".." || Exists(resolved + part)) {
            resolved += part;
            continue;
        }
        const auto match = FindEntryNoCase(resolved, part);
        if (!match)
            return std::nullopt;
        resolved += *match;
    }
    if (path.back() == PathDelimiter && resolved.back() != PathDelimiter)
        resolved += PathDelimiter;
    return resolved;
}

bool IsSafeFileName(std::string_view name)
{
    // The explicit length 3 keeps the zero byte in the set; a plain literal would end before it.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

void DeleteFolder(const std::string& folder)
{
    std::string path = folder;
    // Trailing separators go first, because lstat on "link/" would look at the link's target
    // instead of the link.
    while (path.size() > 1 && path.back() == PathDelimiter)
        path.pop_back();
    // The root is never a folder the program made; an empty name joined with the separator
    // must not wipe the disk.
    struct stat st {};
    if (path.empty() || path == "/" || lstat(path.c_str(), &st) != 0)
        return;
    if (S_ISLNK(st.st_mode)) {
        unlink(path.c_str());
        return;
    }
    if (!S_ISDIR(st.st_mode))
        return;
    // O_NOFOLLOW makes the opening fail if a link has taken the folder's place since lstat.
    const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) {
        DeleteContents(fd);
        close(fd);
    }
    rmdir(path.c_str());
}

void ForceFolder(const std::string& folder)
{
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
}
