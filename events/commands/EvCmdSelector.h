#pragma once
// How the command dialogs that choose records, kinds of operand and variables work: each
// control is bound to one working value of its dialog, a refresh checks, enables and fills the
// controls from the values, and the user's changes go back into the values. Each kind of
// operand keeps its own value, so switching kinds back and forth keeps what was entered.
//
// A dialog keeps its values in a struct (remembered in a unit global, recalled when shown and
// remembered on OK only, events/commands/RememberedValues.h), binds its controls in its
// constructor, fills its lists and reads the edited line when shown, then calls Refresh:
//   FSelector.Choice(FValues.AmountKind, {FUi->RadioButton3, FUi->RadioButton4});
//   FSelector.DialEdit(FUi->DialEdit1, FValues.Amount);
//   FSelector.VariableBox(FUi->DashBox1, FValues.AmountVariable);
//   FSelector.EnabledWith(FValues.AmountKind, 0, {FUi->DialEdit1});
//   FSelector.EnabledWith(FValues.AmountKind, 1, {FUi->DashBox1, FUi->Label1});
// Every bound value is watched: one that its control cannot show is not remembered.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "events/commands/RememberedValues.h"
#include "shell/KeptFlag.h"

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QWidget;
class TCatalog;
class TDashBox;
class TDialEdit;
class TFormEvCmdBase;
class TFormSelNamedItem;
class TZynEventScriptList;
class TZynMonGroupItem;

// What a dial edit does with a value outside its bounds.
enum class TDialRange { KeepsValue, ClampsValue };

class TEvCmdSelector {
public:
    // Dialog owns the pickers, and its DataChanged is set when a picker changed names.
    explicit TEvCmdSelector(TFormEvCmdBase& dialog);
    // For a window that is not a command dialog: it owns the pickers, which set DataChanged.
    TEvCmdSelector(QWidget& window, bool& dataChanged);
    ~TEvCmdSelector();
    TEvCmdSelector(const TEvCmdSelector&) = delete;
    TEvCmdSelector& operator=(const TEvCmdSelector&) = delete;

    // Radio buttons that each stand for the value of their "Tag" property. Checking one stores
    // its tag, then refreshes unless Refreshes is false. A value that no button stands for
    // checks none and is kept until the user checks one.
    void Choice(int32_t& choice, std::initializer_list<QAbstractButton*> buttons, bool refreshes = true);
    // A list of records in table order, filled by FillRecordList; a row stands for its record's
    // id. A positive id that no row has becomes 1 when the list is filled.
    void RecordList(QComboBox* list, int32_t& id);
    // A list of named choices (row = value).
    void PositionList(QComboBox* list, int32_t& position);
    // A list of named choices whose rows stand for 1, 2, ... (FillNumberedList). A value that no
    // row stands for selects none and is kept until the user chooses a row.
    void NumberedList(QComboBox* list, int32_t& value);
    // The members of a monster group (row = position from 0). A position not below the number
    // of rows becomes 0 when the list is filled.
    void MemberList(QComboBox* list, int32_t& position);
    // Shows the value as the edit's bounds allow. With KeepsValue a value the user does not
    // change is written back as it was read; with ClampsValue the value is held to the bounds.
    void DialEdit(TDialEdit* edit, int32_t& value, TDialRange range = TDialRange::KeepsValue);
    // Two edits that show the parts of one number (minutes and seconds), each kept as read until
    // the user changes either: then both take what their edits show, so that what is written is
    // what the dialog shows.
    void DialEditPair(TDialEdit* first, int32_t& firstValue, TDialEdit* second, int32_t& secondValue);
    // Shows the variable's display name; a click opens the variable picker on it.
    void VariableBox(TDashBox* box, int32_t& variable);
    // Shows the switch's display name; a click opens the switch picker on it.
    void SwitchBox(TDashBox* box, int32_t& switchId);
    // Checked while Flag counts as set by Set; the user's click stores 1 when checked, 0 when not,
    // and a flag that is never clicked stays as read (shell/KeptFlag.h). The binding lives as long
    // as the selector.
    const TKeptFlag& CheckBox(QCheckBox* box, int32_t& flag, TFlagSet set);

    // Controls that are enabled only while Choice holds Value, or while Rule answers true; the
    // others stay as they are. Disabling empties them as EnableControls does.
    void EnabledWith(const int32_t& choice, int32_t value, std::initializer_list<QWidget*> controls);
    void EnabledWhen(std::function<bool()> rule, std::initializer_list<QWidget*> controls);
    // A step of the dialog's own, run by every refresh after the enabling and before the
    // choices are checked and the enabled controls filled (a maximum that follows the data, a
    // value shown while disabled, a fallback for a value that its control cannot show).
    void OnRefresh(std::function<void()> step);

    // Enables the controls by their rules, runs the dialogs' steps, checks the choices' buttons,
    // then fills every enabled control from its value (a check box also while disabled).
    // Updating holds for the whole refresh, which the bound controls' handlers then ignore.
    void Refresh();
    bool Updating() const { return FUpdating; }
    // A change of the program's, made as the dialog is shown, to a value read that the controls
    // cannot take (a kind with no button here): remembered as what it replaced.
    void Fallback(const std::function<void()>& change) { FRemembered.Refresh(change); }

    // The remembered values (RememberedValues.h), which every bound value is watched for. Watch
    // adds a value that the dialog binds itself; Together makes two watched values one (a
    // range), remembered only both at once.
    template <class T>
    void Recall(T& working, const T& remembered)
    {
        FRemembered.Recall(working, remembered);
    }
    template <class T>
    void Remember(T& remembered, T& working)
    {
        FRemembered.Remember(remembered, working);
    }
    void Watch(int32_t& value, std::function<bool(int32_t)> shows) { FRemembered.Watch(value, std::move(shows)); }
    void Together(const int32_t& first, const int32_t& second) { FRemembered.Together(first, second); }

    // The variable picker on Variable, as a variable box opens it; true on OK, Variable then
    // holding the chosen id. Sets the dialog's DataChanged when the picker changed the database.
    bool PickVariable(int32_t& variable);

private:
    struct TBinding;
    struct TRule;

    void Add(QWidget* control, std::function<void()> fill);
    // A dash box that shows Name of Id and opens Pick on it when clicked.
    // Offered tells whether the picker has a row for an id.
    void PickerBox(TDashBox* box, int32_t& id, bool (TEvCmdSelector::*pick)(int32_t&), std::string (*name)(int32_t),
                   bool (*offered)(int32_t));
    bool Pick(TFormSelNamedItem& picker, int32_t& id);
    bool PickSwitch(int32_t& switchId);

    QWidget& FWindow;
    bool& FDataChanged;
    bool FUpdating = false;
    std::vector<TBinding> FBindings;
    std::vector<std::unique_ptr<TKeptFlag>> FFlags;
    std::vector<std::function<void()>> FChoices;  // check the buttons
    std::vector<TRule> FRules;
    std::vector<std::function<void()>> FSteps;  // the dialog's own
    TRememberedValues FRemembered;
};

// The picker of Table's records (switches, variables) can show Id: its rows stand for the ids 1
// to the largest, and it grows the table up to the editor's limit.
bool PickerOffers(const TCatalog* table, int32_t id);

// The value of the chosen kind, one value per kind in kind order; Other for a kind outside them
// (one that no button stands for, kept with its value as read).
int32_t KindValue(int32_t kind, std::initializer_list<int32_t> values, int32_t other);
// Stores Value as the chosen kind's, or as Other for a kind outside them.
void SetKindValue(int32_t kind, int32_t value, std::initializer_list<int32_t*> values, int32_t& other);

// One row per member of the group: its number from 1, a colon and its monster's name (nothing
// after the colon when no monster has that id).
void FillMemberNames(QComboBox* list, const TZynMonGroupItem* troop);
// Lines := the one line of Code at indent 0 with an empty text and these parameters.
void WriteCommandLine(TZynEventScriptList& lines, int32_t code, std::vector<int32_t> params);
