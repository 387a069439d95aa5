#pragma once
// The entry of the archive library: runs one archiver command (the library's own syntax, in
// UTF-8) and writes what it has to say into the output buffer (cut to its size, ended by a
// zero byte; none when the size is 0). Answers 0 on success, anything else on failure.
#include <cstdint>

int Unlha(void* window, const char* commandLine, char* output, uint32_t outputSize);
