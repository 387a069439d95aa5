// Writes TOV_RT.zyd.dat, the database a new project starts with: one of each record, named,
// with the materials of the default package, and only materials that the package holds.
//   MakeDatabaseTemplate <file>
#include <cstdio>
#include <exception>

#include "TOV_RT/ZD_Animation.h"
#include "TOV_RT/ZD_Animation2.h"
#include "TOV_RT/ZD_DataBase.h"
#include "TOV_RT/ZD_Ground.h"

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

    FillHeroBattleAnimation(*DBAnimation2->GetOrCreate(1));
    FillBattleAnimation(*DBAnimation->GetOrCreate(1), "Eclair", "Eclair", 0, 0, 10);
    FillBattleAnimation(*DBAnimation->GetOrCreate(2), "Explosion", "Explosion", 1, 0, 5);

    DBGround->GetOrCreate(1)->BackdropName = "Plaine";

    TZynChipSetItem& tiles = *DBChipSet->GetOrCreate(1);
    tiles.Name = "Monde";
    tiles.PictureName = "Monde";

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
