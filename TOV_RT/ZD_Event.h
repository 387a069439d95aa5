#pragma once
// Event scripts and map events: the command lines of a script and their stored block, the
// condition of a map event page, the pages of a map event and the events of a map.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "TOV_RT/Catalog.h"
#include "TOV_RT/ZD_MoveRoute.h"

inline constexpr uint32_t kClipboardEventPage = 564;
inline constexpr uint32_t kClipboardScriptLines = 566;

// The integer parameters of a script line, a value with the part of a vector's interface that
// lines use. Most commands carry at most seven: those are held in place, so decoding a script
// allocates nothing for them; more take one heap block of exactly their count.
class TZynEventScriptParams {
public:
    using value_type = int32_t;
    using iterator = int32_t*;
    using const_iterator = const int32_t*;

    TZynEventScriptParams() = default;
    TZynEventScriptParams(std::initializer_list<int32_t> values) { Assign(values.begin(), values.size()); }
    TZynEventScriptParams(const std::vector<int32_t>& values) { Assign(values.data(), values.size()); }
    TZynEventScriptParams(const TZynEventScriptParams& source) { Assign(source.data(), source.size()); }
    TZynEventScriptParams(TZynEventScriptParams&& source) noexcept { Take(source); }
    TZynEventScriptParams& operator=(const TZynEventScriptParams& source)
    {
        if (this != &source)
            Assign(source.data(), source.size());
        return *this;
    }
    TZynEventScriptParams& operator=(TZynEventScriptParams&& source) noexcept
    {
        if (this != &source) {
            Free();
            Take(source);
        }
        return *this;
    }
    ~TZynEventScriptParams() { Free(); }

    size_t size() const { return FSize; }
    bool empty() const { return FSize == 0; }
    int32_t* data() { return FSize > kInPlace ? HeapValues() : FInPlace; }
    const int32_t* data() const { return FSize > kInPlace ? HeapValues() : FInPlace; }
    int32_t* begin() { return data(); }
    int32_t* end() { return data() + FSize; }
    const int32_t* begin() const { return data(); }
    const int32_t* end() const { return data() + FSize; }
    int32_t& operator[](size_t index) { return data()[index]; }
    int32_t operator[](size_t index) const { return data()[index]; }
    // Raises std::out_of_range at or past the count.
    int32_t at(size_t index) const;

    // Keeps the first values; new ones are Value.
    void resize(size_t count, int32_t value = 0);
    template <class TIterator>
    void insert(const int32_t* at, TIterator first, TIterator last)
    {
        std::vector<int32_t> values(begin(), end());
        values.insert(values.begin() + (at - data()), first, last);
        Assign(values.data(), values.size());
    }

    friend bool operator==(const TZynEventScriptParams& a, const TZynEventScriptParams& b)
    {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    static constexpr uint32_t kInPlace = 7;
    static_assert(sizeof(int32_t*) <= kInPlace * sizeof(int32_t));

    // Past kInPlace values the first bytes of FInPlace hold the heap block's address.
    int32_t* HeapValues() const
    {
        int32_t* values;
        std::memcpy(&values, FInPlace, sizeof values);
        return values;
    }
    void Assign(const int32_t* values, size_t count);
    void Take(TZynEventScriptParams& source)
    {
        FSize = source.FSize;
        std::memcpy(FInPlace, source.FInPlace, sizeof FInPlace);
        source.FSize = 0;
    }
    void Free()
    {
        if (FSize > kInPlace)
            delete[] HeapValues();
    }

    uint32_t FSize = 0;
    int32_t FInPlace[kInPlace] = {};
};

// One event command: code, nesting depth, text and integer parameters.
class TZynEventScriptLine {
public:
    void Assign(const TZynEventScriptLine& source) { *this = source; }
    int32_t ParamCount() const { return static_cast<int32_t>(Params.size()); }
    // Resizes the parameters, keeping the first ones; new parameters are 0.
    void SetParamCount(int32_t count) { Params.resize(count > 0 ? count : 0, 0); }
    // 0 at or past the count.
    int32_t GetParam(int32_t index) const
    {
        return index >= 0 && index < ParamCount() ? Params[index] : 0;
    }
    // Ignored at or past the count.
    void SetParam(int32_t index, int32_t value)
    {
        if (index >= 0 && index < ParamCount())
            Params[index] = value;
    }

    int32_t Code = 0;  // 0 closes a script
    int32_t Indent = 0;
    std::string Text;
    TZynEventScriptParams Params;
};

// Passes over one stored line without decoding it; a cut-short line raises EReadError. Shortest
// is cleared when encoding the line would not give its bytes back. Answers whether it closes a
// script.
bool SkipScriptLine(TMemoryStream& stream, bool& shortest);

// The list of a script's lines, held by value: a line pointer from GetLine stays valid until the
// list changes. A page's script always ends with a closing line (code 0, indent 0).
// A page's list loaded from its block decodes the lines the first time one is reached: most
// scripts of a project are never opened.
class TZynEventScriptList {
public:
    TZynEventScriptList() = default;
    TZynEventScriptList(const TZynEventScriptList&) = delete;
    TZynEventScriptList& operator=(const TZynEventScriptList&) = delete;

    int32_t Count() const { return FBlock ? FBlockCount : static_cast<int32_t>(FLines.size()); }
    // An index outside the list raises EListError.
    TZynEventScriptLine* GetLine(int32_t index);
    const TZynEventScriptLine* GetLine(int32_t index) const;
    void Add(TZynEventScriptLine line);
    void Delete(int32_t index);
    void Clear()
    {
        FLines.clear();
        FBlock = nullptr;
    }
    // Inserts copies of Source's lines at Index; they keep their inner shape and take the depth
    // of the line they come before (of the last line at the end), plus IndentDelta. Index past
    // the end, an empty Source or an empty list raise EAssertionFailed and change nothing.
    void InsertLines(int32_t index, const TZynEventScriptList& source, int32_t indentDelta);

    // Clears, then decodes lines from the position to the end; a cut-short line raises.
    void LoadFromStream(TMemoryStream& stream);
    void SaveToStream(TMemoryStream& stream) const;

    // Clipboard block 566 (a stream block of lines). Paste replaces the list's lines by the
    // block's and answers true, false without a block; a block that does not decode whole
    // raises EReadError and leaves the list unchanged.
    void CopyToClipboard() const;
    bool PasteFromClipboard();

private:
    friend class TZynBaseEventPageItem;

    // Decodes the lines of the block the list was loaded from, if not done yet.
    void Reach() const;

    mutable std::vector<TZynEventScriptLine> FLines;
    // Set: the lines are those of the page's block, checked whole and not decoded yet. The page
    // keeps the block unchanged until then; its bytes are lent while they are decoded.
    mutable std::string* FBlock = nullptr;
    int32_t FBlockCount = 0;        // with the closing line when added
    bool FBlockAddsClosing = false;  // the block lacks its closing line
    bool FBlockIsEncoding = false;   // the block is what encoding its lines gives
};

// When a map event page is active.
class TZynEventCondition : public TCatalogBaseItem {
public:
    TZynEventCondition() { Reset(); }
    const TCatalogFields& GetFields() const override;

    uint8_t Flags = 0;  // bit 0 switch A, 1 switch B, 2 variable, 3 item, 4 hero, 5 timer 1, 6 timer 2
    int32_t SwitchAId = 0;
    int32_t SwitchBId = 0;
    int32_t VariableId = 0;
    int32_t VariableValue = 0;
    int32_t ItemId = 0;
    int32_t HeroId = 0;
    int32_t Timer1Seconds = 0;
    int32_t Timer2Seconds = 0;
    int32_t CompareOp = 0;  // 0 =, 1 >=, 2 <=, 3 >, 4 <, 5 <>
};

// The base of every record that carries a script. Derived records give the chunk ids of
// ScriptSize and Script in their table. Commands is the working form; Script is decoded after a
// load (when a line is first reached) and encoded before a save.
class TZynBaseEventPageItem : public TCatalogItem {
public:
    explicit TZynBaseEventPageItem(int32_t id) : TCatalogItem(id) {}

    // The table's reset, then a script of the closing line alone.
    void Reset() override;
    void LoadFromStream(TMemoryStream& stream) override;
    // Checks the script block's lines too.
    void CheckStream(TMemoryStream& stream) override;
    void SaveToStream(TMemoryStream& stream) override;
    // Saving is the table's but for the script, kept as read when it is its lines' encoding.
    using TSavedByTableWith = TZynBaseEventPageItem;
    bool KeepsStoredBlock(const TCatalogVarData& field, std::string_view stored) const override;

    // Decodes the block into Commands; a script that lacks its closing line gets one.
    void DecodeScript();
    void EncodeScript();

    int32_t ScriptSize = 0;
    std::string Script;
    TZynEventScriptList Commands;

private:
    // Commands become the Lines whole lines of Script, decoded when first reached.
    void LendScript(int32_t lines, bool addsClosing, bool isEncoding);
};

// One page of a map event; Id is the page number.
class TZynEventPageItem : public TZynBaseEventPageItem {
public:
    explicit TZynEventPageItem(int32_t id) : TZynBaseEventPageItem(id) { Reset(); }
    const TCatalogFields& GetFields() const override;

    TZynEventCondition Condition;
    std::string CharSetName;
    int32_t CharIndex = 0;
    uint8_t Direction = 0;  // 0 up, 1 right, 2 down, 3 left
    int32_t Pattern = 0;
    uint8_t Transparent = 0;
    uint8_t MoveType = 0;
    int32_t MoveFrequency = 0;
    uint8_t Trigger = 0;
    uint8_t Layer = 0;
    uint8_t Overlap = 0;
    uint8_t AnimationType = 0;
    int32_t MoveSpeed = 0;
    TZynMoveRoute MoveRoute;
};

class TZynEventPage : public TCheckedCatalogOf<TZynEventPageItem> {
public:
    TZynEventPage()
        : TCheckedCatalogOf("Event script referenced an event page that does not exist.") {}
    void LoadFromStream(TMemoryStream& stream) override
    {
        FPageDue = false;
        TCheckedCatalogOf::LoadFromStream(stream);
    }

private:
    friend class TZynEventItem;
    // Page 1 of the event's reset is left to the load that follows: made unless it reads the
    // stored pages, which would replace it.
    bool FPageDue = false;
};

// One map event; Id is unique within its map.
class TZynEventItem : public TCatalogItem {
public:
    explicit TZynEventItem(int32_t id) : TCatalogItem(id) { Reset(); }
    const TCatalogFields& GetFields() const override;
    // The table's reset, then page 1 at its new values.
    void Reset() override;
    // A record that stores no pages gets page 1.
    void LoadFromStream(TMemoryStream& stream) override;
    std::string GetDisplayName() const { return FormatDisplayName(Id, Name); }

    int32_t X = 0;
    int32_t Y = 0;
    TZynEventPage Pages;
};

class TZynEvent : public TCheckedCatalogOf<TZynEventItem> {
public:
    TZynEvent() : TCheckedCatalogOf("Event script referenced an event that does not exist.") {}
    // The events' pages are made in blocks shared by the whole list: most events hold one.
    void LoadFromStream(TMemoryStream& stream) override;
};
