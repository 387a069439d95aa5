/*
 * Fills a box with the terrain records, selects the one the caller put into Terrain before showing
 * the dialog, and on OK writes the chosen id back. Cancel rejects and leaves Terrain as it was.
 */
#include "database/ED_ChipSet2.h"

#include <QShowEvent>

#include "TOV_RT/ZD_DataBase.h"
#include "shell/RecordBoxes.h"
#include "ui_ED_ChipSet2.h"

TFormEDChipSetGroundAll::TFormEDChipSetGroundAll(QWidget* owner)
    : TFormZynBase(owner), FUi(std::make_unique<Ui::TFormEDChipSetGroundAll>())
{
    FUi->setupUi(this);
    FillRecordDisplayBox(FUi->ComboBox1, DBGround);
    connect(FUi->ButtonOk, &QPushButton::clicked, this, &TFormEDChipSetGroundAll::ButtonOkClick);
    connect(FUi->ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TFormEDChipSetGroundAll::~TFormEDChipSetGroundAll() = default;

void TFormEDChipSetGroundAll::showEvent(QShowEvent* event)
{
    TFormZynBase::showEvent(event);
    // Spontaneous show events come from the window system, for example on restoring a minimised
    // window; they must not undo the user's choice.
    if (!event->spontaneous())
        FormShow();
}

void TFormEDChipSetGroundAll::FormShow() { ShowRecordId(FUi->ComboBox1, Terrain); }

void TFormEDChipSetGroundAll::ButtonOkClick()
{
    Terrain = ChosenRecordId(FUi->ComboBox1);
    accept();
}
