/*
 * Turns one line of an event script into the French text that the script list shows for it.
 * GetLineText is the way in: it calls BuildLineText, which offers the line to six text builders in
 * turn until one knows its code, then puts the indent in front. The builders read the parameters
 * by position and turn ids into names through the database lookups and the converter's own Map,
 * MapTree, Troop, Event and EventId. Values outside a known list give an empty piece of text
 * instead of an error, and an exception thrown on the way becomes a fixed line at the same indent.
 * Nothing here changes the script.
 */
#include "events/EventScript.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>

#include "TOV_RT/RecordNames.h"
#include "TOV_RT/ZD_DataBase.h"
#include "TOV_RT/ZD_Event.h"
#include "TOV_RT/ZD_Map.h"
#include "TOV_RT/ZD_MapTree.h"
#include "TOV_RT/ZD_MoveRoute.h"
#include "events/EventCommands.h"
#include "platform/CodePage.h"
#include "platform/Numbers.h"

namespace {

// Deeper lines show at this depth: a corrupt indent must not make a line of gigabytes.
constexpr int32_t kDeepestShownIndent = 1000;
// The route of 11330 stops adding names once the text is this long.
constexpr size_t kRouteTextLength = 120;

// The order is the parameter value: 0 is the raft, 1 the ship, 2 the airship. Conditions on
// vehicles and the vehicle placing command both index this table, so reordering it changes both.
const char* const kVehicles[] = {"Radeau", "Bateau", "Vaisseau"};
// Counted from 0: up, right, down, left. The teleport command stores the same four directions one
// higher, because its 0 means that the direction is kept, and so it has a list of its own.
const char* const kDirections[] = {"Haut", "Droite", "Bas", "Gauche"};
// Entry 0 is the gain and entry 1 the loss, for money, items, experience, level and base values.
// The HP and MP commands use the same two values with the wording of kRecovered.
const char* const kPlusMinus[] = {" en plus", " en moins"};
const char* const kRecovered[] = {" recupéré(s)", " en moins"};
const char* const kMoreLess[] = {" ou plus", " ou moins"};
const char* const kForbidAllow[] = {"interdite", "autorisée"};

// The first entry belongs to type -1, so the index is the type plus one. With 22 entries the types
// run from -1 to 20, and 20 is "Aucune".
const char* const kEraseTransitions[] = {
    "Par défaut", "Fondu sortant", "Blocs apparaissants", "Blocs vers le bas",
    "Blocs vers le haut", "Store", "Lignes verticales", "Lignes horizontales",
    "Carré rétrécissant", "Carré grandissant", "Ecran vers haut", "Ecran vers bas",
    "Ecran vers gauche", "Ecran vers droite", "Div verticale", "Div horizontale",
    "Quadruple division", "Zoom intérieur", "Mosaïques", "Ondulations", "Instantané", "Aucune"};
// Also starts at type -1, but has 21 entries and ends at type 19. The block and screen directions
// are mirrored against kEraseTransitions: type 2 is "Blocs vers le bas" there and "Blocs vers le
// haut" here, so the tables can't be merged.
const char* const kShowTransitions[] = {
    "Par défaut", "Fondu entrant", "Reconstruction de blocs", "Blocs vers le haut",
    "Blocs vers le bas", "Store", "Lignes verticales", "Lignes horizontales",
    "Carré rétrécissant", "Carré grandissant", "Ecran vers bas", "Ecran vers haut",
    "Ecran vers droite", "Ecran vers gauche", "Union verticale", "Union horizontale",
    "Quadruple union", "Zoom extérieur", "Mosaïques", "Ondulations", "Instantané"};

// The text of Value among Texts (from 0); nothing for a value that is not listed.
template <size_t N>
const char* Pick(int32_t value, const char* const (&texts)[N])
{
    // A negative value is rejected before the cast to an unsigned type. With the three vehicles, 2
    // gives "Vaisseau", while 3 and -1 give "".
    return value >= 0 && static_cast<size_t>(value) < N ? texts[value] : "";
}
// The same for a list written at the call. The list itself is gone once the call's full expression
// ends, but the returned pointer stays valid because the callers pass string literals.
const char* Pick(int32_t value, std::initializer_list<const char*> texts)
{
    return value >= 0 && static_cast<size_t>(value) < texts.size() ? texts.begin()[value] : "";
}

// Sums in 64 bits: parameters are any 32-bit value.
std::string Dec(int64_t value) { return std::to_string(value); }
// The variable's id padded to four digits, as in "V[0012]" for 12. It shows where the value will
// come from, not the value itself.
std::string VarForm(int32_t id) { return Format("V[%.4d]", id); }
// A constant or the variable that holds it.
std::string Amount(int32_t kind, int32_t value)
{
    // Kind 0 is a constant and kind 1 the id of a variable, so value 25 reads "25" or "V[0025]".
    // Another kind leaves the amount out and the rest of the line still appears.
    return kind == 0 ? Dec(value) : kind == 1 ? VarForm(value) : std::string();
}
// A duration in tenths of a second.
std::string Duration(int32_t tenths) { return Format("%d.%d Sec.", tenths / 10, tenths % 10); }
std::string MinutesSeconds(int32_t seconds)
{
    // 125 seconds give "2min 05sec". Minutes are not carried into hours.
    return Format("%dmin %.2dsec", seconds / 60, seconds % 60);
}
// The flag must be exactly 1. The text is meant to be added at the end of a line, so it brings its
// own comma.
const char* Paused(int32_t flag) { return flag == 1 ? ", pausé" : ""; }
// Coordinates given as values or as the variables that hold them.
std::string Cell(int32_t mode, int32_t x, int32_t y)
{
    // Mode 0 pads map coordinates to three digits, as in "(005,012)". Mode 1 reads the same two
    // parameters as variable ids, as in "X[0005], Y[0012]". Any other mode gives nothing.
    return mode == 0 ? Format("(%.3d,%.3d)", x, y)
           : mode == 1 ? Format("X[%.4d], Y[%.4d]", x, y)
                       : std::string();
}
std::string ScreenPoint(int32_t mode, int32_t x, int32_t y)
{
    // Differs from Cell only in mode 0, where the numbers are not padded: "(160,120)" or "(5,12)".
    return mode == 0 ? Format("(%d,%d)", x, y)
           : mode == 1 ? Format("X[%.4d], Y[%.4d]", x, y)
                       : std::string();
}
// All three arguments are ids of variables, for the map and the two coordinates. They must not be
// looked up as a map id, which is why no map name appears here.
std::string PlaceVariables(int32_t map, int32_t x, int32_t y)
{
    return Format("ID[%.4d], X[%.4d], Y[%.4d]", map, x, y);
}
// "(+3)" or "(-3)".
std::string SignedSpeed(int32_t speed)
{
    // Widened to 64 bits before abs, because the lowest 32-bit value has no positive counterpart
    // in 32 bits. The sign is written by hand, so zero shows as "(+0)".
    return (speed >= 0 ? "(+" : "(-") + Dec(std::abs(static_cast<int64_t>(speed))) + ")";
}
// A switch or a variable, a range of them, or the one whose id a variable holds.
std::string RangeText(const TZynEventScriptLine& line, std::string (*name)(int32_t))
{
    // Parameter 0 picks the form and parameters 1 and 2 hold the ids. The name function is called
    // for a single id alone; a range from 3 to 8 shows as "[0003 à 0008] ". In the third form
    // parameter 1 is the variable that holds the id. The closing space separates the text that the
    // caller adds.
    switch (line.GetParam(0)) {
    case 0:
        return Format("[%s] ", name(line.GetParam(1)));
    case 1:
        return Format("[%.4d à %.4d] ", line.GetParam(1), line.GetParam(2));
    case 2:
        return Format("[V[%.4d]] ", line.GetParam(1));
    default:
        return {};
    }
}

}  // namespace

// Adding one moves type -1 to the table's first entry, "Par défaut"; type 0 then gives "Fondu
// sortant". An unlisted type gives an empty text.
std::string EraseTransitionName(int32_t type) { return Pick(type + 1, kEraseTransitions); }
std::string ShowTransitionName(int32_t type) { return Pick(type + 1, kShowTransitions); }

// A failure while the text is built, for example in a name lookup or a damaged route, costs this
// one line its text and does not reach the caller. Exceptions that don't derive from
// std::exception still pass through.
std::string TEventScriptConverter::GetLineText(const TZynEventScriptLine& line) const
{
    try {
        return BuildLineText(line);
    } catch (const std::exception&) {
        // The indent stays: the script list reads the nesting from it.
        const int32_t depth = std::clamp(line.Indent, 0, kDeepestShownIndent);
        // Two spaces a level, as in BuildLineText: indent 3 gives six spaces. Both places must use
        // the same width, or a failed line would appear at another nesting depth than its
        // neighbours.
        return std::string(2 * depth, ' ') + "<>Transition invalide ";
    }
}

std::string TEventScriptConverter::BuildLineText(const TZynEventScriptLine& line) const
{
    std::string text;
    // The first builder that knows the code fills the text and ends the chain. A builder that
    // returns false has left the text untouched, so the next one starts from an empty string. No
    // code is handled by two builders, so their order does not affect the result.
    if (!FlowText(line, text) && !StateText(line, text) && !SystemText(line, text) &&
        !ScreenText(line, text) && !BattleText(line, text) && !FollowerText(line, text))
        text = "<>Commande inconnue";
    // A negative indent counts as 0, which also keeps the repeat count of the spaces from going
    // negative. Anything above the limit shows at 1000 levels, that is 2000 spaces.
    const int32_t depth = std::clamp(line.Indent, 0, kDeepestShownIndent);
    return std::string(2 * depth, ' ') + text;
}

std::string TEventScriptConverter::MapName(int32_t mapId) const
{
    // Ids from 1 up are looked up in the map tree. Zero, a negative id or a missing tree gives "?"
    // without a lookup.
    if (mapId <= 0 || !MapTree)
        return "?";
    return RecordName(MapTree, mapId);
}

// Names what a command refers to: the five references from 10001 to 10005 are the hero, the three
// vehicles and the event that runs the script. Other numbers are ids among the events of Map, and
// one that isn't found there, or a missing Map, gives "?".
std::string TEventScriptConverter::EventName(int32_t reference) const
{
    switch (reference) {
    case 10001:
        return "Héros";
    case 10002:
        return "Radeau";
    case 10003:
        return "Bateau";
    case 10004:
        return "Vaisseau";
    case 10005:
        return "Cet évènement";
    default:
        break;
    }
    const TCatalogItem* event = Map ? FindRecord(&Map->Events, reference) : nullptr;
    if (!event)
        return "?";
    // The event with the id EventId takes its name from Event when that is set, not from the
    // record in Map, so where the two names differ the one in Event is shown. The id must still
    // exist in Map to get this far.
    return reference == EventId && Event ? Event->Name : event->Name;
}

std::string TEventScriptConverter::MonsterName(int32_t index) const
{
    // Members count from 0 but are shown from 1. The sum is made in 64 bits so that the highest
    // 32-bit index doesn't overflow.
    const int64_t number = static_cast<int64_t>(index) + 1;
    // Without a troop, or past its last member, just the number is known: index 4 gives "5:?".
    if (!Troop || index >= Troop->Members->Count())
        return Dec(number) + ":?";
    // A negative index stands for the whole troop. It passes the upper bound test above, so it has
    // to be caught here, before GetItem is called with it.
    if (index < 0)
        return "Tous les ennemis";
    const auto* member = Troop->Members->GetItem(index);
    // The troop member holds only the id of its monster; the name comes from the database. An id
    // without a record keeps the member's number and shows "?" for the name.
    const TCatalogItem* monster = FindRecord(DBMonster, member->MonsterId);
    return Dec(number) + ":" + (monster ? monster->Name : "?");
}

// Used for battle animations that play on the party: a negative value means everyone, any other is
// a hero's id.
std::string TEventScriptConverter::HeroOrParty(int32_t value) const
{
    return value < 0 ? "Equipe entière" : PlayerName(value);
}

// The target that many hero commands keep in parameters 0 and 1. Kind 0 is the whole party and
// ignores the value, kind 1 is a hero's id, kind 2 a variable with that id.
std::string TEventScriptConverter::TargetText(int32_t kind, int32_t value) const
{
    return kind == 0 ? "Equipe entière" : kind == 1 ? PlayerName(value) : kind == 2 ? VarForm(value) : "";
}

// Parameter 0 is the kind of condition and decides what the others mean: parameter 1 is a switch,
// an amount of money, an item or a hero depending on it. BattleText also calls this for kinds 0
// and 1, so a change to those two shows in battle conditions as well.
std::string TEventScriptConverter::ConditionText(const TZynEventScriptLine& line) const
{
    const int32_t p1 = line.GetParam(1), p2 = line.GetParam(2), p3 = line.GetParam(3);
    switch (line.GetParam(0)) {
    case 0:
        return Format("interrupteur[%s] ", SwitchName(p1)) + Pick(p2, {"sur ON", "sur OFF"});
    case 1: {
        const int32_t p4 = line.GetParam(4);
        // The comparison follows the value: parameters 2 to 4 of 0, 5, 1 give "5 ou plus".
        // Equality is handled apart, with " =" after a variable and nothing after a constant, so
        // the empty first entry of the list just keeps the other comparisons at their numbers.
        return Format("variable[%s] ", VariableName(p1)) + Amount(p2, p3) +
               (p4 == 0 ? (p2 == 1 ? " =" : "")
                        : Pick(p4, {"", " ou plus", " ou moins", " > strict", " < strict",
                                    " différent"}));
    }
    case 2:
        // Parameter 1 is in seconds: 90 with parameter 2 at 0 reads "chrono 1 = 1min 30sec ou
        // plus".
        return "chrono 1 = " + MinutesSeconds(p1) + Pick(p2, kMoreLess);
    case 3:
        return "monnaie = " + Dec(p1) + Pick(p2, kMoreLess);
    case 4:
        return ItemName(p1) + Pick(p2, {" possédé(e)", " non possédé(e)"});
    case 5: {
        std::string text = PlayerName(p1);
        // Parameter 2 is the question asked about the hero, and parameter 3 is read to suit it: a
        // level, an HP amount, or the id of a skill, an item or a state. The name comparison takes
        // its operand from the line's text instead.
        switch (p2) {
        case 0:
            return text + " est dans l'équipe";
        case 1:
            return text + " a pour nom " + line.Text;
        case 2:
            return text + " est niveau " + Dec(p3) + " ou plus";
        case 3:
            return text + " a pour HP " + Dec(p3) + " ou plus";
        case 4:
            return text + " > " + SkillName(p3) + ": compétence connue";
        case 5:
            return text + " > " + ItemName(p3) + " équipé(e)";
        case 6:
            return text + " > " + StatusName(p3) + ": condition actuelle";
        default:
            return text;
        }
    }
    case 6:
        return EventName(p1) + " > " + Pick(p2, kDirections) + ": direction fixée";
    case 7:
        return std::string(Pick(p1, kVehicles)) + " est conduit";
    case 8:
        return "évènement démarré par appui sur touche";
    case 9:
        return "musique déjà jouée une fois";
    case 10:
        return "chrono 2 = " + MinutesSeconds(p1) + Pick(p2, kMoreLess);
    default:
        return {};
    }
}

// Returns true and sets the text for messages, flow control and the two empty lines, and returns
// false for any other code. The parameters are read before the code is known, so they mean nothing
// until a case uses them.
bool TEventScriptConverter::FlowText(const TZynEventScriptLine& line, std::string& text) const
{
    const int32_t p0 = line.GetParam(0), p1 = line.GetParam(1), p2 = line.GetParam(2);
    switch (line.Code) {
    case kCmdEnd:
    case kCmdEmpty:
        text = "<>";
        return true;
    case kCmdMessage:
        text = "<>Message: " + line.Text;
        return true;
    case kCmdMessageOptions:
        text = std::string("<>Options des messages: ") + Pick(p0, {"Normale, ", "Transparent,"}) +
               Pick(p1, {"en haut, ", "au milieu, ", "en bas, "}) + Pick(p2, {"fixée, ", "auto, "}) +
               Pick(line.GetParam(3), {"évènements arrêtés", "évènements mobiles"});
        return true;
    case kCmdFaceOptions:
        text = "<>Changer le visage: ";
        // An empty file name is how the line says that the face is removed, and the other
        // parameters are then not shown. Otherwise the face index counts from 0 and is shown from
        // 1, widened first so that adding one can't overflow.
        if (line.Text.empty())
            text += "Effacé";
        else
            text += line.Text + ", " + Dec(int64_t{p0} + 1) + ", " + Pick(p1, {"Gauche, ", "Droite, "}) +
                    Pick(p2, {"        ", "Inversé"});
        return true;
    case kCmdChoice:
        text = "<>Montrer choix: " + line.Text;
        return true;
    case kCmdNumberInput:
        text = "<>Entrer un nombre: " + Format("%d n°, ", p0) + Format("[%s] ", VariableName(p1));
        return true;
    case kCmdCondition:
        text = "<>Si " + ConditionText(line);
        return true;
    case kCmdLabel:
        text = "<>Etiquette: " + Dec(p0);
        return true;
    case kCmdGoToLabel:
        text = "<>Aller à l'étiquette: " + Dec(p0);
        return true;
    case kCmdLoop:
        text = "<>Boucle: ";
        return true;
    case kCmdBreakLoop:
        text = "<>Sortir de la boucle";
        return true;
    case kCmdStopParallel:
        text = "<>Stopper cet évènement";
        return true;
    case kCmdEraseEvent:
        text = "<>Effacer cet évènement";
        return true;
    case kCmdCallEvent:
        text = "<>Appeler un évènement: ";
        // Form 0 calls a common event and form 1 an event of the map, with parameter 2 in
        // brackets. In form 2 both numbers are ids of variables: 3 and 4 give "V[3][V[4]]".
        if (p0 == 0)
            text += CommonEventName(p1);
        else if (p0 == 1)
            text += EventName(p1) + "[" + Dec(p2) + "]";
        else if (p0 == 2)
            text += "V[" + Dec(p1) + "]" + "[V[" + Dec(p2) + "]]";
        return true;
    case kCmdComment:
        text = "<>// " + line.Text;
        return true;
    case kCmdGameOver:
        text = "<>Fin du jeu";
        return true;
    case kCmdTitleScreen:
        text = "<>Retour à l'écran titre";
        return true;
    default:
        return false;
    }
}

// The right-hand side of the variable command. Parameter 4 picks the source, and parameters 5 and
// 6 are its details; parameters 0 to 3 belong to the variables being changed and to the operator.
std::string TEventScriptConverter::OperandText(const TZynEventScriptLine& line) const
{
    const int32_t p5 = line.GetParam(5), p6 = line.GetParam(6);
    switch (line.GetParam(4)) {
    case 0:
        return Format("%d", p5);
    case 1:
        return Format("valeur de [%.4d]", p5);
    case 2:
        // One step more indirect than the case before. With parameter 5 at 7, "valeur de [0007]"
        // reads variable 7, while "valeur de [V[0007]]" reads the variable whose id variable 7
        // holds.
        return Format("valeur de [V[%.4d]]", p5);
    case 3:
        return Format("aléa entre %d&%d", p5, p6);
    case 4:
        return ItemName(p5) + Pick(p6, {" possedé(e)", " équipé(e)"});
    case 5:
        return PlayerName(p5) + " " +
               Pick(p6, {"niveau", "expérience", "HP", "MP", "HP Max", "MP Max", "Attaque",
                         "Défense", "Intelligence", "Agilité", "nb d'armes", "nb boucliers",
                         "nb d'armures", "nb casques", "nb d'accessoires"});
    case 6:
        return EventName(p5) + " " +
               Pick(p6, {"ID carte", "coord. X", "coord. Y", "direction", "X écran", "Y écran"});
    case 7:
        // This source has no object to name, so parameter 5 itself picks the quantity and
        // parameter 6 is not used.
        return Pick(p5, {"monnaie", "secondes restantes Chrono 1", "taille de l'équipe",
                         "nb sauvegardes", "nb combats", "nb victoires", "nb défaites", "nb fuites",
                         "temps (ms) depuis début MIDI", "secondes restantes Chrono 2"});
    case 8:
        return MonsterName(p5) + " " +
               Pick(p6, {"HP", "MP", "HP Max", "MP Max", "Attaque", "Défense", "Intelligence",
                         "Agilité"});
    default:
        return {};
    }
}

// Handles the commands that change the game's state and the heroes. Those with a target keep it in
// parameters 0 and 1 and the direction of the change in parameter 2; money, items and party have
// the direction in parameter 0 instead.
bool TEventScriptConverter::StateText(const TZynEventScriptLine& line, std::string& text) const
{
    const int32_t p0 = line.GetParam(0), p1 = line.GetParam(1), p2 = line.GetParam(2),
                  p3 = line.GetParam(3), p4 = line.GetParam(4), p5 = line.GetParam(5);
    switch (line.Code) {
    case kCmdSwitches:
        text = "<>Interrupteur(s): " + RangeText(line, &SwitchName) +
               Pick(p3, {"activé(s)", "désactivé(s)", "inversé(s)"});
        return true;
    case kCmdVariables:
        // Parameters 0 to 2 name the variables, 3 is the operator, and 4 to 6 are left to
        // OperandText.
        text = "<>Variable(s): " + RangeText(line, &VariableName) +
               Pick(p3, {" = ", " + ", " - ", " * ", " / ", " modulo "}) + ", " + OperandText(line);
        return true;
    case kCmdTimer:
        // Parameter 5 picks the timer: 0 is the first, anything else the second. The operation is
        // in parameter 0, and parameters 1 and 2 matter just for setting the time, where a
        // constant counts seconds.
        text = p5 != 0 ? "<>Modifier chrono 2: " : "<>Modifier chrono 1: ";
        if (p0 == 1)
            text += "Démarrer";
        else if (p0 == 2)
            text += "Stopper";
        else if (p0 == 0)
            text += "Mettre à " + (p1 == 0 ? MinutesSeconds(p2) : p1 == 1 ? VarForm(p2) : "");
        return true;
    case kCmdMoney:
        text = "<>Modifier monnaie: " + Amount(p1, p2) + Pick(p0, kPlusMinus);
        return true;
    case kCmdItems:
        // Two pairs of kind and value: parameters 1 and 2 for the item, 3 and 4 for the amount. A
        // constant amount of 3 with parameter 0 at 1 ends in " ~ 3 en moins".
        text = "<>Gestion des objets: " + (p1 == 0 ? ItemName(p2) : p1 == 1 ? VarForm(p2) : "") +
               " ~ " + Amount(p3, p4) + Pick(p0, kPlusMinus);
        return true;
    case kCmdParty:
        text = "<>Modifier l'équipe: " + (p1 == 0 ? PlayerName(p2) : p1 == 1 ? VarForm(p2) : "") +
               " ~ " + Pick(p0, {"Ajouté(e)", "Retiré(e)"});
        return true;
    case kCmdExperience:
        text = "<>Modifier expérience: " + TargetText(p0, p1) + " ~ " + Amount(p3, p4) +
               Pick(p2, kPlusMinus);
        return true;
    case kCmdLevel:
        text = "<>Modifier niveau: " + TargetText(p0, p1) + " ~ " + Amount(p3, p4) +
               Pick(p2, kPlusMinus);
        return true;
    case kCmdBaseValues:
        // Parameter 3 is the base value to change, which pushes the amount to parameters 4 and 5,
        // one place later than for experience and level.
        text = "<>Modifier stats: " + TargetText(p0, p1) + " " +
               Pick(p3, {"HP Max", "MP Max", "Attaque", "Défense", "Intelligence", "Agilité"}) +
               " ~ " + Amount(p4, p5) + Pick(p2, kPlusMinus);
        return true;
    case kCmdSkills:
        text = "<>Gestion compétences: " + TargetText(p0, p1) + " > " +
               (p3 == 0 ? SkillName(p4) : p3 == 1 ? VarForm(p4) : "") + " ~ " +
               Pick(p2, {"Apprise", "Oubliée"});
        return true;
    case kCmdEquipment:
        text = "<>Mod. équipement: " + TargetText(p0, p1) + " > ";
        // Parameter 3 changes its meaning with parameter 2. When equipping, it tells whether
        // parameter 4 is an item or a variable; when removing, it is the slot, where 5 stands for
        // all of them.
        if (p2 == 0)
            text += (p3 == 0 ? ItemName(p4) : p3 == 1 ? VarForm(p4) : "") + " équipé(e)";
        else if (p2 == 1)
            text += std::string(Pick(p3, {"Arme", "Bouclier", "Armure", "Casque", "Accessoire",
                                          "Tout"})) +
                    " déséquipé(e)";
        return true;
    case kCmdHp:
    case kCmdMp:
        text = (line.Code == kCmdHp ? "<>Modifier HP: " : "<>Modifier MP: ") + TargetText(p0, p1) +
               " ~ " + Amount(p3, p4) + Pick(p2, kRecovered);
        return true;
    case kCmdState:
        text = "<>Modifier statut: " + TargetText(p0, p1) + Pick(p2, {" ~ ", " "}) +
               StatusName(p3) + Pick(p2, {" infligé(e)", " enlevé(e)"});
        return true;
    case kCmdFullHeal:
        text = "<>Soigner " + TargetText(p0, p1) + " complètement";
        return true;
    case kCmdEnemyAttack:
        text = "<>Attaque simulée sur " + TargetText(p0, p1) + Format(" avec %d en Attaque", p2);
        return true;
    case kCmdHeroName:
        text = "<>Changer le nom du héros " + PlayerName(p0) + " : " + line.Text;
        return true;
    case kCmdHeroTitle:
        text = "<>Changer le grade de " + PlayerName(p0) + " : " + line.Text;
        return true;
    case kCmdHeroGraphic:
    case kCmdHeroFace:
        text = (line.Code == kCmdHeroGraphic ? "<>Modifier l'apparence du héros: "
                                             : "<>Modifier le visage du héros: ") +
               PlayerName(p0) + " ~ " + line.Text + "-" + Dec(int64_t{p1} + 1);
        return true;
    case kCmdVehicleGraphic:
        text = std::string("<>Changer l'apparence du véhicule: ") +
               Pick(p0, {"Radeau ~ ", "Bateau ~ ", "Vaisseau ~ "}) + line.Text + "-" +
               Dec(int64_t{p1} + 1);
        return true;
    case kCmdClassChange:
        // The hero is in parameter 1, not 0 as in the commands above. Class 0 is shown as "rien"
        // without a lookup.
        text = "<>Changer classe: " + PlayerName(p1) + " devient " +
               (p2 != 0 ? JobName(p2) : "rien") + Pick(p3, {", de même niveau", ", de niveau 1"}) +
               Pick(p4, {", mêmes compétences", ", compétences changées", ", compétences ajoutées"}) +
               Pick(p5, {", mêmes stats", ", stats divisées par 2", ", stats du niveau 1",
                         ", stats du même niveau"});
        return true;
    case kCmdBattleCommands:
        text = "<>Changer les commandes: " + PlayerName(p1) + " " +
               (p2 > 0 ? BattleCMDName(p2) + " " : "Toutes ") + Pick(p3, {"Retiré(e)", "Ajouté(e)"});
        return true;
    default:
        return false;
    }
}

void TEventScriptConverter::AppendRouteText(const TZynEventScriptLine& line, std::string& text) const
{
    TMemoryStream stream(MoveEventRouteBytes(line));
    TZynMoveRouteItem command;
    // The limit applies to the whole text, caption and event name included, and is tested before a
    // move is added. The last name can therefore carry the text past 120 characters; no name is
    // cut in the middle.
    while (!stream.AtEnd() && CodePageLength(text) < kRouteTextLength) {
        command.LoadFromStream(stream);
        // A fresh string for each move, so a name can't carry over from the move before.
        std::string name;
        GetMoveCommandName(command.Code, name);
        text += ", " + name;
    }
}

bool TEventScriptConverter::SystemText(const TZynEventScriptLine& line, std::string& text) const
{
    const int32_t p0 = line.GetParam(0), p1 = line.GetParam(1), p2 = line.GetParam(2),
                  p3 = line.GetParam(3), p4 = line.GetParam(4);
    switch (line.Code) {
    case kCmdSystemMusic:
        text = std::string("<>Modifier une musique: ") +
               Pick(p0, {"Combat", "Victoire", "Auberge", "Radeau", "Bateau", "Vaisseau",
                         "Fin du jeu"}) +
               " ~ " + line.Text;
        return true;
    case kCmdSystemSound:
        text = std::string("<>Modifier un effet sonore: ") +
               Pick(p0, {"Curseur", "Valider", "Annuler", "Buzzer", "Début combat", "Fuite",
                         "Attaque ennemie", "Ennemi touché", "Allié touché", "Esquive",
                         "Ennemi tué", "Objet utilisé"}) +
               " ~ " + line.Text;
        return true;
    case kCmdSystemGraphic:
        text = "<>Changer l'apparence du système: " + line.Text;
        return true;
    case kCmdBattle: {
        // A line with fewer than seven parameters has no battle condition of its own and counts as
        // normal.
        const int32_t condition = line.ParamCount() >= 7 ? line.GetParam(6) : 0;
        text = std::string("<>Démarrer combat: ") +
               Pick(condition, {"Normal", "Ennemi surpris", "Equipe surprise", "Ennemi encerclé",
                                "Equipe encerclée"}) +
               ", " + (p0 == 0 ? MonGroupName(p1) : p0 == 1 ? VarForm(p1) : "");
        // Parameter 2 is the source of the backdrop: 1 names it in the line's text, 2 takes it
        // from the terrain in parameter 8. Other values add nothing.
        if (p2 == 1)
            text += ", " + line.Text;
        else if (p2 == 2)
            text += ", " + GroundName(line.GetParam(8));
        // The advantage is shown for a normal battle alone, since the other conditions already say
        // who is surprised or surrounded.
        if (line.GetParam(5) == 1 && condition == 0)
            text += ", Avec l'avantage";
        return true;
    }
    case kCmdShop:
        text = std::string("<>Appeler magasin: ") + Pick(p0, {"", "Achat seul: ", "Vente seule"});
        // The goods are item ids from parameter 4 to the end of the line, so their number is the
        // parameter count less four. A shop that just buys from the player lists none, even if the
        // line holds some.
        if (p0 == 0 || p0 == 1)
            for (int32_t i = 4; i < line.ParamCount(); ++i)
                text += (i > 4 ? ", " : "") + ItemName(line.Params[i]);
        return true;
    case kCmdInn:
        text = "<>Appeler auberge: Prix: " + Dec(p1);
        return true;
    case kCmdNameInput:
        text = "<>Entrer nom du héros: " + PlayerName(p0);
        return true;
    case kCmdTeleport:
        // Direction 0 keeps the one the hero has, and 1 to 4 are up, right, down and left, one
        // higher than in kDirections.
        text = "<>Téléporter : " + Format("%.4d: %s (%.3d,%.3d), ", p0, MapName(p0), p1, p2) +
               Pick(p3, {"même direction", "Haut", "Droite", "Bas", "Gauche"});
        return true;
    case kCmdMemorizePlace:
        text = "<>Mémoriser la position: " + PlaceVariables(p0, p1, p2);
        return true;
    case kCmdRecallPlace:
        text = "<>Revenir à la position: " + PlaceVariables(p0, p1, p2);
        return true;
    case kCmdRideVehicle:
        text = "<>E/S véhicule";
        return true;
    case kCmdVehiclePlace:
        text = std::string("<>Définir position véhicule: ") + Pick(p0, kVehicles) + ", ";
        // With parameter 1 at 0, parameters 2 to 4 are a map and its coordinates, so the map can
        // be named. At 1 they are variable ids and no map is looked up.
        if (p1 == 0)
            text += Format("%.4d: %s (%.3d,%.3d)", p2, MapName(p2), p3, p4);
        else if (p1 == 1)
            text += PlaceVariables(p2, p3, p4);
        return true;
    case kCmdEventPlace:
        text = "<>Modifier pos. évènement: " + EventName(p0) + ", " + Cell(p1, p2, p3);
        return true;
    case kCmdSwapEvents:
        text = "<>Inverser pos. 2 évènements: " + EventName(p0) + ", " + EventName(p1);
        return true;
    case kCmdTerrainId:
    case kCmdEventIdAt:
        text = (line.Code == kCmdTerrainId ? "<>Stocker l'ID d'un terrain: "
                                           : "<>Stocker l'ID d'un évènement: ") +
               Cell(p0, p1, p2) + ", " + Format("[%s] ", VariableName(p3));
        return true;
    case kCmdMoveEvent:
        text = "<>Déplacer/Modifier: " + EventName(p0);
        // Adds to the text, so the caption and the event's name must be set first; their length
        // also counts towards the route's limit.
        AppendRouteText(line, text);
        return true;
    case kCmdProceedMoves:
        text = "<>Tout déplacer";
        return true;
    case kCmdStopMoves:
        text = "<>Tout stopper";
        return true;
    case kCmdTeleportPoints:
        text = "<>Définir pt téléportation: ";
        // Adding a point needs its coordinates. Removing one goes by the map alone, so parameters
        // 2 and 3 are left out.
        if (p0 == 0)
            text += "Ajouter, " + Format("%.4d: %s (%.3d,%.3d)", p1, MapName(p1), p2, p3);
        else if (p0 == 1)
            text += "Retirer, " + Format("%.4d: %s", p1, MapName(p1));
        return true;
    case kCmdTeleportAllowed:
        text = std::string("<>Téléportation ") + Pick(p0, kForbidAllow);
        return true;
    case kCmdEscapePoint:
        text = "<>Définir le point de fuite: " + Format("%.4d: %s (%.3d,%.3d)", p0, MapName(p0), p1, p2);
        return true;
    case kCmdEscapeAllowed:
        text = std::string("<>Fuite ") + Pick(p0, kForbidAllow);
        return true;
    case kCmdSaveMenu:
        text = "<>Ouvrir menu de sauvegarde";
        return true;
    case kCmdSaveAllowed:
        text = std::string("<>Sauvegarde ") + Pick(p0, kForbidAllow);
        return true;
    case kCmdMainMenu:
        text = "<>Ouvrir le menu";
        return true;
    case kCmdMenuAllowed:
        text = std::string("<>Commande ouvrir menu ") + Pick(p0, kForbidAllow);
        return true;
    default:
        return false;
    }
}

bool TEventScriptConverter::ScreenText(const TZynEventScriptLine& line, std::string& text) const
{
    const int32_t p0 = line.GetParam(0), p1 = line.GetParam(1), p2 = line.GetParam(2),
                  p3 = line.GetParam(3), p4 = line.GetParam(4), p5 = line.GetParam(5);
    switch (line.Code) {
    case kCmdTransitions:
        // The six occasions alternate between leaving and appearing, so an even parameter 0 takes
        // the erasing names and an odd one the showing names. For 3, the end of entering a battle,
        // type 0 reads "Fondu entrant".
        text = std::string("<>Modifier les transitions: ") +
               Pick(p0, {"Téléportation/Début", "Téléportation/Fin", "Entrée combat/Début",
                         "Entrée combat/Fin", "Sortie combat/Début", "Sortie combat/Fin"}) +
               ", " + (p0 % 2 == 0 ? EraseTransitionName(p1) : ShowTransitionName(p1));
        return true;
    case kCmdEraseScreen:
        text = "<>Effacer écran: " + EraseTransitionName(p0);
        return true;
    case kCmdShowScreen:
        text = "<>Montrer écran: " + ShowTransitionName(p0);
        return true;
    case kCmdScreenTone:
        text = "<>Modifier ton écran: " +
               Format("(R%.3d,V%.3d,B%.3d,S%.3d), %d.%d Sec.", p0, p1, p2, p3, p4 / 10, p4 % 10) +
               Paused(p5);
        return true;
    case kCmdScreenFlash: {
        // Lines with fewer than seven parameters describe a single flash. A mode other than 0
        // starts or ends a lasting one, and its colour and duration are not shown.
        const int32_t mode = line.ParamCount() >= 7 ? line.GetParam(6) : 0;
        text = "<>Flasher l'écran: ";
        if (mode != 0)
            text += mode == 1 ? "Début" : mode == 2 ? "Fin" : "";
        else
            text += Format("(R%.2d,V%.2d,B%.2d,V%.2d), %d.%d Sec.", p0, p1, p2, p3, p4 / 10, p4 % 10) +
                    Paused(p5);
        return true;
    }
    case kCmdScreenShake:
        text = "<>Tremblements écran: ";
        // Parameter 4 has the same part here as the flash's mode, and a line that is too short to
        // hold it is a single shake. Its duration is parameter 2 in tenths, so 25 reads "2.5
        // Sec.".
        if (line.ParamCount() > 4 && p4 != 0)
            text += p4 == 1 ? "Début" : p4 == 2 ? "Fin" : "";
        else
            text += Format("For %d, Vit %d, %d.%d Sec.", p0, p1, p2 / 10, p2 % 10) + Paused(p3);
        return true;
    case kCmdScrollScreen:
        text = std::string("<>Défilement de l'écran: ") +
               Pick(p0, {"Stopper", "Reprendre", "", "Restaurer position, "});
        // Just the scroll itself has a direction and a distance. The brackets make " de " and the
        // number a std::string first, as two C strings can't be added.
        if (p0 == 2)
            text += Pick(p1, kDirections) + (" de " + Dec(p2)) + " carreau(x), ";
        // Scrolling (2) and returning (3) share the speed and the wait flag. Parameters 2, 1, 5,
        // 4, 1 give "Droite de 5 carreau(x), vitesse 4, pausé".
        if (p0 >= 2)
            text += "vitesse " + Dec(p3) + Paused(p4);
        return true;
    case kCmdWeather:
        text = std::string("<>Effet météorologique: ") +
               Pick(p0, {"Aucun", "Pluie", "Neige", "Brume", "Tempête"});
        if (p0 >= 1)
            text += std::string(", ") + Pick(p1, {"Faible", "Moyen", "Fort"});
        return true;
    case kCmdShowPicture:
        text = "<>Afficher une image: " + Dec(p0) + ", " + line.Text + ", " + ScreenPoint(p1, p2, p3);
        return true;
    case kCmdMovePicture: {
        // The duration in tenths and the wait flag lie far behind the position, in parameters 14
        // and 15. The parameters from 4 to 13 are not shown.
        const int32_t duration = line.GetParam(14);
        text = "<>Déplacer une image: " + Dec(p0) + ", " + ScreenPoint(p1, p2, p3) +
               Format(", %d.%d Sec.", duration / 10, duration % 10) + Paused(line.GetParam(15));
        return true;
    }
    case kCmdErasePicture:
        text = "<>Effacer une image: " + Dec(p0);
        return true;
    case kCmdShowAnimation:
        text = "<>Afficher une animation: " + AnimationName(p0) + ", " + EventName(p1) + Paused(p2);
        return true;
    case kCmdHeroTransparency:
        text = std::string("<>Transparence du héros: ") + Pick(p0, {"Activée", "Désactivée"});
        return true;
    case kCmdFlashEvent:
        text = "<>Flasher évènement ou héros: " + EventName(p0) + ", " + Duration(p5) +
               Paused(line.GetParam(6));
        return true;
    case kCmdWait:
        // Waiting for a key needs a second parameter that isn't 0. A line without one is a plain
        // wait of parameter 0 in tenths, so 5 reads "0.5 Sec.".
        text = "<>Attendre " + (line.ParamCount() < 2 || p1 == 0 ? Duration(p0) : "touche pressée");
        return true;
    case kCmdPlayMusic:
        text = "<>Jouer musique: " + line.Text;
        return true;
    case kCmdFadeMusic:
        // Stored in thousandths, unlike the tenths of the other durations, and cut to whole
        // seconds: 1500 shows as "1 Sec.".
        text = "<>\"Effacer\" musique: " + Format("%d Sec.", p0 / 1000);
        return true;
    case kCmdMemorizeMusic:
        text = "<>Mémoriser musique";
        return true;
    case kCmdPlayMemorizedMusic:
        text = "<>Jouer musique mém.";
        return true;
    case kCmdPlaySound:
        text = "<>Jouer effet sonore: " + line.Text;
        return true;
    case kCmdPlayMovie:
        text = "<>Jouer un film: " + line.Text + ", " + ScreenPoint(p0, p1, p2) + ", " +
               Format("(%d,%d)", p3, p4);
        return true;
    case kCmdKeyInput:
        text = "<>Appui d'une touche: " + Format("[%s] ", VariableName(p0));
        return true;
    case kCmdChangeTileSet:
        text = "<>Modifier chipset carte: " + ChipSetName(p0);
        return true;
    case kCmdChangePanorama:
        text = "<>Modifier A-P: " + line.Text;
        // Parameters 0 and 1 turn on scrolling for the two axes. The speeds in 3 and 5 appear when
        // 2 and 4 are also 1, as in ", Déf horizontal(-3)"; without them the axis is named alone.
        if (p0 == 1)
            text += ", Déf horizontal" + (p2 == 1 ? SignedSpeed(p3) : "");
        if (p1 == 1)
            text += ", Déf vertical" + (p4 == 1 ? SignedSpeed(p5) : "");
        return true;
    case kCmdEncounterRate:
        text = "<>Taux de rencontres: " + Dec(p0) + " pas";
        return true;
    case kCmdChangeTile:
        // Tiles count from 0 in the line and from 1 in the text: 0 and 15 read "001 >> 016". The
        // sums are in 64 bits so that the highest value doesn't overflow.
        text = std::string("<>Modifier carreau: ") + Pick(p0, {"Niv inférieur, ", "Niv supérieur, "}) +
               Format("%.3d >> %.3d", int64_t{p1} + 1, int64_t{p2} + 1);
        return true;
    default:
        return false;
    }
}

// Handles the commands of battle events. Monsters are given by their position in the troop, so the
// names depend on Troop being set; without it MonsterName shows numbers.
bool TEventScriptConverter::BattleText(const TZynEventScriptLine& line, std::string& text) const
{
    const int32_t p0 = line.GetParam(0), p1 = line.GetParam(1), p2 = line.GetParam(2),
                  p3 = line.GetParam(3);
    switch (line.Code) {
    case kCmdCallCommonEvent:
        text = "<>Appeler évènement commun: " + CommonEventName(p0);
        return true;
    case kCmdForceEscape:
        text = "<>Fuite forcée: " +
               (p0 == 0 ? "Equipe entière" : p0 == 1 ? "Tous les ennemis" : p0 == 2 ? MonsterName(p1) : "");
        return true;
    case kCmdCombo:
        text = "<>Activer combo: " + PlayerName(p0) + " utilise " + BattleCMDName(p1) + " " +
               Format("%d fois d'affilée", p2);
        return true;
    case kCmdMonsterHp:
        // HP has a third kind of amount, a percentage, which Amount doesn't know; the number is
        // padded to three places, so 50 reads " 50%". The MP command has just the first two kinds
        // and can use Amount.
        text = "<>Modifier HP monstre: " + MonsterName(p0) + " ~ " +
               (p2 == 0 ? Dec(p3) : p2 == 1 ? VarForm(p3) : p2 == 2 ? Format("%3d%%", p3) : "") +
               Pick(p1, kRecovered);
        return true;
    case kCmdMonsterMp:
        text = "<>Modifier MP monstre: " + MonsterName(p0) + " ~ " + Amount(p2, p3) + Pick(p1, kRecovered);
        return true;
    case kCmdMonsterState:
        text = "<>Modifier statut monstre: " + MonsterName(p0) + Pick(p1, {" ~ ", " "}) +
               StatusName(p2) + Pick(p1, {" infligé(e)", " enlevé(e)"});
        return true;
    case kCmdShowMonster:
        text = "<>Montrer monstre: " + MonsterName(p0);
        return true;
    case kCmdBattleBackdrop:
        text = "<>Modifier fond: " + line.Text;
        return true;
    case kCmdBattleAnimation:
        text = "<>Afficher une animation: " + AnimationName(p0) + ", " +
               (line.ParamCount() >= 4 && p3 != 0 ? HeroOrParty(p1) : MonsterName(p1)) + Paused(p2);
        return true;
    case kCmdBattleCondition:
        text = "<>Si ";
        switch (p0) {
        // Switch and variable conditions have the same parameters as in the ordinary condition, so
        // the whole line is passed on. The kinds from 2 up differ: 2 is a hero able to act here,
        // but the first timer in ConditionText, so they must not be passed on.
        case 0:
        case 1:
            text += ConditionText(line);
            break;
        case 2:
            text += PlayerName(p1) + " peut agir";
            break;
        case 3:
            text += MonsterName(p1) + " peut agir";
            break;
        case 4:
            text += MonsterName(p1) + " ciblé(e)";
            break;
        case 5:
            text += Format("%s utilise %s", PlayerName(p1), BattleCMDName(p2));
            break;
        default:
            break;
        }
        return true;
    case kCmdEndBattle:
        text = "<>Fin du combat";
        return true;
    default:
        return false;
    }
}

// Handles the lines that continue or divide a command. It needs nothing but the line, and its
// texts lack the "<>" that marks the start of a command.
bool TEventScriptConverter::FollowerText(const TZynEventScriptLine& line, std::string& text)
{
    switch (line.Code) {
    case kCmdMessageLine:
    case kCmdCommentLine:
        text = ":            :" + line.Text;
        return true;
    case kCmdChoiceCase:
        // The cancel branch is known by parameter 0 being 4, one past the four choices, which
        // count from 0. Any other branch shows the choice's own text from the line.
        text = line.GetParam(0) == kChoiceCancelBranch ? "Si annulation faire:"
                                                       : Format("Si [%s] faire :", line.Text);
        return true;
    // These closing lines look alike in the list, so just their indent shows which block they end.
    // The loop has a wording of its own further down.
    case kCmdChoiceEnd:
    case kCmdBattleEnd:
    case kCmdShopEnd:
    case kCmdInnEnd:
    case kCmdConditionEnd:
    case kCmdBattleConditionEnd:
        text = "Fin";
        return true;
    case kCmdBattleVictory:
        text = ":En cas de victoire";
        return true;
    case kCmdBattleEscape:
        text = ":En cas de fuite";
        return true;
    case kCmdBattleDefeat:
        text = ":En cas de défaite";
        return true;
    case kCmdShopTrade:
        text = "Si transaction :";
        return true;
    case kCmdShopNoTrade:
        text = "Si pas de transaction :";
        return true;
    case kCmdInnRest:
        text = "Si repos :";
        return true;
    case kCmdInnNoRest:
        text = "Si pas de repos :";
        return true;
    case kCmdConditionElse:
    case kCmdBattleConditionElse:
        text = ": Sinon";
        return true;
    case kCmdLoopEnd:
        text = ": Fin de boucle";
        return true;
    default:
        return false;
    }
}
