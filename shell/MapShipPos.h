#pragma once
// "Placer un véhicule": which vehicle's start position goes on the chosen cell.
#include <cstdint>
#include <memory>

#include "shell/ZynBase.h"

namespace Ui { class TFormMapShipPos; }

class TFormMapShipPos : public TFormZynBase {
    Q_OBJECT

public:
    explicit TFormMapShipPos(QWidget* owner);
    ~TFormMapShipPos() override;

    // The start position kind, set by OK: 1 raft, 2 boat, 3 airship.
    int32_t Vehicle = 1;

protected:
    // A double click on a vehicle's button presses OK.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ButtonOkClick();

    std::unique_ptr<Ui::TFormMapShipPos> FUi;
};
