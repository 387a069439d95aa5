#pragma once
// "Modifier le grade d'un héros": the hero's new title.
#include <memory>

#include "events/commands/HeroTextDialog.h"

namespace Ui { class TFormEvCmd10620; }

class TFormEvCmd10620 : public TFormEvCmdHeroText {
    Q_OBJECT

public:
    explicit TFormEvCmd10620(QWidget* owner);
    ~TFormEvCmd10620() override;

private:
    std::unique_ptr<Ui::TFormEvCmd10620> FUi;
};
