#include "events/commands/EvCmd10680.h"

#include "TOV_RT/ZD_Event.h"
#include "events/EventCommands.h"
#include "events/commands/EvCmdSelector.h"
#include "platform/qt/WindowPosition.h"
#include "shell/SelSystem.h"

namespace {

const TCommandDialogRegistration kEvCmd10680Registration(kCmdSystemGraphic, &MakeCommandDialog<TFormEvCmd10680>);

}  // namespace

TFormEvCmd10680::TFormEvCmd10680(QWidget* owner) : TFormEvCmdBase(owner, kCmdSystemGraphic)
{
    setWindowTitle(QStringLiteral("Modifier l'apparence du système"));
}

bool TFormEvCmd10680::Execute()
{
    TFormSelSystem picker(this);
    // This dialog, never shown, stands centred on the chooser.
    CenterOnOwner(&picker);
    picker.setWindowTitle(windowTitle());
    // A new command starts with no graphic, stretched, in the first font.
    if (Lines->Count() > 0) {
        const TZynEventScriptLine& line = *Lines->GetLine(0);
        picker.Name = line.Text;
        picker.WallpaperStyle = line.GetParam(0);
        picker.FontIndex = line.GetParam(1);
    }
    if (picker.exec() != QDialog::Accepted)
        return false;
    WriteCommandLine(*Lines, kCmdSystemGraphic, {picker.WallpaperStyle, picker.FontIndex});
    Lines->GetLine(0)->Text = picker.Name;
    return true;
}
