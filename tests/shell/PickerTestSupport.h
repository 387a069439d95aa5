#pragma once
// What the pickers' tests share: a project folder and a shared package folder made current,
// with materials written into them; the controls of a window by name; modal dialogs answered.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include <QApplication>
#include <QStringList>
#include <QTimer>

#include "controls/CustomListBox.h"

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

// The window's control of that name and class.
template <class T>
T* Control(QWidget& window, const char* name)
{
    T* control = window.findChild<T*>(name);
    EXPECT_NE(control, nullptr) << name;
    return control;
}

// Runs Action on the modal dialog of class T once it shows.
template <class T>
void WhenShown(std::function<void(T&)> action)
{
    QTimer::singleShot(0, [action] {
        auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        action(*dialog);
    });
}
