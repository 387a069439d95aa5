#include "platform/Clipboard.h"

#include "platform/GlobalReset.h"

namespace {

class LocalClipboard : public IClipboard {
public:
    bool HasFormat(uint32_t format) override { return Data && Format == format; }
    std::optional<std::string> GetData(uint32_t format) override
    {
        if (!HasFormat(format))
            return std::nullopt;
        return Data;
    }
    void SetData(uint32_t format, const std::string& bytes) override
    {
        Format = format;
        Data = bytes;
    }
    void Clear() { Data.reset(); }

private:
    uint32_t Format = 0;
    std::optional<std::string> Data;
};

LocalClipboard gLocal;
IClipboard* gInstalled = nullptr;

const GlobalResetEntry kReset([] {
    gLocal.Clear();
    gInstalled = nullptr;
});

}  // namespace

IClipboard& Clipboard() { return gInstalled ? *gInstalled : gLocal; }

void SetClipboard(IClipboard* clipboard) { gInstalled = clipboard; }
