// Map files: any bytes load or raise EReadError, and what loads saves and loads back the same.
#include <cstdlib>

#include "TOV_RT/ZD_Map.h"

namespace {

bool Load(TZynMap& map, std::string bytes)
{
    TMemoryStream stream(std::move(bytes));
    try {
        std::string signature;
        ReadString(stream, signature);
        map.LoadFromStream(stream);
    } catch (const EReadError&) {
        return false;
    }
    return true;
}

std::string Save(TZynMap& map)
{
    TMemoryStream stream;
    WriteString(stream, "ZynMapUnit");
    map.SaveToStream(stream);
    return stream.TakeBytes();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TZynMap map(0);
    const bool loaded = Load(map, std::string(reinterpret_cast<const char*>(data), size));
    if (map.LowerLayer->Width() != map.Width || map.UpperLayer->Height() != map.Height)
        std::abort();
    if (!loaded)
        return 0;
    const std::string saved = Save(map);
    TZynMap again(0);
    if (!Load(again, saved) || Save(again) != saved)
        std::abort();
    return 0;
}
