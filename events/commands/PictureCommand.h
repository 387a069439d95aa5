#pragma once
// What the show and move picture dialogs share: the controls both lay out under the same names,
// bound to the picture settings; the reading of the parameters both lines hold in the same
// places; and the effects box with its summary and the effects dialog it opens.
#include <cstdint>
#include <string>
#include <vector>

#include "controls/DashBox.h"
#include "events/EvCmdBase.h"
#include "events/commands/EvCmdSelector.h"
#include "platform/qt/QtStrings.h"

class QWidget;
class TZynEventScriptLine;

// "Couleurs (R100,G100,B100,S100) " and the effect with its speed or amplitude.
std::string PictureEffectsText(const TPictureSettings& settings);
// The effects dialog on Settings, with Owner as owner; true on OK, Settings then changed.
bool EditPictureEffects(QWidget* owner, TPictureSettings& settings);
// Watches the values that the effects dialog shows, for the dialog's remembered values.
void WatchPictureEffects(TEvCmdSelector& selector, TPictureSettings& settings);

// The number, the position, the magnification, the tone and the effect; both transparencies
// from the upper half's, as lines older than the lower half's have only that one.
void ReadPictureLine(TPictureSettings& settings, const TZynEventScriptLine& line);
// Parameters 0 to 13: those ReadPictureLine reads, 4 and 7 as 0, 13 as 0 without an effect.
std::vector<int32_t> PictureParams(const TPictureSettings& settings);

// Binds the controls that both dialogs' forms name alike.
template <class TUi>
void BindPictureControls(TEvCmdSelector& selector, TPictureSettings& settings, TUi& ui, QWidget* owner)
{
    selector.DialEdit(ui.DialEdit1, settings.Number);
    selector.Choice(settings.PositionMode, {ui.RadioButtonA1, ui.RadioButtonA2});
    selector.DialEdit(ui.DialEditA1X, settings.X);
    selector.DialEdit(ui.DialEditA1Y, settings.Y);
    selector.VariableBox(ui.DashBoxA2X, settings.XVariable);
    selector.VariableBox(ui.DashBoxA2Y, settings.YVariable);
    selector.EnabledWith(settings.PositionMode, 0, {ui.LabelA1X, ui.DialEditA1X, ui.LabelA1Y, ui.DialEditA1Y});
    selector.EnabledWith(settings.PositionMode, 1, {ui.LabelA2X, ui.DashBoxA2X, ui.LabelA2Y, ui.DashBoxA2Y});
    selector.DialEdit(ui.DialEdit2, settings.Magnification);
    selector.DialEdit(ui.DialEdit3, settings.UpperTransparency);
    selector.DialEdit(ui.DialEdit4, settings.LowerTransparency);
    selector.OnRefresh([&settings, box = ui.DashBox2] { box->SetText(ToQString(PictureEffectsText(settings))); });
    WatchPictureEffects(selector, settings);
    QObject::connect(ui.DashBox2, &TDashBox::OnClick, owner, [&selector, &settings, owner] {
        if (!selector.Updating() && EditPictureEffects(owner, settings))
            selector.Refresh();
    });
}
