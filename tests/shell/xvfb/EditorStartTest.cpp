// Starts the real editor on an X server (run under xvfb-run), waits for its main window,
// checks that a second start only brings the first forward, and closes the window as a
// window manager would.
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

// After gtest: Xlib defines None and Bool as macros.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

extern char** environ;

namespace {

using namespace std::chrono_literals;

class TDisplay {
public:
    TDisplay() : Handle(XOpenDisplay(nullptr)) {}
    ~TDisplay()
    {
        if (Handle)
            XCloseDisplay(Handle);
    }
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

    // The mapped top-level windows with this title.
    std::vector<Window> Windows(const std::string& title) const
    {
        std::vector<Window> found;
        Window root, parent, *children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(Handle, DefaultRootWindow(Handle), &root, &parent, &children, &count))
            return found;
        for (unsigned int i = 0; i < count; ++i) {
            XWindowAttributes attributes;
            if (XGetWindowAttributes(Handle, children[i], &attributes) && attributes.map_state == IsViewable &&
                Title(children[i]) == title)
                found.push_back(children[i]);
        }
        if (children)
            XFree(children);
        return found;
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

pid_t StartEditor(const std::string& program)
{
    // The editor chooses its platform from the display; the test main's offscreen choice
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
std::optional<int> WaitForExit(pid_t pid, std::chrono::seconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        std::this_thread::sleep_for(100ms);
    }
    return std::nullopt;
}

TEST(EditorStartTest, TheEditorOpensItsMainWindowOnceAndQuitsWhenItIsClosed)
{
    const char* program = std::getenv("TOVSTUDIO_EDITOR");
    ASSERT_NE(program, nullptr) << "TOVSTUDIO_EDITOR names the editor";
    TDisplay display;
    ASSERT_NE(display.Handle, nullptr) << "no X display";
    const pid_t editor = StartEditor(program);
    ASSERT_NE(editor, 0);

    std::vector<Window> windows;
    const auto end = std::chrono::steady_clock::now() + 120s;
    while (windows.empty() && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(100ms);
        windows = display.Windows("Tovrel Studio");
    }
    if (windows.empty()) {
        kill(editor, SIGKILL);
        WaitForExit(editor, 10s);
        FAIL() << "the main window never showed";
    }

    const pid_t second = StartEditor(program);
    ASSERT_NE(second, 0);
    EXPECT_EQ(WaitForExit(second, 60s), 0) << "a second start ends by itself";
    EXPECT_EQ(display.Windows("Tovrel Studio").size(), 1u);

    display.Close(windows.front());
    const std::optional<int> status = WaitForExit(editor, 60s);
    if (!status)
        kill(editor, SIGKILL);
    EXPECT_EQ(status, 0);
}

}  // namespace
