#pragma once
// Helpers of the shell's window tests: answering the modal dialogs that a handler opens, and
// the small project, package and pictures they work on.
#include <filesystem>
#include <string>

#include <QFileDialog>
#include <QWidget>

#include "TOV_RT/CorviaPng.h"
#include "TOV_RT/Picture.h"
#include "TOV_RT/RuntimeData.h"
#include "platform/Paths.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowTesting.h"

// Chooses the file in the next file dialog; an empty path cancels it.
inline void ChooseFile(const std::filesystem::path& file)
{
    WhenModal<QFileDialog>([file](QFileDialog* dialog) {
        if (file.empty()) {
            dialog->reject();
            return;
        }
        dialog->selectFile(QString::fromStdString(file.string()));
        static_cast<QDialog*>(dialog)->accept();
    });
}

// An 8-bit picture whose pixel (x, y) is (x + y) % Colours, every palette entry its own colour.
inline Picture IndexedPicture(int32_t width, int32_t height, int colours = 16)
{
    Picture picture;
    for (int i = 0; i < 256; ++i)
        picture.Palette.push_back({uint8_t(i), uint8_t(255 - i), uint8_t(i / 2), 0});
    picture.SetFormat(width, height, 8);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            picture.ScanLine(y)[x] = static_cast<uint8_t>((x + y) % colours);
    return picture;
}

inline Picture TrueColourPicture(int32_t width, int32_t height)
{
    Picture picture;
    picture.SetFormat(width, height, 24);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width * 3; ++x)
            picture.ScanLine(y)[x] = static_cast<uint8_t>(x ^ y);
    return picture;
}

inline void WritePicture(const std::filesystem::path& file, const Picture& picture)
{
    std::filesystem::create_directories(file.parent_path());
    WriteFileBytes(file, WritePng(picture));
}

// A project with its nineteen material folders and a shared package beside it, the project
// open and its folder the current one.
class TProjectFixture {
public:
    TProjectFixture()
        : Root(TestFolder()), Project(Root / "Projet 1"), Package(Root / "QEL"), Editor(Root / "editor")
    {
        for (std::string_view folder : MaterialFolders) {
            std::filesystem::create_directories(Project / folder);
            std::filesystem::create_directories(Package / folder);
        }
        std::filesystem::create_directories(Editor);
        SetProgramFolder(Editor.string());
        ProjectFolder = Project.string() + "/";
        SetRuntimePackagePath(Package.string());
        std::filesystem::current_path(Project);
    }
    ~TProjectFixture()
    {
        std::error_code ignored;
        std::filesystem::current_path(TestRoot(), ignored);
        SetProgramFolder("");
    }

    const std::filesystem::path Root;
    const std::filesystem::path Project;
    const std::filesystem::path Package;
    const std::filesystem::path Editor;
};
