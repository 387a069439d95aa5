#include "shell/MapShipPos.h"

#include <QEvent>

#include "TOV_RT/ZD_MapTree.h"
#include "ui_MapShipPos.h"

TFormMapShipPos::TFormMapShipPos(QWidget* owner)
    : TFormZynBase(owner), ui(std::make_unique<Ui::TFormMapShipPos>())
{
    ui->setupUi(this);
    for (QRadioButton* button : {ui->RadioButton1, ui->RadioButton2, ui->RadioButton3})
        button->installEventFilter(this);
    connect(ui->ButtonOk, &QPushButton::clicked, this, &TFormMapShipPos::ButtonOkClick);
    connect(ui->ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TFormMapShipPos::~TFormMapShipPos() = default;

bool TFormMapShipPos::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        ui->ButtonOk->click();
        return true;
    }
    return TFormZynBase::eventFilter(watched, event);
}

void TFormMapShipPos::ButtonOkClick()
{
    Vehicle = ui->RadioButton3->isChecked()   ? kStartAirship
              : ui->RadioButton2->isChecked() ? kStartBoat
                                              : kStartRaft;
    accept();
}
