#pragma once
// Writes an LHA archive of level-2 headers: files packed with -lh5-, or stored (-lh0-) when
// packing would not make them smaller, and folder entries (-lhd-). Nothing reaches the
// archive's path until Commit; a writer destroyed before leaves no archive behind.
#include <cstdint>
#include <string>

#include "platform/SaveFile.h"

class TLhaWriter {
public:
    explicit TLhaWriter(const std::string& archivePath);

    // Names are UTF-8, folders separated by '/'; they are stored in the code page, so each
    // must hold only characters of it (Exception otherwise). A file is read as it is now;
    // nothing in it is changed.
    void AddFolder(const std::string& name, const std::string& folderPath);
    void AddFile(const std::string& name, const std::string& filePath);
    void Commit();

    int32_t FileCount() const { return FFiles; }
    int32_t FolderCount() const { return FFolders; }
    uint64_t OriginalBytes() const { return FOriginal; }
    uint64_t PackedBytes() const { return FPacked; }

private:
    TSaveFileWriter FOut;
    int32_t FFiles = 0;
    int32_t FFolders = 0;
    uint64_t FOriginal = 0;
    uint64_t FPacked = 0;
};
