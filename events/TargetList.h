#pragma once
// The characters a command or a move route can act on, and the drop-down list that offers them.
#include <cstdint>
#include <span>
#include <vector>

class QComboBox;
class TZynEventItem;
class TZynMap;

// Character targets: the party's hero, the three vehicles, the event that runs the command;
// 1 to 5000 are the events of the current map.
inline constexpr int32_t kTargetHero = 10001;
inline constexpr int32_t kTargetRaft = 10002;
inline constexpr int32_t kTargetShip = 10003;
inline constexpr int32_t kTargetAirship = 10004;
inline constexpr int32_t kTargetThisEvent = 10005;

struct TTargetEntry {
    int32_t Value;
    const char* Caption;
};
// "Héros", "Radeau", "Bateau", "Vaisseau", "Cet évènement".
std::span<const TTargetEntry> CharacterTargets();
// "Cet évènement" alone: the lists of events to place or swap.
std::span<const TTargetEntry> EventReferences();

// A drop-down list of targets and the value of each row: the fixed entries first, then the
// map's events in id order. Usage:
//   FTargets.Fill(CharacterTargets(), Map, EventId, Event);  // at show
//   FTargets.Select(FTarget);                                // in UpdateControls
//   FTarget = FTargets.ValueAt(index);                       // when a row is chosen
class TTargetList {
public:
    explicit TTargetList(QComboBox* box) : FBox(box) {}

    // Refills the box. The event being edited (EventId) shows the name of Event, the editor's
    // unsaved copy; without a map only the fixed entries are listed.
    void Fill(std::span<const TTargetEntry> fixed, const TZynMap* map, int32_t eventId,
              const TZynEventItem* event);
    // Value when listed, else the first fixed entry's value.
    int32_t Valid(int32_t value) const;
    // Turns Value into a listed one (Valid) and selects its row.
    void Select(int32_t& value) const;
    // The value of a row; the first fixed entry's for a row out of the list.
    int32_t ValueAt(int32_t row) const;

private:
    QComboBox* FBox;
    std::vector<int32_t> FValues;
};
