#pragma once
// A game disk as the packer writes it: Setup.ini, which names the game and its number of
// floppy pieces, beside the game's archive, whole ("<project>.lzh") or in pieces
// ("<project>.001", "<project>.002"...), each piece on a disk of its own.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/unlha/LhaReader.h"

class TGameDisk {
public:
    // Reads Setup.ini in the folder. Raises Exception when it is missing or names no game.
    static TGameDisk Read(const std::string& folder);

    // The archive's files, in their order.
    std::vector<std::string> ArchiveFiles() const;

    // Extracts the game into the destination folder, which is made when missing; files of the
    // same names are replaced, others kept. A piece that is not there is asked for through the
    // waiter (inserting the next disk); one larger than a floppy holds is refused. On any
    // failure (an archive or piece that is empty, cut or damaged among them) nothing is
    // installed and Exception says why; a folder it made is removed again.
    TLhaExtraction Install(const std::string& destination, TLhaPieceWaiter waiter = {}) const;

    std::string Folder;  // ending with the separator
    std::string ProjectName;
    std::string GameTitle;
    int32_t DiskNumber = 0;  // the number of pieces; 0 for a whole archive
};
