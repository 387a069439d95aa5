#include "database/ED_ChipSet2.h"

#include <QShowEvent>

#include "TOV_RT/RecordNames.h"
#include "TOV_RT/ZD_DataBase.h"
#include "platform/qt/QtStrings.h"
#include "ui_ED_ChipSet2.h"

TFormEDChipSetGroundAll::TFormEDChipSetGroundAll(QWidget* owner)
    : TFormZynBase(owner), FUi(std::make_unique<Ui::TFormEDChipSetGroundAll>())
{
    FUi->setupUi(this);
    for (int32_t index = 0; DBGround && index < DBGround->Count(); ++index)
        FUi->ComboBox1->addItem(ToQString(ItemDisplayName(*DBGround, index)));
    connect(FUi->ButtonOk, &QPushButton::clicked, this, &TFormEDChipSetGroundAll::ButtonOkClick);
    connect(FUi->ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TFormEDChipSetGroundAll::~TFormEDChipSetGroundAll() = default;

void TFormEDChipSetGroundAll::showEvent(QShowEvent* event)
{
    TFormZynBase::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFormEDChipSetGroundAll::FormShow() { FUi->ComboBox1->setCurrentIndex(Terrain - 1); }

void TFormEDChipSetGroundAll::ButtonOkClick()
{
    Terrain = FUi->ComboBox1->currentIndex() + 1;
    accept();
}
