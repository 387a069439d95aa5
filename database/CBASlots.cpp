/*
 * Wires up a slot's frame, name edit and button, and runs the strip picker for it. SetUpCBASlot
 * connects the caller's handlers, and a choose handler would typically call ChooseCBAStrip to
 * change the slot's picture and row.
 */
#include "database/CBASlots.h"

#include <QLineEdit>
#include <QPushButton>

#include "controls/ScrollFrame.h"
#include "database/SelCBAStandard.h"
#include "platform/qt/CodePageValidator.h"
#include "platform/qt/WindowPosition.h"

void SetUpCBASlot(QObject* context, const TCBASlotControls& controls, std::function<void(QPainter&)> paint,
                  std::function<void()> choose, std::function<void()> changed)
{
    TScrollFrame* frame = controls.Frame;
    frame->HorzScrollBar().SetVisible(false);
    frame->VertScrollBar().SetVisible(false);
    frame->SetOpaque(true);
    controls.Edit->setValidator(CodePageValidator());
    QObject::connect(frame, &TScrollFrame::OnPaint, context, std::move(paint));
    // Choose is copied here because the button's connection below moves it away; swapping the two
    // would connect an empty function.
    QObject::connect(frame, &TScrollFrame::OnDblClick, context, choose);
    QObject::connect(controls.Button, &QPushButton::clicked, context, std::move(choose));
    QObject::connect(controls.Edit, &QLineEdit::textChanged, context, std::move(changed));
}

bool ChooseCBAStrip(TFormSelCBAStrip& picker, std::string& picture, int32_t& row)
{
    PlaceOnOwner(&picker, 180, 44);
    picker.Name = picture;
    picker.Row = row;
    // Cancelling leaves picture and row as they were.
    if (picker.exec() != QDialog::Accepted)
        return false;
    picture = picker.Name;
    row = picker.Row;
    return true;
}
