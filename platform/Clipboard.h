#pragma once
// The clipboard as the data code sees it: numbered formats carrying raw bytes. Putting data
// empties the clipboard first, so it holds one format at a time. The editor installs the
// desktop's clipboard at start; until then (and in tests of the data code) a clipboard local
// to the process serves.
#include <cstdint>
#include <optional>
#include <string>

class IClipboard {
public:
    virtual ~IClipboard() = default;
    virtual bool HasFormat(uint32_t format) = 0;
    // The bytes of Format; nothing when the clipboard holds none. A block of more than maxSize
    // bytes, more than any paste of the format takes, is no block of it: it raises EReadError
    // before it is copied.
    virtual std::optional<std::string> GetData(uint32_t format, uint64_t maxSize) = 0;
    virtual void SetData(uint32_t format, const std::string& bytes) = 0;
};

// No bound: for what a program reads back of its own copies.
inline constexpr uint64_t kAnyClipboardSize = UINT64_MAX;

// Raises the refusal of a block of Size bytes where a paste takes at most maxSize.
void CheckClipboardSize(uint64_t size, uint64_t maxSize);

IClipboard& Clipboard();
// Installs the clipboard every later call uses; nullptr restores the process-local one.
void SetClipboard(IClipboard* clipboard);
