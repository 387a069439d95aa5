#pragma once
// How large a project file or a clipboard block of records can be. Each bound is worked out
// from the format and the editor's limits (as patched): every record at its largest, as many
// as the limits allow. A reader refuses a larger file before reading a byte of it, so that no
// file makes the editor wait or grow past what a project of an editor with these limits holds.
//
// A record at its largest: integers in five bytes, texts of kLongestText characters, arrays
// indexed by a table's ids as long as a table can be, lists as long as the windows let them
// grow (a list without a limit of its own: as many entries as a table may hold records).
// Scripts and move routes have no limit of their own: the user writes them line by line, and
// all those of one file or block together may take kScriptAllowance bytes.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/EditorLimits.h"

class TCatalog;
class TCatalogBaseItem;

// The most entries the editor's windows let these lists hold.
inline constexpr int32_t kMostMapEvents = 5000;
inline constexpr int32_t kMostEventPages = 100;
inline constexpr int32_t kMostBattleEventPages = 100;
inline constexpr int32_t kMostMoveCommands = 200;
inline constexpr int32_t kMostGroupMonsters = 8;
inline constexpr int32_t kMostMonsterActions = 500;
inline constexpr int32_t kMostLearnedSkills = 500;
inline constexpr int32_t kMostAnimationCells = 8;
inline constexpr int32_t kMostAnimationTimings = 500;
inline constexpr int32_t kMostEncounters = 500;
inline constexpr int32_t kMostTestPartyMembers = 4;
// The root and the maps and areas of ids 1 to 9999.
inline constexpr int32_t kMostMapTreeEntries = 10000;

// A variable-length integer of any value.
inline constexpr uint64_t kLongestStoredInteger = 5;
// A material's file name, the longest text the windows let a record hold outside scripts but
// for the few that take a line edit's most.
inline constexpr uint64_t kLongestText = 255;
// What a line edit takes at most: 32767 characters of one byte in the stored code page.
inline constexpr uint64_t kLongestLineEditText = 32767;
// Over a million command lines of 256 bytes: far beyond the scripts of any game.
inline constexpr uint64_t kScriptAllowance = 256ull << 20;

// The bytes of one record's encoding (its id aside), or of many, at their largest.
struct TSizeBound {
    // Everything but scripts and move routes.
    uint64_t Bytes = 0;
    // Scripts or move routes are among them: the allowance comes on top, once.
    bool HoldsScripts = false;

    uint64_t Total() const { return Bytes + (HoldsScripts ? kScriptAllowance : 0); }
    TSizeBound Times(uint64_t count) const { return {Bytes * count, HoldsScripts && count > 0}; }
    TSizeBound& operator+=(const TSizeBound& other)
    {
        Bytes += other.Bytes;
        HoldsScripts = HoldsScripts || other.HoldsScripts;
        return *this;
    }
};

// How many entries a list of records like Item may hold.
int64_t MostListEntries(const TCatalogBaseItem& item, const TEditorLimits& limits);
// The longest text the string at Place in Record may hold.
uint64_t LongestText(const TCatalogBaseItem& record, const void* place);

// Records of Record's class at their largest. Record is only looked at.
TSizeBound RecordSizeBound(TCatalogBaseItem& record, const TEditorLimits& limits);
// A list of Count records of List's class, as a list stores them: its count, then each id and
// record.
TSizeBound ListSizeBound(const TCatalog& list, int64_t count, const TEditorLimits& limits);

// The most bytes of a clipboard record block of Count records like Record, under the editor's
// limits.
uint64_t RecordBlockMaxSize(TCatalogBaseItem& record, int64_t count);

// The bytes a stored string takes: its length, then its characters.
uint64_t StoredStringSize(std::string_view text);

// The bytes of the project file at Path, which begins with the stored string Signature;
// nothing when no file is there. A file of more than maxSize bytes, or of more than the memory
// available, is refused at once with a French message naming it, and one that does not begin
// with its signature raises EReadError, before the rest of it is read; so does one that shrinks
// while it is read.
std::optional<std::string> ReadSignedFile(const std::string& path, std::string_view signature, uint64_t maxSize);
