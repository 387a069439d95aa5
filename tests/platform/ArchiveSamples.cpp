/*
 * Makes sample trees whose bytes are the same on each run, reads a tree back as a map, and runs
 * outside programs while collecting their output. A test can pack a sample folder, extract it, and
 * compare the two maps. The seeds fix the contents, since the standard fixes the sequence
 * std::mt19937 gives.
 */
#include "tests/platform/ArchiveSamples.h"

#include <random>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/CodePage.h"
#include "platform/Errors.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;

std::string CompressibleBytes(size_t size, uint32_t seed)
{
    static const char* const kWords[] = {"tile ",  "map ",     "hero ", "chipset\r\n",
                                         "event ", "monster ", "0042 ", "\x01\x02\x03"};
    std::mt19937 random(seed);
    std::string bytes;
    // Whole words are added until the size is reached or passed, and the resize below cuts the
    // last one. A size of 0 gives an empty string.
    while (bytes.size() < size)
        bytes += kWords[random() % std::size(kWords)];
    bytes.resize(size);
    return bytes;
}

std::string RandomBytes(size_t size, uint32_t seed)
{
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random());
    return bytes;
}

void MakeSampleProject(const fs::path& root)
{
    // Each generated file has its own seed, so contents swapped between two files show up in a
    // comparison.
    WriteFileBytes(root / "TOV_RT.zyd", CompressibleBytes(1500000, 1));
    WriteFileBytes(root / "TOV_RT.exe", "\x7f"
                                        "ELF stand-in player");
    // The execute bits are set by hand, so the sample holds a file whose mode differs from that of
    // plain data.
    chmod((root / "TOV_RT.exe").c_str(), 0755);
    WriteFileBytes(root / "TOV_RT.ini", "[TOV_RT]\r\nGameTitle=Essai\r\n");
    WriteFileBytes(root / "Map0001.zym", CompressibleBytes(20000, 2));
    WriteFileBytes(root / "Map0002.zym", CompressibleBytes(30000, 3));
    WriteFileBytes(root / "Music" / "Thème du héros.mid", RandomBytes(300000, 4));
    WriteFileBytes(root / "Music" / "vide.wav", "");
    WriteFileBytes(root / "Picture" / "Vieux château" / "tour est.bmp", CompressibleBytes(70000, 5));
    WriteFileBytes(root / "Picture" / "Vieux château" / "Œuvre à 5 €.png", RandomBytes(1000, 6));
    WriteFileBytes(root / "CharSet" / "a" / "b" / "c" / "profond.xyz", CompressibleBytes(5000, 7));
    fs::create_directories(root / "Movie");
}

std::map<std::string, std::string> TreeContents(const fs::path& root)
{
    std::map<std::string, std::string> tree;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        // Names are relative to the root, so trees in two different folders compare equal. The
        // slash added to a folder keeps the empty folder "Movie/" apart from an empty file, which
        // also maps to "".
        const std::string name = fs::relative(it->path(), root).string();
        if (it->is_directory())
            tree[name + "/"] = "";
        else
            tree[name] = ReadFileBytes(it->path());
    }
    return tree;
}

std::map<std::string, std::string> InCodePage(const std::map<std::string, std::string>& tree)
{
    std::map<std::string, std::string> converted;
    for (const auto& [name, bytes] : tree)
        converted[Utf8ToCodePage(name)] = bytes;
    return converted;
}

std::string PackerCommand(const fs::path& archive, const fs::path& responseFile)
{
    // The quotes keep a path with blanks in one piece. The @ stands outside them, before the
    // response file's name.
    return "a -+ -r2 -d \"" + archive.string() + "\" @\"" + responseFile.string() + "\"";
}

TProgramRun RunProgram(const std::vector<std::string>& arguments, const fs::path& folder)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        throw std::runtime_error("pipe");
    // The child sends both output streams into one pipe, so the parent gets them as one text in
    // the order written.
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipeEnds[1], 1);
        dup2(pipeEnds[1], 2);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        // Only the child changes folder; the test program stays where it is. _exit leaves without
        // flushing the stdio buffers copied from the parent, which would otherwise be written
        // twice.
        if (chdir(folder.c_str()) != 0)
            _exit(126);
        std::vector<char*> argv;
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        // Reached only when execvp fails, since on success it does not return. A program not found
        // on the PATH thus gives exit code 127.
        _exit(127);
    }
    // The parent must give up its own write end, or the read loop below would never see the end of
    // the output.
    close(pipeEnds[1]);
    TProgramRun run;
    char buffer[4096];
    ssize_t count;
    // The output is read to its end before waitpid. A child that fills the pipe blocks until
    // someone reads, so waiting first could hang both.
    while ((count = read(pipeEnds[0], buffer, sizeof buffer)) > 0)
        run.Output.append(buffer, static_cast<size_t>(count));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // A program ended by a signal gives 128 plus the signal's number: SIGKILL, 9, gives 137.
    run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}
