#pragma once
// The base of every event command's dialog, what the choosers give it and take back, the
// values several dialogs remember together for the run, and the dialogs by command code.
#include <cstdint>
#include <memory>
#include <string>

#include "shell/ZynBase.h"

class TZynEventItem;
class TZynEventScriptList;
class TZynMap;
class TZynMapTree;
class TZynMonGroupItem;
namespace Ui { class TFormEvCmdBase; }

class TFormEvCmdBase : public TFormZynBase {
    Q_OBJECT

public:
    // Code is the command's, and the help topic of its "Aide" button.
    TFormEvCmdBase(QWidget* owner, int32_t code);
    ~TFormEvCmdBase() override;

    // Shows the dialog modally; true when it closed with OK, Lines then holding the command's
    // new lines with the head at indent 0. Cancel leaves Lines untouched.
    virtual bool Execute();

    const int32_t Code;
    // Set when a picker of the dialog wrote into the database, whatever the dialog's result.
    bool DataChanged = false;
    // The caller's: empty for a new command, else the command's whole block.
    TZynEventScriptList* Lines = nullptr;
    int32_t EventId = 0;                // the map event being edited, 0 elsewhere
    TZynEventItem* Event = nullptr;     // the editor's copy of that event
    TZynMapTree* MapTree = nullptr;
    TZynMap* Map = nullptr;             // none in battle events
    TZynMonGroupItem* Troop = nullptr;  // only in battle events

protected:
    void ButtonHelpClick();

private:
    std::unique_ptr<Ui::TFormEvCmdBase> FUi;
};

// The picture settings that the show, move and erase picture dialogs share.
struct TPictureSettings {
    int32_t Number = 1;
    std::string Name;
    int32_t PositionMode = 0;  // 0 the given X and Y, 1 the variables'
    int32_t X = 160;
    int32_t Y = 120;
    int32_t XVariable = 1;
    int32_t YVariable = 1;
    int32_t OtherX = 0;  // of a mode that no button stands for
    int32_t OtherY = 0;
    int32_t ScrollWithMap = 0;
    int32_t Magnification = 100;
    int32_t UpperTransparency = 0;
    int32_t LowerTransparency = 0;
    int32_t TransparentColor = 1;  // 1 used, 0 none
    int32_t Red = 100;
    int32_t Green = 100;
    int32_t Blue = 100;
    int32_t Saturation = 100;
    int32_t Effect = 0;  // 0 none, 1 rotation, 2 wave
    int32_t RotationSpeed = 5;
    int32_t WaveAmplitude = 5;
    int32_t OtherEffectValue = 0;  // of an effect that no button stands for
};

// What several command dialogs remember together from their last OK, for the whole run.
struct TSharedCommandValues {
    // The variables of a map id, x and y (10820, 10830, 10850; x and y also 10860, 10910, 10920).
    int32_t LastMapVariable = 1;
    int32_t LastXVariable = 1;
    int32_t LastYVariable = 1;
    int32_t LastScreenTransition = -1;  // 11010, 11020
    TPictureSettings LastPictureSettings;  // 11110, 11120, 11130
    int32_t LastLabel = 1;  // 12110, 12120
    // Wait for the end (11030, 11040, 11050, 11060, 11120, 11210, 11320, 13260).
    bool LastWait = true;
    int32_t LastMonster = 0;  // the battle's member (1006, 13110, 13120, 13130, 13150)
};
extern TSharedCommandValues SharedCommandValues;

// The dialogs by command code. Each dialog's unit registers its class as the program starts:
//   const TCommandDialogRegistration kRegistration(kCmdTeleport, &MakeCommandDialog<TFormEvCmd10810>);
using TCommandDialogClass = std::unique_ptr<TFormEvCmdBase> (*)(QWidget* owner);

template <class T>
std::unique_ptr<TFormEvCmdBase> MakeCommandDialog(QWidget* owner)
{
    return std::make_unique<T>(owner);
}

struct TCommandDialogRegistration {
    TCommandDialogRegistration(int32_t code, TCommandDialogClass dialogClass);
};

bool HasCommandDialog(int32_t code);
// The dialog of Code with Owner as owner; nullptr for a code without one.
std::unique_ptr<TFormEvCmdBase> CreateCommandDialog(int32_t code, QWidget* owner);

// What a chooser gives the dialog it runs.
struct TCommandContext {
    TZynEventScriptList* Lines = nullptr;
    int32_t EventId = 0;
    TZynEventItem* Event = nullptr;
    TZynMapTree* MapTree = nullptr;
    TZynMap* Map = nullptr;
    TZynMonGroupItem* Troop = nullptr;
};

// Runs the dialog of Code as the choosers do: made with Owner as owner and centred on it, given
// the context, Execute, released (also when Execute raises). Answers Execute's result, false
// for a code without a dialog. DataChanged is set when the dialog set its own.
bool RunCommandDialog(int32_t code, QWidget* owner, const TCommandContext& context, bool& dataChanged);
