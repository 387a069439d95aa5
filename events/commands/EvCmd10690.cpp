/*
 * Edits the single line of the transitions command, which holds two numbers, the slot and its
 * transition, and gets no text here. Two lists stand for the same FTransition, one naming the
 * transitions that erase the screen and one those that show it, and the slot's parity decides
 * which of them is visible. FormShow starts from the recalled slot and its transition in DBSystem,
 * then lets an existing line replace both.
 */
#include "events/commands/EvCmd10690.h"

#include <array>

#include <QShowEvent>

#include "TOV_RT/ZD_DataBase.h"
#include "TOV_RT/ZD_Event.h"
#include "TOV_RT/ZD_System.h"
#include "events/EventCommands.h"
#include "events/commands/CommandDialogUtils.h"
#include "platform/GlobalReset.h"
#include "platform/Numbers.h"
#include "ui_EvCmd10690.h"

namespace {

// The system settings' transition of each slot, in the list's order.
constexpr std::array<uint8_t TZynSystem::*, 6> kSlotTransitions = {
    &TZynSystem::TeleportEraseTransition,    &TZynSystem::TeleportShowTransition,
    &TZynSystem::BattleStartEraseTransition, &TZynSystem::BattleStartShowTransition,
    &TZynSystem::BattleEndEraseTransition,   &TZynSystem::BattleEndShowTransition,
};
constexpr int32_t kLastSlot = static_cast<int32_t>(kSlotTransitions.size()) - 1;

int32_t RememberedSlot = 0;
const GlobalResetEntry kEvCmd10690Reset([] { RememberedSlot = 0; });
const TCommandDialogRegistration kEvCmd10690Registration(kCmdTransitions, &MakeCommandDialog<TFormEvCmd10690>);

}  // namespace

// A name's position is the transition's number, so reordering the rows would change what stored
// commands mean. The two lists differ at the same number: 2 is "Blocs vers le haut" when showing
// and "Blocs vers le bas" when erasing. Showing has numbers 0 to 19, erasing 0 to 20.
QStringList TransitionNames(bool showing)
{
    if (showing)
        return {"Fondu entrant",        "Reconstruction de blocs", "Blocs vers le haut",    "Blocs vers le bas",
                "Store",                "Lignes verticales",       "Lignes horizontales",   "Carré rétrécissant",
                "Carré grandissant",    "Ecran vers le bas",       "Ecran vers le haut",    "Ecran vers la droite",
                "Ecran vers la gauche", "Union verticale",         "Union horizontale",     "Quadruple union",
                "Zoom extérieur",       "Mosaïques",               "Ondulations",           "Instantané"};
    return {"Fondu sortant",        "Blocs apparaissants",  "Blocs vers le bas",    "Blocs vers le haut",
            "Store",                "Lignes verticales",    "Lignes horizontales",  "Carré rétrécissant",
            "Carré grandissant",    "Ecran vers le haut",   "Ecran vers le bas",    "Ecran vers la gauche",
            "Ecran vers la droite", "Division verticale",   "Division horizontale", "Quadruple division",
            "Zoom intérieur",       "Mosaïques",            "Ondulations",          "Instantané",
            "Pas de transition"};
}

TFormEvCmd10690::TFormEvCmd10690(QWidget* owner)
    : TFormEvCmdBase(owner, kCmdTransitions), FUi(std::make_unique<Ui::TFormEvCmd10690>()), FSelector(*this)
{
    FUi->setupUi(this);
    // Erasing and showing must alternate, starting with erasing, as the parity test below relies
    // on it; the order is also that of kSlotTransitions.
    FUi->ComboBox1->addItems({"Téléportation/Effacement", "Téléportation/Apparition", "Début combat/Effacement",
                              "Début combat/Apparition", "Fin combat/Effacement", "Fin combat/Apparition"});
    FUi->ComboBox2->addItems(TransitionNames(false));
    FUi->ComboBox3->addItems(TransitionNames(true));
    FSelector.PositionList(FUi->ComboBox1, FSlot);
    // Both lists are bound to one field, so the one the user changes sets the number that is
    // written, whichever group it is in.
    FSelector.PositionList(FUi->ComboBox2, FTransition);
    FSelector.PositionList(FUi->ComboBox3, FTransition);
    FSelector.OnRefresh([this] {
        FUi->GroupBox2->setVisible(FSlot % 2 == 0);
        // Tested against 0 and not 1, because the remainder of a negative odd number is -1 in C++;
        // a slot of -1 thus still shows exactly one group.
        FUi->GroupBox3->setVisible(FSlot % 2 != 0);
    });
    // After the selector's own handler, which stores the slot.
    connect(FUi->ComboBox1, &QComboBox::activated, this, &TFormEvCmd10690::ComboBox1Change);
    ConnectCommandButtons(this, FUi->ButtonOk, FUi->ButtonCancel, FUi->ButtonHelp, [this] { ButtonOkClick(); });
}

TFormEvCmd10690::~TFormEvCmd10690() = default;

void TFormEvCmd10690::showEvent(QShowEvent* event)
{
    TFormEvCmdBase::showEvent(event);
    // Limits the loading to shows made by the program; one sent by the window system keeps the
    // current choices.
    if (!event->spontaneous())
        FormShow();
}

void TFormEvCmd10690::FormShow()
{
    FSelector.Recall(FSlot, RememberedSlot);
    TakeSlotTransition();
    if (Lines->Count() > 0) {
        const TZynEventScriptLine& line = *Lines->GetLine(0);
        // A slot past the list's rows selects none and is kept as read.
        FSlot = line.GetParam(0);
        FTransition = line.GetParam(1);
    }
    FSelector.Refresh();
}

void TFormEvCmd10690::TakeSlotTransition()
{
    // The setting is a byte widened to int32_t. A slot past the table is looked up as the last: 8
    // reads entry 5, BattleEndShowTransition.
    FTransition = DBSystem->*kSlotTransitions[static_cast<size_t>(Clamp(FSlot, 0, kLastSlot))];
}

void TFormEvCmd10690::ComboBox1Change()
{
    if (FSelector.Updating())
        return;
    // Carrying the old number over to another slot could give it another meaning, since a move
    // from slot 0 to slot 1 also changes the list of names.
    TakeSlotTransition();
    // Selects the new transition's row and swaps the visible group when the parity has changed.
    FSelector.Refresh();
}

void TFormEvCmd10690::ButtonOkClick()
{
    FSelector.Remember(RememberedSlot, FSlot);
    WriteCommandLine(*Lines, kCmdTransitions, {FSlot, FTransition});
}
