#pragma once
// What the battle-event dialogs' tests share: a database with heroes, monsters, common events,
// battle commands and animations, and a group of three members given as the battle's group.
#include <functional>
#include <string>
#include <vector>

#include <QComboBox>
#include <QStringList>

#include "TOV_RT/ZD_Animation.h"
#include "TOV_RT/ZD_Battle.h"
#include "TOV_RT/ZD_CommonEvent.h"
#include "TOV_RT/ZD_MonGroup.h"
#include "TOV_RT/ZD_Monster.h"
#include "TOV_RT/ZD_Player.h"
#include "tests/events/commands/CommandDialogTesting.h"

class BattleEventDialogsTest : public CommandDialogTest {
protected:
    BattleEventDialogsTest()
    {
        DBMonster->SetCount(2);
        DBMonster->FindItem(1)->Name = "Slime";
        DBMonster->FindItem(2)->Name = "Chauve-souris";
        DBPlayer->SetCount(3);
        DBPlayer->FindItem(1)->Name = "Alex";
        DBPlayer->FindItem(2)->Name = "Brian";
        DBPlayer->FindItem(3)->Name = "Carla";
        DBCommonEvent->SetCount(2);
        DBCommonEvent->FindItem(2)->Name = "Soin";
        DBBattle->Commands->SetCount(3);
        DBBattle->Commands->FindItem(3)->Name = "Magie";
        SetMembers(3);
        Troop = &Group;
    }

    // Members 1 to Count, their monsters Slime, Chauve-souris, Slime...
    void SetMembers(int32_t count)
    {
        Group.Members->Clear();
        for (int32_t i = 1; i <= count; ++i)
            Group.Members->GetOrCreate(i)->MonsterId = 2 - i % 2;
    }

    // Runs Code, acts on the shown dialog, then confirms (or cancels) and answers the lines.
    std::vector<std::string> Confirm(int32_t code, std::function<void(TFormEvCmdBase&)> act = {}, bool ok = true)
    {
        Run(code, [&](TFormEvCmdBase& dialog) {
            if (act)
                act(dialog);
            ok ? ClickOk(dialog) : ClickCancel(dialog);
        });
        return Dump(Lines);
    }

    // The line that the dialog writes when it opens on In and is confirmed unchanged.
    std::string Reopened(const TZynEventScriptLine& in, std::function<void(TFormEvCmdBase&)> check = {})
    {
        SetLines(Lines, {in});
        const std::vector<std::string> out = Confirm(in.Code, check);
        return out.empty() ? std::string() : out.front();
    }

    TZynMonGroupItem Group{1};
};

inline QStringList Texts(const QComboBox* box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}
