#pragma once
// The small database the battle animation tests share: three animations, two enemies with
// pictures (the first 120 pixels high) and a project around them, with helpers to fill frames.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <QWidget>

#include "TOV_RT/ZD_DataBase.h"
#include "database/ED_Animation.h"
#include "tests/database/PageFixture.h"
#include "tests/shell/ShellDialogs.h"

class AnimationFixture : public DataBaseFixture, public TPageHost<TFormEDAnimation> {
protected:
    AnimationFixture()
    {
        DBAnimation->SetCount(3);
        for (int32_t id = 1; id <= 3; ++id)
            DBAnimation->FindItem(id)->Name = "A" + std::to_string(id);
        DBMonster->SetCount(2);
        DBMonster->FindItem(1)->Name = "Slime";
        DBMonster->FindItem(2)->Name = "Golem";
        WritePicture(Project.Project / "Monster" / "Slime.png", IndexedPicture(80, 120, 7));
        WritePicture(Project.Project / "Monster" / "Golem.png", IndexedPicture(60, 64, 7));
        DBMonster->FindItem(1)->PictureName = "Slime";
        DBMonster->FindItem(2)->PictureName = "Golem";
        DBSystem->AnimationTargetEnemy = 1;
    }

    static TZynAnimationItem& Animation(int32_t id = 1) { return *DBAnimation->FindItem(id); }
    static TZynAnimationCell& Cells(int32_t frame, int32_t id = 1)
    {
        return *Animation(id).Frames->GetItem(frame)->Cells;
    }
    // A cell in use appended to a 0-based frame.
    static TZynAnimationCellItem& AddCell(int32_t frame, int32_t x, int32_t y, int32_t id = 1)
    {
        TZynAnimationCellItem& cell = *Cells(frame, id).Append();
        cell.X = x;
        cell.Y = y;
        return cell;
    }

    // Each change also tells whether the record was marked changed by then.
    TFormEDAnimation& Open()
    {
        return TPageHost::Open([this](TFormEDAnimation& page) {
            page.OnModified = [this](TFormDataBaseBase*) {
                ++Modifications;
                ModifiedFlagSeen = Page->Record() && Page->Record()->Modified;
            };
        });
    }

    bool ModifiedFlagSeen = false;
};
