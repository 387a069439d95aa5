#pragma once
// The page of the terrains ("Types de terrains"): what walking on a terrain does, and the
// battle background it gives, shown on the battle screen with the floor the combatants stand
// on, whose top line, height and depth the author drags with the mouse.
#include <cstdint>
#include <memory>

#include "TOV_RT/CorviaSheet.h"
#include "database/DataBaseBase.h"

class QCheckBox;
class TDialEdit;
class TZynGroundItem;
namespace Ui { class TFormEDGround; }

class TFormEDGround : public TFormDataListPage {
    Q_OBJECT

public:
    static constexpr int32_t kPreviewWidth = 320;
    static constexpr int32_t kPreviewHeight = 240;

    // What a press on the preview took hold of.
    enum class THandle { None = -1, TopLine = 0, BottomLine = 1, Floor = 2 };

    explicit TFormEDGround(QWidget* owner);
    ~TFormEDGround() override;

    // The floor's height in preview pixels for a slope in thousandths of a radian.
    static int32_t FloorHeight(int32_t slope);
    // The slope that puts the bottom line at Bottom below Top; the bottom is first kept
    // between the top and the top + 120, where the arc sine is defined.
    static int32_t SlopeOf(int32_t top, int32_t bottom);

    void UpdateControls() override;

    // Draws the preview board afresh (the floor's lines from the top line and the record's
    // slope and depth), stores the top line in the record and repaints the preview.
    void RepaintPreview();
    void LoadPictures();

    void DisplayClick(int32_t value);
    void KindClick(int32_t tag);
    void PresetClick(int32_t tag);
    // A special-start box or chance edit of the bit Bit.
    void SpecialBoxClick(int32_t bit);
    void SpecialEditChange(int32_t bit);
    void BitBtn1Click();
    void BitBtn2Click();
    void Button1Click();
    void DashBoxClick();
    void ScrollFrame1DblClick();
    void ScrollFrame1MouseDown(Qt::MouseButton button, int32_t x, int32_t y);
    void ScrollFrame1MouseMove(Qt::KeyboardModifiers shift, int32_t x, int32_t y);
    void ScrollFrame1MouseUp();

    // Zero-size stand-in of the capture: a drag keeps the implicit grab of the preview.
    QWidget* DummyPaintBox1;

    TCorviaSheet Backdrop;
    TCorviaSheet BackgroundFrame;
    TCorviaSheet ForegroundFrame;
    TCorviaBoard PreviewBoard;
    // The floor's lines in preview pixels.
    int32_t TopLine = 0;
    int32_t BottomLine = 0;
    // The drag: what is held, whether a left-button drag runs, what the press found, and the
    // pointer's last step position (x for the floor, y for a line).
    THandle Handle = THandle::None;
    bool Dragging = false;
    int32_t PressLine = 0;
    int32_t PressSlope = 0;
    int32_t PressDepth = 0;
    int32_t LastStep = 0;

protected:
    void FillControls() override;

private:
    TZynGroundItem* Ground() const;
    // The chance field and the edit of a special start's bit.
    int32_t& Chance(int32_t bit) const;
    TDialEdit* ChanceEdit(int32_t bit) const;
    QCheckBox* SpecialBox(int32_t bit) const;
    // The chances of the allowed special starts other than Bit's, at most 100.
    int32_t OtherChances(int32_t bit) const;
    // A box or an edit that writes one field as it changes; After runs once it is stored.
    void Bind(QCheckBox* box, uint8_t TZynGroundItem::*field, void (TFormEDGround::*after)() = nullptr);
    void Bind(TDialEdit* edit, int32_t TZynGroundItem::*field);
    void ClearDrag();
    void EndDrag();

    std::unique_ptr<Ui::TFormEDGround> FUi;
};
