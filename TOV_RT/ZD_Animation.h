#pragma once
// Battle animations: frames of cells cut from a picture, with timed sound, flash and shake
// effects. Projects hold many large animations, so the list keeps the stored bytes of every
// animation that did not change and neither decodes nor encodes it again.
#include <cstdint>
#include <memory>
#include <string>

#include "TOV_RT/Catalog.h"
#include "TOV_RT/ValueList.h"
#include "TOV_RT/ZD_Sound.h"

// One timed effect.
class TZynAnimationTimingItem : public TCatalogItem {
public:
    explicit TZynAnimationTimingItem(int32_t id) : TCatalogItem(id) { Reset(); }
    const TCatalogFields& GetFields() const override;

    int32_t Frame = 0;
    TZynSound Sound;
    uint8_t FlashTarget = 0;  // 0 none, 1 the enemy, 2 the screen
    int32_t FlashRed = 0;     // 0 to 31
    int32_t FlashGreen = 0;
    int32_t FlashBlue = 0;
    int32_t FlashStrength = 0;
    int32_t ShakeTarget = 0;  // 0 none, 1 the enemy, 2 the screen
};

class TZynAnimationTiming : public TCatalogOf<TZynAnimationTimingItem> {};

// One cell of a frame: a section of the picture, placed, zoomed and toned. Frames hold their
// cells by value; a new cell is at its reset values.
class TZynAnimationCellItem : public TCatalogBaseItem {
public:
    explicit TZynAnimationCellItem(int32_t id) : Id(id) {}
    TZynAnimationCellItem(const TZynAnimationCellItem&) = default;
    TZynAnimationCellItem& operator=(const TZynAnimationCellItem&) = default;
    const TCatalogFields& GetFields() const override;

    int32_t Id;
    uint8_t Visible = 1;
    int32_t Section = 0;  // 0-based
    int32_t X = 0;
    int32_t Y = 0;
    int32_t Zoom = 100;   // percent
    int32_t Red = 100;    // percent
    int32_t Green = 100;
    int32_t Blue = 100;
    int32_t Saturation = 100;
    int32_t Transparency = 0;
};

// The cells of a frame.
class TZynAnimationCell : public TValueListOf<TZynAnimationCellItem> {};

// One frame. Animations hold their frames by value; a new frame has no cells.
class TZynAnimationPatternItem : public TCatalogBaseItem {
public:
    explicit TZynAnimationPatternItem(int32_t id) : Id(id) {}
    TZynAnimationPatternItem(const TZynAnimationPatternItem&) = default;
    TZynAnimationPatternItem& operator=(const TZynAnimationPatternItem&) = default;
    const TCatalogFields& GetFields() const override;

    int32_t Id;
    TInPlace<TZynAnimationCell> Cells;
};

// 20 frames to begin with.
class TZynAnimationPattern : public TValueListOf<TZynAnimationPatternItem, 20> {};

// A battle animation. While Modified is false, Stored holds exactly the record's encoding;
// whatever changes the record sets Modified.
class TZynAnimationItem : public TCatalogItem {
public:
    explicit TZynAnimationItem(int32_t id) : TCatalogItem(id) { Reset(); }
    const TCatalogFields& GetFields() const override;
    // Modified.
    void Reset() override;
    // An unmodified record whose stored bytes are the ones at the stream's position skips
    // them; any other is decoded and keeps the bytes it was decoded from.
    void LoadFromStream(TMemoryStream& stream) override;
    static constexpr bool kLoadReadsNameByTable = true;
    // Writes the stored bytes, encoding them first when the record was modified.
    void SaveToStream(TMemoryStream& stream) override;

    int32_t GetFrameCount() const { return Frames->Count(); }
    void SetFrameCount(int32_t count) { Frames->SetCount(count); }

    std::string PictureName;
    uint8_t Large = 0;   // picture folder: 0 "Battle", 1 "Battle2"
    TInPlace<TZynAnimationTiming> Timings;
    uint8_t Scope = 0;   // 0 one enemy, 1 all
    uint8_t Anchor = 0;  // 0 top, 1 centre, 2 bottom
    TInPlace<TZynAnimationPattern> Frames;

    std::string Stored;
    bool Modified = true;
};

// The list is never renumbered: records are only added or removed at its end.
class TZynAnimation : public TCheckedCatalogOf<TZynAnimationItem> {
public:
    TZynAnimation()
        : TCheckedCatalogOf("Event script referenced a battle animation that does not exist.") {}

    // Does not clear: records whose ids the stream names load in place, so unmodified ones keep
    // their stored bytes; the others go. A corrupt list raises EReadError and leaves the list
    // empty.
    void LoadFromStream(TMemoryStream& stream) override;
    void SaveToStream(TMemoryStream& stream) override;
    // The clipboard's way in and out: the record counts as modified.
    void LoadItem(int32_t index, TMemoryStream& stream) override;
    void SaveItem(int32_t index, TMemoryStream& stream) override;

protected:
    // An unmodified animation saves the bytes it was read from.
    bool StoredIsEncoding() const override { return true; }
};
