#pragma once
// The dialogs that store into a variable the id of what lies at a cell of the map, the terrain
// or the event: the cell given as such or held by variables, these shared with the other
// placement commands.
#include <cstdint>
#include <memory>

#include "events/EvCmdBase.h"
#include "events/commands/EvCmdSelector.h"
#include "events/commands/PlacePart.h"

namespace Ui { class TFormEvCmdCellId; }

class TFormEvCmdCellId : public TFormEvCmdBase {
    Q_OBJECT

public:
    // What each of these dialogs remembers of its own.
    struct TValues {
        int32_t Kind = 0;  // of the place
        int32_t ResultVariable = 1;
    };

    ~TFormEvCmdCellId() override;

    void FormShow();
    void ButtonOkClick();

protected:
    // PlaceCaption titles the place's group and the position picker.
    TFormEvCmdCellId(QWidget* owner, int32_t code, const char* caption, const char* placeCaption,
                     TValues& remembered);
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TFormEvCmdCellId> FUi;
    TValues& FRemembered;
    int32_t FResultVariable = 1;
    TEvCmdSelector FSelector;
    TPlacePart FPlace;
};
