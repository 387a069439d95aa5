#pragma once
// What the command dialogs share: their three buttons, radio groups told apart by tag, record
// lists filled from the database, the list of characters a command can act on (events/TargetList.h),
// the cell a new command starts on, and the commands that write their line without showing a window.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

#include <QStringList>

#include "events/EvCmdBase.h"
#include "events/TargetList.h"
#include "platform/Geometry.h"
#include "shell/RecordBoxes.h"

class QAbstractButton;
class QComboBox;
class QRadioButton;
class TCatalog;
class TDialEdit;
class TKeptFlag;
class TSlider;

// Wires the buttons of a shown dialog: OK runs OkClick, then the dialog closes with OK;
// "Annuler" closes it with Cancel; "Aide" opens the help at the command's code.
void ConnectCommandButtons(TFormEvCmdBase* dialog, QAbstractButton* ok, QAbstractButton* cancel,
                           QAbstractButton* help, std::function<void()> okClick);

// The value a radio button stands for: its "Tag" property.
int32_t RadioTag(const QAbstractButton* button);
// Checks the button of Group whose tag is Value; with no such tag none stays checked.
void CheckRadio(const std::vector<QAbstractButton*>& group, int32_t value);
// Some button of Group has Value as its tag.
bool RadioOffers(const std::vector<QAbstractButton*>& group, int32_t value);
// Runs Click with the tag of each button of Group that becomes checked, by the user or by
// CheckRadio; the handler itself ignores what happens while its dialog is updating.
void ConnectRadios(std::initializer_list<QRadioButton*> group, std::function<void(int32_t tag)> click);

// Fills Box with the names of the table's records in table order, each row keeping its record's
// id (RecordBoxes). No table leaves the box empty.
void FillRecordList(QComboBox* box, const TCatalog* catalog);
// Fills Box with fixed rows that stand for 1, 2, ..., so that it serves as a record list.
void FillNumberedList(QComboBox* box, const QStringList& texts);
// SelectRecord (RecordBoxes) selects a record in a list filled by FillRecordList; the caller runs
// it on enabled lists only, as a disabled list shows no selection.

// Shows Value in Edit and keeps it as the edit clamps it to its bounds, so that what is written is
// what was shown.
void ShowDialValue(TDialEdit* edit, int32_t& value);

// What a control can show as it is, for the values a dialog remembers (RememberedValues.h): a
// number within the edit's bounds; a row of the list.
bool DialEditShows(const TDialEdit* edit, int32_t value);
bool ListHasRow(const QComboBox* list, int32_t row);

// On OK: the wait option that the next command that waits starts with (SharedCommandValues), the
// box's state unless it shows a flag kept as read.
void RememberWait(const TKeptFlag& box);

// Sets a dialog's updating flag for its lifetime and gives the flag its former value back, also
// when an exception passes, so that guards may nest.
class TUpdatingGuard {
public:
    explicit TUpdatingGuard(bool& updating) : FUpdating(updating), FFormer(updating) { FUpdating = true; }
    ~TUpdatingGuard() { FUpdating = FFormer; }
    TUpdatingGuard(const TUpdatingGuard&) = delete;
    TUpdatingGuard& operator=(const TUpdatingGuard&) = delete;

private:
    bool& FUpdating;
    const bool FFormer;
};

// A slider and a dial edit that show one value, the edit at Factor times the slider's position.
// Moving the slider sets the edit, unless Updating. Any change of the edit, the program's too,
// stores its value, moves the slider to the value div Factor and runs Changed, with Updating
// set meanwhile so that the slider's move does not come back to the edit.
void CoupleSliderAndDial(TSlider* slider, TDialEdit* edit, int32_t factor, bool& updating, int32_t& value,
                         std::function<void()> changed);

// The cell a new command starts on: the edited event's own cell, else about the middle of the
// map editor's view of the tree's current map, inside Map; (0, 0) without a map.
TPoint DefaultCell(const TZynMapTree* mapTree, const TZynMap* map, const TZynEventItem* event);

// A command without parameters or window: Execute replaces Lines by the one line of its code
// and answers true, for a new command as for an edited one.
class TFormEvCmdNoWindow : public TFormEvCmdBase {
    Q_OBJECT

public:
    bool Execute() override;

protected:
    // The caption is never shown; it names the command like the other dialogs' captions.
    TFormEvCmdNoWindow(QWidget* owner, int32_t code, const char* caption);
};
