#pragma once
// What the pickers' tests share: a project folder and a shared package folder made current,
// with materials written into them; the rows of a list.
#include <filesystem>
#include <string>
#include <string_view>

#include <QStringList>

#include "controls/CustomListBox.h"
#include "tests/support/WindowTesting.h"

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

// The texts of a list's rows.
QStringList Rows(const TCustomListBox* box);
