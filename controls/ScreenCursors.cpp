/*
 * Keeps the cursor table and the current number in one shared state and mirrors that number onto
 * Qt's stack of override cursors. Leaving crDefault pushes an entry, going from one number to
 * another replaces it, and returning to crDefault pops it, so pushes and pops stay paired.
 */
#include "controls/ScreenCursors.h"

#include <map>

#include <QCoreApplication>
#include <QGuiApplication>

#include "platform/GlobalReset.h"

namespace {

struct ScreenCursorState {
    std::map<int, QCursor> Entries;
    int Current = crDefault;
};

ScreenCursorState& State()
{
    // Built on first use, so code that runs during static initialisation can already call in.
    static ScreenCursorState state;
    return state;
}

void ResetScreenCursors()
{
    SetScreenCursor(crDefault);
    State().Entries.clear();
}

// Cursors hold pixmaps, which must go before the application does.
void ReleaseWithApplication()
{
    static bool registered = false;
    // Without an application nothing is registered, and the next stored cursor tries again.
    if (!registered && QCoreApplication::instance()) {
        registered = true;
        qAddPostRoutine([] {
            ResetScreenCursors();
            // Qt runs a post routine once, so a later application object has to register anew.
            registered = false;
        });
    }
}

const GlobalResetEntry kScreenCursorsReset(ResetScreenCursors);

}  // namespace

void SetScreenCursorEntry(int number, const QCursor& cursor)
{
    ReleaseWithApplication();
    State().Entries[number] = cursor;
    // Replacing the cursor on show must change the screen at once, as the number itself stays the
    // same.
    if (State().Current == number)
        QGuiApplication::changeOverrideCursor(cursor);
}

QCursor ScreenCursorEntry(int number)
{
    const auto found = State().Entries.find(number);
    if (found != State().Entries.end())
        return found->second;
    return QCursor(number == crHourGlass ? Qt::WaitCursor : Qt::ArrowCursor);
}

bool HasScreenCursorEntry(int number) { return State().Entries.count(number) != 0; }

int ScreenCursor() { return State().Current; }

void SetScreenCursor(int number)
{
    ScreenCursorState& state = State();
    if (number == state.Current)
        return;
    if (!QGuiApplication::instance()) {
        state.Current = number;
        return;
    }
    if (state.Current == crDefault)
        QGuiApplication::setOverrideCursor(ScreenCursorEntry(number));
    else if (number == crDefault)
        QGuiApplication::restoreOverrideCursor();
    else
        QGuiApplication::changeOverrideCursor(ScreenCursorEntry(number));
    state.Current = number;
}
