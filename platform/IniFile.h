#pragma once
// Windows-style INI files, as the game player reads them: [Section] headers and Key=Value
// lines ended by CR LF, section and key names compared without regard to case. Every line
// the program does not change (unknown keys, comments, blank lines) is kept in its place.
// The file is read once when the object is made; changes stay in memory until UpdateFile.
#include <cstdint>
#include <string>
#include <vector>

enum class TIniEncoding {
    CodePage,  // Windows-1252, the files the game player reads
    Utf8,      // the program's own files
};

class TIniFile {
public:
    // Reads the file when it exists; a missing file is an empty one. A file that exists
    // but cannot be read (also one that is not a regular file, or of more than 16 MB)
    // raises Exception.
    explicit TIniFile(std::string fileName, TIniEncoding encoding = TIniEncoding::CodePage);

    const std::string& FileName() const { return FName; }

    // Values are read as Windows reads them: blanks around them removed, and one pair of
    // enclosing quotes (" or ') removed.
    std::string ReadString(const std::string& section, const std::string& key,
                           const std::string& defaultValue) const;
    int32_t ReadInteger(const std::string& section, const std::string& key, int32_t defaultValue) const;
    bool ReadBool(const std::string& section, const std::string& key, bool defaultValue) const;

    // Writing keeps the key's place and spelling when it exists, else appends the key to
    // its section, which is appended to the file when missing. A value is one line: line
    // breaks become blanks.
    void WriteString(const std::string& section, const std::string& key, const std::string& value);
    void WriteInteger(const std::string& section, const std::string& key, int32_t value);
    void WriteBool(const std::string& section, const std::string& key, bool value);

    // Appends an empty section when it is missing.
    void AddSection(const std::string& section);
    bool SectionExists(const std::string& section) const;
    bool ValueExists(const std::string& section, const std::string& key) const;
    void DeleteKey(const std::string& section, const std::string& key);
    void EraseSection(const std::string& section);

    // The section names in file order, and the key names of one section in file order.
    std::vector<std::string> ReadSections() const;
    std::vector<std::string> ReadSection(const std::string& section) const;

    // Writes the file (through SaveFile) when something changed since it was read or last
    // written. Lines end with CR LF.
    void UpdateFile();

private:
    struct TLine {
        std::string Text;     // the whole line, for lines kept as they are
        std::string Key;      // empty for headers, comments and blank lines
        std::string Value;
        bool IsHeader = false;
    };

    // Index of the header line of a section, or npos.
    size_t FindSection(const std::string& section) const;
    // Index of a key's line inside the section starting at `header`, or npos.
    size_t FindKey(size_t header, const std::string& key) const;
    size_t SectionEnd(size_t header) const;
    const TLine* FindValue(const std::string& section, const std::string& key) const;

    std::string FName;
    TIniEncoding FEncoding;
    std::string FByteOrderMark;  // the UTF-8 marks the file began with, as read
    std::vector<TLine> FLines;  // in memory as UTF-8
    bool FModified = false;
};
