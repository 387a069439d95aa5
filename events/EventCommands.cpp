/*
 * Describes the event commands and converts between a command's block of script lines and the
 * parts a dialog edits. A block is a head line, branch lines at the head's indent with bodies one
 * level deeper, and an end line. CommandExtent measures a block, CollectBodies takes its bodies
 * out by slot, and AppendCommand or AppendChoice writes it again from indent 0 with the bodies the
 * new parameters call for. One layout table serves both directions, so what is written can be read
 * back; the choice has its own rules because its branch lines carry their slot.
 */
#include "events/EventCommands.h"

#include <algorithm>

#include "platform/Errors.h"
#include "platform/Numbers.h"

namespace {

// Short names for the last two columns of kCommands, so that a row shows at a glance where its
// command is offered.
constexpr bool M = true;
constexpr bool B = true;
constexpr bool No = false;

// One row a code, as FindEventCommand stops at the first match. The flags decide whether a chooser
// may reopen a command for editing, so they have to agree with the buttons of the two choosers.
// Lines that continue, divide or end a block are not commands and stand in kFollowers.
constexpr TEventCommandInfo kCommands[] = {
    // Messages and flow control.
    {kCmdMessage, "Message", M, B},
    {kCmdMessageOptions, "Options d'affichage des messages", M, No},
    {kCmdFaceOptions, "Options d'affichage des visages", M, B},
    {kCmdChoice, "Proposer un choix", M, B},
    {kCmdNumberInput, "Entrer un nombre", M, B},
    {kCmdCondition, "Conditions", M, No},
    {kCmdLabel, "Mettre une étiquette", M, No},
    {kCmdGoToLabel, "Aller à une étiquette", M, No},
    {kCmdLoop, "Boucle", M, No},
    {kCmdBreakLoop, "Sortir de la boucle", M, No},
    {kCmdStopParallel, "Stopper les processus parallèles", M, B},
    {kCmdEraseEvent, "Arrêter évènement", M, No},
    {kCmdCallEvent, "Appeler un évènement", M, No},
    {kCmdComment, "Insérer un commentaire", M, B},
    {kCmdGameOver, "Game Over", M, B},
    {kCmdTitleScreen, "Ecran titre", M, No},
    // Switches, variables, timers, money, items, party and heroes.
    {kCmdSwitches, "Modifier interrupteur(s)", M, B},
    {kCmdVariables, "Modifier variable(s)", M, B},
    {kCmdTimer, "Modifier chrono", M, No},
    {kCmdMoney, "Ajouter/Retirer monnaie", M, B},
    {kCmdItems, "Ajouter/Retirer objet(s)", M, B},
    {kCmdParty, "Modifier l'équipe", M, B},
    {kCmdExperience, "Modifier les points d'expérience", M, No},
    {kCmdLevel, "Modifier le niveau", M, B},
    {kCmdBaseValues, "Modifier les caractéristiques de base", M, No},
    {kCmdSkills, "Ajouter/Retirer une compétence", M, B},
    {kCmdEquipment, "Modifier l'équipement", M, B},
    {kCmdHp, "Modifier les HP", M, B},
    {kCmdMp, "Modifier les MP", M, B},
    {kCmdState, "Modifier le statut", M, B},
    {kCmdFullHeal, "Soigner complètement", M, B},
    {kCmdEnemyAttack, "Simuler une attaque ennemie", M, No},
    {kCmdHeroName, "Modifier le nom d'un héros", M, No},
    {kCmdHeroTitle, "Modifier le grade d'un héros", M, No},
    {kCmdHeroGraphic, "Modifier l'apparence d'un héros", M, No},
    {kCmdHeroFace, "Modifier le visage d'un héros", M, No},
    {kCmdVehicleGraphic, "Modifier l'apparence du véhicule : ", M, No},
    {kCmdClassChange, "Changer la classe d'un héros", M, No},
    {kCmdBattleCommands, "Changer les commandes de combat", M, No},
    // System settings, battles, shops, places, movement and menus.
    {kCmdSystemMusic, "Modifier une musique", M, No},
    {kCmdSystemSound, "Modifier un effet sonore", M, No},
    {kCmdSystemGraphic, "Modifier l'apparence du système", M, No},
    {kCmdBattle, "Démarrer un combat", M, No},
    {kCmdShop, "Appeler un magasin", M, No},
    {kCmdInn, "Appeler une auberge", M, No},
    {kCmdNameInput, "Entrer le nom d'un héros", M, No},
    {kCmdTeleport, "Sélectionner l'endroit où téléporter l'équipe", M, No},
    {kCmdMemorizePlace, "Mémoriser la position", M, No},
    {kCmdRecallPlace, "Retour à la position mémorisée", M, No},
    {kCmdRideVehicle, "Entrer dans un véhicule", M, No},
    {kCmdVehiclePlace, "Définir la position d'un véhicule", M, No},
    {kCmdEventPlace, "Modifier la position d'un évènement", M, No},
    {kCmdSwapEvents, "Inverser la position de deux évènements", M, No},
    {kCmdTerrainId, "Stocker l'ID d'un terrain", M, No},
    {kCmdEventIdAt, "Stocker l'ID d'un évènement", M, No},
    {kCmdMoveEvent, "Déplacer/Modifier un évènement", M, No},
    {kCmdProceedMoves, "Tout déplacer", M, No},
    {kCmdStopMoves, "Tout stopper", M, No},
    {kCmdTeleportPoints, "Gestion des points de téléportation", M, No},
    {kCmdTeleportAllowed, "Autoriser/Interdire la téléportation", M, No},
    {kCmdEscapePoint, "Définir le point de fuite", M, No},
    {kCmdEscapeAllowed, "Autoriser/Interdire la fuite", M, No},
    {kCmdSaveMenu, "Appeler le menu de sauvegarde", M, No},
    {kCmdSaveAllowed, "Autoriser/Interdire la sauvegarde", M, No},
    {kCmdMainMenu, "Appeler le menu principal", M, No},
    {kCmdMenuAllowed, "Autoriser/Interdire l'accès au menu", M, No},
    // Screen, pictures, waiting, music, sound, keys and the map.
    {kCmdTransitions, "Définir les transitions", M, No},
    {kCmdEraseScreen, "Effacer l'écran", M, No},
    {kCmdShowScreen, "Faire apparaître l'écran", M, No},
    {kCmdScreenTone, "Modifier le ton de l'écran", M, B},
    {kCmdScreenFlash, "Flasher l'écran", M, B},
    {kCmdScreenShake, "Faire trembler l'écran", M, B},
    {kCmdScrollScreen, "Options de défilement de l'écran", M, No},
    {kCmdWeather, "Effets météorologiques", M, No},
    {kCmdShowPicture, "Afficher une image", M, No},
    {kCmdMovePicture, "Déplacer une image", M, No},
    {kCmdErasePicture, "Effacer une image", M, No},
    {kCmdShowAnimation, "Afficher une animation de combat", M, No},
    {kCmdHeroTransparency, "Modifier la transparence du héros", M, No},
    {kCmdFlashEvent, "Flasher un évènement ou un héros", M, No},
    {kCmdWait, "Attendre", M, B},
    {kCmdPlayMusic, "Jouer une musique", M, B},
    {kCmdFadeMusic, "\"Faire disparaître\" la musique", M, B},
    {kCmdMemorizeMusic, "Mémoriser la musique", M, No},
    {kCmdPlayMemorizedMusic, "Jouer une musique mémorisée", M, No},
    {kCmdPlaySound, "Jouer un effet sonore", M, B},
    {kCmdPlayMovie, "Jouer un film", M, No},
    {kCmdKeyInput, "Demander l'appui d'une touche", M, No},
    {kCmdChangeTileSet, "Modifier le chipset de la carte", M, No},
    {kCmdChangePanorama, "Modifier l'arrière-plan", M, No},
    {kCmdEncounterRate, "Modifier le taux de rencontres", M, No},
    {kCmdChangeTile, "Modifier un carreau", M, No},
    // Battle events only.
    {kCmdCallCommonEvent, "Appeler un évènement commun", No, B},
    {kCmdForceEscape, "Fuite forcée", No, B},
    {kCmdCombo, "Activer Combo", No, B},
    {kCmdMonsterHp, "Modifier les HP d'un monstre", No, B},
    {kCmdMonsterMp, "Modifier les MP d'un monstre", No, B},
    {kCmdMonsterState, "Modifier le statut d'un monstre", No, B},
    {kCmdShowMonster, "Faire apparaître un monstre caché", No, B},
    {kCmdBattleBackdrop, "Modifier le fond de combat", No, B},
    {kCmdBattleAnimation, "Afficher une animation de combat", No, B},
    {kCmdBattleCondition, "Conditions", No, B},
    {kCmdEndBattle, "Fin du combat", No, B},
};

// Lines that exist only as part of a command's block, at the indent of its head. CommandExtent
// knows them by their code being at least kFirstFollowerCode, not by this list.
constexpr int32_t kFollowers[] = {
    kCmdMessageLine, kCmdChoiceCase, kCmdChoiceEnd, kCmdBattleVictory, kCmdBattleEscape,
    kCmdBattleDefeat, kCmdBattleEnd, kCmdShopTrade, kCmdShopNoTrade, kCmdShopEnd, kCmdInnRest,
    kCmdInnNoRest, kCmdInnEnd, kCmdConditionElse, kCmdConditionEnd, kCmdLoopEnd, kCmdCommentLine,
    kCmdBattleConditionElse, kCmdBattleConditionEnd,
};

// The branch lines of a command that holds bodies (the choice aside: its branch lines carry the
// slot in p0). A code of 0 marks a slot whose body follows the head directly.
struct TBranchLayout {
    int32_t Head;
    // Indexed like TCommandBodies::Body. Entries from SlotCount on are padding, and their 0 does
    // not mean a body after the head.
    std::array<int32_t, 3> SlotCodes;
    int32_t SlotCount;
    int32_t EndCode;
};

// A condition has its first body right after the head and the second after the else line; a loop
// has one body and no branch line. The choice has no row, so AppendCommand would write only its
// head: it needs AppendChoice.
constexpr TBranchLayout kLayouts[] = {
    {kCmdBattle, {kCmdBattleVictory, kCmdBattleEscape, kCmdBattleDefeat}, 3, kCmdBattleEnd},
    {kCmdShop, {kCmdShopTrade, kCmdShopNoTrade, 0}, 2, kCmdShopEnd},
    {kCmdInn, {kCmdInnRest, kCmdInnNoRest, 0}, 2, kCmdInnEnd},
    {kCmdCondition, {0, kCmdConditionElse, 0}, 2, kCmdConditionEnd},
    {kCmdLoop, {0, 0, 0}, 1, kCmdLoopEnd},
    {kCmdBattleCondition, {0, kCmdBattleConditionElse, 0}, 2, kCmdBattleConditionEnd},
};

const TBranchLayout* FindLayout(int32_t head)
{
    for (const TBranchLayout& layout : kLayouts)
        if (layout.Head == head)
            return &layout;
    return nullptr;
}

// Whether the head's parameters call for the branch of Slot (-1: the end line).
bool HasBranch(const TZynEventScriptLine& head, int32_t slot)
{
    switch (head.Code) {
    case kCmdBattle: {
        // Parameter 3 calls for the escape branch only at 2, parameter 4 for the defeat branch at
        // 1.
        const bool escape = head.GetParam(3) == 2;
        const bool defeat = head.GetParam(4) == 1;
        // The victory branch comes only along with another one. With parameters 3 and 4 at 0 and 1
        // the block gets victory and defeat but no escape; with both at 0 it has no branches at
        // all.
        return slot == 1 ? escape : slot == 2 ? defeat : escape || defeat;
    }
    case kCmdShop:
    case kCmdInn:
        // One parameter calls for both branches together.
        return head.GetParam(2) == 1;
    case kCmdCondition:
    case kCmdBattleCondition:
        // The first body is always there; parameter 5 adds the else branch.
        return slot != 1 || head.GetParam(5) == 1;
    default:
        return true;
    }
}

// Whether the head's value that calls for Slot's branch is one the dialogs write. Another value
// (a file made elsewhere, kept as read until the user chooses) keeps the branch the block had.
bool BranchDecided(const TZynEventScriptLine& head, int32_t slot)
{
    const auto flag = [&head](int32_t param) { return head.GetParam(param) == 0 || head.GetParam(param) == 1; };
    switch (head.Code) {
    case kCmdBattle: {
        const bool escape = head.GetParam(3) >= 0 && head.GetParam(3) <= 2;
        // Victory depends on both parameters, so it counts as decided only when both hold known
        // values.
        return slot == 1 ? escape : slot == 2 ? flag(4) : escape && flag(4);
    }
    case kCmdShop:
    case kCmdInn:
        return flag(2);
    case kCmdCondition:
    case kCmdBattleCondition:
        return slot != 1 || flag(5);
    default:
        return true;
    }
}

TZynEventScriptLine MakeLine(int32_t code, int32_t indent, std::string text = {})
{
    TZynEventScriptLine line;
    line.Code = code;
    line.Indent = indent;
    line.Text = std::move(text);
    return line;
}

// The body one level below indent 0, its depths kept; an empty body is its empty line alone.
void AppendBody(TZynEventScriptList& lines, const TZynEventScriptList& body)
{
    // A body is never left without a line: CollectBodies then finds at least one in each branch
    // that exists, which is how AppendCommand tells an empty branch from an absent one.
    if (body.Count() == 0) {
        lines.Add(MakeLine(kCmdEmpty, 1));
        return;
    }
    // Indents are taken relative to the body's first line: 3, 4, 3 become 1, 2, 1. Bodies
    // collected from a deeply nested command therefore fit under a head at indent 0.
    const int32_t firstIndent = body.GetLine(0)->Indent;
    for (int32_t i = 0; i < body.Count(); ++i) {
        TZynEventScriptLine line = *body.GetLine(i);
        // A damaged script may hold any indents: the depth is taken wide and held to the Integer range.
        line.Indent = static_cast<int32_t>(
            std::clamp<int64_t>(int64_t{1} + line.Indent - firstIndent, INT32_MIN, INT32_MAX));
        lines.Add(std::move(line));
    }
}

// The slot that a branch line at the head's indent selects; -1 for none.
int32_t SlotOfBranch(int32_t headCode, const TZynEventScriptLine& line)
{
    if (headCode == kCmdChoice) {
        // The slot is in the line, as every case has the same code. The range check keeps a
        // damaged value from indexing past the bodies.
        const int32_t slot = line.GetParam(0);
        return line.Code == kCmdChoiceCase && slot >= 0 && slot < TCommandBodies::kSlots ? slot : -1;
    }
    // Slots with code 0 are passed over, since no branch line introduces them. The end line
    // matches no slot and gives -1, which stops the collecting.
    if (const TBranchLayout* layout = FindLayout(headCode))
        for (int32_t slot = 0; slot < layout->SlotCount; ++slot)
            if (layout->SlotCodes[slot] != 0 && layout->SlotCodes[slot] == line.Code)
                return slot;
    return -1;
}

}  // namespace

std::span<const TEventCommandInfo> EventCommands() { return kCommands; }

const TEventCommandInfo* FindEventCommand(int32_t code)
{
    for (const TEventCommandInfo& command : kCommands)
        if (command.Code == code)
            return &command;
    return nullptr;
}

std::span<const int32_t> FollowerCodes() { return kFollowers; }

bool IsBattleOnlyCommand(int32_t code)
{
    // An unknown code, or that of a follower line, answers false, not only a command for map
    // events.
    const TEventCommandInfo* command = FindEventCommand(code);
    return command && !command->InMapEvents;
}

// The precision pads with zeros to five digits: 1006 gives TFormEvCmd01006.
std::string CommandDialogClassName(int32_t code) { return Format("TFormEvCmd%.5d", code); }

// The number of lines from the head at Index, which must exist, to the end of its block. For a
// loop with one body line followed by a message at the loop's indent the answer is 3: head, body
// and end line.
int32_t CommandExtent(const TZynEventScriptList& lines, int32_t index)
{
    const int32_t indent = lines.GetLine(index)->Indent;
    int32_t end = index + 1;
    for (; end < lines.Count(); ++end) {
        const TZynEventScriptLine& line = *lines.GetLine(end);
        // Deeper lines belong to the block whatever their code. At the head's own indent only
        // follower codes do; the next command there ends the block, and so does a line further
        // out, which belongs to an enclosing one.
        if (line.Indent < indent || (line.Indent == indent && line.Code < kFirstFollowerCode))
            break;
    }
    return end - index;
}

void CollectBodies(const TZynEventScriptList& lines, TCommandBodies& bodies)
{
    // The caller may pass bodies already filled; without this, lines would be added behind the old
    // ones.
    for (TZynEventScriptList& body : bodies.Body)
        body.Clear();
    if (lines.Count() == 0)
        return;
    const TZynEventScriptLine& head = *lines.GetLine(0);
    const TBranchLayout* layout = FindLayout(head.Code);
    // A condition or loop starts in slot 0, because its first body has no branch line before it.
    // For the others, lines are dropped until a branch line names a slot.
    int32_t slot = layout && layout->SlotCodes[0] == 0 ? 0 : -1;
    for (int32_t i = 1; i < lines.Count(); ++i) {
        const TZynEventScriptLine& line = *lines.GetLine(i);
        // Only lines at the head's indent switch the slot, so the branch lines of a nested command
        // stay in the body as ordinary lines. Bodies keep their indents here; AppendBody shifts
        // them when they are written.
        if (line.Indent == head.Indent)
            slot = SlotOfBranch(head.Code, line);
        else if (slot >= 0)
            bodies.Body[slot].Add(line);
    }
}

// Writes the block anew from the head's parameters, whatever its lines were before. An inn with
// parameter 2 at 1 and empty bodies gives six lines: head, rest, empty line, no rest, empty line,
// end. With 0 it is the head alone, and bodies passed in are left out.
void AppendCommand(TZynEventScriptList& lines, const TZynEventScriptLine& head,
                   const TCommandBodies& bodies)
{
    TZynEventScriptLine first = head;
    first.Indent = 0;
    lines.Add(std::move(first));
    const TBranchLayout* layout = FindLayout(head.Code);
    if (!layout)
        return;
    // Whether a branch was written: the end line closes branches and must not follow a head
    // without them.
    bool any = false;
    for (int32_t slot = 0; slot < layout->SlotCount; ++slot) {
        // A branch the block had is always read with a body, if only its empty line.
        const bool kept = !BranchDecided(head, slot) && bodies.Body[slot].Count() > 0;
        // A battle read with 5 in parameter 4 calls for no defeat branch, yet 5 is not a value
        // that decides it, so a defeat body it had is written again instead of being lost.
        if (!HasBranch(head, slot) && !kept)
            continue;
        if (layout->SlotCodes[slot] != 0)
            lines.Add(MakeLine(layout->SlotCodes[slot], 0));
        AppendBody(lines, bodies.Body[slot]);
        any = true;
    }
    if (any)
        lines.Add(MakeLine(layout->EndCode, 0));
}

int32_t ChoiceCount(const std::array<std::string, 4>& texts)
{
    // Counts up to the last text that is not empty, so gaps stay: "Oui", "", "Non", "" gives 3.
    // Four empty texts still give one choice.
    for (int32_t count = 4; count >= 2; --count)
        if (!texts[count - 1].empty())
            return count;
    return 1;
}

std::array<std::string, 4> ChoiceTexts(const TZynEventScriptList& lines)
{
    std::array<std::string, 4> texts;
    if (lines.Count() == 0)
        return texts;
    const int32_t indent = lines.GetLine(0)->Indent;
    for (int32_t i = 1; i < lines.Count(); ++i) {
        const TZynEventScriptLine& line = *lines.GetLine(i);
        const int32_t choice = line.GetParam(0);
        // The indent check leaves out the cases of a choice nested in a body. Slots from
        // kChoiceCancelBranch on are left out too, as they have no place among the four texts.
        if (line.Indent == indent && line.Code == kCmdChoiceCase && choice >= 0 &&
            choice < kChoiceCancelBranch)
            texts[choice] = line.Text;
    }
    return texts;
}

void AppendChoice(TZynEventScriptList& lines, const std::array<std::string, 4>& texts,
                  int32_t cancelCase, const TCommandBodies& bodies)
{
    // Choices after the last text that is not empty are not written, and neither are their bodies.
    const int32_t count = ChoiceCount(texts);
    TZynEventScriptLine head = MakeLine(kCmdChoice, 0);
    // The head repeats the texts joined by slashes, as in "Oui/Non". ChoiceTexts reads them from
    // the case lines instead, so a slash inside a text does no harm.
    for (int32_t k = 0; k < count; ++k)
        head.Text += (k > 0 ? "/" : "") + texts[k];
    head.Params = {cancelCase};
    lines.Add(std::move(head));
    auto appendCase = [&](int32_t slot, const std::string& text) {
        TZynEventScriptLine branch = MakeLine(kCmdChoiceCase, 0, text);
        // SlotOfBranch and ChoiceTexts find the case again by this parameter, not by its place in
        // the block.
        branch.Params = {slot};
        lines.Add(std::move(branch));
        AppendBody(lines, bodies.Body[slot]);
    };
    for (int32_t k = 0; k < count; ++k)
        appendCase(k, texts[k]);
    // Only this cancel setting has a body of its own; it follows the choices, with an empty text.
    if (cancelCase == kChoiceCancelOwnBranch)
        appendCase(kChoiceCancelBranch, "");
    lines.Add(MakeLine(kCmdChoiceEnd, 0));
}

void AppendTextCommand(TZynEventScriptList& lines, int32_t code, std::span<const std::string> texts)
{
    // The two commands whose further text lines have a code of their own.
    TOV_ASSERT(code == kCmdMessage || code == kCmdComment);
    const int32_t continuation = code == kCmdMessage ? kCmdMessageLine : kCmdCommentLine;
    // The head is written even without texts, then with an empty one. Three texts give the head
    // and two continuation lines, all at the same indent.
    lines.Add(MakeLine(code, 0, texts.empty() ? std::string() : texts[0]));
    for (size_t i = 1; i < texts.size(); ++i)
        lines.Add(MakeLine(continuation, 0, texts[i]));
}

std::string MoveEventRouteBytes(const TZynEventScriptLine& line)
{
    std::string bytes;
    // The route takes the parameters from kMoveEventRouteParam to the end, one byte each; a line
    // with fewer gives an empty string.
    for (int32_t i = kMoveEventRouteParam; i < line.ParamCount(); ++i)
        bytes += static_cast<char>(static_cast<uint8_t>(line.Params[i]));
    return bytes;
}
