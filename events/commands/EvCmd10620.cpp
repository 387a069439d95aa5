/*
 * Sets up the shared hero text dialog for a hero's title; it differs from the name dialog in
 * command, record field and a remembered hero of its own.
 */
#include "events/commands/EvCmd10620.h"

#include "TOV_RT/ZD_Player.h"
#include "events/EventCommands.h"
#include "platform/GlobalReset.h"
#include "ui_EvCmd10620.h"

namespace {

int32_t EvCmd10620RememberedHero = 1;
const GlobalResetEntry kEvCmd10620Reset([] { EvCmd10620RememberedHero = 1; });
const TCommandDialogRegistration kEvCmd10620Registration(kCmdHeroTitle, &MakeCommandDialog<TFormEvCmd10620>);

}  // namespace

TFormEvCmd10620::TFormEvCmd10620(QWidget* owner)
    : TFormEvCmdHeroText(owner, kCmdHeroTitle, &TZynPlayerItem::Title, EvCmd10620RememberedHero),
      FUi(std::make_unique<Ui::TFormEvCmd10620>())
{
    FUi->setupUi(this);
    // The controls exist only once setupUi has run.
    Bind({FUi->ComboBox1, FUi->OverEdit1, FUi->ButtonOk, FUi->ButtonCancel, FUi->ButtonHelp});
}

TFormEvCmd10620::~TFormEvCmd10620() = default;
