// The database file comes from outside: any bytes must load or raise EReadError, and what loaded
// must save, reload and save again to the same bytes. Each list's chunk is also read both ways a
// list reads: checked record by record, and decoded whole; they must agree.
#include <cstdint>
#include <string>

#include "TOV_RT/ZD_DataBase.h"
#include "fuzz/FuzzSupport.h"
#include "tests/TOV_RT/ListReadings.h"

namespace {

// The system record counts its saves: each save starts from the same count.
std::string Saved(TZynDataBase& database)
{
    DBSystem->SaveCount = 0;
    TMemoryStream stream;
    database.SaveToStream(stream);
    return stream.TakeBytes();
}

// What makes a list of the class the file's chunk Id holds, or nullptr.
TListMaker ListOfChunk(int32_t id)
{
    switch (id) {
    case 11: return MakeList<TZynPlayer>;
    case 12: return MakeList<TZynSkill>;
    case 13: return MakeList<TZynItem>;
    case 14: return MakeList<TZynMonster>;
    case 15: return MakeList<TZynMonGroup>;
    case 16: return MakeList<TZynGround>;
    case 17: return MakeList<TZynAttrib>;
    case 18: return MakeList<TZynStatus>;
    case 19: return MakeList<TZynAnimation>;
    case 20: return MakeList<TZynChipSet>;
    case 23: return MakeList<TZynSwitch>;
    case 24: return MakeList<TZynVariable>;
    case 25: return MakeList<TZynCommonEvent>;
    case 30: return MakeList<TZynJob>;
    case 32: return MakeList<TZynAnimation2>;
    default: return nullptr;
    }
}

// Every list chunk after the signature, read both ways.
void CompareListReads(const std::string& bytes)
{
    TMemoryStream stream(bytes);
    try {
        std::string signature;
        ReadString(stream, signature);
        while (!stream.AtEnd()) {
            const int32_t id = ReadInteger(stream);
            const int32_t size = ReadLength(stream);
            const std::string chunk(stream.ReadView(size));
            const TListMaker make = ListOfChunk(id);
            if (!make)
                continue;
            const TListReading decoded = ReadList(make, chunk, TListRead::DecodeAll);
            const TListReading checked = ReadList(make, chunk, TListRead::Check);
            Check(checked.End == decoded.End);
            Check(checked.Saved == decoded.Saved);
        }
    } catch (const EReadError&) {
        // The chunks end where the file is cut short.
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static TZynDataBase database;
    database.Reset();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    CompareListReads(bytes);
    TMemoryStream stream(bytes);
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
