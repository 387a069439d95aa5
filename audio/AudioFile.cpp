#include "audio/AudioFile.h"

#include "platform/Errors.h"
#include "platform/InputFile.h"

namespace {

// Far above an hour of CD-quality wave; a larger file is not a sound of a game.
constexpr uint64_t kAudioFileMaxSize = 1024ull << 20;

}  // namespace

std::vector<uint8_t> ReadAudioFile(const std::string& fileName)
{
    std::optional<TInputFile> file = TInputFile::Open(fileName, kAudioFileMaxSize);
    if (!file)
        throw Exception("Impossible d'ouvrir le fichier « " + fileName + " ».");
    std::vector<uint8_t> bytes(static_cast<size_t>(file->Size()));
    if (file->Read(reinterpret_cast<char*>(bytes.data()), bytes.size()) != bytes.size())
        throw Exception("Impossible de lire le fichier « " + fileName + " ».");
    return bytes;
}
