/*
 * Puts test files on disk, reads them back, and limits or measures the test process itself. The
 * file helpers throw std::runtime_error when a file can't be opened or written, so a broken
 * fixture doesn't pass for a result. NotAFiles and UnreadableFiles pair a function that puts an
 * obstacle at a path with the message a reader must give for it. The limit, memory and alarm
 * helpers act on the whole process, so two of one kind must not overlap unless nested with care.
 */
#include "tests/support/TestSupport.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/Errors.h"

std::filesystem::path TestFolder()
{
    // There is no current test outside a test body or its fixture, as in a suite's set-up; those
    // callers share "global".
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "global";
    // Parameterised tests have slashes in their names: "All/Disk.Reads/0" becomes the one folder
    // "All_Disk.Reads_0", not a nested path.
    for (char& c : name)
        if (c == '/')
            c = '_';
    const auto folder = TestRoot() / "tests" / name;
    std::filesystem::create_directories(folder);
    return folder;
}

std::string ReadFileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    std::ostringstream s;
    // An empty file sets the failbit of s here, but str() still returns an empty string, so it is
    // not an error.
    s << in.rdbuf();
    return s.str();
}

void WriteFileBytes(const std::filesystem::path& path, std::string_view bytes)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

std::string HexBytes(std::string_view bytes)
{
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (i)
            out += ' ';
        // Without the cast, bytes from 0x80 up could be negative indexes. 0xEA gives digits[14]
        // and digits[10], "EA".
        const auto b = static_cast<unsigned char>(bytes[i]);
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

std::vector<std::string> FolderNames(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

void DieOnWritingPast(rlim_t bytes)
{
    rlimit limit{};
    // Reading the limits first keeps the hard one as it is; only the soft one is lowered.
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, SIG_DFL);
}

TFileSizeLimit::TFileSizeLimit(rlim_t bytes)
{
    getrlimit(RLIMIT_FSIZE, &FSaved);
    // With SIGXFSZ ignored, a write past the limit fails with EFBIG instead of killing the
    // process. This comes before the limit is lowered, and the destructor undoes the two in
    // reverse.
    FOldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = FSaved;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
}

TFileSizeLimit::~TFileSizeLimit()
{
    setrlimit(RLIMIT_FSIZE, &FSaved);
    std::signal(SIGXFSZ, FOldHandler);
}

namespace {

void PutFifo(const std::filesystem::path& path)
{
    // mkfifo fails on a path that exists.
    std::filesystem::remove_all(path);
    if (mkfifo(path.c_str(), 0600) != 0)
        throw std::runtime_error("cannot make the FIFO " + path.string());
}

void PutLink(const std::filesystem::path& target, const std::filesystem::path& path)
{
    std::filesystem::remove_all(path);
    std::filesystem::create_symlink(target, path);
}

}  // namespace

const std::vector<TNotAFile>& NotAFiles()
{
    static const std::vector<TNotAFile> kinds = {
        {"a FIFO", "ce n'est pas un fichier ordinaire", PutFifo},
        {"a link to /dev/zero", "ce n'est pas un fichier ordinaire",
         [](const std::filesystem::path& path) { PutLink("/dev/zero", path); }},
        {"a folder", "c'est un dossier",
         [](const std::filesystem::path& path) {
             std::filesystem::remove_all(path);
             std::filesystem::create_directory(path);
         }},
        // Kept out of the folder under test, whose names some tests compare.
        {"a link to a FIFO", "ce n'est pas un fichier ordinaire",
         [](const std::filesystem::path& path) {
             // The hash turns a whole path into one flat name, so each tested path has a FIFO of
             // its own and a repeated call replaces it.
             const auto fifo = TestRoot() / "fifos" / std::to_string(std::hash<std::string>{}(path.string()));
             std::filesystem::create_directories(fifo.parent_path());
             PutFifo(fifo);
             PutLink(fifo, path);
         }},
    };
    return kinds;
}

const std::vector<TNotAFile>& UnreadableFiles()
{
    // TNotAFile keeps a bare pointer to its reason, so this string must live as long as the list.
    static const std::string loop = SystemErrorText(ELOOP);
    static const std::vector<TNotAFile> kinds = [] {
        std::vector<TNotAFile> all = NotAFiles();
        all.push_back({"a link to itself", loop.c_str(), [](const std::filesystem::path& path) {
                           std::filesystem::remove_all(path);
                           // The target is relative to the link's own folder: "x/a" points to "a",
                           // which is itself.
                           std::filesystem::create_symlink(path.filename(), path);
                       }});
        return all;
    }();
    return kinds;
}

void PutSparseFile(const std::filesystem::path& path, uint64_t size)
{
    std::filesystem::remove_all(path);
    // resize_file needs an existing file; growing it from empty leaves a hole that reads as zeros.
    WriteFileBytes(path, "");
    std::filesystem::resize_file(path, size);
}

namespace {

// A line of /proc/self/status, in bytes.
uint64_t StatusBytes(const std::string& key)
{
    // The value is in kB: for "VmHWM:   1234 kB", stoull skips the blanks, stops after 1234, and
    // the result is 1263616.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.starts_with(key + ":"))
            return std::stoull(line.substr(key.size() + 1)) * 1024;
    throw std::runtime_error("no " + key + " in /proc/self/status");
}

}  // namespace

TMemoryGrowth::TMemoryGrowth()
{
    // The peak starts again from what is held now.
    std::ofstream("/proc/self/clear_refs") << "5";
    FStart = StatusBytes("VmHWM");
}

uint64_t TMemoryGrowth::Bytes() const
{
    const uint64_t peak = StatusBytes("VmHWM");
    // The subtraction is unsigned and would wrap if the peak read lower than the start.
    return peak > FStart ? peak - FStart : 0;
}

namespace {

// A signal handler may call only async-signal-safe functions, hence write and _exit rather than
// streams and exit.
void StuckTestAlarm(int)
{
    static const char kText[] = "\nThe test waited on a file for a minute: a reader opened it blocking.\n";
    (void)!write(STDERR_FILENO, kText, sizeof kText - 1);
    _exit(EXIT_FAILURE);
}

}  // namespace

TNoWaitGuard::TNoWaitGuard()
{
    std::signal(SIGALRM, StuckTestAlarm);
    alarm(60);
}

TNoWaitGuard::~TNoWaitGuard()
{
    // The alarm is cancelled before the default action returns, since that action would kill the
    // process.
    alarm(0);
    std::signal(SIGALRM, SIG_DFL);
}

std::string ErrorText(const std::function<void()>& action)
{
    try {
        // Exceptions of other types pass through to the test.
        action();
    } catch (const Exception& error) {
        return error.what();
    }
    return "no error";
}
