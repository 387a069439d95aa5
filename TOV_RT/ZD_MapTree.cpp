/*
 * Keeps the project's tree of maps and areas in memory and reads and writes it as one file.
 * Entries live in the catalog by id, while Order lists pointers to them depth first, so an entry's
 * subtree is the run of deeper entries right after it; adding and deleting rely on that. Edited
 * maps wait as work copies and removed ids wait in DeletedIds until SaveToProject, which settles
 * the map files first and writes the tree last. Loading drops the old tree's work copies, then
 * reads and parses the file under a size limit.
 */
#include "TOV_RT/ZD_MapTree.h"

#include <algorithm>
#include <cerrno>
#include <unordered_set>

#include "TOV_RT/FileBounds.h"
#include "TOV_RT/RuntimeData.h"
#include "TOV_RT/ZD_Map.h"
#include "platform/Errors.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/SaveFile.h"

namespace {

constexpr const char* kTreeSignature = "ZynMapTree";
constexpr const char* kTreeFileName = "TOV_RT.zyt";

std::string TreeFilePath()
{
    // A file already there is used under the case it has on disk; when there is none, the plain
    // name serves, so a first save can still create it.
    const std::string path = ProjectFolder + kTreeFileName;
    return ResolvePath(path).value_or(path);
}

// The three fields of each start position kind.
struct TStartFields {
    int32_t TZynMapStartPosition::*MapId;
    int32_t TZynMapStartPosition::*X;
    int32_t TZynMapStartPosition::*Y;
};
// Indexed by kind, so the rows must stay in the order of kStartParty to kStartAirship: kind 2
// reaches BoatMapId, BoatX and BoatY.
constexpr std::array<TStartFields, 4> kStartFields = {{
    {&TZynMapStartPosition::PartyMapId, &TZynMapStartPosition::PartyX, &TZynMapStartPosition::PartyY},
    {&TZynMapStartPosition::RaftMapId, &TZynMapStartPosition::RaftX, &TZynMapStartPosition::RaftY},
    {&TZynMapStartPosition::BoatMapId, &TZynMapStartPosition::BoatX, &TZynMapStartPosition::BoatY},
    {&TZynMapStartPosition::AirshipMapId, &TZynMapStartPosition::AirshipX, &TZynMapStartPosition::AirshipY},
}};

// The lower bound matters because kind is signed: -1 would index before the table, as 4 would
// index past its end.
bool IsStartKind(int32_t kind) { return kind >= 0 && kind < static_cast<int32_t>(kStartFields.size()); }

}  // namespace

const TCatalogFields& TZynEncountItem::GetFields() const
{
    using F = TCatalogVarData;
    static const TCatalogFields fields{
        // Stored even at 0, a group no row can pick but a file or a paste may hold: left
        // out, it would read back as the 1 of a new row.
        F::Integer<&TZynEncountItem::MonGroupId>(1, 0, 1).Stored(),
    };
    return fields;
}

// ---------------------------------------------------------------------------------------------

TZynMapTreeItem::TZynMapTreeItem(int32_t id) : TCatalogItem(id), Music(std::make_unique<TZynMusic>()) {}

const TCatalogFields& TZynMapTreeItem::GetFields() const
{
    using F = TCatalogVarData;
    using T = TZynMapTreeItem;
    // Ties each field number of the file to a member, so renumbering one would break existing
    // projects. The 25 of EncounterRate is repeated in Reset, and the two must agree.
    static const TCatalogFields fields{
        F::String<&T::Name>(1, true),
        F::Integer<&T::ParentId>(2, 0),
        F::Integer<&T::Depth>(3, 0),
        F::Block<&T::Kind>(4),
        F::Integer<&T::ScrollX>(5, 0),
        F::Integer<&T::ScrollY>(6, 0),
        F::Boolean<&T::Expanded>(7, 0),
        F::Block<&T::MusicMode>(11),
        F::Record<&T::Music>(12),
        F::Block<&T::BackdropMode>(21),
        F::String<&T::BackdropName>(22, true),
        F::Block<&T::TeleportMode>(31),
        F::Block<&T::EscapeMode>(32),
        F::Block<&T::SaveMode>(33),
        F::List<&T::Encounters>(41),
        F::Integer<&T::EncounterRate>(44, 25),
        F::Block<&T::AreaRect>(51),
    };
    return fields;
}

void TZynMapTreeItem::Reset()
{
    MusicMode = 0;
    Music->Reset();
    BackdropMode = 0;
    BackdropName.clear();
    TeleportMode = 0;
    EscapeMode = 0;
    SaveMode = 0;
    Encounters.Clear();
    EncounterRate = 25;
}

void TZynMapTreeItem::LoadFromStream(TMemoryStream& stream)
{
    // A field missing from the file keeps what Reset left: an entry stored without field 44 gets
    // EncounterRate 25 here, not the constructor's 0.
    Reset();
    TCatalogItem::LoadFromStream(stream);
}

TRect TZynMapTreeItem::GetAreaRect() const
{
    // Four little-endian int32 at offsets 0, 4, 8 and 12, the same ones SetAreaRect writes: the
    // bytes 02 01 00 00 at offset 0 give Left 258.
    return {GetInt32LE(AreaRect.data()), GetInt32LE(AreaRect.data() + 4), GetInt32LE(AreaRect.data() + 8),
            GetInt32LE(AreaRect.data() + 12)};
}

void TZynMapTreeItem::SetAreaRect(const TRect& rect)
{
    SetInt32LE(AreaRect.data(), rect.Left);
    SetInt32LE(AreaRect.data() + 4, rect.Top);
    SetInt32LE(AreaRect.data() + 8, rect.Right);
    SetInt32LE(AreaRect.data() + 12, rect.Bottom);
}

// ---------------------------------------------------------------------------------------------

const TCatalogFields& TZynMapStartPosition::GetFields() const
{
    using F = TCatalogVarData;
    using S = TZynMapStartPosition;
    // Field numbers are ten times the kind plus 1, 2 and 3: the airship, kind 3, has 31 to 33.
    static const TCatalogFields fields{
        F::Integer<&S::PartyMapId>(1, 0),   F::Integer<&S::PartyX>(2, 0),    F::Integer<&S::PartyY>(3, 0),
        F::Integer<&S::RaftMapId>(11, 0),   F::Integer<&S::RaftX>(12, 0),    F::Integer<&S::RaftY>(13, 0),
        F::Integer<&S::BoatMapId>(21, 0),   F::Integer<&S::BoatX>(22, 0),    F::Integer<&S::BoatY>(23, 0),
        F::Integer<&S::AirshipMapId>(31, 0), F::Integer<&S::AirshipX>(32, 0), F::Integer<&S::AirshipY>(33, 0),
    };
    return fields;
}

int32_t TZynMapStartPosition::GetMapId(int32_t kind) const
{
    return IsStartKind(kind) ? this->*kStartFields[kind].MapId : 0;
}

int32_t TZynMapStartPosition::GetX(int32_t kind) const { return IsStartKind(kind) ? this->*kStartFields[kind].X : 0; }

int32_t TZynMapStartPosition::GetY(int32_t kind) const { return IsStartKind(kind) ? this->*kStartFields[kind].Y : 0; }

void TZynMapStartPosition::SetMapId(int32_t kind, int32_t value)
{
    if (IsStartKind(kind))
        this->*kStartFields[kind].MapId = value;
}

void TZynMapStartPosition::SetX(int32_t kind, int32_t value)
{
    if (IsStartKind(kind))
        this->*kStartFields[kind].X = value;
}

void TZynMapStartPosition::SetY(int32_t kind, int32_t value)
{
    if (IsStartKind(kind))
        this->*kStartFields[kind].Y = value;
}

// ---------------------------------------------------------------------------------------------

TZynMapTree::TZynMapTree()
    : TCheckedCatalogOf("Invalid map assignment."), StartPositions(std::make_unique<TZynMapStartPosition>())
{
}

bool TZynMapTree::IsModified() const
{
    // Removed entries are no longer in the catalog to carry a mark, yet their map files stay in
    // the project until the next save, so the pending ids count as a change.
    if (!DeletedIds.empty())
        return true;
    for (int32_t i = 0; i < Count(); ++i)
        if (TCatalogOf::GetItem(i)->Modified)
            return true;
    return false;
}

int32_t TZynMapTree::IndexOfId(int32_t id) const
{
    // Searches Order, not the catalog: an entry the file held but did not list in its order exists
    // by id and still gives -1 here.
    const auto found = std::find_if(Order.begin(), Order.end(), [id](const TZynMapTreeItem* item) { return item->Id == id; });
    return found == Order.end() ? -1 : static_cast<int32_t>(found - Order.begin());
}

void TZynMapTree::Clear()
{
    // The pointers go before the entries they point to. DeletedIds, CurrentId and the start
    // positions are left alone.
    Order.clear();
    TCatalog::Clear();
}

void TZynMapTree::AddItem(int32_t parentId, int32_t id)
{
    TZynMapTreeItem* item = GetOrCreate(id);
    // An id in use again must leave the list, or the next project save would delete the file of
    // the map that now has it.
    std::erase(DeletedIds, id);
    // An entry is listed once: added again, it moves.
    std::erase(Order, item);
    item->ParentId = parentId;
    // The root names itself as its parent.
    const TZynMapTreeItem* parent = parentId == id ? nullptr : TCatalogOf::FindItem(parentId);
    // Without a parent the depth stays as it is, 0 for a new entry.
    if (parent)
        item->Depth = parent->Depth + 1;
    // Last among the parent's children: before the first later entry that is not below it.
    auto place = Order.end();
    // Looked up only now, since taking the entry out of Order above may have shifted the parent.
    // With parent depth 1 followed by depths 2, 3, 2, 1, the entry goes before the last 1; a
    // parent missing from Order puts it at the end.
    const int32_t parentIndex = parent ? IndexOfId(parentId) : -1;
    if (parentIndex >= 0)
        place = std::find_if(Order.begin() + parentIndex + 1, Order.end(),
                             [parent](const TZynMapTreeItem* entry) { return entry->Depth <= parent->Depth; });
    Order.insert(place, item);
}

void TZynMapTree::DeleteItem(int32_t id)
{
    std::vector<int32_t> removed;
    const int32_t index = IndexOfId(id);
    if (index >= 0) {
        const int32_t depth = Order[index]->Depth;
        auto last = Order.begin() + index + 1;
        // The subtree ends at the first entry no deeper than the removed one: from depths 1, 2, 3,
        // 2, 1, deleting the first takes four entries.
        while (last != Order.end() && (*last)->Depth > depth)
            ++last;
        // The ids are collected while the entries still exist; the loops below work from these
        // numbers alone.
        for (auto entry = Order.begin() + index; entry != last; ++entry)
            removed.push_back((*entry)->Id);
        // Out of Order before Delete, so that no listed pointer outlives its entry.
        Order.erase(Order.begin() + index, last);
        for (const int32_t removedId : removed) {
            DeletedIds.push_back(removedId);
            Delete(removedId);
        }
    } else {
        // An id that is not in Order removes no entry and is not queued for file deletion, but
        // start positions on it are still cleared.
        removed.push_back(id);
    }
    // No start position may stay on a map that is gone.
    for (const int32_t removedId : removed)
        for (int32_t kind = 0; kind < static_cast<int32_t>(kStartFields.size()); ++kind)
            if (StartPositions->GetMapId(kind) == removedId) {
                StartPositions->SetMapId(kind, 0);
                StartPositions->SetX(kind, 0);
                StartPositions->SetY(kind, 0);
            }
}

void TZynMapTree::LoadFromProject()
{
    DeletedIds.clear();
    const std::string workFolder = MapWorkFolder();
    for (int32_t i = 0; i < Count(); ++i) {
        TZynMapTreeItem* item = TCatalogOf::GetItem(i);
        // Done while the catalog still names the old tree's ids; a copy left behind could be taken
        // for an edit of the same id in the new tree.
        DeleteMapFile(workFolder, item->Id);
        item->Modified = false;
    }
    const std::string path = TreeFilePath();
    std::optional<std::string> bytes = ReadSignedFile(path, kTreeSignature, FileMaxSize(EditorLimits()));
    if (!bytes)
        throw Exception("Impossible de lire le fichier « " + path + " » : " + SystemErrorText(ENOENT) + ".");
    TMemoryStream stream(std::move(*bytes));
    LoadTreeFromStream(stream);
}

uint64_t TZynMapTree::FileMaxSize(const TEditorLimits& limits)
{
    TSizeBound bound{StoredStringSize(kTreeSignature), false};
    bound += ListSizeBound(*this, kMostMapTreeEntries, limits);
    // One count, up to kMostMapTreeEntries ids and the current id, each taken at the longest an
    // integer can be stored.
    bound.Bytes += kLongestStoredInteger * (1 + kMostMapTreeEntries + 1);  // the order and the current id
    bound += RecordSizeBound(*StartPositions, limits);
    return bound.Total();
}

void TZynMapTree::LoadTreeFromStream(TMemoryStream& stream)
{
    std::string signature;
    ReadString(stream, signature);
    if (signature != kTreeSignature)
        throw EReadError();
    // The order points into the entries, which the load replaces.
    Order.clear();
    TCatalog::LoadFromStream(stream);
    const int32_t count = ReadLength(stream);
    std::unordered_set<int32_t> placed;
    for (int32_t i = 0; i < count; ++i) {
        // Read before it is checked, so a skipped id is still consumed and the current id is found
        // in its place after the loop.
        const int32_t id = ReadInteger(stream);
        // An entry is listed once; ids without an entry are skipped.
        if (TZynMapTreeItem* item = TCatalogOf::FindItem(id); item && placed.insert(id).second)
            Order.push_back(item);
    }
    CurrentId = ReadInteger(stream);
    StartPositions->LoadFromStream(stream);
}

void TZynMapTree::SaveTreeToStream(TMemoryStream& stream)
{
    // The sequence must match LoadTreeFromStream step by step, since nothing but position tells
    // the order, the current id and the start positions apart.
    WriteString(stream, kTreeSignature);
    TCatalog::SaveToStream(stream);
    WriteInteger(stream, static_cast<int32_t>(Order.size()));
    for (const TZynMapTreeItem* item : Order)
        WriteInteger(stream, item->Id);
    WriteInteger(stream, CurrentId);
    StartPositions->SaveToStream(stream);
}

void TZynMapTree::SaveToProject()
{
    // A tree without entries leaves the project untouched, so an existing tree file is never
    // replaced by an empty one.
    if (!HasItems())
        return;
    for (int32_t i = 0; i < Count(); ++i) {
        TZynMapTreeItem& item = *TCatalogOf::GetItem(i);
        if (!item.Modified)
            continue;
        // Only maps have a file to move; the root and the areas just lose their mark. A map whose
        // move is refused or fails keeps it, so IsModified stays true and the next save tries
        // again.
        if (item.Kind == kMapTreeMap)
            MoveWorkCopy(item);
        else
            item.Modified = false;
    }
    for (const int32_t id : DeletedIds)
        DeleteMapFile(ProjectFolder, id);
    DeletedIds.clear();

    TMemoryStream stream;
    SaveTreeToStream(stream);
    SaveFile(TreeFilePath(), stream.Bytes());
}

void TZynMapTree::MoveWorkCopy(TZynMapTreeItem& item)
{
    const std::string workCopy = MapWorkFolder() + MapFileName(item.Id);
    // Asked only when the unreadable file still exists in the project; with no file there, nothing
    // can be lost. Any answer but yes leaves before the marks change, so the work copy stays
    // pending.
    if (item.LoadFailed && ResolvePath(ProjectFolder + MapFileName(item.Id)) &&
        ShowMessageBox("Le fichier " + MapFileName(item.Id) +
                           " du projet n'a pas pu être lu. L'enregistrer le remplacerait par la carte affichée, "
                           "sans les données qu'il contient. Voulez-vous vraiment le remplacer ?",
                       MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
        return;
    try {
        // Loaded whole or not at all: a copy that lost its bytes never replaces the project's.
        TZynMap map(item.Id);
        // Errors must be raised here: swallowed, they would leave a reset 20 x 15 map, and the
        // next line would write it over the project's file.
        map.LoadRecordFromFile(workCopy, true);
        map.SaveToProject(item.Id);
    } catch (const std::exception& error) {
        ShowError(Format("La carte %.4d n'a pas pu être enregistrée dans le projet : ", item.Id) +
                  ReadFailureMessage(workCopy, error) +
                  " Le fichier de la carte dans le projet reste tel qu'il était et sa copie de travail est conservée.");
        return;
    }
    // Deleted only once the project holds the map; an error above has already returned with the
    // copy and both marks in place.
    DeleteMapFile(MapWorkFolder(), item.Id);
    item.Modified = false;
    item.LoadFailed = false;
}

std::string TZynMapTree::ProjectFileName() { return TreeFilePath(); }
