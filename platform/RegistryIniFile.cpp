/*
 * Opens a fresh TRegistry for each access, at the sub-key that PathOf names, and hands the work to
 * it. Reads, deletion and existence checks open without creating, so they leave no new key behind;
 * writes go through OpenForWriting, which creates what is missing. The readers ask for the type
 * first, because TRegistry's typed reads raise on a mismatch.
 */
#include "platform/RegistryIniFile.h"

#include <charconv>

#include "platform/Registry.h"

// The leading backslash starts the path at the root; an FKey that already has one does no harm,
// since TRegistry drops empty parts.
std::string TRegistryIniFile::PathOf(const std::string& section) const
{
    return "\\" + FKey + (section.empty() ? "" : "\\" + section);
}

std::string TRegistryIniFile::ReadString(const std::string& section, const std::string& name,
                                         const std::string& defaultValue) const
{
    TRegistry reg;
    if (!reg.OpenKey(PathOf(section), false))
        return defaultValue;
    switch (reg.GetDataType(name)) {
    case TRegistry::TDataType::String: return reg.ReadString(name);
    case TRegistry::TDataType::Integer:
    case TRegistry::TDataType::Boolean: return std::to_string(reg.ReadInteger(name));
    default: return defaultValue;
    }
}

int32_t TRegistryIniFile::ReadInteger(const std::string& section, const std::string& name, int32_t defaultValue) const
{
    TRegistry reg;
    if (!reg.OpenKey(PathOf(section), false))
        return defaultValue;
    switch (reg.GetDataType(name)) {
    case TRegistry::TDataType::Integer:
    case TRegistry::TDataType::Boolean: return reg.ReadInteger(name);
    case TRegistry::TDataType::String: {
        const std::string text = reg.ReadString(name);
        int32_t value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The whole text must be a number that fits int32_t: "42" gives 42, while "42px", "+42"
        // and "4294967295" give the default.
        return error == std::errc() && end == text.data() + text.size() && !text.empty() ? value : defaultValue;
    }
    default: return defaultValue;
    }
}

TRegistry TRegistryIniFile::OpenForWriting(const std::string& section)
{
    TRegistry reg;
    // With canCreate set, OpenKey has no false result to check.
    reg.OpenKey(PathOf(section), true);
    return reg;
}

bool TRegistryIniFile::ReadBool(const std::string& section, const std::string& name, bool defaultValue) const
{
    return ReadInteger(section, name, defaultValue ? 1 : 0) != 0;
}

void TRegistryIniFile::WriteString(const std::string& section, const std::string& name, const std::string& value)
{
    OpenForWriting(section).WriteString(name, value);
}

void TRegistryIniFile::WriteInteger(const std::string& section, const std::string& name, int32_t value)
{
    OpenForWriting(section).WriteInteger(name, value);
}

void TRegistryIniFile::WriteBool(const std::string& section, const std::string& name, bool value)
{
    OpenForWriting(section).WriteBool(name, value);
}

void TRegistryIniFile::DeleteKey(const std::string& section, const std::string& name)
{
    TRegistry reg;
    if (reg.OpenKey(PathOf(section), false))
        reg.DeleteValue(name);
}

bool TRegistryIniFile::ValueExists(const std::string& section, const std::string& name) const
{
    TRegistry reg;
    // The order matters: after a failed open the lookup would search the root instead.
    return reg.OpenKey(PathOf(section), false) && reg.ValueExists(name);
}
