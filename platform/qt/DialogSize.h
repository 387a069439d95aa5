#pragma once
// Sizing dialogs from their layout, so that no control is crushed whatever the fonts.
#include <QSize>

class QScrollArea;
class QWidget;

// Fixes the window's size at its layout's size hint, at least Client.
void FixSizeToLayout(QWidget* window, QSize client = {});

// For a window whose controls lie in a scroll area: the window shows them whole, at least
// Client, where the screen has room; on a smaller screen it fits the screen and they scroll.
// Screen is the room the screen gives, by default the window's screen's.
void FixSizeToScrolledLayout(QWidget* window, QScrollArea* area, QSize client, QSize screen = {});
