#include "platform/unlha/LhaWriter.h"

#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/CodePage.h"
#include "platform/Errors.h"
#include "platform/InputFile.h"
#include "platform/unlha/Lh5Encoder.h"
#include "platform/unlha/LhaHeader.h"

namespace {

constexpr size_t kReadChunk = 1 << 18;
// Packing is given up as soon as the bytes coded so far (at least this many) came out no
// smaller: data that is already compressed is then stored without being packed to the end.
constexpr uint64_t kPackingProbe = 1 << 16;

// The code-page form of a name; the stored name must come back as the same file name.
std::string StoredName(const std::string& name)
{
    if (!IsCodePageText(name) || name.find('\\') != std::string::npos)
        throw Exception("Le nom « " + name +
                        " » contient des caractères qu'une archive ne peut pas garder : renommez ce fichier.");
    std::string stored = Utf8ToCodePage(name);
    // The archive's folder separator is the byte of "ÿ".
    if (stored.find('\xFF') != std::string::npos)
        throw Exception("Le nom « " + name + " » contient « ÿ », qu'une archive prend pour un séparateur de dossiers : renommez-le.");
    return stored;
}

[[noreturn]] void CannotRead(const std::string& path, int error)
{
    throw Exception("Impossible de lire « " + path + " » : " + SystemErrorText(error) + ".");
}

// A file to archive: a regular file whose size a header can hold.
TInputFile OpenSource(const std::string& path)
{
    std::optional<TInputFile> source = TInputFile::Open(path);
    if (!source)
        CannotRead(path, ENOENT);
    if (source->Size() > std::numeric_limits<uint32_t>::max())
        throw Exception("« " + path + " » dépasse 4 Go : une archive ne peut pas le contenir.");
    return std::move(*source);
}

// Hands the bytes to `use` in pieces, until it answers false, and answers the CRC and count
// of those handed.
template <typename TUse> uint64_t ReadSource(TInputFile& source, uint16_t& crc, TUse use)
{
    std::vector<char> buffer(kReadChunk);
    uint64_t total = 0;
    crc = 0;
    while (const size_t count = source.Read(buffer.data(), buffer.size())) {
        total += count;
        const std::string_view bytes(buffer.data(), count);
        crc = Crc16(bytes, crc);
        if (!use(bytes))
            break;
    }
    return total;
}

uint32_t ModeOf(const struct stat& info) { return info.st_mode & (S_IFMT | 07777); }

}  // namespace

TLhaWriter::TLhaWriter(const std::string& archivePath) : FOut(archivePath) {}

void TLhaWriter::AddFolder(const std::string& name, const std::string& folderPath)
{
    struct stat info {};
    if (stat(folderPath.c_str(), &info) != 0)
        CannotRead(folderPath, errno);
    TLhaHeader header;
    header.Method = "-lhd-";
    header.Time = static_cast<uint32_t>(info.st_mtime);
    header.Mode = static_cast<uint16_t>(ModeOf(info));
    header.Path = StoredName(name);
    FOut.Write(EncodeLhaHeader(header));
    ++FFolders;
}

void TLhaWriter::AddFile(const std::string& name, const std::string& filePath)
{
    TInputFile source = OpenSource(filePath);
    TLhaHeader header;
    header.Method = "-lh5-";
    header.Time = static_cast<uint32_t>(source.Status().st_mtime);
    header.Mode = static_cast<uint16_t>(ModeOf(source.Status()));
    header.Path = StoredName(name);
    const uint64_t headerAt = FOut.Length();
    const size_t headerSize = EncodeLhaHeader(header).size();
    FOut.Write(std::string(headerSize, '\0'));
    const uint64_t dataAt = FOut.Length();

    uint64_t original = 0;
    uint64_t packed = 0;
    bool worthPacking = true;
    {
        TLh5Encoder encoder([this](std::string_view bytes) { FOut.Write(bytes); });
        original = ReadSource(source, header.Crc, [&](std::string_view bytes) {
            encoder.Write(bytes);
            worthPacking = encoder.InputCoded() < kPackingProbe || encoder.OutputSize() < encoder.InputCoded();
            return worthPacking;
        });
        if (worthPacking) {
            encoder.Finish();
            packed = encoder.OutputSize();
            worthPacking = packed < original;
        }
    }
    if (!worthPacking) {
        FOut.Truncate(dataAt);
        source.Rewind();
        header.Method = "-lh0-";
        original = ReadSource(source, header.Crc, [this](std::string_view bytes) {
            FOut.Write(bytes);
            return true;
        });
        packed = original;
    }
    header.OriginalSize = static_cast<uint32_t>(original);
    header.PackedSize = static_cast<uint32_t>(packed);
    const std::string bytes = EncodeLhaHeader(header);
    TOV_ASSERT(bytes.size() == headerSize);
    FOut.WriteAt(headerAt, bytes);
    ++FFiles;
    FOriginal += original;
    FPacked += packed;
}

void TLhaWriter::Commit()
{
    FOut.Write(std::string(1, '\0'));
    FOut.Commit();
}
