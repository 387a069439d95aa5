/*
 * Lets the user pick a movie by name, MovieName carrying the choice both ways. Showing the dialog
 * fills the list from it, and a click on the list overwrites it. Cancel does not put the old name
 * back, so the dialog's result tells whether the name counts.
 */
#include "events/commands/SelMovie.h"

#include <QShowEvent>

#include "TOV_RT/RuntimeData.h"
#include "controls/IconListBox.h"
#include "shell/PickerUtils.h"
#include "ui_SelMovie.h"

TFormSelMovie::TFormSelMovie(QWidget* owner) : TFormZynBase(owner), FUi(std::make_unique<Ui::TFormSelMovie>())
{
    FUi->setupUi(this);
    FUi->IconListBox1->SetGlyph(MaterialFileGlyph());
    connect(FUi->IconListBox1, &TCustomListBox::OnClick, this, &TFormSelMovie::IconListBox1Click);
    connect(FUi->IconListBox1, &TCustomListBox::OnDblClick, FUi->ButtonOk, &QPushButton::click);
    connect(FUi->ButtonOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(FUi->ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TFormSelMovie::~TFormSelMovie() = default;

void TFormSelMovie::showEvent(QShowEvent* event)
{
    TFormZynBase::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFormSelMovie::FormShow()
{
    FillPickerList(FUi->IconListBox1, GetMaterialList("Movie", MovieExtensions), MovieName, 4);
    // Called without a click so that MovieName matches the list's selection even if the user goes
    // straight to OK.
    IconListBox1Click();
}

void TFormSelMovie::IconListBox1Click() { MovieName = SelectedMaterialName(FUi->IconListBox1, std::string()); }
