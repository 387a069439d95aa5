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
    virtual std::optional<std::string> GetData(uint32_t format) = 0;
    virtual void SetData(uint32_t format, const std::string& bytes) = 0;
};

IClipboard& Clipboard();
// Installs the clipboard every later call uses; nullptr restores the process-local one.
void SetClipboard(IClipboard* clipboard);
