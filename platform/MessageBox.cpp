/*
 * Routes each box through one point: the shortcuts call ShowMessageBox, which adds the current
 * title and hands over to ShowCaptionedMessageBox. There the installed handler answers, or the
 * text goes to the standard error and the default button's id is returned at once. The handler and
 * the title are shared by the whole program and can be replaced between two boxes.
 */
#include "platform/MessageBox.h"

#include <cstdio>

#include "platform/GlobalReset.h"

namespace {

TMessageBoxHandler gMessageBoxHandler;
std::string gTitle;

const GlobalResetEntry kMessageBoxReset([] {
    gMessageBoxHandler = nullptr;
    gTitle.clear();
});

}  // namespace

void SetMessageBoxHandler(TMessageBoxHandler handler) { gMessageBoxHandler = std::move(handler); }

const std::string& ApplicationTitle() { return gTitle; }

void SetApplicationTitle(const std::string& title) { gTitle = title; }

std::vector<int> MessageBoxButtons(uint32_t flags)
{
    // The button set is a number in the low four bits, not a set of flags; values without a case,
    // 6 to 15, give a lone OK.
    switch (flags & MB_BUTTONMASK) {
    case MB_OKCANCEL: return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE: return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO: return {IDYES, IDNO};
    case MB_RETRYCANCEL: return {IDRETRY, IDCANCEL};
    default: return {IDOK};
    }
}

int DefaultMessageBoxButton(uint32_t flags)
{
    const std::vector<int> buttons = MessageBoxButtons(flags);
    size_t index = 0;
    if (flags & MB_DEFBUTTON3)
        index = 2;
    else if (flags & MB_DEFBUTTON2)
        index = 1;
    // A default beyond the last button falls back to the first: MB_YESNO | MB_DEFBUTTON3 gives
    // index 2 of two buttons, hence IDYES.
    return index < buttons.size() ? buttons[index] : buttons.front();
}

int ShowMessageBox(const std::string& text, uint32_t flags, QWidget* owner)
{
    return ShowCaptionedMessageBox({text, gTitle, flags, owner});
}

int ShowCaptionedMessageBox(const TMessageBoxRequest& request)
{
    if (gMessageBoxHandler)
        return gMessageBoxHandler(request);
    std::fprintf(stderr, "%s: %s\n", request.Caption.c_str(), request.Text.c_str());
    return DefaultMessageBoxButton(request.Flags);
}

void ShowError(const std::string& text, QWidget* owner) { ShowMessageBox(text, MB_OK | MB_ICONERROR, owner); }

void ShowInformation(const std::string& text, QWidget* owner)
{
    ShowMessageBox(text, MB_OK | MB_ICONINFORMATION, owner);
}

int AskYesNo(const std::string& text, QWidget* owner)
{
    return ShowMessageBox(text, MB_YESNO | MB_ICONQUESTION, owner);
}
