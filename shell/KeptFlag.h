#pragma once
// A stored flag shown in a check box, where a file made elsewhere may hold a value other than 0
// and 1. The box shows whether the value counts as set; the value stays as it was read until the
// user clicks the box, and is then 1 when checked, 0 when not. What the program does to the box
// while its window's Updating flag is set is not the user's.
#include <cstdint>

#include <QMetaObject>

class QAbstractButton;

// The values that count as set: any but 0, or 1 alone.
enum class TFlagSet { WhenNonZero, WhenOne };

bool FlagIsSet(int32_t flag, TFlagSet set);

class TKeptFlag {
public:
    TKeptFlag(QAbstractButton* box, int32_t& flag, TFlagSet set, const bool& updating);
    ~TKeptFlag();
    TKeptFlag(const TKeptFlag&) = delete;
    TKeptFlag& operator=(const TKeptFlag&) = delete;

    // Checks the box when the flag counts as set; this setting is not the user's.
    void Show();
    bool IsSet() const { return FlagIsSet(FFlag, FSet); }
    // The box shows the flag itself: 0 or 1, or what the user's click made it.
    bool Shown() const { return FFlag == 0 || FFlag == 1; }
    int32_t& Value() const { return FFlag; }

private:
    QAbstractButton* FBox;
    int32_t& FFlag;
    TFlagSet FSet;
    const bool& FUpdating;
    bool FShowing = false;
    QMetaObject::Connection FClick;
};
