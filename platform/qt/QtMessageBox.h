#pragma once
// The desktop's message boxes behind ShowMessageBox (platform/MessageBox.h).
#include "platform/MessageBox.h"

// Shows the box modally over the whole application and returns the id of the button pressed
// (the id of Cancel, No or OK, in that order of preference, when the box is closed otherwise).
int ShowQtMessageBox(const TMessageBoxRequest& request);

// Makes ShowQtMessageBox the routine of every message box.
void InstallQtMessageBoxes();
