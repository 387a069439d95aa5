/*
 * Holds an INI file as a list of lines, each with its full text and, where it has them, a parsed
 * key and value. The constructor splits the file into these lines; a lookup finds the section's
 * header and scans from there to the next header. Numbers and booleans pass through ReadString and
 * WriteString as text. Changes edit the list and set FModified, and UpdateFile joins the texts and
 * saves them only when that flag is set.
 */
#include "platform/IniFile.h"

#include <charconv>

#include "platform/CodePage.h"
#include "platform/SaveFile.h"
#include "platform/Text.h"

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// Far above any settings file; a larger one is not one.
constexpr uint64_t kIniFileMaxSize = 16 << 20;

// A line break inside a value would split its line in two at the next load, and the second half
// could pass for a key or a header. CR LF becomes two blanks.
std::string OneLine(std::string value)
{
    for (char& c : value)
        if (c == '\r' || c == '\n')
            c = ' ';
    return value;
}

// "12", "-5", "$1F" or "0x1F"; false for anything else or a value outside 32 bits.
bool ParseInteger(std::string_view text, int32_t& result)
{
    bool negative = false;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    if (!text.empty() && text[0] == '$') {
        base = 16;
        text.remove_prefix(1);
    } else if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    // A sign or a "$" with no digits after it is not a number.
    if (text.empty())
        return false;
    // 64 bits wide, so that $FFFFFFFF fits before it is mapped to -1 below.
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // from_chars stops at the first character it cannot use; without the test of end, "12px" would
    // read as 12.
    if (error != std::errc() || end != text.data() + text.size())
        return false;
    value = negative ? -value : value;
    // Hexadecimal values name the 32 bits themselves ($FFFFFFFF is -1).
    if (base == 16 && !negative && value >= 0x80000000LL && value <= 0xFFFFFFFFLL)
        value -= 0x100000000LL;
    // A hexadecimal number with a minus sign is not mapped above, so -$FFFFFFFF is refused here.
    if (value < INT32_MIN || value > INT32_MAX)
        return false;
    result = static_cast<int32_t>(value);
    return true;
}

}  // namespace

TIniFile::TIniFile(std::string fileName, TIniEncoding encoding) : FName(std::move(fileName)), FEncoding(encoding)
{
    std::string text = ReadWholeFile(FName, kIniFileMaxSize).value_or("");
    // Marks, even before code-page text (a file saved by a text editor) and however many, are
    // kept aside and written back, so that the first line stays the header it is.
    while (std::string_view(text).substr(FByteOrderMark.size()).starts_with(kByteOrderMark))
        FByteOrderMark += kByteOrderMark;
    // The marks go before the conversion, which would turn their bytes into ordinary characters in
    // front of the first line.
    text.erase(0, FByteOrderMark.size());
    if (FEncoding == TIniEncoding::CodePage)
        text = CodePageToUtf8(text);

    // A last line without a line break still counts, and a break at the very end adds no empty
    // line.
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string raw = text.substr(start, end - start);
        // The CR is dropped because UpdateFile ends every line with CR LF itself; a file with bare
        // LF is therefore saved with CR LF.
        if (!raw.empty() && raw.back() == '\r')
            raw.pop_back();
        start = end + 1;

        TLine line;
        const std::string_view trimmed = TrimBlanks(raw);
        if (trimmed.starts_with('[')) {
            line.IsHeader = true;
            // "[ Game ] x" is named "Game", and the rest survives only in Text. Without a closing
            // bracket the whole remainder is the name.
            const auto close = trimmed.find(']');
            line.Key = std::string(TrimBlanks(trimmed.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1)));
        } else if (!trimmed.starts_with(';')) {
            // The first equals sign divides the line: "a=b=c" has the key "a" and the value "b=c".
            // A line without one keeps an empty key, so lookups pass over it.
            const auto equal = raw.find('=');
            if (equal != std::string::npos) {
                line.Key = std::string(TrimBlanks(std::string_view(raw).substr(0, equal)));
                line.Value = raw.substr(equal + 1);
            }
        }
        line.Text = std::move(raw);
        FLines.push_back(std::move(line));
    }
}

// The first header of that name wins; lookups do not reach keys under a later header with the same
// name.
size_t TIniFile::FindSection(const std::string& section) const
{
    for (size_t i = 0; i < FLines.size(); ++i)
        if (FLines[i].IsHeader && SameText(FLines[i].Key, section))
            return i;
    return std::string::npos;
}

// One past the section's last line: the index of the next header, or the size of FLines for the
// last section.
size_t TIniFile::SectionEnd(size_t header) const
{
    size_t i = header + 1;
    while (i < FLines.size() && !FLines[i].IsHeader)
        ++i;
    return i;
}

size_t TIniFile::FindKey(size_t header, const std::string& key) const
{
    const size_t end = SectionEnd(header);
    // The test for an empty key keeps comments and blank lines from matching an empty name. Of
    // duplicate keys, the first wins.
    for (size_t i = header + 1; i < end; ++i)
        if (!FLines[i].Key.empty() && SameText(FLines[i].Key, key))
            return i;
    return std::string::npos;
}

// The pointer goes into FLines, so it holds only until a line is added or erased.
const TIniFile::TLine* TIniFile::FindValue(const std::string& section, const std::string& key) const
{
    const size_t header = FindSection(section);
    if (header == std::string::npos)
        return nullptr;
    const size_t line = FindKey(header, key);
    return line == std::string::npos ? nullptr : &FLines[line];
}

std::string TIniFile::ReadString(const std::string& section, const std::string& key,
                                 const std::string& defaultValue) const
{
    const TLine* line = FindValue(section, key);
    if (!line)
        return defaultValue;
    std::string_view value = TrimBlanks(line->Value);
    // Blanks were trimmed first, so those inside the quotes stay. The size test leaves a lone
    // quote character as it is.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return std::string(value);
}

int32_t TIniFile::ReadInteger(const std::string& section, const std::string& key, int32_t defaultValue) const
{
    int32_t value = 0;
    // Text that ParseInteger refuses gives defaultValue, not an error.
    return ParseInteger(ReadString(section, key, ""), value) ? value : defaultValue;
}

bool TIniFile::ReadBool(const std::string& section, const std::string& key, bool defaultValue) const
{
    // Any number but 0 is true. Words such as "yes" are not numbers and give the default.
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void TIniFile::AddSection(const std::string& section)
{
    if (SectionExists(section))
        return;
    TLine line;
    line.IsHeader = true;
    line.Key = section;
    line.Text = "[" + section + "]";
    FLines.push_back(std::move(line));
    FModified = true;
}

void TIniFile::WriteString(const std::string& section, const std::string& key, const std::string& value)
{
    const std::string text = OneLine(value);
    AddSection(section);
    // AddSection has made sure of the header, so the result needs no check.
    const size_t header = FindSection(section);
    const size_t existing = FindKey(header, key);
    if (existing != std::string::npos) {
        TLine& line = FLines[existing];
        // An equal value leaves FModified alone, which spares a needless save. The comparison is
        // with the raw value, so quotes and blanks around it count as a difference.
        if (line.Value == text)
            return;
        // Value and Text must change together: reads use Value, but UpdateFile writes only Text.
        line.Value = text;
        line.Text = line.Key + "=" + text;
    } else {
        // After the section's last key, before the blank lines that separate it from the next.
        size_t at = SectionEnd(header);
        while (at > header + 1 && TrimBlanks(FLines[at - 1].Text).empty())
            --at;
        TLine line;
        line.Key = key;
        line.Value = text;
        line.Text = key + "=" + text;
        FLines.insert(FLines.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
    }
    FModified = true;
}

void TIniFile::WriteInteger(const std::string& section, const std::string& key, int32_t value)
{
    WriteString(section, key, std::to_string(value));
}

void TIniFile::WriteBool(const std::string& section, const std::string& key, bool value)
{
    WriteString(section, key, value ? "1" : "0");
}

bool TIniFile::SectionExists(const std::string& section) const { return FindSection(section) != std::string::npos; }

bool TIniFile::ValueExists(const std::string& section, const std::string& key) const
{
    return FindValue(section, key) != nullptr;
}

void TIniFile::DeleteKey(const std::string& section, const std::string& key)
{
    const size_t header = FindSection(section);
    if (header == std::string::npos)
        return;
    // Every line of the key goes: one left behind would be read in place of the deleted one.
    for (size_t line = FindKey(header, key); line != std::string::npos; line = FindKey(header, key)) {
        // Erasing shifts the lines behind it, so the loop searches again from the header, whose
        // own index stays the same.
        FLines.erase(FLines.begin() + static_cast<std::ptrdiff_t>(line));
        FModified = true;
    }
}

// Comments and blank lines up to the next header go with the section.
void TIniFile::EraseSection(const std::string& section)
{
    const size_t header = FindSection(section);
    if (header == std::string::npos)
        return;
    FLines.erase(FLines.begin() + static_cast<std::ptrdiff_t>(header),
                FLines.begin() + static_cast<std::ptrdiff_t>(SectionEnd(header)));
    FModified = true;
}

std::vector<std::string> TIniFile::ReadSections() const
{
    std::vector<std::string> names;
    for (const TLine& line : FLines)
        if (line.IsHeader)
            names.push_back(line.Key);
    return names;
}

// A key that occurs twice is listed twice.
std::vector<std::string> TIniFile::ReadSection(const std::string& section) const
{
    std::vector<std::string> keys;
    const size_t header = FindSection(section);
    if (header == std::string::npos)
        return keys;
    const size_t end = SectionEnd(header);
    for (size_t i = header + 1; i < end; ++i)
        if (!FLines[i].Key.empty())
            keys.push_back(FLines[i].Key);
    return keys;
}

void TIniFile::UpdateFile()
{
    if (!FModified)
        return;
    std::string text;
    for (const TLine& line : FLines) {
        text += line.Text;
        text += "\r\n";
    }
    // The marks are joined on after the conversion, since they were kept as raw bytes.
    SaveFile(FName, FByteOrderMark + (FEncoding == TIniEncoding::CodePage ? Utf8ToCodePage(text) : text));
    // Cleared only once SaveFile has returned: if it raises, the changes still count as unsaved
    // and a later call tries again.
    FModified = false;
}
