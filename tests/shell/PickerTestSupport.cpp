/*
 * Builds the folders, files and list readings that the pickers' tests start from. Making a
 * TMaterialFolders creates a project and a package folder and points the runtime's global paths at
 * them, so it has to exist before the code under test looks for materials.
 */
#include "tests/shell/PickerTestSupport.h"

#include <cstdint>

#include "TOV_RT/RuntimeData.h"
#include "tests/support/TestSupport.h"

namespace {

std::string Add(const std::filesystem::path& root, std::string_view folder, std::string_view fileName,
                std::string_view bytes)
{
    const std::filesystem::path path = root / folder / fileName;
    std::filesystem::create_directories(path.parent_path());
    WriteFileBytes(path, bytes);
    return path.string();
}

// Lowest byte first, whatever the machine's own order: 44100 (0xAC44) in four bytes is 44 AC 00
// 00.
void PutLittleEndian(std::string& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

TMaterialFolders::TMaterialFolders() : Project(TestFolder() / "Project"), Package(TestFolder() / "QEL")
{
    std::filesystem::create_directories(Project);
    std::filesystem::create_directories(Package);
    // The closing slash is needed where a folder name is appended directly to the path.
    ProjectFolder = Project.string() + "/";
    SetRuntimePackagePath(Package.string() + "/");
}

std::string TMaterialFolders::AddProject(std::string_view folder, std::string_view fileName, std::string_view bytes)
{
    return Add(Project, folder, fileName, bytes);
}

std::string TMaterialFolders::AddPackage(std::string_view folder, std::string_view fileName, std::string_view bytes)
{
    return Add(Package, folder, fileName, bytes);
}

std::string PcmWave(int frames)
{
    const uint32_t dataSize = static_cast<uint32_t>(frames) * 2;
    std::string out = "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36.
    PutLittleEndian(out, 36 + dataSize, 4);
    out += "WAVEfmt ";
    PutLittleEndian(out, 16, 4);
    PutLittleEndian(out, 1, 2);          // PCM
    PutLittleEndian(out, 1, 2);          // mono
    PutLittleEndian(out, 44100, 4);      // samples per second
    PutLittleEndian(out, 44100 * 2, 4);  // bytes per second
    PutLittleEndian(out, 2, 2);          // block align
    PutLittleEndian(out, 16, 2);         // bits
    out += "data";
    PutLittleEndian(out, dataSize, 4);
    // Samples alternate between -1000 and 1000; the cast turns -1000 into 64536, stored as 18 FC.
    for (int i = 0; i < frames; ++i)
        PutLittleEndian(out, static_cast<uint16_t>(i % 2 ? 1000 : -1000), 2);
    return out;
}

QStringList Rows(const TCustomListBox* box)
{
    QStringList rows;
    for (int i = 0; i < box->count(); ++i)
        rows << box->item(i)->text();
    return rows;
}
