/*
 * Decides which working values OK may carry into the remembered record. Each entry separates the
 * value as recalled, as the last refresh left it, and as the line or user last set it. Comparing
 * the working value with Seen before a refresh or a remember tells outside changes from those the
 * refresh made. While the record is copied, TRecalledInPlace swaps recalled values in for
 * unshowable ones, then restores the working values.
 */
#include "events/commands/RememberedValues.h"

#include <algorithm>

#include <QScopedValueRollback>

#include "shell/KeptDialValue.h"
#include "shell/KeptFlag.h"

void TRememberedValues::Watch(int32_t& value, std::function<bool(int32_t)> shows)
{
    FEntries.push_back({&value, std::move(shows)});
}

void TRememberedValues::Watch(const TKeptDialValue& kept)
{
    // The lambda holds a reference, so the kept value must outlive this object.
    Watch(kept.Value(), [&kept](int32_t) { return kept.Shown(); });
}

void TRememberedValues::Watch(const TKeptFlag& kept)
{
    Watch(kept.Value(), [&kept](int32_t) { return kept.Shown(); });
}

void TRememberedValues::Together(const int32_t& first, const int32_t& second)
{
    FTogether.emplace_back(&first, &second);
}

void TRememberedValues::NoteRecalled()
{
    for (TEntry& entry : FEntries)
        entry.Recalled = entry.Seen = entry.Set = *entry.Value;
}

void TRememberedValues::TakeChanges()
{
    for (TEntry& entry : FEntries)
        if (*entry.Value != entry.Seen)
            entry.Seen = entry.Set = *entry.Value;
}

void TRememberedValues::Refresh(const std::function<void()>& show)
{
    // An inner refresh must not take changes: a fallback set by the outer one would pass for the
    // user's choice.
    if (FRefreshing) {
        show();
        return;
    }
    const QScopedValueRollback refreshing(FRefreshing, true);
    TakeChanges();
    show();
    // Only Seen follows the fallback. If the line gave 7 and show put 0, Set stays 7, and 7 is
    // what Shows judges on OK.
    for (TEntry& entry : FEntries)
        entry.Seen = *entry.Value;
}

TRememberedValues::TRecalledInPlace::TRecalledInPlace(TRememberedValues& values)
{
    // Catches edits made since the last refresh.
    values.TakeChanges();
    std::vector<const int32_t*> unshown;
    for (const TEntry& entry : values.FEntries)
        if (!entry.Shows(entry.Set))
            unshown.push_back(entry.Value);
    const auto isUnshown = [&unshown](const int32_t* value) {
        return std::find(unshown.begin(), unshown.end(), value) != unshown.end();
    };
    for (const auto& [first, second] : values.FTogether)
        if (isUnshown(first) != isUnshown(second))
            unshown.push_back(isUnshown(first) ? second : first);
    for (const TEntry& entry : values.FEntries)
        if (isUnshown(entry.Value)) {
            FWorking.emplace_back(entry.Value, *entry.Value);
            *entry.Value = entry.Recalled;
        }
}

TRememberedValues::TRecalledInPlace::~TRecalledInPlace()
{
    // Backwards, so that a value watched twice gets its own back.
    for (auto it = FWorking.rbegin(); it != FWorking.rend(); ++it)
        *it->first = it->second;
}
