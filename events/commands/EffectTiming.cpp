/*
 * Moves the time, mode and wait of a screen effect between the dialog's values, its controls and
 * an edited line. Connect must come first, as it stores the controls and makes the wait box that
 * the other methods use. The time and mode belong to the dialog and are changed through
 * references.
 */
#include "events/commands/EffectTiming.h"

#include <QCheckBox>
#include <QRadioButton>

#include "TOV_RT/ZD_Event.h"
#include "controls/DialEdits.h"
#include "events/EvCmdBase.h"
#include "events/commands/CommandDialogUtils.h"
#include "events/commands/RememberedValues.h"

void TEffectTiming::Connect(QWidget* dialog, const TEffectTimingControls& controls, TRememberedValues& remembered,
                            std::function<void()> modeChanged)
{
    FControls = controls;
    QObject::connect(FControls.Time, &TDialEdit::OnChange, dialog, [this] {
        // While the dialog updates, a time limited by the edit's bounds must not replace the one
        // read.
        if (!FUpdating)
            FTime = FControls.Time->Value();
    });
    FWaitBox = std::make_unique<TKeptFlag>(FControls.Wait, Wait, TFlagSet::WhenOne, FUpdating);
    remembered.Watch(FTime, [edit = FControls.Time](int32_t time) { return DialEditShows(edit, time); });
    remembered.Watch(FMode, [this](int32_t mode) {
        return RadioOffers({FControls.Once, FControls.Start, FControls.Stop}, mode);
    });
    ConnectRadios({FControls.Once, FControls.Start, FControls.Stop}, [this, modeChanged](int32_t tag) {
        if (FUpdating)
            return;
        FMode = tag;
        modeChanged();
    });
}

void TEffectTiming::Read(const TZynEventScriptList& lines, int32_t first)
{
    Wait = SharedCommandValues.LastWait;
    if (lines.Count() > 0) {
        const TZynEventScriptLine& line = *lines.GetLine(0);
        FTime = line.GetParam(first);
        Wait = line.GetParam(first + 1);
        // With First 2 the mode is parameter 4, so the line needs at least five; a shorter one
        // leaves the mode as it was.
        if (line.ParamCount() > first + 2)
            FMode = line.GetParam(first + 2);
    }
    // CheckRadio raises toggled, and the guard keeps that from running modeChanged.
    const TUpdatingGuard updating(FUpdating);
    CheckRadio({FControls.Once, FControls.Start, FControls.Stop}, FMode);
}

void TEffectTiming::ShowTimeAndWait()
{
    FControls.Time->SetValue(FTime);
    FWaitBox->Show();
}

void TEffectTiming::Keep() const { RememberWait(*FWaitBox); }
