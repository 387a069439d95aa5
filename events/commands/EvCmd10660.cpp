/*
 * Edits the single line of the system-music command: the music's name is its text, and the event,
 * fade-in, volume, tempo and balance are its parameters. FEvent and FMusic hold the values being
 * edited; FMusic is filled from DBSystem, from an existing line or from the picker, and Refresh
 * then shows its name. The edits are made on copies, so the system settings stay as they are.
 */
#include "events/commands/EvCmd10660.h"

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
#include "shell/SelMusic.h"
#include "ui_EvCmd10660.h"

namespace {

// The system settings' music of each event, in the list's order.
constexpr std::array<TZynMusic TZynSystem::*, 7> kEventMusic = {
    &TZynSystem::BattleMusic, &TZynSystem::VictoryMusic, &TZynSystem::InnMusic,     &TZynSystem::RaftMusic,
    &TZynSystem::BoatMusic,   &TZynSystem::AirshipMusic, &TZynSystem::GameOverMusic,
};
constexpr int32_t kLastEvent = static_cast<int32_t>(kEventMusic.size()) - 1;

int32_t RememberedEvent = 0;
const GlobalResetEntry kEvCmd10660Reset([] { RememberedEvent = 0; });
const TCommandDialogRegistration kEvCmd10660Registration(kCmdSystemMusic, &MakeCommandDialog<TFormEvCmd10660>);

}  // namespace

TFormEvCmd10660::TFormEvCmd10660(QWidget* owner)
    : TFormEvCmdBase(owner, kCmdSystemMusic), FUi(std::make_unique<Ui::TFormEvCmd10660>()), FSelector(*this)
{
    FUi->setupUi(this);
    // The rows must keep the order of kEventMusic, because FEvent is both the row and the index:
    // row 2, "Auberge", goes with InnMusic.
    FUi->ComboBox1->addItems({"Combat", "Victoire", "Auberge", "Radeau", "Bateau", "Vaisseau", "Fin du jeu"});
    FSelector.PositionList(FUi->ComboBox1, FEvent);
    // The selector has no field bound to DashBox1, so its text is brought up to date in this
    // callback.
    FSelector.OnRefresh([this] { FUi->DashBox1->SetText(ToQString(FMusic.Name)); });
    // After the selector's own handler, which stores the event.
    connect(FUi->ComboBox1, &QComboBox::activated, this, &TFormEvCmd10660::ComboBox1Change);
    connect(FUi->DashBox1, &TDashBox::OnClick, this, &TFormEvCmd10660::DashBox1Click);
    ConnectCommandButtons(this, FUi->ButtonOk, FUi->ButtonCancel, FUi->ButtonHelp, [this] { ButtonOkClick(); });
}

TFormEvCmd10660::~TFormEvCmd10660() = default;

void TFormEvCmd10660::showEvent(QShowEvent* event)
{
    TFormEvCmdBase::showEvent(event);
    // Skips show events sent by the window system, which would otherwise undo unconfirmed choices.
    if (!event->spontaneous())
        FormShow();
}

void TFormEvCmd10660::FormShow()
{
    FSelector.Recall(FEvent, RememberedEvent);
    // Gives a new command its starting music; with an existing line, the values read below replace
    // it.
    TakeEventMusic();
    if (Lines->Count() > 0) {
        const TZynEventScriptLine& line = *Lines->GetLine(0);
        // An event past the list's rows selects none and is kept as read.
        FEvent = line.GetParam(0);
        FMusic.Name = line.Text;
        FMusic.FadeIn = line.GetParam(1);
        FMusic.Volume = line.GetParam(2);
        FMusic.Tempo = line.GetParam(3);
        FMusic.Balance = line.GetParam(4);
    }
    FSelector.Refresh();
}

void TFormEvCmd10660::TakeEventMusic()
{
    // Clamped for the lookup alone: an event of 9 takes the music of row 6, "Fin du jeu", while
    // FEvent stays 9.
    FMusic.Assign(DBSystem->*kEventMusic[static_cast<size_t>(Clamp(FEvent, 0, kLastEvent))]);
}

void TFormEvCmd10660::ComboBox1Change()
{
    if (FSelector.Updating())
        return;
    // Drops a music picked for the previous event, since FMusic holds one music and not one per
    // event.
    TakeEventMusic();
    FSelector.Refresh();
}

void TFormEvCmd10660::DashBox1Click()
{
    if (FSelector.Updating())
        return;
    TFormSelMusic picker(this);
    CenterOnOwner(&picker);
    // The picker works on its own copy, so cancelling leaves FMusic untouched.
    picker.Music.Assign(FMusic);
    if (picker.exec() != QDialog::Accepted)
        return;
    FMusic.Assign(picker.Music);
    FSelector.Refresh();
}

void TFormEvCmd10660::ButtonOkClick()
{
    FSelector.Remember(RememberedEvent, FEvent);
    // The order must match the parameter numbers that FormShow reads, 0 for the event to 4 for the
    // balance.
    WriteCommandLine(*Lines, kCmdSystemMusic, {FEvent, FMusic.FadeIn, FMusic.Volume, FMusic.Tempo, FMusic.Balance});
    Lines->GetLine(0)->Text = FMusic.Name;
}
