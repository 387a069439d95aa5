#pragma once
// Whole files. Writing a file so that it is either wholly replaced or left as it was: the bytes go to a
// temporary file in the same folder, which is flushed to the disk and renamed over the old
// one. A failure removes the temporary file, keeps the old file whole and raises Exception
// with a French message naming the file.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/InputFile.h"

// The bytes of a file; nullopt when it does not exist. Anything but a regular file, a file of
// more than maxSize bytes and any other failure raise Exception with a French message naming
// the file (TInputFile).
std::optional<std::string> ReadWholeFile(const std::string& path, uint64_t maxSize);

void SaveFile(const std::string& path, std::string_view bytes);

// Copies the file at Source over the one at Target as SaveFile writes, a piece at a time, so
// that no copy takes more memory than a piece; false when Source does not exist. Source is
// read as ReadWholeFile reads it: it is refused when it is not a regular file or holds more
// than maxSize bytes; that and any other failure raise Exception, leaving Target as it was.
bool CopyFileContents(const std::string& source, const std::string& target, uint64_t maxSize);

// A save's temporary file is locked while its writer lives. Those left by a save that was
// killed midway are removed by the next save of the same file, and by this call for every
// file of a folder (not its subfolders).
void RemoveStaleSaveFiles(const std::string& folder);

// The streaming form, for writers that produce their bytes piece by piece. Nothing reaches
// Path until Commit; destroying the writer without Commit discards what was written.
class TSaveFileWriter {
public:
    explicit TSaveFileWriter(const std::string& path);
    ~TSaveFileWriter();
    TSaveFileWriter(const TSaveFileWriter&) = delete;
    TSaveFileWriter& operator=(const TSaveFileWriter&) = delete;

    void Write(std::string_view bytes);
    void Commit();

    // For writers that learn a header's values only after its data: the bytes written so
    // far, rewriting bytes already written, and cutting back to an earlier length (the next
    // Write goes there).
    uint64_t Length() const { return FWritten; }
    void WriteAt(uint64_t offset, std::string_view bytes);
    void Truncate(uint64_t length);

private:
    void WriteBytesAt(uint64_t offset, std::string_view bytes);
    [[noreturn]] void Fail(int error);
    void Discard();

    std::string FPath;
    std::string FTempPath;
    int FFd = -1;
    uint64_t FWritten = 0;
};
