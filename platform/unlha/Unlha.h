#pragma once
// The entry of the archive library: runs one archiver command (the library's own syntax,
// platform/unlha/UnlhaCommand.h, in UTF-8) and writes a short report into the output buffer
// (cut to its size, ended by a zero byte; none when the size is 0). Answers 0 when the
// archive was written whole, 1 with the reason in the report otherwise; a failed command
// leaves no archive. The window is not used. No command changes, moves or deletes a
// source file, and an existing archive is never replaced.
#include <cstdint>

int Unlha(void* window, const char* commandLine, char* output, uint32_t outputSize);
