#pragma once
// A registry key read and written like an INI file: a section is a sub-key of the key (the
// empty section is the key itself), a missing value reads as the default given, and a value
// of another type reads as the default unless it converts (an integer as its digits, a
// string of digits as its number).
#include <cstdint>
#include <string>

#include "platform/Registry.h"

class TRegistryIniFile {
public:
    explicit TRegistryIniFile(std::string key) : FKey(std::move(key)) {}

    std::string ReadString(const std::string& section, const std::string& name, const std::string& defaultValue) const;
    int32_t ReadInteger(const std::string& section, const std::string& name, int32_t defaultValue) const;
    bool ReadBool(const std::string& section, const std::string& name, bool defaultValue) const;
    void WriteString(const std::string& section, const std::string& name, const std::string& value);
    void WriteInteger(const std::string& section, const std::string& name, int32_t value);
    void WriteBool(const std::string& section, const std::string& name, bool value);
    void DeleteKey(const std::string& section, const std::string& name);
    bool ValueExists(const std::string& section, const std::string& name) const;

private:
    std::string PathOf(const std::string& section) const;
    TRegistry OpenForWriting(const std::string& section);

    std::string FKey;
};
