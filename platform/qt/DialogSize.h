#pragma once
// Sizing dialogs from their layout, so that no control is crushed whatever the fonts.
#include <QSize>

class QWidget;

// Fixes the window's size at its layout's size hint, at least Client.
void FixSizeToLayout(QWidget* window, QSize client = {});
