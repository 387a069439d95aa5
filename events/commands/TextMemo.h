#pragma once
// What the message and comment dialogs share: the memo text of a command's lines and the
// lines of a memo text.
#include <string>
#include <vector>

#include <QString>

class TZynEventScriptList;

// The texts of the first four lines, each of the first three followed by a line break; a
// command of one empty line gives an empty text.
QString MemoTextOfLines(const TZynEventScriptList& lines);
// The memo's lines; a last empty line is none, so an empty memo has no line.
std::vector<std::string> LinesOfMemoText(const QString& text);
