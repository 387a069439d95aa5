#pragma once
// Starting other programs: with a list of arguments (no shell ever parses them) and an
// explicit working folder. A program file that begins with "MZ" is a Windows program; it
// starts through `wine` when that is on the PATH, else the start is refused with a message
// saying so.
#include <string>
#include <sys/types.h>
#include <vector>

class TProcess {
public:
    // Starts the program; raises Exception with a French message when it cannot start.
    TProcess(const std::string& program, const std::vector<std::string>& arguments, const std::string& workingFolder);
    ~TProcess();
    TProcess(const TProcess&) = delete;
    TProcess& operator=(const TProcess&) = delete;

    pid_t Pid() const { return FId; }
    // True while the program runs; never waits.
    bool IsRunning();
    // Waits for the end and returns the exit code (128 + the signal when a signal ended it).
    int Wait();

private:
    void Reaped(int status);

    pid_t FId = -1;
    bool FEnded = false;
    int FExitCode = 0;
};

// True when the file begins with the two bytes "MZ" of a Windows program.
bool IsWindowsProgram(const std::string& program);

// The full path of a program found on the PATH, or empty.
std::string FindOnPath(const std::string& name);
