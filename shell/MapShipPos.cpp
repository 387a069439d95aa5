/*
 * Offers three vehicles and stores the start position kind of the checked one in Vehicle on OK;
 * Cancel leaves Vehicle as it was.
 */
#include "shell/MapShipPos.h"

#include <QEvent>

#include "TOV_RT/ZD_MapTree.h"
#include "ui_MapShipPos.h"

TFormMapShipPos::TFormMapShipPos(QWidget* owner)
    : TFormZynBase(owner), FUi(std::make_unique<Ui::TFormMapShipPos>())
{
    FUi->setupUi(this);
    for (QRadioButton* button : {FUi->RadioButton1, FUi->RadioButton2, FUi->RadioButton3})
        button->installEventFilter(this);
    connect(FUi->ButtonOk, &QPushButton::clicked, this, &TFormMapShipPos::ButtonOkClick);
    connect(FUi->ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TFormMapShipPos::~TFormMapShipPos() = default;

bool TFormMapShipPos::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        // The first click of the pair has already checked the button, so ButtonOkClick reads the
        // vehicle under the pointer.
        FUi->ButtonOk->click();
        return true;
    }
    return TFormZynBase::eventFilter(watched, event);
}

void TFormMapShipPos::ButtonOkClick()
{
    // Raft is also the result when no button is checked.
    Vehicle = FUi->RadioButton3->isChecked()   ? kStartAirship
              : FUi->RadioButton2->isChecked() ? kStartBoat
                                              : kStartRaft;
    accept();
}
