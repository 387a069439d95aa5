#pragma once
// What the screen effects that run once for a time, start running, or stop share ("Flasher
// l'écran", "Faire trembler l'écran"): the three mode buttons, the time in tenths of a second and
// "Attendre la fin", whose state the other commands that wait share.
#include <cstdint>
#include <functional>
#include <memory>

#include "shell/KeptFlag.h"

class QCheckBox;
class QRadioButton;
class QWidget;
class TDialEdit;
class TRememberedValues;
class TZynEventScriptList;

struct TEffectTimingControls {
    QRadioButton* Once;  // tag 0, for the time
    QRadioButton* Start;  // tag 1
    QRadioButton* Stop;   // tag 2
    TDialEdit* Time;
    QCheckBox* Wait;
};

class TEffectTiming {
public:
    // Time and Mode: the dialog's values; nothing is stored while Updating is set.
    TEffectTiming(bool& updating, int32_t& time, int32_t& mode) : FUpdating(updating), FTime(time), FMode(mode) {}
    TEffectTiming(const TEffectTiming&) = delete;
    TEffectTiming& operator=(const TEffectTiming&) = delete;

    // Once the dialog's form is set up. A mode the user checks then runs ModeChanged. The time,
    // the mode and the wait are watched among the dialog's Remembered values.
    void Connect(QWidget* dialog, const TEffectTimingControls& controls, TRememberedValues& remembered,
                 std::function<void()> modeChanged);

    // Kept as read until the user clicks its box; set only when 1.
    int32_t Wait = 1;

    // When shown, after the dialog's remembered values: the shared wait, then the time, wait and
    // mode of an edited line (parameters First to First + 2; older lines end before the mode).
    // Checks the mode's button, which runs nothing.
    void Read(const TZynEventScriptList& lines, int32_t first);
    // The time and the wait into their controls; the caller holds Updating, so a time the edit
    // cannot show stays as read.
    void ShowTimeAndWait();
    // On OK: the wait the next command that waits starts with, unless kept as read.
    void Keep() const;

private:
    TEffectTimingControls FControls{};
    std::unique_ptr<TKeptFlag> FWaitBox;
    bool& FUpdating;
    int32_t& FTime;
    int32_t& FMode;
};
