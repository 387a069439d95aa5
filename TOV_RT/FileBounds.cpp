#include "TOV_RT/FileBounds.h"

#include "TOV_RT/Catalog.h"
#include "TOV_RT/StreamUtils.h"
#include "TOV_RT/ZD_Animation.h"
#include "TOV_RT/ZD_Animation2.h"
#include "TOV_RT/ZD_Event.h"
#include "TOV_RT/ZD_Item.h"
#include "TOV_RT/ZD_MapTree.h"
#include "TOV_RT/ZD_MonGroup.h"
#include "TOV_RT/ZD_Monster.h"
#include "TOV_RT/ZD_MoveRoute.h"
#include "TOV_RT/ZD_Player.h"
#include "TOV_RT/ZD_System.h"
#include "platform/InputFile.h"

namespace {

// A chunk's id and its size.
uint64_t ChunkHeadSize(int32_t id) { return (id < 128 ? 1 : 2) + kLongestStoredInteger; }

template <class T>
bool IsRecordOf(const TCatalogBaseItem& item)
{
    return dynamic_cast<const T*>(&item) != nullptr;
}

}  // namespace

int64_t MostListEntries(const TCatalogBaseItem& item, const TEditorLimits& limits)
{
    struct TListLimit {
        bool (*Holds)(const TCatalogBaseItem& item);
        int32_t Most;
    };
    static constexpr TListLimit kLimits[] = {
        {&IsRecordOf<TZynEventItem>, kMostMapEvents},
        {&IsRecordOf<TZynEventPageItem>, kMostEventPages},
        {&IsRecordOf<TZynBattleEventPageItem>, kMostBattleEventPages},
        {&IsRecordOf<TZynMonGroupMonsterItem>, kMostGroupMonsters},
        {&IsRecordOf<TZynMonsterActItem>, kMostMonsterActions},
        {&IsRecordOf<TZynPlayerLearningItem>, kMostLearnedSkills},  // of heroes and of classes
        {&IsRecordOf<TZynAnimationTimingItem>, kMostAnimationTimings},
        {&IsRecordOf<TZynEncountItem>, kMostEncounters},
        {&IsRecordOf<TZynTestPlayerItem>, kMostTestPartyMembers},
        {&IsRecordOf<TZynBattleMyCharacterItem>, TZynAnimation2Item::kPoseCount},
        {&IsRecordOf<TZynCBAWeaponItem>, TZynAnimation2Item::kPoseCount},
    };
    for (const TListLimit& limit : kLimits)
        if (limit.Holds(item))
            return limit.Most;
    // The battle animations of items and skills hold one entry a hero; every other list has no
    // limit of its own.
    return limits.MaxRecordCount;
}

uint64_t LongestText(const TCatalogBaseItem& record, const void* place)
{
    // A battle weapon's name is typed in a line edit that sets no limit of its own.
    if (const auto* weapon = dynamic_cast<const TZynCBAWeaponItem*>(&record); weapon && place == &weapon->Name)
        return kLongestLineEditText;
    return kLongestText;
}

namespace {

// Whether Field holds a script or a move route's commands.
bool IsScript(TCatalogBaseItem& record, const TCatalogVarData& field)
{
    const void* place = field.Place(record);
    if (const auto* page = dynamic_cast<const TZynBaseEventPageItem*>(&record))
        return place == &page->Script;
    if (const auto* route = dynamic_cast<const TZynMoveRoute*>(&record))
        return place == &route->CommandBlock;
    return false;
}

// Count records like Item as a list stores them: the count, then each one's id and record.
TSizeBound StoredListSizeBound(TCatalogBaseItem& item, int64_t count, const TEditorLimits& limits)
{
    TSizeBound bound{kLongestStoredInteger, false};
    bound += TSizeBound{kLongestStoredInteger, false}.Times(static_cast<uint64_t>(count));
    bound += RecordSizeBound(item, limits).Times(static_cast<uint64_t>(count));
    return bound;
}

// A record that is a list of records held by value.
std::optional<TSizeBound> ValueListSizeBound(const TCatalogBaseItem& record, const TEditorLimits& limits)
{
    if (dynamic_cast<const TZynAnimationPattern*>(&record)) {
        TZynAnimationPatternItem frame(1);
        return StoredListSizeBound(frame, limits.MaxAnimationFrames, limits);
    }
    if (dynamic_cast<const TZynAnimationCell*>(&record)) {
        TZynAnimationCellItem cell(1);
        return StoredListSizeBound(cell, kMostAnimationCells, limits);
    }
    return std::nullopt;
}

TSizeBound FieldSizeBound(TCatalogBaseItem& record, const TCatalogVarData& field, const TEditorLimits& limits)
{
    TSizeBound bound{ChunkHeadSize(field.Id), false};
    switch (field.Kind) {
    case TCatalogKind::Integer:
        bound.Bytes += kLongestStoredInteger;
        break;
    case TCatalogKind::FixedBlock:
    case TCatalogKind::Byte:
    case TCatalogKind::Float:
        bound.Bytes += static_cast<uint64_t>(field.Size);
        break;
    case TCatalogKind::String:
        bound.Bytes += LongestText(record, field.Place(record));
        break;
    case TCatalogKind::VariableBlock:
        if (IsScript(record, field))
            bound.HoldsScripts = true;
        else  // entries indexed by a table's ids
            bound.Bytes += static_cast<uint64_t>(field.Size) * static_cast<uint64_t>(limits.MaxRecordCount);
        break;
    case TCatalogKind::List: {
        const auto& list = *static_cast<const TCatalog*>(field.Place(record));
        const std::unique_ptr<TCatalogItem> sample = list.MakeItem(1);
        bound += ListSizeBound(list, MostListEntries(*sample, limits), limits);
        break;
    }
    case TCatalogKind::Record:
        bound += RecordSizeBound(*static_cast<TCatalogBaseItem*>(field.Place(record)), limits);
        break;
    case TCatalogKind::None:
        return {};
    }
    return bound;
}

}  // namespace

TSizeBound RecordSizeBound(TCatalogBaseItem& record, const TEditorLimits& limits)
{
    if (const std::optional<TSizeBound> list = ValueListSizeBound(record, limits))
        return *list;
    TSizeBound bound{1, false};  // the end of the record
    for (const TCatalogVarData& field : record.GetFields())
        bound += FieldSizeBound(record, field, limits);
    return bound;
}

TSizeBound ListSizeBound(const TCatalog& list, int64_t count, const TEditorLimits& limits)
{
    const std::unique_ptr<TCatalogItem> sample = list.MakeItem(1);
    return StoredListSizeBound(*sample, count, limits);
}

uint64_t RecordBlockMaxSize(TCatalogBaseItem& record, int64_t count)
{
    return 8 + RecordSizeBound(record, EditorLimits()).Times(static_cast<uint64_t>(count)).Total();
}

uint64_t StoredStringSize(std::string_view text)
{
    TMemoryStream stream;
    WriteString(stream, std::string(text));
    return stream.Size();
}

std::optional<std::string> ReadSignedFile(const std::string& path, std::string_view signature, uint64_t maxSize)
{
    std::optional<TInputFile> file = TInputFile::Open(path, maxSize);
    if (!file)
        return std::nullopt;
    // The head as the whole file's reader takes it: a head cut short is left to that reader.
    std::string head(StoredStringSize(signature), '\0');
    head.resize(file->Read(head.data(), head.size()));
    TMemoryStream stream(std::move(head));
    std::string found;
    try {
        ReadString(stream, found);
    } catch (const EReadError&) {
        found = signature;
    }
    if (found != signature)
        throw EReadError();
    file->Rewind();
    std::string bytes = file->ReadRest();
    if (bytes.size() != file->Size())  // the file shrank while it was read
        throw EReadError(kStreamReadError);
    return bytes;
}
