#pragma once
// The current user's registry keys, kept in one UTF-8 INI file that the editor and the
// patcher share: $XDG_CONFIG_HOME/TovStudio/registry.ini (~/.config when unset), or the file
// that TOVSTUDIO_REGISTRY names. A section is a key path ("Software\Kelmoor\TovStudio"); a
// line is a value, its text telling its type:
//   Name=string:text     (control characters, '%' and trailing blanks written as %XX)
//   Name=integer:-5
//   Name=boolean:1       (read as an integer too, as the registry's 32-bit booleans are)
//   Name=binary:2C000000 (hexadecimal)
// A line without a type is read as a string. Key and value names compare without regard to
// case. Every call reads the file afresh and every change writes it at once (through
// SaveFile), so the two programs always see each other's values.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Errors.h"

class ERegistryException : public Exception {
public:
    explicit ERegistryException(const std::string& message) : Exception(message) {}
};

// The path of the registry file in use.
std::string RegistryFileName();

class TRegistry {
public:
    // Opens a key: a path beginning with "\" starts at the root, any other is relative to
    // the open key (the root when none is open). With canCreate a missing key is created
    // (with its parents); without, a missing key gives false and leaves the open key as it
    // was.
    bool OpenKey(const std::string& key, bool canCreate);
    void CloseKey();
    const std::string& CurrentPath() const { return FCurrent; }

    // A key exists when it or a key below it was created. Paths as for OpenKey.
    bool KeyExists(const std::string& key) const;
    bool ValueExists(const std::string& name) const;
    std::vector<std::string> GetValueNames() const;

    // A missing value reads as an empty string; the other reads raise ERegistryException
    // for a missing value or one of another type.
    std::string ReadString(const std::string& name) const;
    int32_t ReadInteger(const std::string& name) const;
    bool ReadBool(const std::string& name) const;
    std::string ReadBinaryData(const std::string& name) const;

    void WriteString(const std::string& name, const std::string& value);
    void WriteInteger(const std::string& name, int32_t value);
    void WriteBool(const std::string& name, bool value);
    void WriteBinaryData(const std::string& name, const std::string& bytes);
    // False when the value did not exist.
    bool DeleteValue(const std::string& name);

    enum class TDataType { None, String, Integer, Boolean, Binary };
    // The type of a value, None when it does not exist.
    TDataType GetDataType(const std::string& name) const;

private:
    std::string Resolve(const std::string& key) const;
    void WriteValue(const std::string& name, const std::string& text);
    std::string RawValue(const std::string& name, TDataType& type) const;

    std::string FCurrent;  // the open key's path, "" for the root
};
