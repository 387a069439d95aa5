#pragma once
// The about box: the splash picture, the program's icon and one button that closes it.
#include <memory>

#include "shell/ZynBase.h"

class QLabel;
class QPushButton;
namespace Ui { class TFormAboutBox; }

class TFormAboutBox : public TFormZynBase {
    Q_OBJECT

public:
    explicit TFormAboutBox(QWidget* owner);
    ~TFormAboutBox() override;

    QLabel* ImageSplash;
    QLabel* ImageIcon;
    QPushButton* ButtonOk;

    void FormCreate();

private:
    std::unique_ptr<Ui::TFormAboutBox> FUi;
};
