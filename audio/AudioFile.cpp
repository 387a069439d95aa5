#include "audio/AudioFile.h"

#include <fstream>

#include "platform/Errors.h"

std::vector<uint8_t> ReadAudioFile(const std::string& fileName)
{
    std::ifstream in(fileName, std::ios::binary | std::ios::ate);
    if (!in)
        throw Exception("Impossible d'ouvrir le fichier « " + fileName + " ».");
    const std::streamoff size = in.tellg();
    if (size < 0)
        throw Exception("Impossible de lire le fichier « " + fileName + " ».");
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size))
        throw Exception("Impossible de lire le fichier « " + fileName + " ».");
    return bytes;
}
