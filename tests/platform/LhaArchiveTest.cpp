/*
 * Checks the archive headers, the extraction of whole and split archives, and the refusal of
 * damaged archives or of names that lead out of the destination. Archives come from two sources:
 * PackProject runs the real packer over a sample project, while StoredArchive joins headers and
 * raw bytes, which allows names of the test's choosing. Both go through Extract, which joins a
 * reader over the pieces to the extraction and lets errors reach the test. The tests then compare
 * the folders written, the counts returned or the French message.
 */
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "platform/Errors.h"
#include "platform/unlha/LhaHeader.h"
#include "platform/unlha/LhaReader.h"
#include "platform/unlha/Unlha.h"
#include "tests/platform/ArchiveSamples.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

// An archive of stored entries, written byte by byte as a hostile one would be.
std::string StoredArchive(const std::vector<std::pair<std::string, std::string>>& entries)
{
    std::string archive;
    for (const auto& [path, bytes] : entries) {
        TLhaHeader header;
        header.Method = "-lh0-";
        // Stored bytes are not packed, so both sizes are the same.
        header.PackedSize = header.OriginalSize = static_cast<uint32_t>(bytes.size());
        header.Crc = Crc16(bytes);
        header.Path = path;
        archive += EncodeLhaHeader(header) + bytes;
    }
    // A zero byte where the next header would begin marks the end of the archive.
    return archive + '\0';
}

// Makes the sample project and packs it through the same command call a program would use. The
// response file gives the quoted base folder with its final slash, then one name or pattern to a
// line, with CRLF endings. Returns the archive's path; a result other than 0 is reported as a
// failure.
fs::path PackProject(const fs::path& folder)
{
    MakeSampleProject(folder / "project");
    WriteFileBytes(folder / "Response.lst",
                   "\"" + (folder / "project").string() +
                       "/\"\r\nMusic\r\nPicture\r\nCharSet\r\nMovie\r\nTOV_RT.*\r\nMap????.zym\r\n");
    const fs::path archive = folder / "game.lzh";
    EXPECT_EQ(Unlha(nullptr, PackerCommand(archive, folder / "Response.lst").c_str(), nullptr, 0), 0);
    return archive;
}

// The reader is given the pieces in order, and the waiter it can call when one is missing. Without
// a waiter argument an empty function is passed.
TLhaExtraction Extract(const std::vector<std::string>& pieces, const fs::path& destination, TLhaPieceWaiter waiter = {})
{
    TLhaReader reader(pieces, std::move(waiter));
    return ExtractLhaArchive(reader, destination.string());
}

}  // namespace

TEST(LhaHeader, EncodedHeadersReadBack)
{
    TLhaHeader header;
    header.Method = "-lh5-";
    header.PackedSize = 1234;
    header.OriginalSize = 98765;
    header.Time = 1700000000;
    header.Crc = 0xBEEF;
    // A regular file with rwxr-xr-x, type bits included.
    header.Mode = 0100755;
    // The accented letter is the single byte 0xE2; it must come back as it is, without conversion.
    header.Path = "Picture/Vieux ch\xE2teau/tour.bmp";
    const std::string bytes = EncodeLhaHeader(header);
    // The method follows the header's 16-bit size, hence offset 2.
    EXPECT_EQ(bytes.substr(2, 5), "-lh5-");
    EXPECT_EQ(bytes[20], 2);  // level
    // The system identifier: 'U' stands for Unix.
    EXPECT_EQ(bytes[23], 'U');
    const TLhaHeader read = DecodeLhaHeader(bytes);
    EXPECT_EQ(read.Method, header.Method);
    EXPECT_EQ(read.PackedSize, header.PackedSize);
    EXPECT_EQ(read.OriginalSize, header.OriginalSize);
    EXPECT_EQ(read.Time, header.Time);
    EXPECT_EQ(read.Crc, header.Crc);
    EXPECT_EQ(read.Mode, header.Mode);
    EXPECT_EQ(read.Path, header.Path);

    // A size whose low byte is zero would read as the archive's end: a byte is added.
    for (size_t length = 1; length < 300; ++length) {
        header.Path = std::string(length, 'n');
        const std::string padded = EncodeLhaHeader(header);
        ASSERT_NE(padded.size() & 0xFF, 0u) << length;
        // The added byte must not end up in the name.
        EXPECT_EQ(DecodeLhaHeader(padded).Path, header.Path);
    }
    // The standard check value of the CRC-16 that LHA uses.
    EXPECT_EQ(Crc16("123456789"), 0xBB3D);
}

TEST(LhaHeader, DamagedHeadersAreRefused)
{
    TLhaHeader header;
    header.Method = "-lh0-";
    header.Path = "file.txt";
    const std::string bytes = EncodeLhaHeader(header);

    std::string flipped = bytes;
    flipped[bytes.size() - 6] ^= 1;  // inside the name: the header's CRC no longer matches
    EXPECT_THROW(DecodeLhaHeader(flipped), EReadError);
    std::string level1 = bytes;
    // The level is at offset 20 in the fixed part of the header.
    level1[20] = 1;
    EXPECT_NE(ErrorText([&] { DecodeLhaHeader(level1); }).find("niveau 1"), std::string::npos);
    std::string endless = bytes;
    // The first extended header's size is a 16-bit little-endian number at offset 24; its low byte
    // alone now claims at least 240 bytes.
    endless[24] = '\xF0';  // an extended header longer than the header
    EXPECT_THROW(DecodeLhaHeader(endless), EReadError);
    // Twenty bytes stop just before the level, so not even the kind of header can be read.
    EXPECT_THROW(DecodeLhaHeader(bytes.substr(0, 20)), EReadError);
}

TEST(LhaReader, ExtractsWhatTheArchiverPackedFromAllPiecesInOrder)
{
    const fs::path folder = TestFolder();
    const fs::path archive = PackProject(folder);
    const std::string bytes = ReadFileBytes(archive);

    const TLhaExtraction whole = Extract({archive.string()}, folder / "whole");
    EXPECT_EQ(TreeContents(folder / "whole"), TreeContents(folder / "project"));
    EXPECT_EQ(whole.Files, 10);
    EXPECT_EQ(whole.Folders, 8);
    // The executable bit has to survive both packing and extraction.
    EXPECT_NE(fs::status(folder / "whole" / "TOV_RT.exe").permissions() & fs::perms::owner_exec, fs::perms::none);

    // Pieces cut anywhere, a header or packed data across two of them.
    std::vector<std::string> pieces;
    // The pieces grow as 7, 38, 193, 968, 4843 bytes, starting at 0, 7, 45, 238, 1206. The first
    // one ends inside the first header. The offset moves on by the old size before the size is
    // changed, so no byte is skipped or repeated.
    for (size_t at = 0, size = 7; at < bytes.size(); at += size, size = size * 5 + 3) {
        pieces.push_back((folder / ("game." + std::to_string(pieces.size() + 1))).string());
        WriteFileBytes(pieces.back(), bytes.substr(at, size));
    }
    // Guards the test itself: a sample too small to give six pieces would prove little about the
    // joins.
    ASSERT_GT(pieces.size(), 5u);
    Extract(pieces, folder / "pieces");
    EXPECT_EQ(TreeContents(folder / "pieces"), TreeContents(folder / "project"));
}

TEST(LhaReader, AMissingPieceIsAskedForUntilItComesOrTheUserGivesUp)
{
    const fs::path folder = TestFolder();
    const std::string bytes = StoredArchive({{"a.txt", "first"}, {"b.txt", "second"}});
    WriteFileBytes(folder / "game.001", bytes.substr(0, 40));
    const std::string second = (folder / "game.002").string();

    // Records the piece numbers asked for. They count from 1, so the second path is piece 2.
    std::vector<int32_t> asked;
    EXPECT_EQ(ErrorText([&] {
                  Extract({(folder / "game.001").string(), second}, folder / "out",
                          [&](int32_t piece, const std::string&) {
                              asked.push_back(piece);
                              // False gives up: the extraction ends with an error that names the
                              // missing piece.
                              return false;
                          });
              }),
              "Le morceau « " + second + " » de l'archive est introuvable.");
    EXPECT_EQ(asked, std::vector<int32_t>{2});

    asked.clear();
    const TLhaExtraction result =
        Extract({(folder / "game.001").string(), second}, folder / "out", [&](int32_t piece, const std::string& path) {
            asked.push_back(piece);
            // True means try again. The first time the piece is still missing, so the same number
            // is asked for once more; the file is written on that second call, before the answer.
            if (asked.size() == 2)
                WriteFileBytes(path, bytes.substr(40));
            return true;
        });
    EXPECT_EQ(asked, (std::vector<int32_t>{2, 2}));
    EXPECT_EQ(result.Files, 2);
    EXPECT_EQ(ReadFileBytes(folder / "out" / "b.txt"), "second");
}

TEST(LhaReader, NamesNeverLeaveTheDestination)
{
    const fs::path folder = TestFolder();
    const fs::path destination = folder / "dest";
    // A climb at once, a climb after going down one folder, the parent itself, and an empty name,
    // which would be the destination itself. All four get the same refusal.
    for (const std::string name : {"../evil.txt", "a/../../evil.txt", "..", ""}) {
        SCOPED_TRACE(name);
        WriteFileBytes(folder / "bad.lzh", StoredArchive({{name, "evil"}}));
        EXPECT_NE(ErrorText([&] {
                      Extract({(folder / "bad.lzh").string()}, destination);
                  }).find("sortirait du dossier de destination"),
                  std::string::npos);
    }
    // Both names ending in evil.txt would resolve to this path, one level above the destination.
    EXPECT_FALSE(fs::exists(folder / "evil.txt"));

    // A NUL is refused and named whole: the message is not cut there.
    WriteFileBytes(folder / "nul.lzh", StoredArchive({{std::string("bad\0name\x01.txt", 13), "x"}}));
    const std::string refusal = ErrorText([&] { Extract({(folder / "nul.lzh").string()}, destination); });
    // Control bytes are written as \x00 and \x01 in the message, so the name can be read in full.
    EXPECT_NE(refusal.find("Le nom « bad\\x00name\\x01.txt » de l'archive sortirait du dossier de destination"),
              std::string::npos)
        << refusal;

    // A rooted name lands inside; so does a Windows one.
    WriteFileBytes(folder / "rooted.lzh", StoredArchive({{"/etc/rooted.txt", "r"}, {"Music\\song.mid", "s"}}));
    // The leading slash is dropped and the backslash separates folders, so both files end up in
    // subfolders of the destination.
    Extract({(folder / "rooted.lzh").string()}, destination);
    EXPECT_EQ(ReadFileBytes(destination / "etc" / "rooted.txt"), "r");
    EXPECT_EQ(ReadFileBytes(destination / "Music" / "song.mid"), "s");

    // A folder of the destination that is a link, or a file, is not gone through.
    fs::create_directories(folder / "elsewhere");
    // The extraction just above created the destination, which must exist before a link can be
    // made in it.
    fs::create_directory_symlink(folder / "elsewhere", destination / "Link");
    WriteFileBytes(folder / "link.lzh", StoredArchive({{"Link/x.txt", "x"}}));
    EXPECT_NE(ErrorText([&] { Extract({(folder / "link.lzh").string()}, destination); }).find("n'est pas un dossier"),
              std::string::npos);
    EXPECT_FALSE(fs::exists(folder / "elsewhere" / "x.txt"));
}

TEST(LhaReader, AFileNameMayHoldTheFolderSeparatorByte)
{
    // 0xFF separates folders in the folder header only; in a file name it is "ÿ".
    const fs::path folder = TestFolder();
    WriteFileBytes(folder / "y.lzh", StoredArchive({{"Picture/L'Ha\xFF-les-Roses.png", "p"}, {"\xFF.txt", "t"}}));
    const TLhaExtraction result = Extract({(folder / "y.lzh").string()}, folder / "out");
    EXPECT_EQ(result.Files, 2);
    // On disk the name is UTF-8: the single byte 0xFF of the archive becomes the two bytes of "ÿ".
    EXPECT_EQ(ReadFileBytes(folder / "out" / "Picture" / "L'Haÿ-les-Roses.png"), "p");
    EXPECT_EQ(ReadFileBytes(folder / "out" / "ÿ.txt"), "t");
}

TEST(LhaReader, DamageStopsTheExtractionWithoutAHalfWrittenFile)
{
    const fs::path folder = TestFolder();
    const fs::path archive = PackProject(folder);
    const std::string bytes = ReadFileBytes(archive);
    // One offset serves two kinds of damage: a flipped bit here, and a cut at the same place
    // further down.
    const size_t zydData = bytes.find("TOV_RT.zyd") + 64;  // inside the database's packed bytes

    std::string damaged = bytes;
    damaged[zydData] ^= 0x10;
    WriteFileBytes(folder / "damaged.lzh", damaged);
    EXPECT_THROW(Extract({(folder / "damaged.lzh").string()}, folder / "damaged"), EReadError);
    // The error alone is not enough: no file may remain under the final name, or it could pass for
    // a good one.
    EXPECT_FALSE(fs::exists(folder / "damaged" / "TOV_RT.zyd"));

    WriteFileBytes(folder / "short.lzh", bytes.substr(0, zydData));
    EXPECT_EQ(ErrorText([&] { Extract({(folder / "short.lzh").string()}, folder / "short"); }),
              "L'archive « " + (folder / "short.lzh").string() + " » s'arrête au milieu d'un fichier : elle est incomplète.");
    EXPECT_FALSE(fs::exists(folder / "short" / "TOV_RT.zyd"));

    TLhaHeader header;
    // The header is well formed and its sizes match its one byte of data, so the method is what
    // gets it refused, and the message must quote it.
    header.Method = "-lh7-";
    header.PackedSize = header.OriginalSize = 1;
    header.Path = "a.txt";
    WriteFileBytes(folder / "method.lzh", EncodeLhaHeader(header) + "a" + '\0');
    EXPECT_NE(
        ErrorText([&] { Extract({(folder / "method.lzh").string()}, folder / "method"); }).find("la méthode « -lh7- »"),
        std::string::npos);

    // Headers of levels 0 and 1 begin with a one-byte size and a checksum, not a 16-bit size.
    for (const char level : {'\0', '\1'}) {
        // Built by hand, since EncodeLhaHeader writes level 2. The level still falls at offset 20:
        // 2 bytes of size and checksum, 5 of method, three fields of 4, and 1 attribute byte.
        std::string older = std::string("\x18\x5A-lh0-") + std::string(4, '\1') + std::string(4, '\1') +
                            std::string(4, '\0') + '\x20' + level + "\x01" + "a" + "\0\0";
        WriteFileBytes(folder / "level.lzh", older + "a" + '\0');
        EXPECT_NE(ErrorText([&] { Extract({(folder / "level.lzh").string()}, folder / "level"); })
                      .find("niveau " + std::to_string(level)),
                  std::string::npos);
    }
}
