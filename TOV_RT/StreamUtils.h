#pragma once
// The byte stream of every project file and clipboard block, with the variable-length integers
// and the strings stored in it.
//
// A stream is one contiguous buffer with a position. Readers may narrow it to a window (a chunk
// of a record): reads past the window's end raise EReadError, so corrupt bytes never make a
// reader leave its data.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/Errors.h"

// The message of every read past the end of the data.
inline constexpr const char* kStreamReadError = "Erreur de lecture de flux.";

class TMemoryStream {
public:
    TMemoryStream() = default;
    explicit TMemoryStream(std::string bytes) : FBytes(std::move(bytes)), FEnd(FBytes.size()) {}

    // Whole buffer, ignoring any window.
    const std::string& Bytes() const { return FBytes; }
    size_t Size() const { return FBytes.size(); }

    size_t Position() const { return FPosition; }
    // Moves inside the current window (its end included); raises the read error otherwise.
    void SetPosition(size_t position)
    {
        if (position > FEnd)
            throw EReadError(kStreamReadError);
        FPosition = position;
    }
    // Bytes left before the end of the current window.
    size_t Remaining() const { return FEnd - FPosition; }
    bool AtEnd() const { return FPosition >= FEnd; }

    // Narrows reading to the next Length bytes; answers the previous end for RestoreEnd.
    size_t NarrowTo(size_t length)
    {
        if (length > Remaining())
            throw EReadError(kStreamReadError);
        const size_t previous = FEnd;
        FEnd = FPosition + length;
        return previous;
    }
    void RestoreEnd(size_t end) { FEnd = end; }
    // The end of the current window.
    size_t End() const { return FEnd; }
    // Reading from Position up to End, anywhere in the buffer.
    void SetWindow(size_t position, size_t end)
    {
        if (end > FBytes.size() || position > end)
            throw EReadError(kStreamReadError);
        FPosition = position;
        FEnd = end;
    }

    uint8_t ReadByte()
    {
        if (FPosition >= FEnd)
            throw EReadError(kStreamReadError);
        return static_cast<uint8_t>(FBytes[FPosition++]);
    }
    void Read(void* target, size_t count)
    {
        if (count > Remaining())
            throw EReadError(kStreamReadError);
        if (count)
            std::memcpy(target, FBytes.data() + FPosition, count);
        FPosition += count;
    }
    // The next Count bytes, without copying; they stay valid until the stream changes.
    std::string_view ReadView(size_t count)
    {
        if (count > Remaining())
            throw EReadError(kStreamReadError);
        std::string_view view(FBytes.data() + FPosition, count);
        FPosition += count;
        return view;
    }
    void Skip(size_t count)
    {
        if (count > Remaining())
            throw EReadError(kStreamReadError);
        FPosition += count;
    }

    // Writing happens at the position and extends the buffer; it always widens the window to the
    // whole buffer.
    void Write(const void* source, size_t count)
    {
        if (FPosition == FBytes.size()) {
            GrowFor(FBytes.size() + count);
            FBytes.append(static_cast<const char*>(source), count);
        }
        else
            Overwrite(source, count);
        FPosition += count;
        FEnd = FBytes.size();
    }
    void WriteByte(uint8_t value)
    {
        if (FPosition == FBytes.size()) {
            FBytes.push_back(static_cast<char>(value));
            ++FPosition;
            FEnd = FBytes.size();
        } else {
            Write(&value, 1);
        }
    }
    void Reserve(size_t capacity) { FBytes.reserve(capacity); }
    // Writing straight into the buffer: OpenRoom makes Count bytes at the position writable and
    // answers where they start; CloseRoom keeps those up to End and puts the position there.
    // The stream is not otherwise used in between (TStreamWriter does both).
    char* OpenRoom(size_t count);
    void CloseRoom(const char* end)
    {
        FPosition = static_cast<size_t>(end - FBytes.data());
        FBytes.resize(std::max(FRoomKept, FPosition));
        FEnd = FBytes.size();
    }
    // Moves the bytes from At up to the position Count bytes up, as writing them Count bytes
    // later would have, and puts the position after them; the Count bytes at At are left to
    // Rewrite.
    void OpenGap(size_t at, size_t count);
    // Replaces bytes already written, leaving the position alone.
    void Rewrite(size_t at, const void* source, size_t count)
    {
        std::memcpy(FBytes.data() + at, source, count);
    }

    // Empties the stream (a scratch stream reused between uses keeps its capacity).
    void Clear()
    {
        FBytes.clear();
        FPosition = 0;
        FEnd = 0;
    }
    // Hands the buffer over and leaves the stream empty.
    std::string TakeBytes()
    {
        std::string bytes = std::move(FBytes);
        Clear();
        return bytes;
    }

private:
    static constexpr size_t kLargeBuffer = size_t{1} << 20;

    void Overwrite(const void* source, size_t count);
    // A large buffer grows fourfold: each growth copies it and touches fresh memory, while
    // capacity not yet written costs nothing.
    void GrowFor(size_t needed)
    {
        if (needed > FBytes.capacity() && needed > kLargeBuffer)
            FBytes.reserve(std::max(needed, 4 * FBytes.capacity()));
    }

    std::string FBytes;
    size_t FPosition = 0;
    size_t FEnd = 0;
    size_t FRoomKept = 0;  // the size before the open room
};

// Narrows a stream to its next Length bytes for the guard's lifetime.
class TStreamWindow {
public:
    TStreamWindow(TMemoryStream& stream, size_t length)
        : FStream(stream), FEnd(stream.NarrowTo(length)) {}
    ~TStreamWindow() { FStream.RestoreEnd(FEnd); }
    TStreamWindow(const TStreamWindow&) = delete;
    TStreamWindow& operator=(const TStreamWindow&) = delete;

private:
    TMemoryStream& FStream;
    size_t FEnd;
};

// Variable-length integer: 7-bit groups of the 32 unsigned bits, most significant first, bit 7
// set on every byte but the last. WithCount writes the number of groups (1 to 5) first.
// Reading has no limit on the number of bytes; bits above 32 fall off the top.
inline int32_t ReadInteger(TMemoryStream& stream)
{
    uint32_t value = 0;
    for (;;) {
        const uint8_t byte = stream.ReadByte();
        value = (value << 7) | (byte & 0x7F);
        if (!(byte & 0x80))
            return static_cast<int32_t>(value);
    }
}

// The same, and clears Shortest unless the bytes are those writing the value back gives (no
// leading empty group, no bits above 32): a block read so can be saved as it was read.
inline int32_t ReadInteger(TMemoryStream& stream, bool& shortest)
{
    const size_t start = stream.Position();
    const int32_t value = ReadInteger(stream);
    if (const size_t read = stream.Position() - start; read > 1) {
        const auto first = static_cast<uint8_t>(stream.Bytes()[start]);
        if (first == 0x80 || read > 5 || (read == 5 && first > 0x8F))
            shortest = false;
    }
    return value;
}

// Number of bytes the value takes (without the count byte): 1 plus the index of its highest
// non-zero group.
inline int IntegerGroupCount(int32_t value)
{
    const int bits = std::bit_width(static_cast<uint32_t>(value));
    return bits ? (bits + 6) / 7 : 1;
}

// The value's Groups bytes, as WriteInteger writes them.
inline void PutIntegerGroups(uint8_t* bytes, uint32_t value, int groups)
{
    for (int k = groups - 1; k >= 0; --k)
        *bytes++ = static_cast<uint8_t>(((value >> (7 * k)) & 0x7F) | (k ? 0x80 : 0));
}

// The bytes WriteInteger writes without the count, put at Bytes (room for 5); answers how many.
inline int PutInteger(uint8_t* bytes, int32_t value)
{
    const int groups = IntegerGroupCount(value);
    PutIntegerGroups(bytes, static_cast<uint32_t>(value), groups);
    return groups;
}

inline void WriteInteger(TMemoryStream& stream, int32_t value, bool withCount = false)
{
    const auto v = static_cast<uint32_t>(value);
    // Most stored numbers are small: one byte, without the general loop.
    if (v < 0x80 && !withCount) {
        stream.WriteByte(static_cast<uint8_t>(v));
        return;
    }
    uint8_t bytes[6];
    int n = 0;
    if (withCount)
        bytes[n++] = static_cast<uint8_t>(IntegerGroupCount(value));
    n += PutInteger(bytes + n, value);
    stream.Write(bytes, n);
}

// The most bytes an integer takes, and a string: its length and its stored bytes, which are
// never more than its UTF-8 bytes.
inline constexpr size_t kIntegerBound = 5;
inline size_t StringBound(std::string_view text) { return kIntegerBound + text.size(); }

// The bytes WriteInteger writes without the count, put at At; answers their end.
inline char* PutStoredInteger(char* at, int32_t value)
{
    const auto v = static_cast<uint32_t>(value);
    if (v < 0x80) {
        *at = static_cast<char>(v);
        return at + 1;
    }
    return at + PutInteger(reinterpret_cast<uint8_t*>(at), value);
}
// The bytes WriteString writes, put at At (room for StringBound(Text)); answers their end.
char* PutStoredString(char* at, std::string_view text);

// Writes straight into a stream's buffer at its position, one size check for a whole record:
// Room answers where Count bytes may be put after At, the end of what was written (End at
// first), the Put functions above write them through that pointer, and Commit takes the end of
// the last record. Loops pass the end from record to record, so it stays out of memory. The
// stream holds the committed bytes, its position after them, once the writer is gone.
class TStreamWriter {
public:
    explicit TStreamWriter(TMemoryStream& stream) : FStream(stream) {}
    ~TStreamWriter()
    {
        if (FCursor)
            FStream.CloseRoom(FCursor);
    }
    TStreamWriter(const TStreamWriter&) = delete;
    TStreamWriter& operator=(const TStreamWriter&) = delete;

    char* End() const { return FCursor; }
    // At itself while the room holds the bytes; the records before At are kept when it grows.
    char* Room(char* at, size_t count)
    {
        if (count > static_cast<size_t>(FLimit - at))
            return Grow(at, count);
        return at;
    }
    void Commit(char* end) { FCursor = end; }

private:
    char* Grow(char* at, size_t count);

    TMemoryStream& FStream;
    char* FCursor = nullptr;
    char* FLimit = nullptr;
    size_t FRoomSize = 0;
};

// A chunk whose data is written in place: BeginChunk writes the id and room for a one-byte
// size and answers where the data starts; EndChunk, once the data is written, puts its size
// there, moving the data up when the size takes more bytes. The bytes are those of the id, the
// size and the data written one after the other, without a copy of the data first.
inline size_t BeginChunk(TMemoryStream& stream, int32_t id)
{
    WriteInteger(stream, id);
    stream.WriteByte(0);
    return stream.Position();
}
void EndChunk(TMemoryStream& stream, size_t dataStart);

// Raises the read error of data cut short; kept out of line, off the readers' fast paths.
[[noreturn]] void ThrowStreamReadError();

// A length, size or count read from outside bytes: an integer between 0 and the bytes that
// remain divided by the fewest bytes one unit takes. Anything else is corrupt data. Inline:
// a load reads one before every chunk and string.
inline int32_t CheckedStreamLength(const TMemoryStream& stream, int32_t length, size_t bytesPerUnit)
{
    if (length < 0 || static_cast<size_t>(length) > stream.Remaining() / bytesPerUnit)
        ThrowStreamReadError();
    return length;
}
inline int32_t ReadLength(TMemoryStream& stream, size_t bytesPerUnit = 1)
{
    return CheckedStreamLength(stream, ReadInteger(stream), bytesPerUnit);
}
// The same, clearing Shortest as ReadInteger does.
inline int32_t ReadLength(TMemoryStream& stream, bool& shortest)
{
    return CheckedStreamLength(stream, ReadInteger(stream, shortest), 1);
}

// String: its stored length as a variable-length integer, then the bytes in the code page.
// In memory the text is UTF-8.
void ReadString(TMemoryStream& stream, std::string& text);
void WriteString(TMemoryStream& stream, const std::string& text);

// Stored text and the UTF-8 of memory; plain ASCII passes unchanged.
std::string StoredToText(std::string_view stored);
std::string TextToStored(std::string_view text);

// Little-endian values inside byte blocks.
inline uint16_t GetWordLE(const void* bytes)
{
    const auto* b = static_cast<const uint8_t*>(bytes);
    return static_cast<uint16_t>(b[0] | (b[1] << 8));
}
inline void SetWordLE(void* bytes, uint16_t value)
{
    auto* b = static_cast<uint8_t*>(bytes);
    b[0] = static_cast<uint8_t>(value);
    b[1] = static_cast<uint8_t>(value >> 8);
}
inline int32_t GetInt32LE(const void* bytes)
{
    const auto* b = static_cast<const uint8_t*>(bytes);
    return static_cast<int32_t>(static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
                                (static_cast<uint32_t>(b[2]) << 16) |
                                (static_cast<uint32_t>(b[3]) << 24));
}
inline void SetInt32LE(void* bytes, int32_t value)
{
    auto* b = static_cast<uint8_t*>(bytes);
    const auto v = static_cast<uint32_t>(value);
    b[0] = static_cast<uint8_t>(v);
    b[1] = static_cast<uint8_t>(v >> 8);
    b[2] = static_cast<uint8_t>(v >> 16);
    b[3] = static_cast<uint8_t>(v >> 24);
}
