/*
 * Turns a direction and a distance chosen by the user into a signed cell offset. The caller sets
 * MapWidth and MapHeight before showing the dialog, because showing it bounds the distance by them
 * and restores the last choice. OK fills ShiftX and ShiftY and remembers the choice for the next
 * dialog.
 */
#include "shell/MapShift.h"

#include <QShowEvent>

#include "platform/GlobalReset.h"
#include "ui_MapShift.h"

namespace {

// The direction codes: 8 up, 4 left, 6 right, 2 down (the keypad's arrows); 0 none yet.
enum : int32_t { kNoDirection = 0, kUp = 8, kLeft = 4, kRight = 6, kDown = 2 };

struct TMapShiftMemory {
    int32_t Direction = kNoDirection;
    int32_t Distance = 1;
};
TMapShiftMemory MapShiftMemory;

const GlobalResetEntry kMapShiftReset([] { MapShiftMemory = TMapShiftMemory(); });

// A button without the Tag property yields 0, which is kNoDirection.
int32_t DirectionOf(const QRadioButton* button) { return button->property("Tag").toInt(); }

}  // namespace

TFormMapShift::TFormMapShift(QWidget* owner) : TFormZynBase(owner), FUi(std::make_unique<Ui::TFormMapShift>())
{
    FUi->setupUi(this);
    for (QRadioButton* button : {FUi->RadioButton1, FUi->RadioButton2, FUi->RadioButton3, FUi->RadioButton4})
        connect(button, &QRadioButton::toggled, this, [this, button](bool checked) {
            // toggled also fires for the button being switched off; the newly checked one sets the
            // limit.
            if (checked)
                RadioButtonClick(button);
        });
    connect(FUi->ButtonOk, &QPushButton::clicked, this, &TFormMapShift::ButtonOkClick);
    connect(FUi->ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TFormMapShift::~TFormMapShift() = default;

void TFormMapShift::showEvent(QShowEvent* event)
{
    TFormZynBase::showEvent(event);
    // A spontaneous show comes from the window system, such as a restore after minimizing, and
    // must not overwrite what the user has entered.
    if (!event->spontaneous())
        FormShow();
}

QRadioButton* TFormMapShift::ButtonOfDirection(int32_t direction) const
{
    for (QRadioButton* button : {FUi->RadioButton1, FUi->RadioButton2, FUi->RadioButton3, FUi->RadioButton4})
        if (DirectionOf(button) == direction)
            return button;
    return nullptr;
}

void TFormMapShift::FormShow()
{
    FUi->DialEdit1->SetMaxValue(MapHeight);
    if (QRadioButton* button = ButtonOfDirection(MapShiftMemory.Direction))
        button->setChecked(true);
    // Set after the direction, whose handler has by then replaced the height limit with the one
    // that fits.
    FUi->DialEdit1->SetValue(MapShiftMemory.Distance);
}

void TFormMapShift::RadioButtonClick(QRadioButton* button)
{
    const int32_t direction = DirectionOf(button);
    FUi->DialEdit1->SetMaxValue(direction == kUp || direction == kDown ? MapHeight : MapWidth);
}

void TFormMapShift::ButtonOkClick()
{
    ShiftX = 0;
    ShiftY = 0;
    const int32_t distance = FUi->DialEdit1->Value();
    int32_t direction = kNoDirection;
    for (QRadioButton* button : {FUi->RadioButton1, FUi->RadioButton2, FUi->RadioButton3, FUi->RadioButton4})
        if (button->isChecked())
            direction = DirectionOf(button);
    // Left by 3 gives ShiftX = -3 and ShiftY = 0. With no button checked both stay 0, and the
    // dialog is still accepted.
    switch (direction) {
    case kUp: ShiftY = -distance; break;
    case kLeft: ShiftX = -distance; break;
    case kRight: ShiftX = distance; break;
    case kDown: ShiftY = distance; break;
    }
    MapShiftMemory = {direction, distance};
    accept();
}
