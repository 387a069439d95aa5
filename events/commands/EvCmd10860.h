#pragma once
// "Modifier la position d'un évènement": moves an event of the map, or the one that runs the
// command, to a cell of the map, given as such or held by variables, facing a direction.
#include <cstdint>
#include <memory>

#include "events/EvCmdBase.h"
#include "events/TargetList.h"
#include "events/commands/EvCmdSelector.h"
#include "events/commands/PlacePart.h"

namespace Ui { class TFormEvCmd10860; }

class TFormEvCmd10860 : public TFormEvCmdBase {
    Q_OBJECT

public:
    explicit TFormEvCmd10860(QWidget* owner);
    ~TFormEvCmd10860() override;

    void FormShow();
    void ComboBox1Change(int row);
    void ButtonOkClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TFormEvCmd10860> FUi;
    int32_t FEvent = kTargetThisEvent;
    TEvCmdSelector FSelector;
    TPlacePart FPlace;
    TTargetList FEvents;
};
