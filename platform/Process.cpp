/*
 * Starts a program in a chosen folder, through wine when it is a Windows one, and follows it to
 * its end. The constructor checks both paths, builds the command and spawns it, raising an
 * Exception if a step fails. IsRunning polls and Wait blocks; whichever first sees the end records
 * it in FEnded and FExitCode, and later calls answer from there, because a process can be waited
 * for only once.
 */
#include "platform/Process.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/Errors.h"
#include "platform/InputFile.h"

extern char** environ;

namespace {

bool IsExecutableFile(const std::string& path)
{
    struct stat st {};
    // The regular-file test is needed because folders usually carry the execute permission too.
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

}  // namespace

bool IsWindowsProgram(const std::string& program)
{
    // Open raises for something that is not a regular file or cannot be opened; here that simply
    // means "no", as does a file shorter than two bytes.
    try {
        std::optional<TInputFile> file = TInputFile::Open(program);
        char head[2] = {};
        return file && file->Read(head, 2) == 2 && head[0] == 'M' && head[1] == 'Z';
    } catch (const Exception&) {
        return false;
    }
}

std::string FindOnPath(const std::string& name)
{
    const char* path = std::getenv("PATH");
    const std::string folders = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    // The bound includes the end so that an empty last entry counts: "/usr/bin:" also searches the
    // current folder, as an empty entry means in PATH.
    while (start <= folders.size()) {
        size_t end = folders.find(':', start);
        if (end == std::string::npos)
            end = folders.size();
        const std::string folder = end > start ? folders.substr(start, end - start) : ".";
        const std::string candidate = folder + "/" + name;
        if (IsExecutableFile(candidate))
            return candidate;
        start = end + 1;
    }
    return {};
}

TProcess::TProcess(const std::string& program, const std::vector<std::string>& arguments,
                   const std::string& workingFolder)
{
    struct stat st {};
    // A relative program is looked up from the current folder, before the child moves to its
    // working folder.
    if (stat(program.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        throw Exception("Le programme « " + program + " » est introuvable.");
    if (stat(workingFolder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        throw Exception("Le dossier « " + workingFolder + " » est introuvable.");

    // The program's path must not change meaning in the new working folder.
    std::string path = program;
    if (!path.starts_with('/')) {
        char* current = getcwd(nullptr, 0);
        if (current) {
            path = std::string(current) + "/" + path;
            std::free(current);
        }
    }
    std::vector<std::string> command;
    if (IsWindowsProgram(path)) {
        const std::string wine = FindOnPath("wine");
        if (wine.empty())
            throw Exception("« " + program +
                            " » est un programme Windows : il ne peut pas être lancé ici sans wine, qui n'est pas "
                            "installé.");
        command = {wine, path};
    } else {
        command = {path};
    }
    command.insert(command.end(), arguments.begin(), arguments.end());
    // The pointers refer to the strings inside command, which must neither change nor go away
    // before posix_spawn returns. The list ends with a null pointer, as the call requires.
    std::vector<char*> argv;
    for (std::string& word : command)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);  // the program inherits no open files
    // The error comes back as the return value, not in errno. As argv[0] serves as a plain path,
    // PATH is not searched here.
    const int error = posix_spawn(&FId, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        FId = -1;
        throw Exception("Impossible de lancer « " + program + " » : " + SystemErrorText(error) + ".");
    }
}

TProcess::~TProcess()
{
    // A program still running goes on by itself; one that ended is reaped here.
    IsRunning();
}

// A program ended by a signal gets 128 plus the signal's number, as shells report it: signal 9
// gives 137.
void TProcess::Reaped(int status)
{
    FEnded = true;
    FExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

bool TProcess::IsRunning()
{
    if (FEnded)
        return false;
    int status = 0;
    // With WNOHANG, 0 means that the child has not ended yet.
    const pid_t result = waitpid(FId, &status, WNOHANG);
    if (result == 0)
        return true;
    if (result == FId)
        Reaped(status);
    else
        FEnded = true;  // nothing left to wait for
    return false;
}

// Blocks until the end is recorded, and returns at once if IsRunning has already seen it. When the
// child can no longer be waited for, FExitCode keeps the value it had.
int TProcess::Wait()
{
    while (!FEnded) {
        int status = 0;
        const pid_t result = waitpid(FId, &status, 0);
        // A wait interrupted by a signal (EINTR) matches neither branch and is simply repeated.
        if (result == FId)
            Reaped(status);
        else if (result < 0 && errno != EINTR)
            FEnded = true;
    }
    return FExitCode;
}
