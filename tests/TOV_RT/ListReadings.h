#pragma once
// A list's bytes read in both ways a list reads them: every record decoded, or each record
// checked and kept as its bytes until reached. The two must raise alike, stop alike and save
// alike; the database tests and the database fuzz target compare them.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "TOV_RT/Catalog.h"

template <class TList>
std::unique_ptr<TCatalog> MakeList()
{
    return std::make_unique<TList>();
}

using TListMaker = std::unique_ptr<TCatalog> (*)();

enum class TListRead { DecodeAll, Check };

struct TListReading {
    // Where the read stopped, or nullopt when it raised EReadError.
    std::optional<size_t> End;
    // What the list then saves; empty after an error.
    std::string Saved;
};

inline TListReading ReadList(TListMaker make, const std::string& bytes, TListRead how)
{
    const std::unique_ptr<TCatalog> list = make();
    const auto stream = std::make_shared<TMemoryStream>(bytes);
    TListReading reading;
    try {
        if (how == TListRead::DecodeAll)
            list->LoadFromStream(*stream);
        else
            list->LoadFromSource(stream);
    } catch (const EReadError&) {
        return reading;
    }
    reading.End = stream->Position();
    TMemoryStream saved;
    list->SaveToStream(saved);
    reading.Saved = saved.TakeBytes();
    return reading;
}
