/*
 * Loads the normal and disabled tool images into two lists owned by the module, links them, and
 * publishes the module through a global pointer for as long as it exists.
 */
#include "shell/DataUnit.h"

#include <QImage>

#include "controls/ImageListEx.h"

TDataModule1* DataModule1 = nullptr;

TDataModule1::TDataModule1(QObject* owner) : QObject(owner)
{
    setObjectName("DataModule1");
    ImageListEx1 = new TImageListEx(this);
    ImageListEx1->setObjectName("ImageListEx1");
    ImageListEx2 = new TImageListEx(this);
    ImageListEx2->setObjectName("ImageListEx2");
    ImageListEx1->LoadStrip(QImage(":/images/ToolImages.png"));
    ImageListEx2->LoadStrip(QImage(":/images/ToolImagesDisabled.png"));
    ImageListEx1->SetDisabledImages(ImageListEx2);
    DataModule1 = this;
}

TDataModule1::~TDataModule1()
{
    // Destroying a module that a later one has replaced leaves the pointer to the later one
    // intact.
    if (DataModule1 == this)
        DataModule1 = nullptr;
}
