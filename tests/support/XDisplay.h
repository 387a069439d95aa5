#pragma once
// For tests that start a real program on an X server (run under xvfb-run), with or without a
// window manager: its windows by title, closing one as a window manager would, and the
// program's process. The test program links X11.
#include <chrono>
#include <cstdlib>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

// After gtest and Qt: Xlib defines None and Bool as macros.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

extern char** environ;

class TXDisplay {
public:
    TXDisplay() : Handle(XOpenDisplay(nullptr))
    {
        // A window that goes away while the tree is read (a splash, a frame) is no failure.
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    }
    ~TXDisplay()
    {
        if (Handle)
            XCloseDisplay(Handle);
    }
    TXDisplay(const TXDisplay&) = delete;
    TXDisplay& operator=(const TXDisplay&) = delete;

    Display* Handle;

    std::string Title(Window window) const
    {
        Atom type;
        int format;
        unsigned long count, after;
        unsigned char* data = nullptr;
        std::string title;
        if (XGetWindowProperty(Handle, window, XA_WM_NAME, 0, 1024, False, AnyPropertyType, &type, &format, &count,
                               &after, &data) == Success && data) {
            title.assign(reinterpret_cast<char*>(data), count);
            XFree(data);
        }
        return title;
    }

    // The mapped windows with this title, however deep: a window manager puts each top-level
    // window inside a frame of its own, which may carry the title too.
    std::vector<Window> Windows(const std::string& title) const
    {
        std::vector<Window> found;
        Collect(DefaultRootWindow(Handle), title, found);
        return found;
    }

    int Width(Window window) const
    {
        XWindowAttributes attributes;
        return XGetWindowAttributes(Handle, window, &attributes) ? attributes.width : 0;
    }

    // The windows with this title once one shows within the time; none when none did.
    std::vector<Window> WaitForWindows(const std::string& title, std::chrono::seconds limit) const
    {
        const auto end = std::chrono::steady_clock::now() + limit;
        std::vector<Window> windows = Windows(title);
        while (windows.empty() && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            windows = Windows(title);
        }
        return windows;
    }

    // The innermost matching windows under Parent: a frame holding the window is not it.
    void Collect(Window parentWindow, const std::string& title, std::vector<Window>& found) const
    {
        Window root, parent, *children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(Handle, parentWindow, &root, &parent, &children, &count))
            return;
        for (unsigned int i = 0; i < count; ++i) {
            XWindowAttributes attributes;
            if (!XGetWindowAttributes(Handle, children[i], &attributes) || attributes.map_state != IsViewable)
                continue;
            const size_t before = found.size();
            Collect(children[i], title, found);
            if (found.size() == before && Title(children[i]) == title)
                found.push_back(children[i]);
        }
        if (children)
            XFree(children);
    }

    void Close(Window window) const
    {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(Handle, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(XInternAtom(Handle, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(Handle, window, False, NoEventMask, &event);
        XFlush(Handle);
    }
};

// Starts a program without arguments; 0 when it could not start.
inline pid_t StartOnDisplay(const std::string& program)
{
    // The program chooses its platform from the display; the test main's offscreen choice
    // is not for it.
    unsetenv("QT_QPA_PLATFORM");
    std::string name = program;
    char* argv[] = {name.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0)
        return 0;
    return pid;
}

// The exit status once the process ended within the time, else none.
inline std::optional<int> WaitForExit(pid_t pid, std::chrono::seconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return std::nullopt;
}
