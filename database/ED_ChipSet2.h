#pragma once
// "Rendre un terrain uniforme": one terrain chosen for every lower tile of a tile set.
#include <cstdint>
#include <memory>

#include "shell/ZynBase.h"

namespace Ui { class TFormEDChipSetGroundAll; }

class TFormEDChipSetGroundAll : public TFormZynBase {
    Q_OBJECT

public:
    explicit TFormEDChipSetGroundAll(QWidget* owner);
    ~TFormEDChipSetGroundAll() override;

    // In, the terrain first selected; out after OK, the one chosen (0 when none could be).
    int32_t Terrain = 1;

    void FormShow();
    void ButtonOkClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TFormEDChipSetGroundAll> FUi;
};
