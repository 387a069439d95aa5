#pragma once
// Text between the program's UTF-8 strings and Qt's.
#include <QString>
#include <string>

inline QString ToQString(const std::string& text) { return QString::fromStdString(text); }
inline std::string ToStdString(const QString& text) { return text.toStdString(); }
