/*
 * Checks the text an event editor shows for each script line. A fixture fills a small database, a
 * map tree, a map and a monster group with names and points a TEventScriptConverter at them; a
 * large table then pairs script lines with the exact text expected under those names. Three tests
 * walk that table: one compares the texts, one makes sure that no command or follower code is left
 * out of it, and one checks where the "<>" mark stands. The remaining tests cover what the table
 * does not show: long and damaged move routes, extreme indents, lookups without their context and
 * the names of the screen transitions. A change to a name in the fixture therefore shows up in the
 * table's texts.
 */
#include "events/EventScript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <span>
#include <vector>

#include "TOV_RT/ZD_DataBase.h"
#include "TOV_RT/ZD_Map.h"
#include "TOV_RT/ZD_MapTree.h"
#include "TOV_RT/ZD_MoveRoute.h"
#include "events/EventCommands.h"
#include "tests/events/EventLines.h"

namespace {

// Sizes a catalog and names some of its entries. An id that is not listed exists without a given
// name, which the table of texts uses: switch 1 shows as [0001:Porte] and switch 6 as [0006].
void Name(TCatalog& table, int32_t count, std::initializer_list<std::pair<int32_t, const char*>> names)
{
    // The size comes first because FindItem is dereferenced right below without a check, so each
    // id given has to lie within count.
    table.SetCount(count);
    for (const auto& [id, name] : names)
        table.FindItem(id)->Name = name;
}

// The bytes of move commands, one parameter each, behind the four parameters of 11330.
std::vector<int32_t> RouteLine(int32_t event, const std::vector<TZynMoveRouteItem>& commands)
{
    TMemoryStream stream;
    for (const TZynMoveRouteItem& command : commands)
        command.SaveToStream(stream);
    // These four values stand ahead of the route in every such line. The first is the event to
    // move and the one that varies here; the route's bytes start at index 4, one parameter for
    // each byte.
    std::vector<int32_t> params = {event, 3, 1, 0};
    for (char byte : stream.Bytes())
        params.push_back(static_cast<uint8_t>(byte));
    return params;
}

// Builds a move with the same switch, graphic name and index whatever its code, so one helper
// serves plain steps and moves that carry data. The test with the cut route needs code 34 for this
// reason, as its bytes include the name that gets cut short.
TZynMoveRouteItem EventScriptMove(int32_t code)
{
    TZynMoveRouteItem item;
    item.Code = code;
    item.SwitchId = 5;
    item.GraphicName = "Perso";
    item.GraphicIndex = 2;
    return item;
}

// A database, a map tree, a map with its events and the edited copy of one, and a monster
// group of two members (the second's monster does not exist).
class EventScriptFixture : public ::testing::Test {
protected:
    // The ids matter to the table: map 1 holds events 1 and 4, the edited copy has id 4 like the
    // event it stands for, and the members have been built, in the order they are declared, before
    // this body starts to fill them.
    EventScriptFixture() : Map(1), EditedEvent(4), Troop(1)
    {
        Name(*DBPlayer, 2, {{1, "Alex"}, {2, "Brian"}});
        // Ids that are named elsewhere in the tables are kept apart on purpose of the lookup: item
        // 3 is Potion, hero 3 does not exist and switch 3 has no name, so a lookup in the wrong
        // catalog gives a different text.
        Name(*DBItem, 8, {{3, "Potion"}, {8, "Epée"}});
        Name(*DBSkill, 2, {{2, "Feu"}});
        Name(*DBStatus, 4, {{4, "Poison"}});
        Name(*DBAnimation, 1, {{1, "Coup"}});
        Name(*DBJob, 2, {{2, "Mage"}});
        Name(*DBBattle->Commands, 1, {{1, "Attaque"}});
        Name(*DBGround, 2, {{2, "Herbe"}});
        Name(*DBChipSet, 1, {{1, "Ville"}});
        Name(*DBCommonEvent, 3, {{3, "Intro"}});
        Name(*DBMonGroup, 1, {{1, "Slimes"}});
        // Two monsters are named, but the group below uses ids 1 and 9. Nine lies beyond this
        // catalog and is what makes the second member show as "2:?".
        Name(*DBMonster, 2, {{1, "Slime"}, {2, "Chauve-souris"}});
        Name(*DBSwitch, 10, {{1, "Porte"}});
        // Variable 7 has a name that the expected texts leave out where it is an operand: a
        // condition on variable 5 against variable 7 reads "variable[0005:Compteur] V[0007]". The
        // subject of a command shows its name, the reference just its number.
        Name(*DBVariable, 10, {{5, "Compteur"}, {7, "Autre"}});
        Name(Tree, 2, {{1, "Village"}, {2, "Donjon"}});
        Map.Events.GetOrCreate(1)->Name = "Garde";
        Map.Events.GetOrCreate(4)->Name = "Coffre";
        // The copy is named differently from event 4 on the map, so the texts tell which of the
        // two was read. The expected one is "Coffre neuf", the name as edited and not yet on the
        // map.
        EditedEvent.Name = "Coffre neuf";
        Troop.Members->GetOrCreate(1)->MonsterId = 1;
        Troop.Members->GetOrCreate(2)->MonsterId = 9;
        // The id and the pointer belong together: the id says which event of the map the edited
        // copy replaces. Event 1 has another id, so its name still comes from the map.
        Converter.EventId = 4;
        Converter.Event = &EditedEvent;
        Converter.MapTree = &Tree;
        Converter.Map = &Map;
        Converter.Troop = &Troop;
    }

    // The converter holds plain addresses of the members above it. Being declared last it is
    // destroyed first, so it does not outlive what it points to.
    TZynDataBase Data;
    TZynMapTree Tree;
    TZynMap Map;
    TZynEventItem EditedEvent;
    TZynMonGroupItem Troop;
    TEventScriptConverter Converter;
};

// One line of a script and the complete text expected for it, including the indent and any blanks
// at the end.
struct TextCase {
    TZynEventScriptLine Line;
    const char* Text;
};

// Spells out a line for the failure messages, as many rows share a code and differ in their
// parameters. A wait of 15 with a second parameter 1 reads "11410 [ 15 1 ] ''".
std::string P(const TZynEventScriptLine& line)
{
    std::string text = std::to_string(line.Code) + " [";
    for (int32_t param : line.Params)
        text += ' ' + std::to_string(param);
    return text + " ] '" + line.Text + "'";
}

// Builds a parameter list of count zeros and sets the few that matter by index, for commands with
// long lists. The length comes from count and not from the name: the table uses 14, 16 and 17.
// Each index has to be below count, since it is used without a check.
std::vector<int32_t> Sixteen(std::initializer_list<std::pair<int32_t, int32_t>> values, int32_t count)
{
    std::vector<int32_t> params(count, 0);
    for (const auto& [index, value] : values)
        params[index] = value;
    return params;
}

const std::vector<TextCase>& Cases()
{
    // The list is built once, at the first call, and the reference stays valid for the tests that
    // follow. The expected names come from the fixture, so the rows make sense only with its
    // converter. Rows with ids outside the catalogs are there to show the fallback: item 99 gives
    // "?", and map 3 keeps its number as "0003: ?". Where a command can take its operand from a
    // variable, there is usually a row for the constant and one for the variable, as with 100 and
    // V[0003] for money.
    static const std::vector<TextCase> cases = {
        // Special lines, messages and flow control.
        {Line(kCmdEnd), "<>"},
        {Line(kCmdEmpty, {}, {}, 2), "    <>"},
        {Line(kCmdMessage, {}, "Bonjour", 2), "    <>Message: Bonjour"},
        {Line(kCmdMessageOptions, {1, 2, 1, 0}), "<>Options des messages: Transparent,en bas, auto, évènements arrêtés"},
        {Line(kCmdMessageOptions, {0, 1, 0}), "<>Options des messages: Normale, au milieu, fixée, évènements arrêtés"},
        {Line(kCmdMessageOptions, {0, 0, 0, 1}), "<>Options des messages: Normale, en haut, fixée, évènements mobiles"},
        {Line(kCmdFaceOptions, {3, 1, 1}), "<>Changer le visage: Effacé"},
        {Line(kCmdFaceOptions, {5, 1, 0}, "Visages1"), "<>Changer le visage: Visages1, 6, Droite,         "},
        {Line(kCmdFaceOptions, {0, 0, 1}, "Visages1"), "<>Changer le visage: Visages1, 1, Gauche, Inversé"},
        {Line(kCmdChoice, {2}, "Oui/Non"), "<>Montrer choix: Oui/Non"},
        {Line(kCmdNumberInput, {3, 5}), "<>Entrer un nombre: 3 n°, [0005:Compteur] "},
        {Line(kCmdCondition, {0, 1, 0, 0, 0, 0}), "<>Si interrupteur[0001:Porte] sur ON"},
        {Line(kCmdCondition, {0, 6, 1, 0, 0, 1}), "<>Si interrupteur[0006] sur OFF"},
        {Line(kCmdCondition, {1, 2, 1, 7, 0, 0}), "<>Si variable[0002] V[0007] ="},
        {Line(kCmdCondition, {1, 2, 0, 7, 0, 0}), "<>Si variable[0002] 7"},
        {Line(kCmdCondition, {1, 5, 0, -3, 3, 1}), "<>Si variable[0005:Compteur] -3 > strict"},
        {Line(kCmdCondition, {1, 5, 1, 7, 5, 1}), "<>Si variable[0005:Compteur] V[0007] différent"},
        {Line(kCmdCondition, {2, 125, 1, 0, 0, 0}), "<>Si chrono 1 = 2min 05sec ou moins"},
        {Line(kCmdCondition, {3, 500, 0, 0, 0, 0}), "<>Si monnaie = 500 ou plus"},
        {Line(kCmdCondition, {4, 3, 1, 0, 0, 0}), "<>Si Potion non possédé(e)"},
        {Line(kCmdCondition, {4, 99, 0, 0, 0, 0}), "<>Si ? possédé(e)"},
        {Line(kCmdCondition, {5, 1, 0, 0, 0, 0}), "<>Si Alex est dans l'équipe"},
        {Line(kCmdCondition, {5, 1, 1, 0, 0, 0}, "Bob"), "<>Si Alex a pour nom Bob"},
        {Line(kCmdCondition, {5, 2, 2, 10, 0, 0}), "<>Si Brian est niveau 10 ou plus"},
        {Line(kCmdCondition, {5, 2, 3, 100, 0, 0}), "<>Si Brian a pour HP 100 ou plus"},
        {Line(kCmdCondition, {5, 1, 4, 2, 0, 0}), "<>Si Alex > Feu: compétence connue"},
        {Line(kCmdCondition, {5, 1, 5, 8, 0, 0}), "<>Si Alex > Epée équipé(e)"},
        {Line(kCmdCondition, {5, 1, 6, 4, 0, 0}), "<>Si Alex > Poison: condition actuelle"},
        {Line(kCmdCondition, {6, 10005, 3, 0, 0, 0}), "<>Si Cet évènement > Gauche: direction fixée"},
        {Line(kCmdCondition, {7, 2, 0, 0, 0, 0}), "<>Si Vaisseau est conduit"},
        {Line(kCmdCondition, {8, 0, 0, 0, 0, 0}), "<>Si évènement démarré par appui sur touche"},
        {Line(kCmdCondition, {9, 0, 0, 0, 0, 0}), "<>Si musique déjà jouée une fois"},
        {Line(kCmdCondition, {10, 59, 0, 0, 0, 0}), "<>Si chrono 2 = 0min 59sec ou plus"},
        {Line(kCmdLabel, {7}), "<>Etiquette: 7"},
        {Line(kCmdGoToLabel, {100}), "<>Aller à l'étiquette: 100"},
        {Line(kCmdLoop), "<>Boucle: "},
        {Line(kCmdBreakLoop), "<>Sortir de la boucle"},
        {Line(kCmdStopParallel), "<>Stopper cet évènement"},
        {Line(kCmdEraseEvent), "<>Effacer cet évènement"},
        {Line(kCmdCallEvent, {0, 3, 0}), "<>Appeler un évènement: Intro"},
        {Line(kCmdCallEvent, {1, 1, 2}), "<>Appeler un évènement: Garde[2]"},
        {Line(kCmdCallEvent, {2, 4, 5}), "<>Appeler un évènement: V[4][V[5]]"},
        {Line(kCmdComment, {}, "note"), "<>// note"},
        {Line(kCmdGameOver), "<>Fin du jeu"},
        {Line(kCmdTitleScreen), "<>Retour à l'écran titre"},
        // Switches, variables, money, items, party and heroes.
        {Line(kCmdSwitches, {0, 1, 1, 0}), "<>Interrupteur(s): [0001:Porte] activé(s)"},
        {Line(kCmdSwitches, {1, 7, 9, 1}), "<>Interrupteur(s): [0007 à 0009] désactivé(s)"},
        {Line(kCmdSwitches, {2, 4, 0, 2}), "<>Interrupteur(s): [V[0004]] inversé(s)"},
        {Line(kCmdVariables, {0, 5, 5, 0, 0, 12, 0}), "<>Variable(s): [0005:Compteur]  = , 12"},
        {Line(kCmdVariables, {1, 3, 7, 1, 1, 2, 0}), "<>Variable(s): [0003 à 0007]  + , valeur de [0002]"},
        {Line(kCmdVariables, {2, 4, 0, 5, 2, 9, 0}), "<>Variable(s): [V[0004]]  modulo , valeur de [V[0009]]"},
        {Line(kCmdVariables, {0, 2, 2, 2, 3, 1, 6}), "<>Variable(s): [0002]  - , aléa entre 1&6"},
        {Line(kCmdVariables, {0, 2, 2, 3, 4, 3, 1}), "<>Variable(s): [0002]  * , Potion équipé(e)"},
        {Line(kCmdVariables, {0, 2, 2, 4, 5, 2, 14}), "<>Variable(s): [0002]  / , Brian nb d'accessoires"},
        {Line(kCmdVariables, {0, 2, 2, 0, 6, 10001, 4}), "<>Variable(s): [0002]  = , Héros X écran"},
        {Line(kCmdVariables, {0, 2, 2, 0, 7, 9, 0}), "<>Variable(s): [0002]  = , secondes restantes Chrono 2"},
        {Line(kCmdVariables, {0, 2, 2, 0, 8, 0, 7}), "<>Variable(s): [0002]  = , 1:Slime Agilité"},
        {Line(kCmdTimer, {0, 0, 125, 1, 0, 0}), "<>Modifier chrono 1: Mettre à 2min 05sec"},
        {Line(kCmdTimer, {0, 1, 8, 0, 0, 1}), "<>Modifier chrono 2: Mettre à V[0008]"},
        {Line(kCmdTimer, {1, 0, 0, 1, 1, 0}), "<>Modifier chrono 1: Démarrer"},
        {Line(kCmdTimer, {2, 0, 0, 0, 0, 1}), "<>Modifier chrono 2: Stopper"},
        {Line(kCmdMoney, {0, 0, 100}), "<>Modifier monnaie: 100 en plus"},
        {Line(kCmdMoney, {1, 1, 3}), "<>Modifier monnaie: V[0003] en moins"},
        {Line(kCmdItems, {0, 0, 3, 1, 2}), "<>Gestion des objets: Potion ~ V[0002] en plus"},
        {Line(kCmdItems, {1, 1, 4, 0, 5}), "<>Gestion des objets: V[0004] ~ 5 en moins"},
        {Line(kCmdParty, {0, 0, 2}), "<>Modifier l'équipe: Brian ~ Ajouté(e)"},
        {Line(kCmdParty, {1, 1, 6}), "<>Modifier l'équipe: V[0006] ~ Retiré(e)"},
        {Line(kCmdExperience, {0, 0, 0, 0, 500, 1}), "<>Modifier expérience: Equipe entière ~ 500 en plus"},
        {Line(kCmdLevel, {1, 2, 1, 1, 3, 0}), "<>Modifier niveau: Brian ~ V[0003] en moins"},
        {Line(kCmdBaseValues, {2, 4, 0, 2, 0, 10}), "<>Modifier stats: V[0004] Attaque ~ 10 en plus"},
        {Line(kCmdSkills, {1, 1, 0, 0, 2}), "<>Gestion compétences: Alex > Feu ~ Apprise"},
        {Line(kCmdSkills, {0, 0, 1, 1, 3}), "<>Gestion compétences: Equipe entière > V[0003] ~ Oubliée"},
        {Line(kCmdEquipment, {1, 1, 0, 0, 8}), "<>Mod. équipement: Alex > Epée équipé(e)"},
        {Line(kCmdEquipment, {1, 1, 0, 1, 8}), "<>Mod. équipement: Alex > V[0008] équipé(e)"},
        {Line(kCmdEquipment, {0, 0, 1, 5, 0}), "<>Mod. équipement: Equipe entière > Tout déséquipé(e)"},
        {Line(kCmdHp, {1, 2, 0, 0, 50, 1}), "<>Modifier HP: Brian ~ 50 recupéré(s)"},
        {Line(kCmdMp, {0, 0, 1, 1, 3}), "<>Modifier MP: Equipe entière ~ V[0003] en moins"},
        {Line(kCmdState, {1, 1, 0, 4}), "<>Modifier statut: Alex ~ Poison infligé(e)"},
        {Line(kCmdState, {1, 1, 1, 4}), "<>Modifier statut: Alex Poison enlevé(e)"},
        {Line(kCmdFullHeal, {2, 7}), "<>Soigner V[0007] complètement"},
        {Line(kCmdEnemyAttack, {0, 0, 120, 50, 20, 3, 1, 4}), "<>Attaque simulée sur Equipe entière avec 120 en Attaque"},
        {Line(kCmdHeroName, {1}, "Max"), "<>Changer le nom du héros Alex : Max"},
        {Line(kCmdHeroTitle, {2}, "Roi"), "<>Changer le grade de Brian : Roi"},
        {Line(kCmdHeroGraphic, {1, 3, 0}, "Heros2"), "<>Modifier l'apparence du héros: Alex ~ Heros2-4"},
        {Line(kCmdHeroFace, {2, 0}, "Faces"), "<>Modifier le visage du héros: Brian ~ Faces-1"},
        {Line(kCmdVehicleGraphic, {2, 1}, "Ships"), "<>Changer l'apparence du véhicule: Vaisseau ~ Ships-2"},
        {Line(kCmdClassChange, {1, 1, 2, 0, 1, 3, 0}), "<>Changer classe: Alex devient Mage, de même niveau, compétences changées, stats du même niveau"},
        {Line(kCmdClassChange, {1, 2, 0, 1, 2, 1, 1}), "<>Changer classe: Brian devient rien, de niveau 1, compétences ajoutées, stats divisées par 2"},
        {Line(kCmdBattleCommands, {1, 1, 1, 1}), "<>Changer les commandes: Alex Attaque Ajouté(e)"},
        {Line(kCmdBattleCommands, {1, 2, 0, 0}), "<>Changer les commandes: Brian Toutes Retiré(e)"},
        // System settings, battles, shops, places, movement and menus.
        {Line(kCmdSystemMusic, {6, 0, 100, 100, 50}, "Fin"), "<>Modifier une musique: Fin du jeu ~ Fin"},
        {Line(kCmdSystemSound, {11, 100, 100, 50}, "Bip"), "<>Modifier un effet sonore: Objet utilisé ~ Bip"},
        {Line(kCmdSystemGraphic, {1, 0}, "Sys"), "<>Changer l'apparence du système: Sys"},
        {Line(kCmdBattle, {0, 1, 0, 0, 0, 1, 0, 1, 1}), "<>Démarrer combat: Normal, Slimes, Avec l'avantage"},
        {Line(kCmdBattle, {1, 4, 1, 2, 1, 1}, "Grotte"), "<>Démarrer combat: Normal, V[0004], Grotte, Avec l'avantage"},
        {Line(kCmdBattle, {0, 1, 2, 0, 0, 1, 3, 1, 2}), "<>Démarrer combat: Ennemi encerclé, Slimes, Herbe"},
        {Line(kCmdShop, {0, 0, 0, 0, 3, 8}), "<>Appeler magasin: Potion, Epée"},
        {Line(kCmdShop, {1, 0, 1, 0, 3}), "<>Appeler magasin: Achat seul: Potion"},
        {Line(kCmdShop, {2, 1, 0, 0}), "<>Appeler magasin: Vente seule"},
        {Line(kCmdInn, {0, 150, 1}), "<>Appeler auberge: Prix: 150"},
        {Line(kCmdNameInput, {2, 0, 1}), "<>Entrer nom du héros: Brian"},
        {Line(kCmdTeleport, {1, 5, 12, 0}), "<>Téléporter : 0001: Village (005,012), même direction"},
        {Line(kCmdTeleport, {2, 5, 12, 4}), "<>Téléporter : 0002: Donjon (005,012), Gauche"},
        {Line(kCmdTeleport, {3, 0, 0}), "<>Téléporter : 0003: ? (000,000), même direction"},
        {Line(kCmdMemorizePlace, {1, 2, 3}), "<>Mémoriser la position: ID[0001], X[0002], Y[0003]"},
        {Line(kCmdRecallPlace, {4, 5, 6}), "<>Revenir à la position: ID[0004], X[0005], Y[0006]"},
        {Line(kCmdRideVehicle), "<>E/S véhicule"},
        {Line(kCmdVehiclePlace, {1, 0, 2, 7, 8, 0}), "<>Définir position véhicule: Bateau, 0002: Donjon (007,008)"},
        {Line(kCmdVehiclePlace, {0, 1, 1, 2, 3, 0}), "<>Définir position véhicule: Radeau, ID[0001], X[0002], Y[0003]"},
        {Line(kCmdEventPlace, {4, 0, 3, 9, 2}), "<>Modifier pos. évènement: Coffre neuf, (003,009)"},
        {Line(kCmdEventPlace, {10001, 1, 5, 6, 0}), "<>Modifier pos. évènement: Héros, X[0005], Y[0006]"},
        {Line(kCmdSwapEvents, {1, 99}), "<>Inverser pos. 2 évènements: Garde, ?"},
        {Line(kCmdTerrainId, {0, 4, 5, 6}), "<>Stocker l'ID d'un terrain: (004,005), [0006] "},
        {Line(kCmdEventIdAt, {1, 2, 3, 5}), "<>Stocker l'ID d'un évènement: X[0002], Y[0003], [0005:Compteur] "},
        {Line(kCmdMoveEvent, RouteLine(10005, {EventScriptMove(0), EventScriptMove(32), EventScriptMove(34)})), "<>Déplacer/Modifier: Cet évènement, Pas vers haut, Interr. ON, Changer apparence"},
        {Line(kCmdMoveEvent, RouteLine(10002, {})), "<>Déplacer/Modifier: Radeau"},
        {Line(kCmdMoveEvent, RouteLine(10005, {EventScriptMove(0), EventScriptMove(99)})), "<>Déplacer/Modifier: Cet évènement, Pas vers haut, "},
        // The names of moves 35, 40 and 41 end in blanks, which show when they close the line.
        {Line(kCmdMoveEvent, RouteLine(10005, {EventScriptMove(35)})), "<>Déplacer/Modifier: Cet évènement, Effet sonore "},
        {Line(kCmdMoveEvent, RouteLine(10001, {EventScriptMove(41), EventScriptMove(40)})), "<>Déplacer/Modifier: Héros, - transparent , + transparent  "},
        {Line(kCmdProceedMoves), "<>Tout déplacer"},
        {Line(kCmdStopMoves), "<>Tout stopper"},
        {Line(kCmdTeleportPoints, {0, 2, 3, 4, 1, 5}), "<>Définir pt téléportation: Ajouter, 0002: Donjon (003,004)"},
        {Line(kCmdTeleportPoints, {1, 1}), "<>Définir pt téléportation: Retirer, 0001: Village"},
        {Line(kCmdTeleportAllowed, {1}), "<>Téléportation autorisée"},
        {Line(kCmdEscapePoint, {2, 10, 11, 0, 0}), "<>Définir le point de fuite: 0002: Donjon (010,011)"},
        {Line(kCmdEscapeAllowed, {0}), "<>Fuite interdite"},
        {Line(kCmdSaveMenu), "<>Ouvrir menu de sauvegarde"},
        {Line(kCmdSaveAllowed, {1}), "<>Sauvegarde autorisée"},
        {Line(kCmdMainMenu), "<>Ouvrir le menu"},
        {Line(kCmdMenuAllowed, {0}), "<>Commande ouvrir menu interdite"},
        // Screen, pictures, waiting, music, sound, keys and the map.
        {Line(kCmdTransitions, {4, 20}), "<>Modifier les transitions: Sortie combat/Début, Aucune"},
        {Line(kCmdTransitions, {1, 0}), "<>Modifier les transitions: Téléportation/Fin, Fondu entrant"},
        {Line(kCmdEraseScreen, {-1}), "<>Effacer écran: Par défaut"},
        {Line(kCmdShowScreen, {19}), "<>Montrer écran: Instantané"},
        {Line(kCmdShowScreen, {20}), "<>Montrer écran: "},
        {Line(kCmdScreenTone, {100, 50, 0, 200, 15, 1}), "<>Modifier ton écran: (R100,V050,B000,S200), 1.5 Sec., pausé"},
        {Line(kCmdScreenFlash, {31, 0, 5, 16, 10, 0, 0}), "<>Flasher l'écran: (R31,V00,B05,V16), 1.0 Sec."},
        {Line(kCmdScreenFlash, {31, 0, 5, 16, 10, 1}), "<>Flasher l'écran: (R31,V00,B05,V16), 1.0 Sec., pausé"},
        {Line(kCmdScreenFlash, {31, 0, 5, 16, 10, 1, 1}), "<>Flasher l'écran: Début"},
        {Line(kCmdScreenFlash, {31, 0, 5, 16, 10, 1, 2}), "<>Flasher l'écran: Fin"},
        {Line(kCmdScreenShake, {5, 4, 25, 0, 0}), "<>Tremblements écran: For 5, Vit 4, 2.5 Sec."},
        {Line(kCmdScreenShake, {5, 4, 25, 1}), "<>Tremblements écran: For 5, Vit 4, 2.5 Sec., pausé"},
        {Line(kCmdScreenShake, {5, 4, 25, 1, 1}), "<>Tremblements écran: Début"},
        {Line(kCmdScreenShake, {5, 4, 25, 1, 2}), "<>Tremblements écran: Fin"},
        {Line(kCmdScrollScreen, {0, 0, 0, 0, 0}), "<>Défilement de l'écran: Stopper"},
        {Line(kCmdScrollScreen, {1, 0, 0, 0, 0}), "<>Défilement de l'écran: Reprendre"},
        {Line(kCmdScrollScreen, {2, 3, 10, 4, 1}), "<>Défilement de l'écran: Gauche de 10 carreau(x), vitesse 4, pausé"},
        {Line(kCmdScrollScreen, {3, 0, 0, 6, 0}), "<>Défilement de l'écran: Restaurer position, vitesse 6"},
        {Line(kCmdWeather, {0, 2}), "<>Effet météorologique: Aucun"},
        {Line(kCmdWeather, {2, 1}), "<>Effet météorologique: Neige, Moyen"},
        {Line(kCmdShowPicture, Sixteen({{0, 3}, {2, 160}, {3, 120}}, 16), "Image"), "<>Afficher une image: 3, Image, (160,120)"},
        {Line(kCmdShowPicture, Sixteen({{0, 3}, {1, 1}, {2, 4}, {3, 5}}, 16), "Image"), "<>Afficher une image: 3, Image, X[0004], Y[0005]"},
        {Line(kCmdMovePicture, Sixteen({{0, 2}, {2, -10}, {3, 30}, {14, 25}, {15, 1}}, 17)), "<>Déplacer une image: 2, (-10,30), 2.5 Sec., pausé"},
        {Line(kCmdErasePicture, {50}), "<>Effacer une image: 50"},
        {Line(kCmdShowAnimation, {1, 10001, 1, 0}), "<>Afficher une animation: Coup, Héros, pausé"},
        {Line(kCmdHeroTransparency, {0}), "<>Transparence du héros: Activée"},
        {Line(kCmdHeroTransparency, {1}), "<>Transparence du héros: Désactivée"},
        {Line(kCmdFlashEvent, {1, 31, 31, 31, 31, 7, 0}), "<>Flasher évènement ou héros: Garde, 0.7 Sec."},
        {Line(kCmdWait, {15}), "<>Attendre 1.5 Sec."},
        {Line(kCmdWait, {15, 0}), "<>Attendre 1.5 Sec."},
        {Line(kCmdWait, {15, 1}), "<>Attendre touche pressée"},
        {Line(kCmdPlayMusic, {0, 100, 100, 50}, "Theme"), "<>Jouer musique: Theme"},
        {Line(kCmdFadeMusic, {5000}), "<>\"Effacer\" musique: 5 Sec."},
        {Line(kCmdMemorizeMusic), "<>Mémoriser musique"},
        {Line(kCmdPlayMemorizedMusic), "<>Jouer musique mém."},
        {Line(kCmdPlaySound, {100, 100, 50}, "Bip"), "<>Jouer effet sonore: Bip"},
        {Line(kCmdPlayMovie, {0, 10, 20, 320, 240}, "Film"), "<>Jouer un film: Film, (10,20), (320,240)"},
        {Line(kCmdPlayMovie, {1, 2, 3, 100, 50}, "Film"), "<>Jouer un film: Film, X[0002], Y[0003], (100,50)"},
        {Line(kCmdKeyInput, Sixteen({{0, 5}, {1, 1}}, 14)), "<>Appui d'une touche: [0005:Compteur] "},
        {Line(kCmdChangeTileSet, {1}), "<>Modifier chipset carte: Ville"},
        {Line(kCmdChangePanorama, {1, 1, 1, -3, 1, 2}, "Ciel"), "<>Modifier A-P: Ciel, Déf horizontal(-3), Déf vertical(+2)"},
        {Line(kCmdChangePanorama, {1, 0, 0, 5, 0, 0}, "Ciel"), "<>Modifier A-P: Ciel, Déf horizontal"},
        {Line(kCmdEncounterRate, {25}), "<>Taux de rencontres: 25 pas"},
        {Line(kCmdChangeTile, {1, 0, 143}), "<>Modifier carreau: Niv supérieur, 001 >> 144"},
        {Line(kCmdChangeTile, {0, 9, 10}), "<>Modifier carreau: Niv inférieur, 010 >> 011"},
        // Battle events only.
        {Line(kCmdCallCommonEvent, {3}), "<>Appeler évènement commun: Intro"},
        {Line(kCmdForceEscape, {0, 0, 0}), "<>Fuite forcée: Equipe entière"},
        {Line(kCmdForceEscape, {1, 0}), "<>Fuite forcée: Tous les ennemis"},
        {Line(kCmdForceEscape, {2, 1, 0}), "<>Fuite forcée: 2:?"},
        {Line(kCmdCombo, {2, 1, 3}), "<>Activer combo: Brian utilise Attaque 3 fois d'affilée"},
        {Line(kCmdMonsterHp, {0, 0, 2, 5, 0}), "<>Modifier HP monstre: 1:Slime ~   5% recupéré(s)"},
        {Line(kCmdMonsterHp, {-1, 1, 0, 40, 1}), "<>Modifier HP monstre: Tous les ennemis ~ 40 en moins"},
        {Line(kCmdMonsterHp, {0, 1, 1, 3, 0}), "<>Modifier HP monstre: 1:Slime ~ V[0003] en moins"},
        {Line(kCmdMonsterMp, {0, 0, 1, 2}), "<>Modifier MP monstre: 1:Slime ~ V[0002] recupéré(s)"},
        {Line(kCmdMonsterState, {0, 0, 4}), "<>Modifier statut monstre: 1:Slime ~ Poison infligé(e)"},
        {Line(kCmdMonsterState, {1, 1, 4}), "<>Modifier statut monstre: 2:? Poison enlevé(e)"},
        {Line(kCmdShowMonster, {5}), "<>Montrer monstre: 6:?"},
        {Line(kCmdBattleBackdrop, {}, "Plaine"), "<>Modifier fond: Plaine"},
        {Line(kCmdBattleAnimation, {1, 2, 1, 1, 5}), "<>Afficher une animation: Coup, Brian, pausé"},
        {Line(kCmdBattleAnimation, {1, -1, 0, 0, -1}), "<>Afficher une animation: Coup, Tous les ennemis"},
        {Line(kCmdBattleAnimation, {1, -1, 0, 1, 2}), "<>Afficher une animation: Coup, Equipe entière"},
        {Line(kCmdBattleAnimation, {1, 0, 0}), "<>Afficher une animation: Coup, 1:Slime"},
        {Line(kCmdBattleCondition, {0, 1, 1, 0, 0, 0}), "<>Si interrupteur[0001:Porte] sur OFF"},
        {Line(kCmdBattleCondition, {1, 5, 1, 2, 4, 1}), "<>Si variable[0005:Compteur] V[0002] < strict"},
        {Line(kCmdBattleCondition, {2, 1, 0, 0, 0, 0}), "<>Si Alex peut agir"},
        {Line(kCmdBattleCondition, {3, 0, 0, 0, 0, 0}), "<>Si 1:Slime peut agir"},
        {Line(kCmdBattleCondition, {4, 1, 0, 0, 0, 0}), "<>Si 2:? ciblé(e)"},
        {Line(kCmdBattleCondition, {5, 2, 1, 0, 0, 1}), "<>Si Brian utilise Attaque"},
        {Line(kCmdEndBattle), "<>Fin du combat"},
        // Continuation and branch lines.
        {Line(kCmdMessageLine, {}, "suite", 1), "  :            :suite"},
        {Line(kCmdCommentLine, {}, "note"), ":            :note"},
        {Line(kCmdChoiceCase, {1}, "Non", 1), "  Si [Non] faire :"},
        {Line(kCmdChoiceCase, {4}, "x"), "Si annulation faire:"},
        {Line(kCmdChoiceEnd), "Fin"},
        {Line(kCmdBattleVictory), ":En cas de victoire"},
        {Line(kCmdBattleEscape), ":En cas de fuite"},
        {Line(kCmdBattleDefeat), ":En cas de défaite"},
        {Line(kCmdBattleEnd), "Fin"},
        {Line(kCmdShopTrade), "Si transaction :"},
        {Line(kCmdShopNoTrade), "Si pas de transaction :"},
        {Line(kCmdShopEnd), "Fin"},
        {Line(kCmdInnRest), "Si repos :"},
        {Line(kCmdInnNoRest), "Si pas de repos :"},
        {Line(kCmdInnEnd), "Fin"},
        {Line(kCmdConditionElse), ": Sinon"},
        {Line(kCmdConditionEnd, {}, {}, 3), "      Fin"},
        {Line(kCmdLoopEnd), ": Fin de boucle"},
        {Line(kCmdBattleConditionElse), ": Sinon"},
        {Line(kCmdBattleConditionEnd), "Fin"},
        // Codes no table knows.
        {Line(99), "<>Commande inconnue"},
        {Line(20150, {}, {}, 1), "  <>Commande inconnue"},
    };
    return cases;
}

}  // namespace

TEST_F(EventScriptFixture, EveryLineRendersItsText)
{
    // The row is printed on failure through P, since the expected text alone would not tell which
    // parameters led to it.
    for (const TextCase& c : Cases())
        EXPECT_EQ(Converter.GetLineText(c.Line), c.Text) << P(c.Line);
}

TEST_F(EventScriptFixture, TheTableCoversEveryCodeOfTheCatalogue)
{
    // A set is enough here, because a code with twenty rows counts the same as a code with one.
    // The test asks for at least one row, not for each variant of a command.
    std::set<int32_t> covered;
    for (const TextCase& c : Cases())
        covered.insert(c.Line.Code);
    // Reading the codes from the catalog means that a command added there fails this test until it
    // gets a row, and the same holds for the followers in the next loop.
    for (const TEventCommandInfo& command : EventCommands())
        EXPECT_TRUE(covered.count(command.Code)) << command.Code;
    for (int32_t code : FollowerCodes())
        EXPECT_TRUE(covered.count(code)) << code;
    // These two codes are in neither list, as FindEventCommand knows no entry for them and they
    // are no followers, so the loops above would not miss them.
    EXPECT_TRUE(covered.count(kCmdEnd) && covered.count(kCmdEmpty));
}

TEST_F(EventScriptFixture, HeadsBeginWithTheMarkAndFollowersNever)
{
    const std::span<const int32_t> followers = FollowerCodes();
    for (const TextCase& c : Cases()) {
        // Follower is decided by the list of codes and not by the bound kFirstFollowerCode. The
        // difference shows with 20150 in the table: it lies in the range of the followers but is
        // not one of them.
        const bool follower =
            std::find(followers.begin(), followers.end(), c.Line.Code) != followers.end();
        // Rows that are neither follower nor catalog command are passed over. These are the
        // unknown codes and also the end mark and the empty line, whose texts are covered by the
        // comparison of the whole table.
        if (!follower && !FindEventCommand(c.Line.Code))
            continue;
        const std::string text = Converter.GetLineText(c.Line);
        // The search starts right behind the indent, two blanks for each level, and must succeed
        // at that very place: a message at depth 2 has its mark at position 4. For a follower the
        // comparison has to come out false. Searching from the start of the text would not tell a
        // mark in its place from one further on.
        EXPECT_EQ(text.find("<>", 2 * c.Line.Indent) == size_t(2 * c.Line.Indent), !follower)
            << P(c.Line);
    }
}

TEST_F(EventScriptFixture, ALongRouteStopsNamingOnceTheTextIsLongEnough)
{
    // "<>Déplacer/Modifier: Héros" holds 26 characters; each ", Pas vers le héros" 19.
    const std::vector<TZynMoveRouteItem> route(20, EventScriptMove(9));
    // Twenty equal moves would make 26 + 20 * 19 = 406 characters, far past the length at which
    // naming stops.
    const std::string text = Converter.GetLineText(Line(kCmdMoveEvent, RouteLine(10001, route)));
    std::string expected = "<>Déplacer/Modifier: Héros";
    // After four names the text holds 26 + 4 * 19 = 102 characters and a fifth is still added,
    // which makes 121; there it ends. The last name is written whole, so the text may run past the
    // limit but is not cut inside a name, and nothing marks the moves left out.
    for (int i = 0; i < 5; ++i)
        expected += ", Pas vers le héros";
    EXPECT_EQ(text, expected);
}

TEST_F(EventScriptFixture, ARouteThatDoesNotDecodeFallsBackBehindItsIndent)
{
    // The four leading parameters stay intact, and so does the start of the route. The failure
    // therefore comes from reading the move itself, not from a line that is too short to hold a
    // route.
    std::vector<int32_t> cut = RouteLine(10005, {EventScriptMove(34)});
    cut.resize(cut.size() - 3);  // the graphic's name loses its end
    // The high bit of 0x80 says that another byte follows, and the data ends before one without it
    // arrives. The number is thus cut off inside, where the case above is cut inside a text.
    std::vector<int32_t> endless = {10005, 1, 0, 0, 0x80, 0x80};  // an integer never ends
    for (const auto& params : {cut, endless}) {
        // The fallback replaces the whole text of the line, including the part naming the event
        // that could have been read. The indent is kept, four blanks for depth 2, so the damaged
        // line still stands in its place within the script.
        EXPECT_EQ(Converter.GetLineText(Line(kCmdMoveEvent, params, {}, 2)), "    <>Transition invalide ");
        // BuildLineText lets the read error out and GetLineText turns it into the fallback. A
        // caller that uses BuildLineText directly has to handle EReadError itself.
        EXPECT_THROW(Converter.BuildLineText(Line(kCmdMoveEvent, params)), EReadError);
    }
}

TEST_F(EventScriptFixture, IndentsShowAsPairsOfBlanksUpToALimit)
{
    // A negative depth gives no blanks at all, so the text begins with the mark.
    EXPECT_EQ(Converter.GetLineText(Line(kCmdEmpty, {}, {}, -3)), "<>");
    // At two blanks for each level this depth would call for 4000000000 of them, more than a
    // 32-bit integer holds. The limit of 2000 blanks is reached at depth 1000, and anything deeper
    // looks the same.
    const std::string deep = Converter.GetLineText(Line(kCmdEmpty, {}, {}, 2000000000));
    EXPECT_EQ(deep, std::string(2000, ' ') + "<>");
}

TEST_F(EventScriptFixture, LookupsWithoutTheirContextGiveQuestionMarks)
{
    // This converter has no event, map tree, map or monster group, so each lookup has to manage
    // without the object it would normally ask.
    TEventScriptConverter bare;
    // Without a group, -1 is not read as all the enemies but numbered like any other index, one
    // higher, which gives 0. With the fixture's group the same call gives "Tous les ennemis".
    EXPECT_EQ(bare.MonsterName(-1), "0:?");
    EXPECT_EQ(bare.MonsterName(2), "3:?");
    EXPECT_EQ(bare.EventName(1), "?");
    // The vehicles and the hero have fixed names above 10000, so no map is needed for them, unlike
    // event 1 in the line before.
    EXPECT_EQ(bare.EventName(10004), "Vaisseau");
    EXPECT_EQ(bare.MapName(1), "?");
    // The tree is present here, but it has no map with a name under id 0, and the answer is the
    // same as without a tree.
    EXPECT_EQ(Converter.MapName(0), "?");
    EXPECT_EQ(Converter.MonsterName(-1), "Tous les ennemis");
    // Two different reasons lead to the same form: the group has no member at index 3, while the
    // one at index 1 exists and refers to a monster that does not.
    EXPECT_EQ(Converter.MonsterName(3), "4:?");
    EXPECT_EQ(Converter.MonsterName(1), "2:?");
    // A negative id stands for the whole party, whatever its value, while an id past the two
    // heroes is an unknown hero.
    EXPECT_EQ(Converter.HeroOrParty(-5), "Equipe entière");
    EXPECT_EQ(Converter.HeroOrParty(7), "?");
    // Item names come from the database and not from the objects set on the converter, so the bare
    // one still finds Potion.
    EXPECT_EQ(bare.GetLineText(Line(kCmdItems, {0, 0, 3, 0, 1})), "<>Gestion des objets: Potion ~ 1 en plus");
    // The edited copy names the event only while the map holds one of its id.
    Map.Events.Delete(4);
    EXPECT_EQ(Converter.EventName(4), "?");
}

TEST(EventScriptNames, TransitionTables)
{
    // Both tables begin at -1 with the default. The one for erasing runs through 20 and the one
    // for showing ends at 19, so the same number 20 is "Aucune" in the first and empty in the
    // second. Numbers outside give an empty string and no question mark, which is why showing the
    // screen with 20 leaves "<>Montrer écran: " with nothing behind it.
    EXPECT_EQ(EraseTransitionName(-1), "Par défaut");
    EXPECT_EQ(EraseTransitionName(0), "Fondu sortant");
    EXPECT_EQ(EraseTransitionName(9), "Ecran vers haut");
    EXPECT_EQ(EraseTransitionName(20), "Aucune");
    EXPECT_EQ(EraseTransitionName(21), "");
    EXPECT_EQ(EraseTransitionName(-2), "");
    EXPECT_EQ(ShowTransitionName(-1), "Par défaut");
    EXPECT_EQ(ShowTransitionName(1), "Reconstruction de blocs");
    EXPECT_EQ(ShowTransitionName(16), "Zoom extérieur");
    EXPECT_EQ(ShowTransitionName(19), "Instantané");
    EXPECT_EQ(ShowTransitionName(20), "");
}
