#pragma once
// The dialogs that give a hero a new name or title. The text starts as the hero's current one
// and choosing another hero replaces it with that hero's, so the author edits from what the
// hero has now; only the hero is remembered.
#include <cstdint>
#include <string>

#include "events/EvCmdBase.h"
#include "events/commands/EvCmdSelector.h"

class QAbstractButton;
class QComboBox;
class QLineEdit;
class TZynPlayerItem;

class TFormEvCmdHeroText : public TFormEvCmdBase {
    Q_OBJECT

public:
    ~TFormEvCmdHeroText() override;

    void FormShow();
    void ComboBox1Change();
    void OverEdit1Change();
    void ButtonOkClick();

protected:
    struct TControls {
        QComboBox* List;  // the heroes
        QLineEdit* Edit;  // the new text
        QAbstractButton* Ok;
        QAbstractButton* Cancel;
        QAbstractButton* Help;
    };

    // Field is the hero's text that the command changes; RememberedHero the dialog's own.
    TFormEvCmdHeroText(QWidget* owner, int32_t code, std::string TZynPlayerItem::*field, int32_t& rememberedHero);
    // Wires the controls of the dialog's form, once it is set up.
    void Bind(const TControls& controls);
    void showEvent(QShowEvent* event) override;

private:
    // The current text of hero FHero, when there is one.
    void TakeHeroText();

    std::string TZynPlayerItem::*const FField;
    int32_t& FRememberedHero;
    TControls FControls{};
    int32_t FHero = 1;
    std::string FText;
    TEvCmdSelector FSelector;
};
