/*
 * Sets up the shared hero text dialog for a hero's name, giving it the command, the record field
 * to work on and the remembered hero.
 */
#include "events/commands/EvCmd10610.h"

#include "TOV_RT/ZD_Player.h"
#include "events/EventCommands.h"
#include "platform/GlobalReset.h"
#include "ui_EvCmd10610.h"

namespace {

int32_t RememberedHero = 1;
const GlobalResetEntry kEvCmd10610Reset([] { RememberedHero = 1; });
const TCommandDialogRegistration kEvCmd10610Registration(kCmdHeroName, &MakeCommandDialog<TFormEvCmd10610>);

}  // namespace

TFormEvCmd10610::TFormEvCmd10610(QWidget* owner)
    : TFormEvCmdHeroText(owner, kCmdHeroName, &TZynPlayerItem::Name, RememberedHero),
      FUi(std::make_unique<Ui::TFormEvCmd10610>())
{
    FUi->setupUi(this);
    // Follows setupUi, which creates the controls passed here.
    Bind({FUi->ComboBox1, FUi->OverEdit1, FUi->ButtonOk, FUi->ButtonCancel, FUi->ButtonHelp});
}

TFormEvCmd10610::~TFormEvCmd10610() = default;
