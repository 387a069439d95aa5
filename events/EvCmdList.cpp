/*
 * Shows the map commands as four pages of buttons and turns a click into the run of one command
 * dialog. The constructor deals one flat table out to the pages, and a click turns page and
 * position back into an index of that table. RunDialog hands the dialog this window's own Lines,
 * so the result is already in place when the window closes with OK. EditCommand takes the same
 * path from the code of an existing line instead of a click. The index of the last button is
 * global, so the next chooser opens on it.
 */
#include "events/EvCmdList.h"

#include <QShowEvent>
#include <QSignalBlocker>

#include "controls/ButtonList.h"
#include "events/EvCmdBase.h"
#include "events/EventCommands.h"
#include "platform/GlobalReset.h"
#include "platform/qt/QtStrings.h"
#include "ui_EvCmdList.h"

int32_t LastCommandIndex = 0;

namespace {

const GlobalResetEntry kEvCmdListReset([] { LastCommandIndex = 0; });

// The order is the layout: entry i stands on page i / 30 at position i % 30, so an entry added in
// the middle moves the ones after it, across page borders too. With 30 entries on each of the
// first three pages, kCmdBattle has index 30 and opens the second page, and the fourth page holds
// the last two.
constexpr TCommandButton kButtons[] = {
    // Page 1.
    {kCmdMessage, "Message..."},
    {kCmdMessageOptions, "Options d'affichage des messages..."},
    {kCmdFaceOptions, "Options d'affichage des visages..."},
    {kCmdChoice, "Proposer un choix..."},
    {kCmdNumberInput, "Entrer un nombre..."},
    {kCmdSwitches, "Modifier interrupteur(s)..."},
    {kCmdVariables, "Modifier variable(s)..."},
    {kCmdTimer, "Modifier chrono..."},
    {kCmdMoney, "Ajouter/Retirer monnaie..."},
    {kCmdItems, "Ajouter/Retirer objet(s)..."},
    {kCmdParty, "Modifier l'équipe..."},
    {kCmdExperience, "Modifier points d'expérience..."},
    {kCmdLevel, "Modifier le niveau..."},
    {kCmdBaseValues, "Modifier caractéristiques de base..."},
    {kCmdSkills, "Ajouter/Retirer une compétence..."},
    {kCmdEquipment, "Modifier l'équipement..."},
    {kCmdHp, "Modifier les HP..."},
    {kCmdMp, "Modifier les MP..."},
    {kCmdState, "Modifier le statut..."},
    {kCmdFullHeal, "Soigner complètement..."},
    {kCmdEnemyAttack, "Simuler une attaque ennemie..."},
    {kCmdHeroName, "Modifier le nom d'un héros..."},
    {kCmdHeroTitle, "Modifier le grade d'un héros..."},
    {kCmdHeroGraphic, "Modifier l'apparence d'un héros..."},
    {kCmdHeroFace, "Modifier le visage d'un héros..."},
    {kCmdVehicleGraphic, "Modifier l'apparence du véhicule..."},
    {kCmdSystemMusic, "Modifier une musique..."},
    {kCmdSystemSound, "Modifier un effet sonore..."},
    {kCmdSystemGraphic, "Modifier l'apparence du système..."},
    {kCmdTransitions, "Définir les transitions..."},
    // Page 2.
    {kCmdBattle, "Démarrer un combat..."},
    {kCmdShop, "Appeler un magasin..."},
    {kCmdInn, "Appeler une auberge..."},
    {kCmdNameInput, "Entrer le nom d'un héros..."},
    {kCmdTeleport, "Téléporter l'équipe..."},
    {kCmdMemorizePlace, "Mémoriser la position..."},
    {kCmdRecallPlace, "Retour à la position mémorisée..."},
    {kCmdRideVehicle, "Entrer/Sortir d'un véhicule"},
    {kCmdVehiclePlace, "Définir la position d'un véhicule..."},
    {kCmdEventPlace, "Modifier position d'un évènement..."},
    {kCmdSwapEvents, "Inverser position de 2 évènements..."},
    {kCmdTerrainId, "Stocker l'ID d'un terrain..."},
    {kCmdEventIdAt, "Stocker l'ID d'un évènement..."},
    {kCmdEraseScreen, "Effacer l'écran..."},
    {kCmdShowScreen, "Faire apparaître l'écran..."},
    {kCmdScreenTone, "Modifier le ton de l'écran..."},
    {kCmdScreenFlash, "Flasher l'écran..."},
    {kCmdScreenShake, "Faire trembler l'écran..."},
    {kCmdScrollScreen, "Options de défilement de l'écran..."},
    {kCmdWeather, "Effets météorologiques..."},
    {kCmdShowPicture, "Afficher une image..."},
    {kCmdMovePicture, "Déplacer une image..."},
    {kCmdErasePicture, "Effacer une image..."},
    {kCmdShowAnimation, "Afficher une animation de combat..."},
    {kCmdHeroTransparency, "Modifier la transparence du héros..."},
    {kCmdFlashEvent, "Flasher un évènement ou un héros..."},
    {kCmdMoveEvent, "Déplacer/Modifier un évènement..."},
    {kCmdProceedMoves, "Déplacer tous les évènements"},
    {kCmdStopMoves, "Stopper tous les évènements"},
    {kCmdWait, "Attendre..."},
    // Page 3.
    {kCmdPlayMusic, "Jouer une musique..."},
    {kCmdFadeMusic, "\"Faire disparaître\" la musique..."},
    {kCmdMemorizeMusic, "Mémoriser une musique"},
    {kCmdPlayMemorizedMusic, "Jouer une musique mémorisée"},
    {kCmdPlaySound, "Jouer un effet sonore..."},
    {kCmdPlayMovie, "Jouer un film..."},
    {kCmdKeyInput, "Demander l'appui d'une touche..."},
    {kCmdChangeTileSet, "Modifer le chipset de la carte..."},
    {kCmdChangePanorama, "Modifer l'arrière-plan..."},
    {kCmdEncounterRate, "Modifer le taux de rencontres..."},
    {kCmdChangeTile, "Modifier un carreau..."},
    {kCmdTeleportPoints, "Gestion des points de téléportation..."},
    {kCmdTeleportAllowed, "Autoriser/Interdire téléportation..."},
    {kCmdEscapePoint, "Définir le point de fuite..."},
    {kCmdEscapeAllowed, "Autoriser/Interdire fuite..."},
    {kCmdSaveMenu, "Ouvrir le menu de sauvegarde"},
    {kCmdSaveAllowed, "Autoriser/Interdire sauvegarde..."},
    {kCmdMainMenu, "Ouvrir le menu"},
    {kCmdMenuAllowed, "Autoriser/Interdire menu..."},
    {kCmdCondition, "Conditions..."},
    {kCmdLabel, "Mettre une étiquette..."},
    {kCmdGoToLabel, "Aller à une étiquette..."},
    {kCmdLoop, "Boucle"},
    {kCmdBreakLoop, "Sortir de la boucle"},
    {kCmdStopParallel, "Stopper cet évènement"},
    {kCmdEraseEvent, "Effacer cet évènement"},
    {kCmdCallEvent, "Appeler un évènement..."},
    {kCmdComment, "Insérer un commentaire..."},
    {kCmdGameOver, "Fin du jeu"},
    {kCmdTitleScreen, "Retour à l'écran titre"},
    // Page 4.
    {kCmdClassChange, "Changer la classe d'un héros..."},
    {kCmdBattleCommands, "Changer les commandes de combat..."},
};

}  // namespace

std::span<const TCommandButton> CommandButtons() { return kButtons; }

TFormEvCmdList::TFormEvCmdList(QWidget* owner) : TFormZynBase(owner), FUi(std::make_unique<Ui::TFormEvCmdList>())
{
    FUi->setupUi(this);
    setFixedSize(479, 479);
    // In the order of the tabs, since the position in this array and the current tab index both
    // serve as the page number.
    FButtonLists = {FUi->ButtonList1, FUi->ButtonList2, FUi->ButtonList3, FUi->ButtonList4};
    const std::span<const TCommandButton> buttons = CommandButtons();
    for (size_t page = 0; page < FButtonLists.size(); ++page) {
        TButtonList* list = FButtonLists[page];
        const size_t first = page * kButtonsPerPage;
        // A full page takes 30 and the last one the rest: 92 entries less the 90 before page 4
        // leave 2. The table has to reach the last page, because the difference is unsigned and
        // would wrap below zero.
        const size_t count = std::min<size_t>(kButtonsPerPage, buttons.size() - first);
        QStringList captions;
        for (size_t i = 0; i < count; ++i)
            captions << ToQString(buttons[first + i].Caption);
        list->SetItems(captions);
        // A command whose dialog is not there cannot be chosen.
        for (size_t i = 0; i < count; ++i)
            list->SetButtonEnabled(static_cast<int>(i), HasCommandDialog(buttons[first + i].Code));
        // The four lists share one slot. The signal brings only the position on the page; the slot
        // asks PageControl1 for the page.
        connect(list, &TButtonList::OnButtonClick, this, &TFormEvCmdList::ButtonListButtonClick);
    }
    connect(FUi->PageControl1, &QTabWidget::currentChanged, this, &TFormEvCmdList::PageControl1Change);
    connect(FUi->ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TFormEvCmdList::~TFormEvCmdList() = default;

void TFormEvCmdList::showEvent(QShowEvent* event)
{
    TFormZynBase::showEvent(event);
    // A spontaneous show comes from the window system, as when a minimised window is restored; the
    // page and focus the user had then stay as they are.
    if (!event->spontaneous())
        FormShow();
}

void TFormEvCmdList::FormShow()
{
    // Index 64 gives page 2, counted from 0, and position 4.
    const int page = LastCommandIndex / kButtonsPerPage;
    {
        // Keeps PageControl1Change from running here: it puts the focus on the tabs, while opening
        // the window is to end with the focus on the button used last.
        const QSignalBlocker blocker(FUi->PageControl1);
        FUi->PageControl1->setCurrentIndex(page);
    }
    TButtonList* list = FButtonLists[static_cast<size_t>(page)];
    list->SetFocusIndex(LastCommandIndex % kButtonsPerPage);
    list->setFocus();
}

void TFormEvCmdList::PageControl1Change() { FUi->PageControl1->setFocus(); }

void TFormEvCmdList::ButtonListButtonClick(int position)
{
    // Position 4 on page 2 gives 2 × 30 + 4 = 64, kCmdPlaySound. The check below also covers a
    // current index of -1, which Qt gives when there is no page.
    const int index = FUi->PageControl1->currentIndex() * kButtonsPerPage + position;
    if (index < 0 || index >= static_cast<int>(CommandButtons().size()))
        return;
    // Stored before the dialog runs, so a command whose dialog was cancelled is still the one
    // focused next time.
    LastCommandIndex = index;
    // After a cancelled dialog the chooser stays open for another choice.
    if (RunDialog(CommandButtons()[static_cast<size_t>(index)].Code))
        accept();
}

bool TFormEvCmdList::EditCommand()
{
    if (Lines.Count() == 0)
        return false;
    const TEventCommandInfo* command = FindEventCommand(Lines.GetLine(0)->Code);
    // The table decides before any dialog is made: an unknown code gives a null pointer, and a
    // command only for battle events is refused although a dialog may be registered for it.
    return command && command->InMapEvents && RunDialog(command->Code);
}

bool TFormEvCmdList::RunDialog(int32_t code)
{
    TCommandContext context;
    // The dialog works on this window's list itself, not on a copy. Troop keeps its null default,
    // which tells a dialog that no battle event is being edited.
    context.Lines = &Lines;
    context.EventId = EventId;
    context.Event = Event;
    context.MapTree = MapTree;
    context.Map = Map;
    // DataChanged goes by reference and gathers over every dialog run while the chooser is open,
    // cancelled ones included.
    return RunCommandDialog(code, this, context, DataChanged);
}
