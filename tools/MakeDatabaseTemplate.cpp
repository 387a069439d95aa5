// Writes TOV_RT.zyd.dat, the database a new project starts with: one of each record, named,
// with the materials of the default package.
//   MakeDatabaseTemplate <file>
#include <cstdio>
#include <exception>

#include "TOV_RT/ZD_DataBase.h"

namespace {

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

void FillDatabase()
{
    TZynPlayerItem& hero = *DBPlayer->GetOrCreate(1);
    hero.Name = "Alex";
    hero.Title = "Aventurier";
    hero.CharSetName = "Heros";
    hero.CharIndex = 0;
    hero.FaceName = "Heros";
    hero.FaceIndex = 0;

    TZynMonsterItem& monster = *DBMonster->GetOrCreate(1);
    monster.Name = "Gelée";
    monster.PictureName = "Gelee";

    TZynMonGroupItem& group = *DBMonGroup->GetOrCreate(1);
    group.Name = "Gelée";
    TZynMonGroupMonsterItem& member = *group.Members->GetOrCreate(1);
    member.MonsterId = 1;
    member.X = 160;
    member.Y = 120;

    TZynChipSetItem& tiles = *DBChipSet->GetOrCreate(1);
    tiles.Name = "Monde";
    tiles.PictureName = "Monde";

    TZynSystem& system = *DBSystem;
    system.FormatVersion = 2003;
    system.TitlePicture = "Titre";
    system.GameOverPicture = "Fin";
    system.SystemGraphic = "Systeme";
    system.BattleSystemGraphic = "Systeme";
    for (TZynMusic* music : {&system.TitleMusic, &system.BattleMusic, &system.VictoryMusic, &system.InnMusic,
                             &system.RaftMusic, &system.BoatMusic, &system.AirshipMusic, &system.GameOverMusic})
        SetMusic(*music, "Theme");
    for (TZynSound* sound : {&system.CursorSound, &system.DecisionSound, &system.CancelSound, &system.BuzzerSound,
                             &system.BattleStartSound, &system.EscapeSound, &system.EnemyAttackSound,
                             &system.EnemyHitSound, &system.AllyHitSound, &system.EvasionSound,
                             &system.EnemyDefeatedSound, &system.ItemUsedSound})
        SetSound(*sound, "Curseur");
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
