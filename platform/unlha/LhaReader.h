#pragma once
// Reads LHA archives of level-2 headers with the methods -lh0-, -lh5- and -lhd-, such as
// TLhaWriter makes: at least one entry, then the end mark as the last byte. The archive may
// come in pieces, read one after the other as one; none of them is empty.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/InputFile.h"
#include "platform/unlha/Lh5Decoder.h"
#include "platform/unlha/LhaHeader.h"

// Asked when a piece (numbered from 1) cannot be found; answers true to look for it again.
using TLhaPieceWaiter = std::function<bool(int32_t piece, const std::string& path)>;

class TLhaReader {
public:
    // Pieces larger than maxPieceSize are refused when they are opened.
    explicit TLhaReader(std::vector<std::string> pieces, TLhaPieceWaiter waiter = {},
                        uint64_t maxPieceSize = kAnyFileSize);
    TLhaReader(const TLhaReader&) = delete;
    TLhaReader& operator=(const TLhaReader&) = delete;

    // The next entry's header, passing over the bytes of the current one when they were not
    // read; false at the end of the archive. Raises EReadError for a corrupt, cut or empty
    // archive or piece (the message names the archive, or the piece of it being read), and
    // Exception when a piece cannot be read.
    bool Next(TLhaHeader& header);
    // The current entry's original bytes, in pieces. After the last piece, a CRC that does
    // not match raises EReadError: the sink's consumer must then drop what it was given.
    void ReadData(const TLh5Sink& sink);

private:
    size_t Read(char* buffer, size_t size);
    void ReadExactly(char* buffer, size_t size);
    size_t ReadPacked(char* buffer, size_t size);
    void SkipPacked();
    void OpenPiece();
    [[noreturn]] void Fail(const std::string& what, const char* state) const;

    std::vector<std::string> FPieces;
    TLhaPieceWaiter FWaiter;
    uint64_t FMaxPieceSize;
    size_t FPieceIndex = 0;
    std::optional<TInputFile> FPiece;
    TLhaHeader FCurrent;
    uint64_t FPackedLeft = 0;  // bytes of the current entry not read yet
    bool FDataRead = true;
    int32_t FEntries = 0;  // headers read so far
};

struct TLhaExtraction {
    int32_t Files = 0;
    int32_t Folders = 0;
};

// Extracts every entry into the destination folder (made when missing): names come out of
// the code page, a later entry replaces an earlier one of the same name, and files get the
// permissions they were archived with, less the umask. A name that would leave the
// destination (a "..", a folder of it that is a link or a file) stops the extraction with
// Exception; so do a corrupt archive and a file that cannot be written. Files already
// extracted stay; none is ever left half written.
TLhaExtraction ExtractLhaArchive(TLhaReader& reader, const std::string& destination);
