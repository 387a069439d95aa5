#pragma once
// The data module: the images of every action, menu item and tool bar button, and their
// grey copies for disabled buttons.
#include <QObject>

class TImageListEx;

class TDataModule1 : public QObject {
public:
    explicit TDataModule1(QObject* owner = nullptr);
    ~TDataModule1() override;

    TImageListEx* ImageListEx1;
    TImageListEx* ImageListEx2;
};

// The one data module while it exists, else null.
extern TDataModule1* DataModule1;
