#include "TOV_RT/StreamUtils.h"

#include <algorithm>

#include "platform/CodePage.h"

namespace {

bool IsAscii(std::string_view bytes)
{
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<uint8_t>(c) < 0x80; });
}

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
    auto write = [&stream](std::string_view stored) {
        WriteInteger(stream, static_cast<int32_t>(stored.size()));
        stream.Write(stored.data(), stored.size());
    };
    if (IsAscii(text))
        write(text);
    else
        write(Utf8ToCodePage(text));
}
