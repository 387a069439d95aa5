#pragma once
// Placing dialogs over their owner window and kept inside the work area of the owner's
// screen, and refreshing the mouse position. The owner is the window's parent window.
class QWidget;

void KeepOnScreen(QWidget* window);
// At the client point (x, y) of the owner.
void PlaceOnOwner(QWidget* window, int x, int y);
void CenterOnOwner(QWidget* window);

// Sends a mouse move at the cursor's present position, as if the mouse had moved there, so
// that a drag follows scrolled content and the cursor shape is brought up to date.
void RefreshCursorPos();
