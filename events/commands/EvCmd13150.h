#pragma once
// "Faire apparaître un monstre caché": a hidden member of the battle's group appears.
#include <cstdint>
#include <memory>

#include "events/EvCmdBase.h"
#include "events/commands/EvCmdSelector.h"

namespace Ui { class TFormEvCmd13150; }

class TFormEvCmd13150 : public TFormEvCmdBase {
    Q_OBJECT

public:
    explicit TFormEvCmd13150(QWidget* owner);
    ~TFormEvCmd13150() override;

    void FormShow();
    void ButtonOkClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TFormEvCmd13150> FUi;
    int32_t FMonster = 0;  // a member of the group, from 0
    TEvCmdSelector FSelector;
};
