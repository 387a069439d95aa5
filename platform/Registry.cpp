/*
 * Keeps typed values in an INI file, one section per key path, with each value's type written as a
 * tag before its text. An object holds nothing but the path of its open key, so two objects meet
 * only in the file. Reads go through RawValue, which splits off the tag, and the typed readers
 * check and decode the rest; writes encode the value, add the tag and end in WriteValue. Open a
 * key first, since the value calls work on the open key, or on the root when none is open.
 */
#include "platform/Registry.h"

#include <cstdlib>
#include <filesystem>

#include "platform/IniFile.h"
#include "platform/Text.h"

namespace {

constexpr std::string_view kHex = "0123456789ABCDEF";

struct TTypeTag {
    TRegistry::TDataType Type;
    std::string_view Prefix;
};
// RawValue takes the first prefix that fits, so no prefix may begin another. The writers take
// their tags from here too, which keeps both directions in step.
constexpr TTypeTag kTypeTags[] = {
    {TRegistry::TDataType::String, "string:"},
    {TRegistry::TDataType::Integer, "integer:"},
    {TRegistry::TDataType::Boolean, "boolean:"},
    {TRegistry::TDataType::Binary, "binary:"},
};

std::string_view PrefixOf(TRegistry::TDataType type)
{
    for (const TTypeTag& tag : kTypeTags)
        if (tag.Type == type)
            return tag.Prefix;
    return {};
}

// '%' is escaped too, so that decoding is unambiguous, while bytes from 0x80 up pass through and
// UTF-8 letters stay readable. For "50% " keep is 3 and the result is "50%25%20".
std::string EscapeString(std::string_view text)
{
    size_t keep = text.size();
    while (keep > 0 && (text[keep - 1] == ' ' || text[keep - 1] == '\t'))
        --keep;
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<uint8_t>(text[i]);
        if (c < 0x20 || c == 0x7F || c == '%' || i >= keep) {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

std::string UnescapeString(std::string_view text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // A '%' without two hex digits after it stays as it is, so "100%" typed by hand survives;
        // "50%25" gives "50%".
        if (text[i] == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 && HexDigit(text[i + 2]) >= 0) {
            out += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Key paths without empty parts: "\Software\\Kelmoor\" is "Software\Kelmoor".
std::string NormalizeKey(std::string_view path)
{
    std::string out;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('\\', start);
        if (end == std::string_view::npos)
            end = path.size();
        if (end > start) {
            if (!out.empty())
                out += '\\';
            out.append(path.substr(start, end - start));
        }
        start = end + 1;
    }
    return out;
}

TIniFile LoadRegistry() { return TIniFile(RegistryFileName(), TIniEncoding::Utf8); }

void SaveRegistry(TIniFile& file)
{
    std::error_code ignored;
    // The error code form keeps a folder that cannot be made from throwing here, and also a bare
    // file name, whose parent path is empty.
    std::filesystem::create_directories(std::filesystem::path(file.FileName()).parent_path(), ignored);
    file.UpdateFile();
}

[[noreturn]] void Mismatch(const std::string& name)
{
    throw ERegistryException("Type de donnée incorrect pour la valeur « " + name + " » du registre.");
}

}  // namespace

std::string RegistryFileName()
{
    if (const char* file = std::getenv("TOVSTUDIO_REGISTRY"); file && *file)
        return file;
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::string folder;
    // A relative path is passed over, as it would make the registry's place depend on the working
    // folder.
    if (config && config[0] == '/') {
        folder = config;
    } else {
        const char* home = std::getenv("HOME");
        folder = std::string(home && *home ? home : "") + "/.config";
    }
    return folder + "/TovStudio/registry.ini";
}

// With "Software\Kelmoor" open, "TovStudio" gives "Software\Kelmoor\TovStudio" and "\TovStudio"
// gives "TovStudio". The result has no leading backslash, so it needs one before it is resolved
// again.
std::string TRegistry::Resolve(const std::string& key) const
{
    if (key.starts_with('\\') || FCurrent.empty())
        return NormalizeKey(key);
    return NormalizeKey(FCurrent + "\\" + key);
}

bool TRegistry::OpenKey(const std::string& key, bool canCreate)
{
    const std::string path = Resolve(key);
    // Without the added backslash KeyExists would append the resolved path to the open key a
    // second time.
    if (!KeyExists("\\" + path)) {
        if (!canCreate)
            return false;
        TIniFile file = LoadRegistry();
        // One section is enough for the parents too, since KeyExists finds a key by the sections
        // below it.
        file.AddSection(path);
        SaveRegistry(file);
    }
    FCurrent = path;
    return true;
}

void TRegistry::CloseKey() { FCurrent.clear(); }

bool TRegistry::KeyExists(const std::string& key) const
{
    const std::string path = FoldCase(Resolve(key));
    if (path.empty())
        return true;
    for (const std::string& section : LoadRegistry().ReadSections()) {
        const std::string folded = FoldCase(NormalizeKey(section));
        // The added backslash keeps "Software" from matching "Software2", while "Software\Kelmoor"
        // still proves that "Software" exists.
        if (folded == path || folded.starts_with(path + "\\"))
            return true;
    }
    return false;
}

bool TRegistry::ValueExists(const std::string& name) const { return LoadRegistry().ValueExists(FCurrent, name); }

std::vector<std::string> TRegistry::GetValueNames() const { return LoadRegistry().ReadSection(FCurrent); }

// Returns the text after the tag, still encoded: "integer:-5" gives Integer and "-5". A missing
// value and an empty one both return "", so callers must tell them apart by the type.
std::string TRegistry::RawValue(const std::string& name, TDataType& type) const
{
    const TIniFile file = LoadRegistry();
    if (!file.ValueExists(FCurrent, name)) {
        type = TDataType::None;
        return {};
    }
    const std::string text = file.ReadString(FCurrent, name, "");
    for (const TTypeTag& tag : kTypeTags) {
        if (text.starts_with(tag.Prefix)) {
            type = tag.Type;
            return text.substr(tag.Prefix.size());
        }
    }
    type = TDataType::String;
    return text;
}

TRegistry::TDataType TRegistry::GetDataType(const std::string& name) const
{
    TDataType type;
    RawValue(name, type);
    return type;
}

std::string TRegistry::ReadString(const std::string& name) const
{
    TDataType type;
    const std::string text = RawValue(name, type);
    if (type == TDataType::None)
        return {};
    if (type != TDataType::String)
        Mismatch(name);
    return UnescapeString(text);
}

int32_t TRegistry::ReadInteger(const std::string& name) const
{
    TDataType type;
    const std::string text = RawValue(name, type);
    if (type == TDataType::None)
        throw ERegistryException("La valeur « " + name + " » n'existe pas dans le registre.");
    if (type != TDataType::Integer && type != TDataType::Boolean)
        Mismatch(name);
    if (text == "true")
        return 1;
    if (text == "false")
        return 0;
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    // The range joins the signed and unsigned 32-bit numbers, so 4294967295 is accepted and the
    // cast makes it -1. A number too long for strtoll comes back as a long long limit and is
    // refused here too.
    if (text.empty() || *end != '\0' || value < INT32_MIN || value > UINT32_MAX)
        Mismatch(name);
    return static_cast<int32_t>(static_cast<uint32_t>(value));
}

bool TRegistry::ReadBool(const std::string& name) const { return ReadInteger(name) != 0; }

std::string TRegistry::ReadBinaryData(const std::string& name) const
{
    TDataType type;
    const std::string text = RawValue(name, type);
    if (type == TDataType::None)
        throw ERegistryException("La valeur « " + name + " » n'existe pas dans le registre.");
    // The even length also guarantees that text[i + 1] exists in the loop.
    if (type != TDataType::Binary || text.size() % 2 != 0)
        Mismatch(name);
    std::string bytes;
    bytes.reserve(text.size() / 2);
    for (size_t i = 0; i < text.size(); i += 2) {
        const int high = HexDigit(text[i]);
        const int low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0)
            Mismatch(name);
        bytes += static_cast<char>(high * 16 + low);
    }
    return bytes;
}

void TRegistry::WriteValue(const std::string& name, const std::string& text)
{
    TIniFile file = LoadRegistry();
    file.WriteString(FCurrent, name, text);
    SaveRegistry(file);
}

void TRegistry::WriteString(const std::string& name, const std::string& value)
{
    WriteValue(name, std::string(PrefixOf(TDataType::String)) + EscapeString(value));
}

void TRegistry::WriteInteger(const std::string& name, int32_t value)
{
    WriteValue(name, std::string(PrefixOf(TDataType::Integer)) + std::to_string(value));
}

void TRegistry::WriteBool(const std::string& name, bool value)
{
    WriteValue(name, std::string(PrefixOf(TDataType::Boolean)) + (value ? "1" : "0"));
}

void TRegistry::WriteBinaryData(const std::string& name, const std::string& bytes)
{
    std::string text(PrefixOf(TDataType::Binary));
    // The casts to unsigned matter: a char from 0x80 up may be negative, and its shifted value
    // would then index outside kHex.
    for (char c : bytes) {
        text += kHex[static_cast<uint8_t>(c) >> 4];
        text += kHex[static_cast<uint8_t>(c) & 15];
    }
    WriteValue(name, text);
}

bool TRegistry::DeleteValue(const std::string& name)
{
    TIniFile file = LoadRegistry();
    // Checked first so that a missing value causes no write of the file.
    if (!file.ValueExists(FCurrent, name))
        return false;
    file.DeleteKey(FCurrent, name);
    SaveRegistry(file);
    return true;
}
