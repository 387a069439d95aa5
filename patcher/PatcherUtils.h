#pragma once
// What the patcher's windows share: their Yes-or-No questions and their font boxes.
#include <cstddef>
#include <string>

class QFontComboBox;
class QString;
class QWidget;

// A box with Yes and No under the caption "Confirmation"; IDYES or IDNO.
int Confirm(const std::string& text, QWidget* owner);

// True when a font name fits a room of that many characters of Windows-1252.
bool FontNameFits(const QString& name, size_t room);

// Puts a font name into a box exactly as given, installed or not.
void SelectFont(QFontComboBox* box, const std::string& name);
