#pragma once
// The tables of the one database, each reached through a global of its own. Records and
// look-ups use them through this header with the headers of the tables they read, so that
// they need not know the database object that owns the tables.

class TZynAnimation;
class TZynAnimation2;
class TZynAttrib;
class TZynBattle;
class TZynChipSet;
class TZynCommonEvent;
class TZynGround;
class TZynItem;
class TZynJob;
class TZynMonGroup;
class TZynMonster;
class TZynPlayer;
class TZynSkill;
class TZynStatus;
class TZynSwitch;
class TZynSystem;
class TZynVariable;
class TZynVocabulary;

// The tables of the one database; null while there is none.
extern TZynPlayer* DBPlayer;
extern TZynSkill* DBSkill;
extern TZynItem* DBItem;
extern TZynMonster* DBMonster;
extern TZynMonGroup* DBMonGroup;
extern TZynGround* DBGround;
extern TZynAttrib* DBAttrib;
extern TZynStatus* DBStatus;
extern TZynAnimation* DBAnimation;
extern TZynChipSet* DBChipSet;
extern TZynVocabulary* DBVocabulary;
extern TZynSystem* DBSystem;
extern TZynSwitch* DBSwitch;
extern TZynVariable* DBVariable;
extern TZynCommonEvent* DBCommonEvent;
extern TZynJob* DBJob;
extern TZynAnimation2* DBAnimation2;
extern TZynBattle* DBBattle;
