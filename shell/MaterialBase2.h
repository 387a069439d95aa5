#pragma once
// "Prévisualisation": the author clicks the colour of an 8-bit picture that is to be
// transparent; OK makes that colour palette index 0, the index transparent sheets leave
// undrawn, without changing how the picture looks.
#include <array>
#include <cstdint>
#include <memory>

#include "shell/ZynBase.h"
#include <QImage>
#include <QList>

#include "TOV_RT/Picture.h"

class QPainter;
class QTimer;
class TOpaquePaintBox;
class TWheelMaster;
namespace Ui { class TFormMaterialBase2; }

class TFormMaterialBase2 : public TFormZynBase {
    Q_OBJECT

public:
    explicit TFormMaterialBase2(QWidget* owner = nullptr);
    ~TFormMaterialBase2() override;

    // The caller's 8-bit picture, given before showing; changed in place on OK.
    ::Picture* Picture = nullptr;
    // The controls that live outside the form's layout.
    TOpaquePaintBox* PaintBox1 = nullptr;  // inside the scroll frame's view
    QTimer* Timer1 = nullptr;
    TWheelMaster* WheelMaster1 = nullptr;

    ::Picture WorkCopy;
    int32_t Zoom = 1;
    std::array<TPaletteEntry, 256> Palette{};
    QList<QRgb> ColorTable;
    int32_t TransparentIndex = 0;
    int32_t BlinkPhase = 0;

    void FormShow();
    void UpdateLayout();
    void ButtonZoomInClick();
    void ButtonZoomOutClick();
    void ScrollFrame1Change();
    void Timer1Timer();
    void PaintBox1Paint(QPainter& canvas);
    void PaintBox1MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void WheelMaster1Scrolled();
    void ButtonOKClick();
    void ButtonHelpClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TFormMaterialBase2> FUi;
    QImage FImage;  // WorkCopy's pixels, drawn through a colour table
};
