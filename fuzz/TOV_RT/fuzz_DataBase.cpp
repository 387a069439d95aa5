// The database file comes from outside: any bytes must load or raise EReadError, and what loaded
// must save, reload and save again to the same bytes.
#include <cstdint>
#include <string>

#include "TOV_RT/ZD_DataBase.h"
#include "fuzz/FuzzSupport.h"

namespace {

// The system record counts its saves: each save starts from the same count.
std::string Saved(TZynDataBase& database)
{
    DBSystem->SaveCount = 0;
    TMemoryStream stream;
    database.SaveToStream(stream);
    return stream.TakeBytes();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static TZynDataBase database;
    database.Reset();
    TMemoryStream stream(std::string(reinterpret_cast<const char*>(data), size));
    try {
        database.LoadFromStream(stream);
    } catch (const EReadError&) {
        return 0;
    }
    const std::string once = Saved(database);
    database.Reset();
    TMemoryStream again(once);
    database.LoadFromStream(again);
    Check(again.AtEnd());
    Check(Saved(database) == once);
    return 0;
}
