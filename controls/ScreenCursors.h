#pragma once
// The screen's table of numbered cursors and the one cursor the whole application shows over
// its windows. Components install their cursors under fixed numbers (1 to 9 the map tools',
// 41 to 51 the auto-scroll ones) and windows switch the screen cursor by number.
#include <QCursor>

// The screen cursor number that leaves every widget its own cursor.
constexpr int crDefault = 0;
// The desktop's wait cursor, unless another is stored under the number.
constexpr int crHourGlass = -11;

// Stores Cursor under Number, replacing what was there.
void SetScreenCursorEntry(int number, const QCursor& cursor);
// The cursor stored under Number; when nothing is, the arrow (the wait cursor for crHourGlass).
QCursor ScreenCursorEntry(int number);
bool HasScreenCursorEntry(int number);

// The number of the cursor shown over the whole application, crDefault when none.
int ScreenCursor();
// Shows the cursor of Number over the whole application; crDefault gives every widget its
// own cursor back.
void SetScreenCursor(int number);
