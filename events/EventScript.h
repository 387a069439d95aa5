#pragma once
// The line of text that the script lists show for an event command line: the command's words
// and values, names looked up in the database, the map tree and the current map, and the
// nesting shown by two blanks a level. Every command head begins, after its blanks, with "<>";
// no continuation or branch line does.
#include <cstdint>
#include <string>

class TZynEventItem;
class TZynEventScriptLine;
class TZynMap;
class TZynMapTree;
class TZynMonGroupItem;

// Each owner keeps one and sets the context it has before rendering; it owns none of it.
class TEventScriptConverter {
public:
    // The text of the line. A line whose text cannot be built (a route whose bytes do not
    // decode) shows "<>Transition invalide " behind its indent. Never raises.
    std::string GetLineText(const TZynEventScriptLine& line) const;
    // The text of the line's code ("<>Commande inconnue" for a code no table knows) behind two
    // blanks for each level of its indent.
    std::string BuildLineText(const TZynEventScriptLine& line) const;

    // The name of the map tree entry; "?" without a tree or an entry, or for an id of 0 or less.
    std::string MapName(int32_t mapId) const;
    // The name of an event reference: the hero, a vehicle, this event, or an event of the map
    // (the edited copy's name for EventId); "?" without a map or such an event.
    std::string EventName(int32_t reference) const;
    // A monster of the battle as its number from 1 and its monster's name; "Tous les ennemis"
    // for a negative index inside a group.
    std::string MonsterName(int32_t index) const;
    // "Equipe entière" for a negative value, else the hero's name.
    std::string HeroOrParty(int32_t value) const;

    int32_t EventId = 0;               // the map event being edited, 0 for none
    const TZynEventItem* Event = nullptr;  // the editor's copy of that event
    const TZynMapTree* MapTree = nullptr;
    const TZynMap* Map = nullptr;
    const TZynMonGroupItem* Troop = nullptr;  // the group whose battle events are shown

private:
    // The text without indent of each family of codes; false for a code the family lacks.
    bool FlowText(const TZynEventScriptLine& line, std::string& text) const;
    bool StateText(const TZynEventScriptLine& line, std::string& text) const;
    bool SystemText(const TZynEventScriptLine& line, std::string& text) const;
    bool ScreenText(const TZynEventScriptLine& line, std::string& text) const;
    bool BattleText(const TZynEventScriptLine& line, std::string& text) const;
    static bool FollowerText(const TZynEventScriptLine& line, std::string& text);

    // The condition of 12010; the kinds 0 and 1 serve 13310 too.
    std::string ConditionText(const TZynEventScriptLine& line) const;
    // The operand of 10220.
    std::string OperandText(const TZynEventScriptLine& line) const;
    // A hero target: the party, a hero or a hero held in a variable.
    std::string TargetText(int32_t kind, int32_t value) const;
    // ", " and the name of each move command of 11330's route, until the text is long enough.
    void AppendRouteText(const TZynEventScriptLine& line, std::string& text) const;
};

// The names of the transition types (-1 the default); empty for other values.
std::string EraseTransitionName(int32_t type);
std::string ShowTransitionName(int32_t type);
