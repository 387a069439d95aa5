#pragma once
// "Ajouter/Retirer objet(s)": gives the party a number of an item or takes them away; the item
// and the number are fixed or held by variables.
#include <cstdint>
#include <memory>

#include "events/EvCmdBase.h"
#include "events/commands/EvCmdSelector.h"

namespace Ui { class TFormEvCmd10320; }

struct TEvCmd10320Values {
    int32_t Operation = 0;  // 0 add, 1 take away
    int32_t ItemKind = 0;   // 0 the item, 1 the variable's
    int32_t Item = 1;
    int32_t ItemVariable = 1;
    int32_t OtherItem = 0;  // of a kind that no button stands for
    int32_t CountKind = 0;  // 0 the count, 1 the variable's
    int32_t Count = 1;
    int32_t CountVariable = 1;
    int32_t OtherCount = 0;  // of a kind that no button stands for
};

class TFormEvCmd10320 : public TFormEvCmdBase {
    Q_OBJECT

public:
    explicit TFormEvCmd10320(QWidget* owner);
    ~TFormEvCmd10320() override;

    void FormShow();
    void ButtonOkClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TFormEvCmd10320> FUi;
    TEvCmd10320Values FValues;
    TEvCmdSelector FSelector;
};
