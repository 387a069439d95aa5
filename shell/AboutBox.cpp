/*
 * Builds the about box from its generated form at a fixed size, and closes it as accepted when the
 * button is clicked.
 */
#include "shell/AboutBox.h"

#include <QPushButton>

#include "platform/qt/DialogSize.h"
#include "shell/Splash.h"
#include "ui_AboutBox.h"

TFormAboutBox::TFormAboutBox(QWidget* owner) : TFormZynBase(owner), FUi(std::make_unique<Ui::TFormAboutBox>())
{
    FUi->setupUi(this);
    ImageSplash = FUi->ImageSplash;
    ImageIcon = FUi->ImageIcon;
    ButtonOk = FUi->ButtonOk;
    FixSizeToLayout(this, QSize(513, 298));
    connect(ButtonOk, &QPushButton::clicked, this, &QDialog::accept);
    FormCreate();
}

TFormAboutBox::~TFormAboutBox() = default;

void TFormAboutBox::FormCreate()
{
    // Without a splash form the label keeps what setupUi gave it.
    if (FormSplash)
        ImageSplash->setPixmap(FormSplash->ImageSplash->pixmap());
}
