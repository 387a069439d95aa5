#pragma once
// The desktop's clipboard as the numbered-format clipboard of platform/Clipboard.h: format
// NNN travels as the MIME type application/x-tovstudio-NNN, its payload the same bytes.
#include <QString>

#include "platform/Clipboard.h"

QString ClipboardMimeType(uint32_t format);

class TDesktopClipboard : public IClipboard {
public:
    bool HasFormat(uint32_t format) override;
    std::optional<std::string> GetData(uint32_t format, uint64_t maxSize) override;
    void SetData(uint32_t format, const std::string& bytes) override;
};

// Makes the desktop's clipboard the one every later Clipboard() call uses.
void InstallDesktopClipboard();
