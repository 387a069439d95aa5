/*
 * Routes the data code's copies and pastes to an installed clipboard, or to a process-local one
 * that keeps one format number with its bytes. Both the local data and the installed pointer are
 * globals, cleared by the reset entry.
 */
#include "platform/Clipboard.h"

#include "platform/Errors.h"
#include "platform/GlobalReset.h"

namespace {

class LocalClipboard : public IClipboard {
public:
    bool HasFormat(uint32_t format) override { return FData && FFormat == format; }
    std::optional<std::string> GetData(uint32_t format, uint64_t maxSize) override
    {
        if (!HasFormat(format))
            return std::nullopt;
        // Checked before the return, which copies the bytes.
        CheckClipboardSize(FData->size(), maxSize);
        return FData;
    }
    void SetData(uint32_t format, const std::string& bytes) override
    {
        FFormat = format;
        FData = bytes;
    }
    void Clear() { FData.reset(); }

private:
    uint32_t FFormat = 0;
    std::optional<std::string> FData;
};

LocalClipboard gLocal;
IClipboard* gInstalled = nullptr;

const GlobalResetEntry kReset([] {
    gLocal.Clear();
    gInstalled = nullptr;
});

}  // namespace

void CheckClipboardSize(uint64_t size, uint64_t maxSize)
{
    if (size > maxSize)
        throw EReadError("Les données du presse-papiers sont trop grandes pour être collées ici.");
}

IClipboard& Clipboard() { return gInstalled ? *gInstalled : gLocal; }

// Keeps the bare pointer: the clipboard must stay alive while it is installed.
void SetClipboard(IClipboard* clipboard) { gInstalled = clipboard; }
