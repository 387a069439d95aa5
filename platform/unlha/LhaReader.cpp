#include "platform/unlha/LhaReader.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/CodePage.h"
#include "platform/Errors.h"
#include "platform/Paths.h"
#include "platform/SaveFile.h"

namespace {

constexpr size_t kBaseHeaderSize = 26;
constexpr const char* kIncomplete = "incomplète";
constexpr const char* kDamaged = "endommagée";

// The name's parts as file names of this system; Exception for a part that would leave the
// folder it is extracted in.
std::vector<std::string> SafeParts(const std::string& path)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        parts.push_back(CodePageToUtf8(std::string_view(path).substr(start, end - start)));
        start = end + 1;
    }
    for (const std::string& part : parts)
        if (!IsSafeFileName(part))
            throw Exception("Le nom « " + CodePageToUtf8(ShownLhaName(path)) +
                            " » de l'archive sortirait du dossier de destination : l'extraction est arrêtée.");
    return parts;
}

// Makes the folders of the parts under the destination; a part that exists must be a
// folder itself, never a link to one.
std::string MakeFolders(const std::string& destination, const std::vector<std::string>& parts, size_t count)
{
    std::string path = AddBackslash(destination);
    for (size_t i = 0; i < count; ++i) {
        path += parts[i];
        struct stat info {};
        if (lstat(path.c_str(), &info) != 0) {
            if (mkdir(path.c_str(), 0777) != 0 && errno != EEXIST)
                throw Exception("Impossible de créer le dossier « " + path + " » : " + SystemErrorText(errno) + ".");
        } else if (!S_ISDIR(info.st_mode)) {
            throw Exception("« " + path + " » n'est pas un dossier : l'archive ne peut pas y être extraite.");
        }
        path += PathDelimiter;
    }
    return path;
}

mode_t CurrentUmask()
{
    const mode_t mask = umask(022);
    umask(mask);
    return mask;
}

}  // namespace

TLhaReader::TLhaReader(std::vector<std::string> pieces, TLhaPieceWaiter waiter, uint64_t maxPieceSize)
    : FPieces(std::move(pieces)), FWaiter(std::move(waiter)), FMaxPieceSize(maxPieceSize)
{
    TOV_ASSERT(!FPieces.empty());
}

void TLhaReader::Fail(const std::string& what, const char* state) const
{
    // The piece being read, or the last one once every piece was read.
    const std::string& path = FPieces[std::min(FPieceIndex, FPieces.size() - 1)];
    if (FPieces.size() == 1)
        throw EReadError("L'archive « " + path + " » " + what + " : elle est " + state + ".");
    throw EReadError("Le morceau « " + path + " » de l'archive " + what + " : l'archive est " + state + ".");
}

void TLhaReader::OpenPiece()
{
    const std::string& path = FPieces[FPieceIndex];
    for (;;) {
        FPiece = TInputFile::Open(path, FMaxPieceSize);
        if (FPiece)
            break;
        if (!FWaiter || !FWaiter(static_cast<int32_t>(FPieceIndex + 1), path))
            throw Exception("Le morceau « " + path + " » de l'archive est introuvable.");
    }
    // A piece that an interrupted copy left empty would join its neighbours as if it were not there.
    if (FPiece->Size() == 0)
        Fail("est vide", kIncomplete);
}

size_t TLhaReader::Read(char* buffer, size_t size)
{
    size_t got = 0;
    while (got < size && FPieceIndex < FPieces.size()) {
        if (!FPiece)
            OpenPiece();
        const size_t count = FPiece->Read(buffer + got, size - got);
        if (count == 0) {
            FPiece.reset();
            ++FPieceIndex;
            continue;
        }
        got += count;
    }
    return got;
}

void TLhaReader::ReadExactly(char* buffer, size_t size)
{
    if (Read(buffer, size) != size)
        Fail("s'arrête au milieu d'un fichier", kIncomplete);
}

size_t TLhaReader::ReadPacked(char* buffer, size_t size)
{
    const size_t wanted = static_cast<size_t>(std::min<uint64_t>(size, FPackedLeft));
    const size_t got = Read(buffer, wanted);
    if (got < wanted)
        Fail("s'arrête au milieu d'un fichier", kIncomplete);
    FPackedLeft -= got;
    return got;
}

void TLhaReader::SkipPacked()
{
    char buffer[1 << 14];
    while (FPackedLeft > 0)
        ReadPacked(buffer, sizeof buffer);
}

bool TLhaReader::Next(TLhaHeader& header)
{
    SkipPacked();
    // Every header begins with its level, at a place that all levels share: another level
    // is told by it, not taken for a size that runs past the archive's end.
    std::string bytes(kLhaLevelOffset + 1, '\0');
    // The archive ends with its end mark, a zero byte, and nothing after it: an archive that
    // simply stops was cut, as an interrupted copy leaves it, and one that goes on past its
    // mark had a header's first byte zeroed.
    if (Read(bytes.data(), 1) == 0)
        Fail("s'arrête avant la marque de fin", kIncomplete);
    if (bytes[0] == '\0') {
        if (FEntries == 0)
            Fail("ne contient aucun fichier", kIncomplete);
        if (Read(bytes.data(), 1) != 0)
            Fail("continue après la marque de fin", kDamaged);
        return false;
    }
    ReadExactly(bytes.data() + 1, kLhaLevelOffset);
    CheckLhaLevel(bytes);
    const uint16_t size = LhaHeaderSize(bytes);
    if (size < kBaseHeaderSize)
        throw EReadError("L'archive est endommagée : un en-tête est illisible.");
    bytes.resize(size);
    ReadExactly(bytes.data() + kLhaLevelOffset + 1, size - kLhaLevelOffset - 1);
    FCurrent = DecodeLhaHeader(bytes);
    if (FCurrent.Method != "-lh0-" && FCurrent.Method != "-lh5-" && !FCurrent.IsFolder())
        throw EReadError("L'archive utilise la méthode « " + CodePageToUtf8(ShownLhaName(FCurrent.Method)) +
                         " », que le programme ne lit pas.");
    if (FCurrent.Method == "-lh0-" && FCurrent.PackedSize != FCurrent.OriginalSize)
        throw EReadError("L'archive est endommagée : un en-tête est illisible.");
    FPackedLeft = FCurrent.PackedSize;
    FDataRead = false;
    ++FEntries;
    header = FCurrent;
    return true;
}

void TLhaReader::ReadData(const TLh5Sink& sink)
{
    TOV_ASSERT(!FDataRead);
    FDataRead = true;
    if (FCurrent.IsFolder())
        return;
    uint16_t crc = 0;
    auto take = [&](std::string_view bytes) {
        crc = Crc16(bytes, crc);
        sink(bytes);
    };
    if (FCurrent.Method == "-lh0-") {
        std::vector<char> buffer(1 << 16);
        while (FPackedLeft > 0)
            take(std::string_view(buffer.data(), ReadPacked(buffer.data(), buffer.size())));
    } else {
        DecodeLh5([this](char* buffer, size_t size) { return ReadPacked(buffer, size); }, FCurrent.PackedSize,
                  FCurrent.OriginalSize, take);
    }
    if (crc != FCurrent.Crc)
        throw EReadError("Le fichier « " + CodePageToUtf8(ShownLhaName(FCurrent.Path)) + " » de l'archive est endommagé.");
}

TLhaExtraction ExtractLhaArchive(TLhaReader& reader, const std::string& destination)
{
    ForceFolder(destination);
    const mode_t mask = CurrentUmask();
    TLhaExtraction result;
    TLhaHeader header;
    while (reader.Next(header)) {
        const std::vector<std::string> parts = SafeParts(header.Path);
        if (header.IsFolder()) {
            MakeFolders(destination, parts, parts.size());
            ++result.Folders;
            continue;
        }
        const std::string path = MakeFolders(destination, parts, parts.size() - 1) + parts.back();
        TSaveFileWriter out(path);
        reader.ReadData([&](std::string_view bytes) { out.Write(bytes); });
        out.Commit();
        if (header.Mode != 0)
            chmod(path.c_str(), (header.Mode & 0777) & ~mask);
        ++result.Files;
    }
    return result;
}
