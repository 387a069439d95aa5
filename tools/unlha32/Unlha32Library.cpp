// UNLHA32.DLL as game disks carry it: the archive library as a shared object of its own,
// whose entry "Unlha" (C names, as other programs look it up) is the archiver's.
#include <cstdint>

#include "platform/unlha/Unlha.h"

extern "C" __attribute__((visibility("default"))) int
UnlhaLibraryEntry(void* window, const char* commandLine, char* output, uint32_t outputSize) __asm__("Unlha");

int UnlhaLibraryEntry(void* window, const char* commandLine, char* output, uint32_t outputSize)
{
    return Unlha(window, commandLine, output, outputSize);
}
