#pragma once
// "Modifier le nom d'un héros": the hero's new name.
#include <memory>

#include "events/commands/HeroTextDialog.h"

namespace Ui { class TFormEvCmd10610; }

class TFormEvCmd10610 : public TFormEvCmdHeroText {
    Q_OBJECT

public:
    explicit TFormEvCmd10610(QWidget* owner);
    ~TFormEvCmd10610() override;

private:
    std::unique_ptr<Ui::TFormEvCmd10610> FUi;
};
