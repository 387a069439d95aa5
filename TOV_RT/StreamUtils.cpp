#include "TOV_RT/StreamUtils.h"

#include <algorithm>

#include "platform/CodePage.h"

namespace {

// Eight bytes at a time: texts are mostly ASCII and a few dozen bytes long.
bool IsAscii(std::string_view bytes)
{
    constexpr uint64_t kHighBits = 0x8080808080808080u;
    uint64_t high = 0;
    size_t at = 0;
    for (; at + 8 <= bytes.size(); at += 8) {
        uint64_t word;
        std::memcpy(&word, bytes.data() + at, 8);
        high |= word;
    }
    for (; at < bytes.size(); ++at)
        high |= static_cast<uint8_t>(bytes[at]);
    return (high & kHighBits) == 0;
}

// Rooms opened for a writer grow twofold up to this, so that a small record fills in little
// more than its bytes and a long run of them reopens rarely.
constexpr size_t kLargestRoom = 64 * 1024;

}  // namespace

void TMemoryStream::Overwrite(const void* source, size_t count)
{
    const size_t inside = std::min(count, FBytes.size() - FPosition);
    std::memcpy(FBytes.data() + FPosition, source, inside);
    FBytes.append(static_cast<const char*>(source) + inside, count - inside);
}

void TMemoryStream::OpenGap(size_t at, size_t count)
{
    const size_t end = FPosition;
    if (const size_t needed = end + count; needed > FBytes.size()) {
        GrowFor(needed);
        FBytes.resize(needed);
    }
    std::memmove(FBytes.data() + at + count, FBytes.data() + at, end - at);
    FPosition = end + count;
    FEnd = FBytes.size();
}

char* TMemoryStream::OpenRoom(size_t count)
{
    FRoomKept = FBytes.size();
    if (const size_t needed = FPosition + count; needed > FBytes.size()) {
        GrowFor(needed);
        FBytes.resize(needed);
    }
    return FBytes.data() + FPosition;
}

char* TStreamWriter::Grow(char* at, size_t count)
{
    if (FCursor)
        FStream.CloseRoom(at);
    FRoomSize = std::max(count, std::min(2 * FRoomSize, kLargestRoom));
    FCursor = FStream.OpenRoom(FRoomSize);
    FLimit = FCursor + FRoomSize;
    return FCursor;
}

char* PutStoredString(char* at, std::string_view text)
{
    if (IsAscii(text)) {
        at = PutStoredInteger(at, static_cast<int32_t>(text.size()));
        std::memcpy(at, text.data(), text.size());
        return at + text.size();
    }
    // The stored bytes go after room for the longest length, moved down once it is known.
    const int room = IntegerGroupCount(static_cast<int32_t>(text.size()));
    const size_t stored = Utf8ToCodePage(text, at + room);
    const int groups = IntegerGroupCount(static_cast<int32_t>(stored));
    if (groups < room)
        std::memmove(at + groups, at + room, stored);
    return PutStoredInteger(at, static_cast<int32_t>(stored)) + stored;
}

void EndChunk(TMemoryStream& stream, size_t dataStart)
{
    const auto size = static_cast<uint32_t>(stream.Position() - dataStart);
    const int groups = IntegerGroupCount(static_cast<int32_t>(size));
    if (groups > 1)
        stream.OpenGap(dataStart, groups - 1);
    uint8_t bytes[5];
    PutIntegerGroups(bytes, size, groups);
    stream.Rewrite(dataStart - 1, bytes, groups);
}

void ThrowStreamReadError() { throw EReadError(kStreamReadError); }

std::string StoredToText(std::string_view stored)
{
    return IsAscii(stored) ? std::string(stored) : CodePageToUtf8(stored);
}

std::string TextToStored(std::string_view text)
{
    return IsAscii(text) ? std::string(text) : Utf8ToCodePage(text);
}

void ReadString(TMemoryStream& stream, std::string& text)
{
    const int32_t length = ReadLength(stream);
    text = StoredToText(stream.ReadView(length));
}

void WriteString(TMemoryStream& stream, const std::string& text)
{
    // Most texts are short and ASCII: written as they are, without opening room.
    if (IsAscii(text)) {
        WriteInteger(stream, static_cast<int32_t>(text.size()));
        stream.Write(text.data(), text.size());
        return;
    }
    TStreamWriter writer(stream);
    writer.Commit(PutStoredString(writer.Room(writer.End(), StringBound(text)), text));
}
