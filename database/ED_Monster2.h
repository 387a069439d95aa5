#pragma once
// "Propriétés de l'attaque": one action of a monster, what it does, under which precondition,
// with which priority and which switches it turns on or off. The dialog edits its own record;
// the values it ends with, confirmed or not, are where the next new action starts.
#include <cstdint>
#include <memory>

#include "shell/ZynBase.h"

class TDialEdit;
class TZynMonsterActItem;
namespace Ui { class TFormEDMonsterAct; }

class TFormEDMonsterAct : public TFormZynBase {
    Q_OBJECT

public:
    // The eight basic actions, as the lists show them.
    static const char* const kBasicActions[8];

    explicit TFormEDMonsterAct(QWidget* owner);
    // Remembers the record's values for the next new action.
    ~TFormEDMonsterAct() override;

    // The action edited; the caller assigns an existing action into it before showing.
    std::unique_ptr<TZynMonsterActItem> Action;
    // A switch picker changed the names or the number of switches.
    bool DataChanged = false;
    bool Updating = false;

    void FormShow();
    void LayoutPrecondition();
    void RefreshControls();
    void KindClick(uint8_t kind);
    void ComboBox1Change();
    void ComboBox2Change();
    void ComboBox3Change();
    void ComboBox4Change();
    void ValueChange(TDialEdit& edit, int32_t& field);
    // "Utiliser" of the switch turned on or off: each box stores its own byte only.
    void CheckBoxClick(uint8_t TZynMonsterActItem::*field, bool checked);
    // One of the three switch boxes: its switch chosen in the switch picker.
    void DashBoxClick(int32_t& switchId);
    void ButtonOkClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TFormEDMonsterAct> FUi;
};
