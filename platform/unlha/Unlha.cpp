#include "platform/unlha/Unlha.h"

#include <cstring>

namespace {
constexpr int kNotAvailable = 1;
constexpr char kNotAvailableText[] = "L'archiveur LHA n'est pas encore disponible : aucune archive n'a été créée.";
}  // namespace

// The archive writer is not built yet: every command fails, and says why.
int Unlha(void*, const char*, char* output, uint32_t outputSize)
{
    if (output && outputSize > 0) {
        std::strncpy(output, kNotAvailableText, outputSize - 1);
        output[outputSize - 1] = '\0';
    }
    return kNotAvailable;
}
