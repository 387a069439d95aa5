#pragma once
// Message boxes, captioned with the application title. The box itself is shown by a
// handler: the editor installs the desktop's (platform/qt) at start, tests install a
// script. Without a handler the box's text goes to the standard error and its default
// button answers.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QWidget;  // the owner window; the data code passes none

// Flags: the buttons, one icon and the default button, combined with '|'.
enum : uint32_t {
    MB_OK = 0x0,
    MB_OKCANCEL = 0x1,
    MB_ABORTRETRYIGNORE = 0x2,
    MB_YESNOCANCEL = 0x3,
    MB_YESNO = 0x4,
    MB_RETRYCANCEL = 0x5,
    MB_ICONERROR = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONWARNING = 0x30,
    MB_ICONINFORMATION = 0x40,
    MB_DEFBUTTON2 = 0x100,
    MB_DEFBUTTON3 = 0x200,
};
constexpr uint32_t MB_BUTTONMASK = 0xF;
constexpr uint32_t MB_ICONMASK = 0xF0;

// The ids of the buttons, which ShowMessageBox returns.
enum : int { IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7 };

struct TMessageBoxRequest {
    std::string Text;
    std::string Caption;
    uint32_t Flags = MB_OK;
    QWidget* Owner = nullptr;
};

using TMessageBoxHandler = std::function<int(const TMessageBoxRequest&)>;
// Installs the routine that shows every box; an empty handler restores the default.
void SetMessageBoxHandler(TMessageBoxHandler handler);

// The caption of every box.
const std::string& ApplicationTitle();
void SetApplicationTitle(const std::string& title);

// The ids of a box's buttons, in their order, and the id of its default button.
std::vector<int> MessageBoxButtons(uint32_t flags);
int DefaultMessageBoxButton(uint32_t flags);

// Shows a box and returns the id of the button pressed. With an owner the box is modal over
// the application and the previously active window is active again afterwards.
int ShowMessageBox(const std::string& text, uint32_t flags, QWidget* owner = nullptr);
// The same with the request's own caption in place of the application title.
int ShowCaptionedMessageBox(const TMessageBoxRequest& request);
// With the error icon and OK.
void ShowError(const std::string& text, QWidget* owner = nullptr);
// With the information icon and OK.
void ShowInformation(const std::string& text, QWidget* owner = nullptr);
// With the question icon, Yes and No; returns IDYES or IDNO.
int AskYesNo(const std::string& text, QWidget* owner = nullptr);
