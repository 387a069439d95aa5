#pragma once
// "Sélectionnez l'animation de combat": the picture of a battle animation, from the folder
// "Battle" (96-pixel cells) on the first page or "Battle2" (128-pixel cells) on the second.
#include <cstdint>
#include <memory>
#include <string>

#include "TOV_RT/CorviaSheet.h"
#include "shell/ZynBase.h"

class QPainter;
class TIconListBox;
class TScrollFrame;
namespace Ui { class TFormSelBattle; }

class TFormSelBattle : public TFormZynBase {
    Q_OBJECT

public:
    explicit TFormSelBattle(QWidget* owner);
    ~TFormSelBattle() override;

    // In and out: the material name (no extension, no package suffix) and its folder.
    std::string Name;
    uint8_t Large = 0;
    TCorviaSheet Sheet;

    void FormShow();
    // Fills the active page's list with the current name selected.
    void FillList();
    void ListClick();
    int32_t ActivePage() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    TIconListBox* List() const;
    TScrollFrame* Preview() const;
    void PaintPreview(QPainter& canvas, int32_t page);

    std::unique_ptr<Ui::TFormSelBattle> FUi;
};
