#pragma once
// A project folder and a shared package folder for the pickers' tests, made current, with
// materials written into their folders.
#include <filesystem>
#include <string>
#include <string_view>

struct TMaterialFolders {
    TMaterialFolders();

    // Writes a file into a material folder of the project or of the package; answers its path.
    std::string AddProject(std::string_view folder, std::string_view fileName, std::string_view bytes);
    std::string AddPackage(std::string_view folder, std::string_view fileName, std::string_view bytes);

    std::filesystem::path Project;
    std::filesystem::path Package;
};

// A mono 16-bit PCM WAV file of Frames frames at 44100 Hz.
std::string PcmWave(int frames);
