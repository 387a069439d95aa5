#pragma once
// "Définir l'apparence du monstre": a monster's picture from the Monster folder and the hue
// its colours are turned by, in steps of 10 degrees. And the preview both it and the monsters
// page draw.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "TOV_RT/CorviaSheet.h"
#include "shell/ZynBase.h"

class QPainter;
namespace Ui { class TFormSelMonster; }

// A board of Width x Height filled with the colour of the sheet's palette entry 0, the sheet
// drawn centred on it at Opacity, copied to the canvas at (0, 0).
void PaintMonsterPreview(QPainter& canvas, TCorviaSheet& sheet, int32_t width, int32_t height, int32_t opacity);
// The picture of that name from the Monster folder, its hue turned by Hue; a missing or
// unreadable file leaves the sheet empty.
void LoadMonsterPicture(TCorviaSheet& sheet, const std::string& name, int32_t hue);

class TFormSelMonster : public TFormZynBase {
    Q_OBJECT

public:
    // The slider's position for a hue, and the hue of a position.
    static int32_t HueToPosition(int32_t hue);
    static int32_t PositionToHue(int32_t position);

    explicit TFormSelMonster(QWidget* owner);
    ~TFormSelMonster() override;

    // In, the monster's picture and hue; out, the chosen ones. The slider shows hues in steps
    // of ten: a hue between them stays as given until the slider moves.
    std::string Name;
    int32_t Hue = 0;

    void FormShow();
    void IconListBox1Click();
    void Slider1Change();

    TCorviaSheet Sheet;
    // The picture's palette as loaded, before any turn of its hue.
    std::array<TPaletteEntry, 256> SavedPalette{};
    bool Updating = false;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The preview's picture turned by Hue.
    void TurnPicture();

    std::unique_ptr<Ui::TFormSelMonster> FUi;
};
