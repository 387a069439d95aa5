#pragma once
// The teleport command's dialog: the party goes to a cell of a map, chosen in the position
// picker under this dialog's caption. Its own window never shows.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "events/EvCmdBase.h"

namespace Ui { class TFormEvCmd10810; }

// What the position picker is given and, on OK, gives back.
struct TPlaceChoice {
    std::string Caption;
    TZynMapTree* MapTree = nullptr;
    int32_t MapId = 0;
    TZynMap* LiveMap = nullptr;  // the shown map, seen with its unsaved changes
    int32_t PosX = -1;           // (-1, -1): no cell
    int32_t PosY = -1;
    int32_t Direction = 0;  // 0 unchanged, 1 up, 2 right, 3 down, 4 left
    bool AnyEntry = false;         // areas are listed and may be chosen themselves
    bool PositionRequired = true;  // OK needs a cell; without, a chosen map is enough
    bool MapFixed = false;         // only a cell of MapId can be chosen
    bool HasDirection = true;      // the direction is offered and read back
};
// Shows the picker modally over Owner; true on OK, Choice then holding the chosen place.
using TPlacePicker = std::function<bool(QWidget* owner, TPlaceChoice& choice)>;
// The picker in use: ShowMapSetPlace from the start, a test's own in tests. Without one the
// teleport dialog chooses nothing and the quick teleport event stays unavailable.
void SetPlacePicker(TPlacePicker picker);
// The map's position picker "Choisir l'endroit", captioned as the caller says.
bool ShowMapSetPlace(QWidget* owner, TPlaceChoice& choice);
// What every command dialog does to choose a place: the picker in use over Owner, the view
// position of the tree's current entry put back afterwards, also on failure. False on Cancel
// or without a picker.
bool PickPlace(QWidget* owner, TPlaceChoice& choice);

class TFormEvCmd10810 : public TFormEvCmdBase {
    Q_OBJECT

public:
    explicit TFormEvCmd10810(QWidget* owner);
    ~TFormEvCmd10810() override;

    // Lets the user choose the place; true when confirmed, Lines then holding the one line.
    bool Execute() override;

private:
    std::unique_ptr<Ui::TFormEvCmd10810> FUi;
};
