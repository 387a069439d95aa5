// Writes TOV_RT.zyd.dat, the database a new project starts with: a small game in French, with
// every record named, every text of the game written, and only materials that the default
// package holds.
//   MakeDatabaseTemplate <file>
#include <cstdio>
#include <exception>
#include <utility>

#include "TOV_RT/ZD_Animation.h"
#include "TOV_RT/ZD_Animation2.h"
#include "TOV_RT/ZD_DataBase.h"
#include "TOV_RT/ZD_Ground.h"

namespace {

// Heals the whole party (parameters 0, 0).
constexpr int32_t kFullRecoveryCommand = 10490;

// Item ids and kinds.
constexpr int32_t kPotion = 1, kSword = 2, kLeatherArmour = 3;
constexpr uint8_t kWeaponKind = 1, kArmourKind = 3, kMedicineKind = 6;
// Skill ids and targets.
constexpr int32_t kHealing = 1, kLightning = 2;
constexpr uint8_t kOneEnemy = 0, kOneAlly = 3;
// Attribute ids.
constexpr int32_t kCutting = 1, kThunder = 2;

// Gives a weapon or a skill the attribute of this id.
void MarkAttribute(TZynStateAttributeItem& item, int32_t id)
{
    if (item.AttributeCount < id)
        item.SetAttributeCount(id);
    item.SetAttribute(id, 1);
}

void SetMusic(TZynMusic& music, const char* name)
{
    music.Name = name;
    music.Volume = 100;
    music.Tempo = 100;
    music.Balance = 50;
}

void SetSound(TZynSound& sound, const char* name)
{
    sound.Name = name;
    sound.Volume = 100;
    sound.Tempo = 100;
    sound.Balance = 50;
}

// The texts the game shows, by their vocabulary chunk. Each fits the edit of the vocabulary
// pages that shows it. The game joins a text to the number or the name it goes with as they
// are, so a text after one begins with a space and a text before one ends with a space.
void FillVocabulary(TZynVocabulary& vocabulary)
{
    const std::pair<int, const char*> texts[] = {
        {38, "Des monstres approchent !"},
        {2, "L'équipe prend l'initiative !"},
        {39, "Raté !"},
        {4, "Impossible de fuir !"},
        {5, "Victoire ! Les monstres sont vaincus."},
        {6, "L'équipe a été vaincue..."},
        {7, " points d'expérience gagnés !"},
        {8, "Butin : "},
        {9, " pour l'équipe !"},
        {10, " rejoint votre sac !"},
        {36, " atteint !"},
        {37, " : compétence apprise !"},
        {92, "Possédés"},
        {93, "Equipés"},
        {95, "PO"},
        {101, "Attaquer"},
        {102, "Auto"},
        {103, "Fuir"},
        {106, "Objets"},
        {107, "Compétence"},
        {108, "Equipement"},
        {110, "Sauvegarder"},
        {112, "Quitter"},
        {114, "Nouvelle partie"},
        {115, "Charger partie"},
        {117, "Quitter le jeu"},
        {118, "Statut"},
        {119, "Rangée"},
        {120, "Ordre"},
        {121, "Avec attente"},
        {122, "Sans attente"},
        {123, "Niveau"},
        {124, "HP"},
        {125, "MP"},
        {126, "Normal"},
        {127, "Exp"},
        {128, "Nv"},
        {129, "HP"},
        {130, "MP"},
        {131, "Coût MP"},
        {132, "Attaque"},
        {133, "Défense"},
        {134, "Intellect"},
        {135, "Agilité"},
        {136, "Arme"},
        {137, "Bouclier"},
        {138, "Armure"},
        {139, "Casque"},
        {140, "Accessoire"},
        {146, "Dans quel fichier sauvegarder ?"},
        {147, "Quel fichier charger ?"},
        {148, "Fichier"},
        {151, "Voulez-vous vraiment quitter le jeu ?"},
        {152, "Oui"},
        {153, "Non"},
    };
    for (const auto& [chunk, text] : texts)
        vocabulary.Texts[chunk] = text;

    // A general store, an armourer and a herbalist.
    const TZynVocabularyShop shops[3] = {
        {{"Bienvenue dans ma boutique !", "Puis-je faire autre chose pour vous ?", "Acheter", "Vendre", "Quitter",
          "Que désirez-vous acheter ?", "Combien en voulez-vous ?", "Merci pour votre achat !",
          "Que voulez-vous me vendre ?", "Combien m'en vendez-vous ?", "Merci, affaire conclue !"}},
        {{"Armes et armures, tout est ici !", "Autre chose pour vous ?", "Acheter", "Vendre", "Partir",
          "Quelle pièce vous intéresse ?", "Combien vous en faut-il ?", "Bon choix, prenez-en soin !",
          "Que souhaitez-vous vendre ?", "Combien en vendez-vous ?", "Marché conclu !"}},
        {{"Bonjour ! Herbes et potions à bon prix.", "Il vous faut autre chose ?", "Acheter", "Vendre",
          "Au revoir", "Que puis-je vous proposer ?", "Combien en prenez-vous ?",
          "Merci, revenez quand vous voulez !", "Que voulez-vous vendre ?", "Combien en cédez-vous ?",
          "Merci, c'est noté !"}},
    };
    // The first line around the price, the second line, then the two answers.
    const TZynVocabularyInn inns[2] = {
        {{"Une nuit coûte ", " pour le groupe.", "Voulez-vous vous reposer ?", "Dormir", "Partir"}},
        {{"Le lit est à ", " la nuit.", "Souhaitez-vous passer la nuit ici ?", "Oui", "Non"}},
    };
    for (int32_t shop = 0; shop < 3; ++shop)
        *vocabulary.GetShop(shop) = shops[shop];
    for (int32_t inn = 0; inn < 2; ++inn)
        *vocabulary.GetInn(inn) = inns[inn];
}

// Curves that rise from level 1 to level 99, slowly at first and faster later on.
void SetRisingCurves(TZynBattlerItem& battler)
{
    // Max HP, max MP, attack, defence, intelligence, agility at levels 1 and 99.
    constexpr std::pair<int32_t, int32_t> kRange[TZynBattlerItem::kCurveCount] = {
        {52, 3400}, {14, 420}, {16, 380}, {13, 320}, {12, 340}, {15, 360}};
    constexpr int32_t kSpan = TZynBattlerItem::kLevelCount - 1;
    for (int32_t kind = 0; kind < TZynBattlerItem::kCurveCount; ++kind) {
        const auto [first, last] = kRange[kind];
        for (int32_t level = 1; level <= TZynBattlerItem::kLevelCount; ++level) {
            const int32_t step = level - 1;
            battler.SetParameter(kind, level, first + (last - first) * step * (step + kSpan) / (2 * kSpan * kSpan));
        }
    }
}

// What the hero and his class share: curves, skills by level and battle commands 1 to 4.
template <class TLearning>
void FillBattler(TZynBattlerItem& battler, TLearning& learning)
{
    SetRisingCurves(battler);
    const std::pair<int32_t, int32_t> skills[] = {{1, kHealing}, {4, kLightning}};
    for (int32_t i = 0; i < 2; ++i) {
        auto& entry = *learning.GetOrCreate(i + 1);
        entry.Level = skills[i].first;
        entry.SkillId = skills[i].second;
    }
    for (int32_t slot = 0; slot < 4; ++slot)
        battler.SetBattleCommand(slot, slot + 1);
}

void FillHeroAndClass()
{
    TZynJobItem& job = *DBJob->GetOrCreate(1);
    job.Name = "Aventurier";
    FillBattler(job, *job.Learning);

    TZynPlayerItem& hero = *DBPlayer->GetOrCreate(1);
    hero.Name = "Alex";
    hero.Title = "Jeune héros";
    hero.CharSetName = "Heros";
    hero.CharIndex = 0;
    hero.FaceName = "Heros";
    hero.FaceIndex = 0;
    hero.JobId = 1;
    FillBattler(hero, *hero.Learning);
    hero.SetEquipment(0, kSword);
    hero.SetEquipment(2, kLeatherArmour);

    TZynBattle& battle = *DBBattle;
    const std::pair<const char*, int32_t> commands[] = {
        {"Attaquer", 0}, {"Compétence", 1}, {"Défense", 3}, {"Objet", 4}};
    for (int32_t i = 0; i < 4; ++i) {
        TZynBattleCMDItem& command = *battle.Commands->GetOrCreate(i + 1);
        command.Name = commands[i].first;
        command.Kind = commands[i].second;
    }
}

void FillItems()
{
    struct TItemRow {
        int32_t Id;
        const char* Name;
        const char* Description;
        uint8_t Kind;
        int32_t Price, AttackChange, DefenceChange, HPPoints, Attribute;
    };
    const TItemRow rows[] = {
        {kPotion, "Potion", "Rend 50 HP à un allié.", kMedicineKind, 20, 0, 0, 50, 0},
        {kSword, "Epée courte", "Une lame légère, idéale pour débuter.", kWeaponKind, 80, 8, 0, 0, kCutting},
        {kLeatherArmour, "Armure de cuir", "Une protection souple et légère.", kArmourKind, 60, 0, 5, 0, 0},
    };
    for (const TItemRow& row : rows) {
        TZynItemItem& item = *DBItem->GetOrCreate(row.Id);
        item.Name = row.Name;
        item.Description = row.Description;
        item.Kind = row.Kind;
        item.Price = row.Price;
        item.AttackChange = row.AttackChange;
        item.DefenceChange = row.DefenceChange;
        item.HPPoints = row.HPPoints;
        if (row.Attribute != 0)
            MarkAttribute(item, row.Attribute);
    }
}

void FillSkills()
{
    // Skills that act on HP: healing an ally, striking an enemy.
    struct TSkillRow {
        int32_t Id;
        const char* Name;
        const char* Description;
        uint8_t Target;
        int32_t Cost, EffectRating, Attribute;
    };
    const TSkillRow rows[] = {
        {kHealing, "Soin", "Rend des HP à un allié.", kOneAlly, 4, 40, 0},
        {kLightning, "Eclair", "Frappe un ennemi avec la foudre.", kOneEnemy, 6, 50, kThunder},
    };
    for (const TSkillRow& row : rows) {
        TZynSkillItem& skill = *DBSkill->GetOrCreate(row.Id);
        skill.Name = row.Name;
        skill.Description = row.Description;
        skill.Target = row.Target;
        skill.Cost = row.Cost;
        skill.AffectsHP = 1;
        skill.EffectRating = row.EffectRating;
        if (row.Attribute != 0)
            MarkAttribute(skill, row.Attribute);
    }
}

// Before the records that mark them: a new id starts from no mark.
void FillAttributesAndStates()
{
    DBAttrib->GetOrCreate(kCutting)->Name = "Coupant";
    TZynAttribItem& thunder = *DBAttrib->GetOrCreate(kThunder);
    thunder.Name = "Foudre";
    thunder.Magic = 1;

    // State 1 lasts, comes first and allows no action: a fallen combatant's.
    DBStatus->GetOrCreate(1)->Name = "Mort";
    TZynStatusItem& poison = *DBStatus->GetOrCreate(2);
    poison.Name = "Poison";
    poison.Persistent = 1;
    poison.BattleHPPercent = 10;
    poison.TurnEndChance = 10;
}

void FillMonsters()
{
    TZynMonsterItem& monster = *DBMonster->GetOrCreate(1);
    monster.Name = "Gelée";
    monster.PictureName = "Gelee";
    monster.MaxHP = 30;
    monster.MaxMP = 0;
    monster.Attack = 12;
    monster.Defence = 6;
    monster.Experience = 6;
    monster.Money = 10;
    monster.ItemId = kPotion;
    monster.ItemChance = 30;

    TZynMonGroupItem& group = *DBMonGroup->GetOrCreate(1);
    group.Name = "Gelée";
    TZynMonGroupMonsterItem& member = *group.Members->GetOrCreate(1);
    member.MonsterId = 1;
    member.X = 160;
    member.Y = 120;
}

// The hero's battle character set: the eight poses of the picture Alex, the other named poses
// on the nearest of them, and the eight weapons of the picture Armes.
void FillHeroBattleAnimation(TZynAnimation2Item& set)
{
    set.Name = "Alex";
    constexpr int32_t kPoseRows[12] = {0, 1, 2, 3, 4, 5, 6, 7, 0, 0, 3, 3};
    for (int32_t pose = 0; pose < 12; ++pose) {
        TZynBattleMyCharacterItem& item = *set.Poses->GetItem(pose);
        item.PictureName = "Alex";
        item.PictureIndex = kPoseRows[pose];
    }
    const char* const weapons[8] = {"Epée", "Hache", "Lance", "Bâton", "Dague", "Marteau", "Baguette", "Massue"};
    for (int32_t row = 0; row < 8; ++row) {
        TZynCBAWeaponItem& weapon = *set.Weapons->GetItem(row);
        weapon.Name = weapons[row];
        weapon.PictureName = "Armes";
        weapon.PictureIndex = row;
    }
}

// An animation whose frame N shows cell First + N of its picture, centred.
void FillBattleAnimation(TZynAnimationItem& animation, const char* name, const char* picture, uint8_t large,
                         int32_t first, int32_t frames)
{
    animation.Name = name;
    animation.PictureName = picture;
    animation.Large = large;
    animation.SetFrameCount(frames);
    for (int32_t frame = 0; frame < frames; ++frame)
        animation.Frames->GetItem(frame)->Cells->GetOrCreate(1)->Section = first + frame;
    TZynAnimationTimingItem& timing = *animation.Timings->GetOrCreate(1);
    timing.Frame = 1;
    SetSound(timing.Sound, "Curseur");
    timing.FlashTarget = 1;
    animation.Modified = true;
}

void FillWorld()
{
    TZynGroundItem& plain = *DBGround->GetOrCreate(1);
    plain.Name = "Plaine";
    plain.BackdropName = "Plaine";

    TZynChipSetItem& tiles = *DBChipSet->GetOrCreate(1);
    tiles.Name = "Monde";
    tiles.PictureName = "Monde";

    DBSwitch->GetOrCreate(1)->Name = "Porte ouverte";
    DBVariable->GetOrCreate(1)->Name = "Compteur";

    TZynCommonEventItem& recovery = *DBCommonEvent->GetOrCreate(1);
    recovery.Name = "Soins complets";
    recovery.Commands.Clear();
    TZynEventScriptLine heal;
    heal.Code = kFullRecoveryCommand;
    heal.Params = {0, 0};
    recovery.Commands.Add(std::move(heal));
    recovery.Commands.Add(TZynEventScriptLine{});
}

void FillSystem()
{
    TZynSystem& system = *DBSystem;
    system.FormatVersion = 2003;
    system.TitlePicture = "Titre";
    system.GameOverPicture = "Fin";
    system.SystemGraphic = "Systeme";
    system.BattleSystemGraphic = "Combat";
    system.FramePicture = "Cadre";
    system.PreviewBackdrop = "Plaine";
    system.RaftCharSet = system.BoatCharSet = system.AirshipCharSet = "Vehicules";
    system.RaftIndex = 0;
    system.BoatIndex = 1;
    system.AirshipIndex = 2;
    // Items, skills, equipment, status, save.
    constexpr int32_t kMenu[] = {1, 2, 3, 5, 4};
    system.SetMenuCommandCount(5);
    for (int32_t i = 0; i < 5; ++i)
        system.SetMenuCommand(i, kMenu[i]);
    // The battle test starts with the hero as the game starts him.
    TZynTestPlayerItem& tester = *system.TestParty.GetOrCreate(1);
    tester.HeroId = 1;
    tester.Level = 1;
    tester.Weapon = kSword;
    tester.Armor = kLeatherArmour;
    for (TZynMusic* music : {&system.TitleMusic, &system.BattleMusic, &system.VictoryMusic, &system.InnMusic,
                             &system.RaftMusic, &system.BoatMusic, &system.AirshipMusic, &system.GameOverMusic})
        SetMusic(*music, "Theme");
    for (TZynSound* sound : {&system.CursorSound, &system.DecisionSound, &system.CancelSound, &system.BuzzerSound,
                             &system.BattleStartSound, &system.EscapeSound, &system.EnemyAttackSound,
                             &system.EnemyHitSound, &system.AllyHitSound, &system.EvasionSound,
                             &system.EnemyDefeatedSound, &system.ItemUsedSound})
        SetSound(*sound, "Curseur");
}

void FillDatabase()
{
    FillVocabulary(*DBVocabulary);
    FillAttributesAndStates();
    FillItems();
    FillSkills();
    FillHeroAndClass();
    FillMonsters();
    FillHeroBattleAnimation(*DBAnimation2->GetOrCreate(1));
    FillBattleAnimation(*DBAnimation->GetOrCreate(1), "Eclair", "Eclair", 0, 0, 10);
    FillBattleAnimation(*DBAnimation->GetOrCreate(2), "Explosion", "Explosion", 1, 0, 5);
    FillWorld();
    FillSystem();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: MakeDatabaseTemplate <file>\n");
        return 2;
    }
    try {
        TZynDataBase database;
        FillDatabase();
        database.SaveToFile(argv[1]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "MakeDatabaseTemplate: %s\n", error.what());
        return 1;
    }
    return 0;
}
