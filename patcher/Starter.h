#pragma once
// The program launcher of the patcher's windows: starts its command, a program file named by
// its absolute path, in the program's own folder, without waiting for it.
#include <functional>
#include <string>

class TStarter {
public:
    std::string Command;

    // Raises Exception with a French message when the program cannot start.
    void Execute() const;
};

// Tests put a recorder in place of the real start; an empty routine restores it.
void SetStartRoutine(std::function<void(const std::string& program)> routine);
