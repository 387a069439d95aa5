#pragma once
// Move routes: the moves an event or the hero performs, with the repeat and skippable flags.
// In memory the commands are one array of values; stored, they are one encoded block.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "TOV_RT/Catalog.h"

// Move codes run from 0 to kMoveCodeCount - 1.
inline constexpr int32_t kMoveCodeCount = 42;
// The move codes that carry operands.
inline constexpr int32_t kMoveSwitchOn = 32;
inline constexpr int32_t kMoveSwitchOff = 33;
inline constexpr int32_t kMoveChangeGraphic = 34;
inline constexpr int32_t kMovePlaySound = 35;

// One move command, as code 0 to 41 and the operands its code carries.
class TZynMoveRouteItem {
public:
    TZynMoveRouteItem() = default;

    void Clear();
    void Assign(const TZynMoveRouteItem& source) { *this = source; }
    // Clears, then reads the code and its operands.
    void LoadFromStream(TMemoryStream& stream);
    void SaveToStream(TMemoryStream& stream) const;
    // Clipboard block 567 (a stream block of one command). Paste answers false without one, or
    // when its move code is none of the known ones; a block cut short raises.
    void CopyToClipboard() const;
    bool PasteFromClipboard();

    // The numbers first, the texts after: no padding between them in the route's array.
    int32_t Code = 0;
    int32_t SwitchId = 0;      // codes 32 and 33
    int32_t GraphicIndex = 0;  // code 34
    int32_t SoundVolume = 0;   // code 35
    int32_t SoundTempo = 0;
    int32_t SoundBalance = 0;
    std::string GraphicName;  // code 34
    std::string SoundName;    // code 35
};

inline constexpr uint32_t kClipboardMoveCommand = 567;

// Passes over the stored commands from the position to the end without decoding them and
// answers their number; a cut-short command raises EReadError. Shortest is cleared when encoding
// the commands would not give their bytes back.
size_t SkipMoveCommands(TMemoryStream& stream, bool& shortest);

// The commands of a route, held by value in one array. Walking them gives a pointer to each,
// as walking a list of owned commands did. Commands read from a route's block are decoded the
// first time they are reached; until then the block stands for them.
class TZynMoveCommands {
public:
    template <class TItem>
    class TIterator {
    public:
        explicit TIterator(TItem* item) : FItem(item) {}
        TItem* operator*() const { return FItem; }
        TIterator& operator++()
        {
            ++FItem;
            return *this;
        }
        bool operator==(const TIterator&) const = default;

    private:
        TItem* FItem;
    };

    TIterator<TZynMoveRouteItem> begin() { return TIterator<TZynMoveRouteItem>(Items().data()); }
    TIterator<TZynMoveRouteItem> end() { return TIterator<TZynMoveRouteItem>(Items().data() + Items().size()); }
    TIterator<const TZynMoveRouteItem> begin() const { return TIterator<const TZynMoveRouteItem>(Items().data()); }
    TIterator<const TZynMoveRouteItem> end() const
    {
        return TIterator<const TZynMoveRouteItem>(Items().data() + Items().size());
    }
    size_t size() const { return FBlockCount ? FBlockCount : FItems.size(); }
    bool empty() const { return size() == 0; }
    void clear()
    {
        FItems.clear();
        FBlock.clear();
        FBlockCount = 0;
    }

private:
    friend class TZynMoveRoute;

    // The commands, decoded from the block first.
    std::vector<TZynMoveRouteItem>& Items() const;

    mutable std::vector<TZynMoveRouteItem> FItems;
    // While the count is not 0: the commands, checked whole and not decoded yet.
    mutable std::string FBlock;
    mutable size_t FBlockCount = 0;
    bool FBlockIsEncoding = false;  // the block is what encoding its commands gives
};

class TZynMoveRoute : public TCatalogBaseItem {
public:
    TZynMoveRoute();

    const TCatalogFields& GetFields() const override;
    void Reset() override;
    void LoadFromStream(TMemoryStream& stream) override;
    // Checks the command block's commands too.
    void CheckStream(TMemoryStream& stream) override;
    void SaveToStream(TMemoryStream& stream) override;

    int32_t Count() const { return static_cast<int32_t>(Commands.size()); }
    // An index outside the list raises EListError. The pointer holds until the list changes.
    TZynMoveRouteItem* GetItem(int32_t index) const;
    void Add(const TZynMoveRouteItem& item);
    void Add(std::unique_ptr<TZynMoveRouteItem> item) { Add(*item); }
    void Insert(int32_t index, const TZynMoveRouteItem& item);
    void Insert(int32_t index, std::unique_ptr<TZynMoveRouteItem> item) { Insert(index, *item); }
    void Delete(int32_t index);

    // Reads commands from the block to its end and appends them; a cut-short block raises.
    // The block is read where it is and emptied: the commands stand for it until the next save.
    void DecodeCommands();
    // Writes every command into a fresh block and sets CommandSize.
    void EncodeCommands();
    // The route inside the parameters of an event command: replaces the commands by those of
    // the bytes, or gives the encoded commands.
    void SetCommandData(const std::string& data);
    std::string GetCommandData();

    TZynMoveCommands Commands;
    int32_t CommandSize = 0;
    std::string CommandBlock;
    uint8_t Repeat = 0;
    uint8_t Skippable = 0;
};

// The display name of a move code; any other code leaves Name as it was.
void GetMoveCommandName(int32_t code, std::string& name);
