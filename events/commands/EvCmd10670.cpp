/*
 * Edits the single line of the system-sound command: the sound's name is its text, and the event,
 * volume, tempo and balance are its parameters. FormShow takes the recalled event's sound from
 * DBSystem and then lets an existing line replace it. Choosing another event copies that event's
 * sound afresh, whereas the picker changes the sound and keeps the event. ButtonOkClick is where
 * the values go back to Lines.
 */
#include "events/commands/EvCmd10670.h"

#include <array>

#include <QShowEvent>

#include "TOV_RT/ZD_DataBase.h"
#include "TOV_RT/ZD_Event.h"
#include "TOV_RT/ZD_System.h"
#include "controls/DashBox.h"
#include "events/EventCommands.h"
#include "events/commands/CommandDialogUtils.h"
#include "platform/GlobalReset.h"
#include "platform/Numbers.h"
#include "platform/qt/QtStrings.h"
#include "platform/qt/WindowPosition.h"
#include "shell/SelSound.h"
#include "ui_EvCmd10670.h"

namespace {

// The system settings' sound of each event, in the list's order.
constexpr std::array<TZynSound TZynSystem::*, 12> kEventSounds = {
    &TZynSystem::CursorSound,      &TZynSystem::DecisionSound,    &TZynSystem::CancelSound,
    &TZynSystem::BuzzerSound,      &TZynSystem::BattleStartSound, &TZynSystem::EscapeSound,
    &TZynSystem::EnemyAttackSound, &TZynSystem::EnemyHitSound,    &TZynSystem::AllyHitSound,
    &TZynSystem::EvasionSound,     &TZynSystem::EnemyDefeatedSound, &TZynSystem::ItemUsedSound,
};
// Follows the table's size, twelve entries giving 11; the rows of ComboBox1 have to be extended by
// hand along with it.
constexpr int32_t kEvCmd10670LastEvent = static_cast<int32_t>(kEventSounds.size()) - 1;

int32_t EvCmd10670RememberedEvent = 0;
const GlobalResetEntry kEvCmd10670Reset([] { EvCmd10670RememberedEvent = 0; });
const TCommandDialogRegistration kEvCmd10670Registration(kCmdSystemSound, &MakeCommandDialog<TFormEvCmd10670>);

}  // namespace

TFormEvCmd10670::TFormEvCmd10670(QWidget* owner)
    : TFormEvCmdBase(owner, kCmdSystemSound), FUi(std::make_unique<Ui::TFormEvCmd10670>()), FSelector(*this)
{
    FUi->setupUi(this);
    // Row and table index are the same number, so both orders must agree: row 4, "Transition
    // combat", goes with BattleStartSound.
    FUi->ComboBox1->addItems({"Curseur", "Valider", "Annuler", "Buzzer", "Transition combat", "Fuite",
                              "Attaque ennemie", "Ennemi touché", "Allié touché", "Esquive", "Ennemi vaincu",
                              "Objet utilisé"});
    FSelector.PositionList(FUi->ComboBox1, FEvent);
    // Runs as part of the selector's refresh, so code that changes FSound has to call Refresh for
    // the new name to appear.
    FSelector.OnRefresh([this] { FUi->DashBox1->SetText(ToQString(FSound.Name)); });
    // After the selector's own handler, which stores the event.
    connect(FUi->ComboBox1, &QComboBox::activated, this, &TFormEvCmd10670::ComboBox1Change);
    connect(FUi->DashBox1, &TDashBox::OnClick, this, &TFormEvCmd10670::DashBox1Click);
    ConnectCommandButtons(this, FUi->ButtonOk, FUi->ButtonCancel, FUi->ButtonHelp, [this] { ButtonOkClick(); });
}

TFormEvCmd10670::~TFormEvCmd10670() = default;

void TFormEvCmd10670::showEvent(QShowEvent* event)
{
    TFormEvCmdBase::showEvent(event);
    // Loading again on a spontaneous show event would throw away what the user has changed since
    // the dialog opened.
    if (!event->spontaneous())
        FormShow();
}

void TFormEvCmd10670::FormShow()
{
    FSelector.Recall(FEvent, EvCmd10670RememberedEvent);
    // Uses the recalled event, before the line's event is read, and so serves as the starting
    // sound of a new command.
    TakeEventSound();
    if (Lines->Count() > 0) {
        const TZynEventScriptLine& line = *Lines->GetLine(0);
        // An event past the list's rows selects none and is kept as read.
        FEvent = line.GetParam(0);
        FSound.Name = line.Text;
        FSound.Volume = line.GetParam(1);
        FSound.Tempo = line.GetParam(2);
        FSound.Balance = line.GetParam(3);
    }
    FSelector.Refresh();
}

void TFormEvCmd10670::TakeEventSound()
{
    // Keeps the index within the table: an event of 12 takes the sound of entry 11, ItemUsedSound,
    // and FEvent itself is not corrected.
    FSound.Assign(DBSystem->*kEventSounds[static_cast<size_t>(Clamp(FEvent, 0, kEvCmd10670LastEvent))]);
}

void TFormEvCmd10670::ComboBox1Change()
{
    if (FSelector.Updating())
        return;
    // The selector's handler, connected first, has already stored the new row in FEvent.
    TakeEventSound();
    FSelector.Refresh();
}

void TFormEvCmd10670::DashBox1Click()
{
    if (FSelector.Updating())
        return;
    // An event without a row leaves the list with no current text, so the caption then ends after
    // the dash.
    TFormSelSound picker(this);
    CenterOnOwner(&picker);
    // The picker's caption names what the sound is for.
    picker.setWindowTitle(picker.windowTitle() + QStringLiteral(" - ") + FUi->ComboBox1->currentText());
    picker.Sound.Assign(FSound);
    // On cancel the picker's copy is dropped and FSound keeps its values.
    if (picker.exec() != QDialog::Accepted)
        return;
    FSound.Assign(picker.Sound);
    FSelector.Refresh();
}

void TFormEvCmd10670::ButtonOkClick()
{
    FSelector.Remember(EvCmd10670RememberedEvent, FEvent);
    // A sound has no fade-in, so its volume is parameter 1, where the music command has it in
    // parameter 2. FormShow reads the same order.
    WriteCommandLine(*Lines, kCmdSystemSound, {FEvent, FSound.Volume, FSound.Tempo, FSound.Balance});
    Lines->GetLine(0)->Text = FSound.Name;
}
