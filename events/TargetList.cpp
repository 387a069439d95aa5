/*
 * Fills a drop-down list with fixed targets and map events, and keeps their values in step, so
 * that row n of the box has the value FValues[n]. Fill must run first: until then Valid hands back
 * its argument and ValueAt answers 0.
 */
#include "events/TargetList.h"

#include <algorithm>

#include <QComboBox>

#include "TOV_RT/Catalog.h"
#include "TOV_RT/FileBounds.h"
#include "TOV_RT/ZD_Event.h"
#include "TOV_RT/ZD_Map.h"
#include "platform/qt/QtStrings.h"

namespace {

constexpr int32_t kLastEventId = kMostMapEvents;

constexpr TTargetEntry kCharacterTargets[] = {
    {kTargetHero, "Héros"},       {kTargetRaft, "Radeau"},
    {kTargetShip, "Bateau"},      {kTargetAirship, "Vaisseau"},
    {kTargetThisEvent, "Cet évènement"},
};
constexpr TTargetEntry kEventReferences[] = {{kTargetThisEvent, "Cet évènement"}};

}  // namespace

std::span<const TTargetEntry> CharacterTargets() { return kCharacterTargets; }

std::span<const TTargetEntry> EventReferences() { return kEventReferences; }

void TTargetList::Fill(std::span<const TTargetEntry> fixed, const TZynMap* map, int32_t eventId,
                       const TZynEventItem* event)
{
    FBox->clear();
    FValues.clear();
    for (const TTargetEntry& entry : fixed) {
        FBox->addItem(ToQString(entry.Caption));
        FValues.push_back(entry.Value);
    }
    if (!map)
        return;
    const TCatalog& events = map->Events;
    for (int32_t i = 0; i < events.Count(); ++i) {
        const TCatalogItem& mapEvent = *events.GetItem(i);
        // Event ids share one number range with the fixed targets, which start at 10001, so ids
        // outside the events' own range are not offered.
        if (mapEvent.Id < 1 || mapEvent.Id > kLastEventId)
            continue;
        const bool edited = mapEvent.Id == eventId && event;
        FBox->addItem(ToQString(edited ? event->Name : mapEvent.Name));
        FValues.push_back(mapEvent.Id);
    }
}

int32_t TTargetList::Valid(int32_t value) const
{
    if (std::find(FValues.begin(), FValues.end(), value) != FValues.end())
        return value;
    return FValues.empty() ? value : FValues.front();
}

void TTargetList::Select(int32_t& value) const
{
    value = Valid(value);
    const auto found = std::find(FValues.begin(), FValues.end(), value);
    // Valid answers a listed value unless the list is empty, so -1, which selects no row, is set
    // only then.
    FBox->setCurrentIndex(found == FValues.end() ? -1 : static_cast<int>(found - FValues.begin()));
}

int32_t TTargetList::ValueAt(int32_t row) const
{
    // The box's -1 for no chosen row also takes the fallback below.
    if (row >= 0 && row < static_cast<int32_t>(FValues.size()))
        return FValues[row];
    return FValues.empty() ? 0 : FValues.front();
}
