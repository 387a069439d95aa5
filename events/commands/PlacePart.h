#pragma once
// The place that the placement commands name: a cell given as such, on the edited map or on a
// map chosen with it, or a cell held by variables. The given cell is chosen in the position
// picker; the variables are the ones that these commands share for the run.
#include <cstdint>
#include <string>
#include <vector>

class QAbstractButton;
class QGroupBox;
class TDashBox;
class TEvCmdSelector;
class TFormEvCmdBase;
class TZynEventScriptLine;

struct TPlaceValues {
    int32_t Kind = 0;  // 0 the given cell, 1 the cell held by the variables
    int32_t MapId = 0;
    int32_t X = 0;
    int32_t Y = 0;
    int32_t Direction = 0;  // 0 unchanged, 1 up, 2 right, 3 down, 4 left
    int32_t MapVariable = 1;
    int32_t XVariable = 1;
    int32_t YVariable = 1;
    int32_t OtherMap = 0;  // of a kind that no button stands for
    int32_t OtherX = 0;
    int32_t OtherY = 0;
};

class TPlacePart {
public:
    // Which of the place's values the command holds besides the cell.
    struct TShape {
        bool Map;        // a map chosen with the cell; without, the cell is on the edited map
        bool Direction;  // the direction faced there
    };
    struct TControls {
        QGroupBox* Group;  // its title is the picker's caption
        QAbstractButton* Given;        // tag 0
        QAbstractButton* ByVariables;  // tag 1
        TDashBox* CellBox;
        TDashBox* MapVariableBox;  // with a map only
        TDashBox* XVariableBox;
        TDashBox* YVariableBox;
    };

    TPlacePart(TFormEvCmdBase& dialog, TEvCmdSelector& selector, TShape shape);

    // Binds the controls of the dialog's form, once it is set up, to Values through the
    // dialog's selector. The dialog itself enables the cell box with kind 0 and the variables
    // with kind 1.
    void Bind(const TControls& controls);

    TPlaceValues Values;

    // At show, before the line is read: the default cell on the edited map, direction 0 and
    // the shared variables; the kind is the dialog's.
    void Start();
    // The place from Line's parameters from First on: the kind, then the map when the command
    // has one, X and Y (the cell's or their variables' by the kind), then the direction.
    void Read(const TZynEventScriptLine& line, int32_t first);
    // The parameters in the same order.
    std::vector<int32_t> Params() const;
    // Stores the variables as the shared ones (the map's only when the command has a map), those
    // a variable box stood for.
    void Remember();

    // The cell box: the position picker on the place, under the group's caption.
    void CellBoxClick();

private:
    // "%.4d:%s (%.3d,%.3d)" with the map's name, "?" for a map without entry; "(%.3d,%.3d)"
    // on the edited map.
    std::string CellText() const;

    TFormEvCmdBase& FDialog;
    TEvCmdSelector& FSelector;
    const TShape FShape;
    TControls FControls{};
};
