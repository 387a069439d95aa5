#pragma once
// "Définir la position d'un véhicule": puts the raft, the ship or the airship on a cell of a
// map, given as such or held by variables, facing a direction.
#include <cstdint>
#include <memory>

#include "events/EvCmdBase.h"
#include "events/commands/EvCmdSelector.h"
#include "events/commands/PlacePart.h"

namespace Ui { class TFormEvCmd10850; }

class TFormEvCmd10850 : public TFormEvCmdBase {
    Q_OBJECT

public:
    explicit TFormEvCmd10850(QWidget* owner);
    ~TFormEvCmd10850() override;

    void FormShow();
    void ButtonOkClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TFormEvCmd10850> FUi;
    int32_t FVehicle = 0;  // 0 the raft, 1 the ship, 2 the airship
    TEvCmdSelector FSelector;
    TPlacePart FPlace;
};
