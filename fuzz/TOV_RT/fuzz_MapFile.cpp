// Map files: any bytes load or raise EReadError, the layers always fit the map, and what loads
// saves and loads back.
#include "TOV_RT/ZD_Map.h"
#include "fuzz/FuzzSupport.h"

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
    Check(map.LowerLayer->Width() == map.Width && map.UpperLayer->Height() == map.Height);
    if (!loaded)
        return 0;
    // A value stored at a field's default but reset to another (the room height) comes back
    // as the reset value: from the second save on the bytes stay the same.
    TZynMap again(0);
    Check(Load(again, Save(map)));
    const std::string saved = Save(again);
    TZynMap third(0);
    Check(Load(third, saved) && Save(third) == saved);
    return 0;
}
