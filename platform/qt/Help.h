#pragma once
// The help: an HTML file beside the program file, named after it (TovStudio.html beside
// TovStudio), opened in the desktop's browser at the topic of a context number (the anchor
// "context-N"; 0 opens the file at its start).
#include <string>

class QWidget;

std::string HelpFileName();

// Opens the help at a topic. A missing help file, or a desktop that cannot open it, is
// reported in an error box naming the file; false then.
bool ShowHelp(int context, QWidget* owner = nullptr);
