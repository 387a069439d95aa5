/*
 * Shows the battle commands on a single page of buttons and runs the dialog of the one clicked.
 * With one page the button's position is directly the index in the table, in the signal and in the
 * remembered index alike. RunDialog lends the dialog this window's Lines and the monster group,
 * and EditCommand reaches it from an existing line's code without showing the window.
 */
#include "events/EvCmdList2.h"

#include <QShowEvent>

#include "controls/ButtonList.h"
#include "events/EvCmdBase.h"
#include "events/EventCommands.h"
#include "platform/GlobalReset.h"
#include "platform/qt/QtStrings.h"
#include "ui_EvCmdList2.h"

int32_t LastBattleCommandIndex = 0;

namespace {

const GlobalResetEntry kEvCmdList2Reset([] { LastBattleCommandIndex = 0; });

// The order is that of the buttons, indexes 0 to 36. A command listed here also needs
// InBattleEvents in the table of EventCommands; without it the command could be inserted but
// EditCommand would refuse to open it again.
constexpr TCommandButton kEvCmdList2Buttons[] = {
    {kCmdMessage, "Message..."},
    {kCmdFaceOptions, "Options d'affichage des visages..."},
    {kCmdChoice, "Faire un choix..."},
    {kCmdNumberInput, "Entrer un nombre..."},
    {kCmdSwitches, "Modifier interrupteur(s)..."},
    {kCmdVariables, "Modifier variable(s)..."},
    {kCmdMoney, "Ajouter/Retirer monnaie..."},
    {kCmdItems, "Ajouter/Retirer objet(s)..."},
    {kCmdParty, "Modifier l'équipe..."},
    {kCmdLevel, "Modifier le niveau..."},
    {kCmdSkills, "Ajouter/Retirer une compétence..."},
    {kCmdEquipment, "Modifier l'équipement..."},
    {kCmdHp, "Modifier les HP..."},
    {kCmdMp, "Modifier les MP..."},
    {kCmdState, "Modifier le statut..."},
    {kCmdFullHeal, "Soigner complètement..."},
    {kCmdMonsterHp, "Modifier les HP d'un monstre..."},
    {kCmdMonsterMp, "Modifier les MP d'un monstre..."},
    {kCmdMonsterState, "Modifier le statut d'un monstre..."},
    {kCmdShowMonster, "Faire apparaître un monstre caché..."},
    {kCmdBattleBackdrop, "Modifier le fond de combat..."},
    {kCmdScreenTone, "Modifier le ton de l'écran..."},
    {kCmdScreenFlash, "Flasher l'écran..."},
    {kCmdScreenShake, "Faire trembler l'écran..."},
    {kCmdBattleAnimation, "Afficher une animation de combat..."},
    {kCmdCombo, "Activer combo..."},
    {kCmdForceEscape, "Fuite forcée..."},
    {kCmdWait, "Attendre..."},
    {kCmdPlayMusic, "Jouer une musique..."},
    {kCmdFadeMusic, "\"Faire disparaître\" la musique..."},
    {kCmdPlaySound, "Jouet un effet sonore..."},
    {kCmdBattleCondition, "Conditions..."},
    {kCmdStopParallel, "Stopper cet évènement"},
    {kCmdCallCommonEvent, "Appeler un évènement commun..."},
    {kCmdComment, "Insérer un commentaire..."},
    {kCmdGameOver, "Fin du jeu"},
    {kCmdEndBattle, "Fin du combat"},
};

}  // namespace

std::span<const TCommandButton> BattleCommandButtons() { return kEvCmdList2Buttons; }

TFormEvCmdList2::TFormEvCmdList2(QWidget* owner)
    : TFormZynBase(owner), FUi(std::make_unique<Ui::TFormEvCmdList2>())
{
    FUi->setupUi(this);
    setFixedSize(479, 566);
    QStringList captions;
    for (const TCommandButton& button : kEvCmdList2Buttons)
        captions << ToQString(button.Caption);
    FUi->ButtonList1->SetItems(captions);
    // A command whose dialog is not there cannot be chosen.
    for (size_t i = 0; i < std::size(kEvCmdList2Buttons); ++i)
        FUi->ButtonList1->SetButtonEnabled(static_cast<int>(i), HasCommandDialog(kEvCmdList2Buttons[i].Code));
    connect(FUi->ButtonList1, &TButtonList::OnButtonClick, this, &TFormEvCmdList2::ButtonListButtonClick);
    connect(FUi->ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TFormEvCmdList2::~TFormEvCmdList2() = default;

void TFormEvCmdList2::showEvent(QShowEvent* event)
{
    TFormZynBase::showEvent(event);
    // Only a show made by the program sets the focus; one that comes from the window system leaves
    // it where the user had it.
    if (!event->spontaneous())
        FormShow();
}

void TFormEvCmdList2::FormShow()
{
    FUi->ButtonList1->SetFocusIndex(LastBattleCommandIndex);
    FUi->ButtonList1->setFocus();
}

void TFormEvCmdList2::ButtonListButtonClick(int index)
{
    if (index < 0 || index >= static_cast<int>(std::size(kEvCmdList2Buttons)))
        return;
    // Remembered even when the dialog is then cancelled, in which case this window stays open.
    LastBattleCommandIndex = index;
    if (RunDialog(kEvCmdList2Buttons[index].Code))
        accept();
}

bool TFormEvCmdList2::EditCommand()
{
    if (Lines.Count() == 0)
        return false;
    const TEventCommandInfo* command = FindEventCommand(Lines.GetLine(0)->Code);
    // Refuses unknown codes and commands for map events only, such as kCmdShop, before a dialog is
    // made.
    return command && command->InBattleEvents && RunDialog(command->Code);
}

bool TFormEvCmdList2::RunDialog(int32_t code)
{
    TCommandContext context;
    context.Lines = &Lines;
    // The event id stays 0 and the event, map tree and map stay null: a battle event belongs to a
    // monster group, not to a map. A dialog offered in both choosers has to work with either
    // context.
    context.Troop = Troop;
    return RunCommandDialog(code, this, context, DataChanged);
}
