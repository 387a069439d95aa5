#pragma once
// The map tree of a project (TOV_RT.zyt): the root, the maps and the areas in the user's order
// and nesting, with the settings each entry inherits or overrides, the map being edited and the
// start positions of the party and the three vehicles. Its project save also moves the work
// copies of edited maps into the project.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "TOV_RT/Catalog.h"
#include "TOV_RT/ZD_Sound.h"
#include "platform/EditorLimits.h"
#include "platform/Geometry.h"

// One row of an entry's random encounters.
class TZynEncountItem : public TCatalogItem {
public:
    explicit TZynEncountItem(int32_t id) : TCatalogItem(id) { Reset(); }
    const TCatalogFields& GetFields() const override;

    int32_t MonGroupId = 0;
};

class TZynEncount : public TCatalogOf<TZynEncountItem> {};

// Entry kinds.
enum : uint8_t { kMapTreeRoot = 0, kMapTreeMap = 1, kMapTreeArea = 2 };

// An entry of the tree; Id 0 is the root, else the map or area id.
class TZynMapTreeItem : public TCatalogItem {
public:
    // Every field zero or empty.
    explicit TZynMapTreeItem(int32_t id);
    const TCatalogFields& GetFields() const override;
    // The inherited settings to their defaults; the name, the place in the tree, the view and
    // the area stay as they are.
    void Reset() override;
    // Resets, then reads: the constructor leaves the fields at zero, not at their reset values.
    void LoadFromStream(TMemoryStream& stream) override;

    TRect GetAreaRect() const;
    void SetAreaRect(const TRect& rect);

    int32_t ParentId = 0;
    int32_t Depth = 0;
    uint8_t Kind = 0;
    int32_t ScrollX = 0;
    int32_t ScrollY = 0;
    uint8_t Expanded = 0;
    uint8_t MusicMode = 0;     // 0 as the parent map, 1 set by an event, 2 Music
    const std::unique_ptr<TZynMusic> Music;
    uint8_t BackdropMode = 0;  // 0 as the parent map, 1 from the terrain, 2 BackdropName
    std::string BackdropName;
    uint8_t TeleportMode = 0;  // 0 as the parent map, 1 allowed, 2 forbidden
    uint8_t EscapeMode = 0;
    uint8_t SaveMode = 0;
    TZynEncount Encounters;
    int32_t EncounterRate = 0;
    std::array<uint8_t, 16> AreaRect{};  // left, top, right, bottom as int32, in cells

    // The entry's map has a work copy newer than the project's file. Never stored.
    bool Modified = false;
    // The project's file of the entry's map could not be read when the map was last shown:
    // replacing it would lose the map. Never stored.
    bool LoadFailed = false;
};

// Start position kinds.
enum : int32_t { kStartParty = 0, kStartRaft = 1, kStartBoat = 2, kStartAirship = 3 };

// The start positions of the party and the vehicles: a map id (0: not set), x and y each.
class TZynMapStartPosition : public TCatalogBaseItem {
public:
    TZynMapStartPosition() { Reset(); }
    const TCatalogFields& GetFields() const override;

    // 0 for a kind outside 0 to 3; writes outside are ignored.
    int32_t GetMapId(int32_t kind) const;
    int32_t GetX(int32_t kind) const;
    int32_t GetY(int32_t kind) const;
    void SetMapId(int32_t kind, int32_t value);
    void SetX(int32_t kind, int32_t value);
    void SetY(int32_t kind, int32_t value);

    int32_t PartyMapId = 0;
    int32_t PartyX = 0;
    int32_t PartyY = 0;
    int32_t RaftMapId = 0;
    int32_t RaftX = 0;
    int32_t RaftY = 0;
    int32_t BoatMapId = 0;
    int32_t BoatX = 0;
    int32_t BoatY = 0;
    int32_t AirshipMapId = 0;
    int32_t AirshipX = 0;
    int32_t AirshipY = 0;
};

class TZynMapTree : public TCheckedCatalogOf<TZynMapTreeItem> {
public:
    TZynMapTree();

    bool IsModified() const;
    bool HasItems() const { return Count() > 0; }
    TZynMapTreeItem* GetCurrentItem() const { return FindItem(CurrentId); }
    // The place of the entry in Order, -1 when absent.
    int32_t IndexOfId(int32_t id) const;
    // Frees every entry and empties Order.
    void Clear();

    // Puts entry Id (made when absent) last among the children of ParentId.
    void AddItem(int32_t parentId, int32_t id);
    // Removes the entry and everything below it, remembering their ids for the project save,
    // and clears the start positions on them.
    void DeleteItem(int32_t id);

    // Reads the project's TOV_RT.zyt after deleting the work copies of the tree it replaces.
    // Errors always reach the caller.
    void LoadFromProject();
    // The project's TOV_RT.zyt, under whatever case it exists there.
    static std::string ProjectFileName();
    // The most bytes of a TOV_RT.zyt that an editor with these limits writes: a larger file is
    // refused before it is read.
    uint64_t FileMaxSize(const TEditorLimits& limits);
    // The file's bytes: "ZynMapTree", the entries, the ids in tree order, the current id and
    // the start positions. A corrupt file raises EReadError; the entries keep what was read.
    void LoadTreeFromStream(TMemoryStream& stream);
    void SaveTreeToStream(TMemoryStream& stream);
    // Moves the work copy of every edited map into the project, deletes the files of removed
    // maps and writes TOV_RT.zyt. A work copy that does not load whole stays where it is, its
    // entry stays marked, the project's file is kept and an error box says so. A map whose
    // project file could not be read replaces it only when the user agrees (No by default);
    // else it is kept in the same way.
    void SaveToProject();

    std::vector<TZynMapTreeItem*> Order;  // depth first, parents before their children
    std::vector<int32_t> DeletedIds;
    int32_t CurrentId = 0;
    const std::unique_ptr<TZynMapStartPosition> StartPositions;

private:
    void MoveWorkCopy(TZynMapTreeItem& item);
};
