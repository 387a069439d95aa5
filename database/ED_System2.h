#pragma once
// The page of the menus ("Menus"): the main menu's commands in their order (quitting the game
// always follows them), the interface frame drawn on the map, the battle interface graphic,
// and whether battle animations are mirrored when the party is surprised.
#include <array>
#include <cstdint>
#include <memory>

#include <QString>

#include "TOV_RT/CorviaSheet.h"
#include "database/DataBaseBase.h"

class QPainter;
class TSystemSlotBoxes;
namespace Ui { class TFormEDSystem2; }

class TFormEDSystem2 : public TFormDataBaseBase {
    Q_OBJECT

public:
    static constexpr int32_t kCommandSlots = 8;
    static constexpr int32_t kCommandCount = 8;

    explicit TFormEDSystem2(QWidget* owner);
    ~TFormEDSystem2() override;

    void UpdateControls() override;

    // The eight boxes afresh from the record's command list.
    void FillMenuCommands();
    void ComboBoxChange(int32_t slot);
    void CheckBox1Click();
    void CheckBox2Click();
    // "Définir": the interface frame.
    void ButtonA1Click();
    // "Modifier": the battle interface graphic.
    void ButtonGClick();
    void LoadPictures();

    const TSystemSlotBoxes& CommandBoxes() const { return *FCommandBoxes; }

    // The names of the commands 0 to 8, read when the page is made.
    std::array<QString, kCommandCount + 1> CommandNames;
    TCorviaSheet FrameSheet;
    TCorviaSheet BattleSheet;

private:
    void PaintFrame(QPainter& canvas);
    void PaintBattle(QPainter& canvas);

    bool FUpdating = false;
    std::unique_ptr<TSystemSlotBoxes> FCommandBoxes;
    std::unique_ptr<Ui::TFormEDSystem2> FUi;
};
