#pragma once
// The small database the hero battle-animation tests share: heroes, battle character sets,
// battle animations and a monster group of three, with pictures in a project.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <QImage>
#include <QPainter>

#include "TOV_RT/ZD_DataBase.h"
#include "tests/database/PageFixture.h"
#include "tests/shell/ShellDialogs.h"

class CBAFixture : public DataBaseFixture {
protected:
    CBAFixture()
    {
        Named(*DBPlayer, 4, "H");
        Named(*DBAnimation2, 2, "B");
        Named(*DBAnimation, 3, "A");
        for (int32_t id = 1; id <= 3; ++id)
            DBAnimation->FindItem(id)->SetFrameCount(4 + id);
        Named(*DBMonster, 2, "M");
        Named(*DBMonGroup, 2, "G");
        WritePicture(Project.Project / "BattleCharSet" / "Combat.png", IndexedPicture(144, 384, 241));
        WritePicture(Project.Project / "BattleWeapon" / "Armes.png", IndexedPicture(192, 512, 239));
        WritePicture(Project.Project / "Monster" / "Slime.png", IndexedPicture(40, 30, 7));
        WritePicture(Project.Project / "Monster" / "Golem.png", IndexedPicture(60, 64, 7));
        DBMonster->FindItem(1)->PictureName = "Slime";
        DBMonster->FindItem(2)->PictureName = "Golem";
        TZynAnimation2Item& set = *DBAnimation2->FindItem(1);
        for (int32_t id = 1; id <= 32; ++id) {
            TZynBattleMyCharacterItem& pose = *set.Poses->FindItem(id);
            pose.PictureName = "Combat";
            pose.PictureIndex = (id - 1) % 8;
            TZynCBAWeaponItem& weapon = *set.Weapons->FindItem(id);
            weapon.PictureName = "Armes";
            weapon.PictureIndex = (id - 1) % 8;
        }
        // Three members spread out; the second stands lowest.
        TZynMonGroupMonster& members = *DBMonGroup->FindItem(1)->Members;
        const int32_t places[][3] = {{1, 60, 100}, {2, 120, 150}, {1, 180, 90}};
        for (const auto& [monster, x, y] : places) {
            TZynMonGroupMonsterItem& member = *members.Append();
            member.MonsterId = monster;
            member.X = x;
            member.Y = y;
        }
    }
    // Pixel (x, y) of an IndexedPicture of that many colours.
    static uint8_t PixelAt(int32_t x, int32_t y, int colours) { return static_cast<uint8_t>((x + y) % colours); }

    // An 8-bit picture of Pixel whose palette entry I survives the 16-bit boards, read back by
    // CodedIndex: red (I mod 32) x 8, green (I div 32) x 4.
    static Picture CodedPicture(int32_t width, int32_t height, const std::function<uint8_t(int32_t x, int32_t y)>& pixel)
    {
        Picture picture;
        picture.SetFormat(width, height, 8);
        picture.Palette.resize(256);
        for (int i = 0; i < 256; ++i)
            picture.Palette[i] = {static_cast<uint8_t>((i & 31) << 3), static_cast<uint8_t>((i >> 5) << 2), 0, 0};
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x)
                picture.ScanLine(y)[x] = pixel(x, y);
        return picture;
    }
    static int CodedIndex(const QImage& image, int x, int y)
    {
        const QRgb rgb = image.pixel(x, y);
        return (qRed(rgb) >> 3) + 32 * (qGreen(rgb) >> 2);
    }

    // Runs a paint handler on a canvas of its own.
    template <class Paint>
    static QImage Painted(int width, int height, Paint paint)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::magenta);
        QPainter canvas(&image);
        paint(canvas);
        return image;
    }
};
