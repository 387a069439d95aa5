/*
 * Edits the settings of a battle test on working copies. The constructor reads condition,
 * formation, terrain and party from the system record, and StoreSettings writes them back when the
 * test is started or OK is pressed, so Cancel by itself stores nothing. Showing the dialog runs
 * FormShow, which fills the tabs, then the selected member's hero and equipment lists, then the
 * parameters. Filling also corrects the member: a hero or item that its box does not offer is
 * replaced in the working copy as well. FUpdating mutes the handlers while code, not the user,
 * changes the controls.
 */
#include "database/ED_MonGroup2.h"

#include <algorithm>

#include <QAction>
#include <QComboBox>
#include <QRadioButton>
#include <QShowEvent>

#include "TOV_RT/RuntimeData.h"
#include "TOV_RT/ZD_Battle.h"
#include "TOV_RT/ZD_DataBase.h"
#include "TOV_RT/ZD_Ground.h"
#include "TOV_RT/ZD_Item.h"
#include "TOV_RT/ZD_Player.h"
#include "TOV_RT/ZD_System.h"
#include "controls/ImageListEx.h"
#include "database/EquipmentRules.h"
#include "platform/qt/DialogSize.h"
#include "platform/qt/QtStrings.h"
#include "shell/DataUnit.h"
#include "shell/PlayerRun.h"
#include "shell/RecordBoxes.h"
#include "ui_ED_MonGroup2.h"

namespace {

// Equipment slots run from 0 to 4 and match the item kinds 1 to 5, so an item of kind k belongs to
// slot k - 1.
constexpr int32_t kSlots = 5;
constexpr int32_t kStartImage = 17;

void CopyTestHero(const TZynTestPlayerItem& from, TZynTestPlayerItem& to)
{
    to.HeroId = from.HeroId;
    to.Level = from.Level;
    for (int32_t slot = 0; slot < kSlots; ++slot)
        to.SetEquipment(slot, from.GetEquipment(slot));
}

const TZynPlayerItem* FindHero(int32_t id) { return DBPlayer->TCatalogOf<TZynPlayerItem>::FindItem(id); }

const TZynItemItem* FindEquipment(int32_t id)
{
    // An id of 0 marks an empty slot, so it gives null without a lookup; callers have to test the
    // result.
    return id > 0 ? DBItem->TCatalogOf<TZynItemItem>::FindItem(id) : nullptr;
}

// Entry 1 of an item's class permissions stands for heroes without a class, entry c + 1 for class c.
bool MayUse(const TZynPlayerItem& hero, const TZynItemItem& item)
{
    // The system record decides which of the item's two permission tables counts. By class, a hero
    // with JobId 0 reads entry 1 and one with JobId 3 reads entry 4; otherwise the entry is the
    // hero's own id.
    return DBSystem->ItemsUsableByClass != 0 ? item.GetClassUsable(hero.JobId + 1) != 0
                                             : item.GetPlayerUsable(hero.Id) != 0;
}

// The hero ids, 1 up, that none of the party's other members uses.
bool UsedByOthers(const std::array<std::unique_ptr<TZynTestPlayerItem>, 4>& members, int32_t count, int32_t self,
                  int32_t heroId)
{
    // Only the first count members are compared, because entries beyond them may still hold heroes
    // from a larger party. Skipping self keeps a member's own hero from counting as taken.
    for (int32_t i = 0; i < count; ++i)
        if (i != self && members[i]->HeroId == heroId)
            return true;
    return false;
}

}  // namespace

std::vector<std::string> BattleTestArguments(bool fullScreen, int32_t groupId, int32_t formation, int32_t condition,
                                             int32_t terrainId)
{
    // The words are positional, so their order matters. The terrain is passed for formation 0
    // only: group 12, formation 0, condition 1, terrain 3 in a window ends in "Window", "12", "0",
    // "1", "3", while formation 2 with the same terrain ends in "12", "2", "1", "0".
    return {"BattleTest",
            "HideTitle",
            fullScreen ? "FullScreen" : "Window",
            std::to_string(groupId),
            std::to_string(formation),
            std::to_string(condition),
            std::to_string(formation == 0 ? terrainId : 0)};
}

TFormEDMonGroupBattleTest::TFormEDMonGroupBattleTest(QWidget* owner)
    : TFormZynBase(owner), FUi(std::make_unique<Ui::TFormEDMonGroupBattleTest>())
{
    FUi->setupUi(this);
    if (DataModule1) {
        FUi->ImageButton1->SetImages(DataModule1->ImageListEx1);
        FUi->ImageButton1->SetImageIndex(kStartImage);
    }
    // All four members exist from here on, whatever the party's size, so FMembers can be indexed
    // without null tests; FPartyCount alone tells how many take part.
    for (auto& member : FMembers)
        member = std::make_unique<TZynTestPlayerItem>(0);
    FCondition = DBSystem->TestCondition;
    FFormation = DBSystem->TestFormation;
    FTerrainId = DBSystem->TestTerrainId;
    // A record with more heroes than the dialog's four keeps the first four.
    FPartyCount = std::min(DBSystem->TestParty.Count(), kMostMembers);
    for (int32_t i = 0; i < FPartyCount; ++i)
        CopyTestHero(*DBSystem->TestParty.GetItem(i), *FMembers[i]);

    // In a group, toggled fires for the button going off as well as for the one going on; the test
    // of on lets just the newly chosen one through. The button's Tag property carries the number
    // handed to the handler, so the Tags in the form must agree with the meaning of each button.
    const auto onChecked = [this](QRadioButton* button, void (TFormEDMonGroupBattleTest::*handler)(int32_t)) {
        connect(button, &QRadioButton::toggled, this, [this, button, handler](bool on) {
            if (on && !FUpdating)
                (this->*handler)(button->property("Tag").toInt());
        });
    };
    for (QRadioButton* button : {FUi->RadioButton1, FUi->RadioButton2, FUi->RadioButton3, FUi->RadioButton4,
                                 FUi->RadioButton5})
        onChecked(button, &TFormEDMonGroupBattleTest::RadioButtonClick);
    for (QRadioButton* button : {FUi->RadioButton6, FUi->RadioButton7, FUi->RadioButton13})
        onChecked(button, &TFormEDMonGroupBattleTest::FormationClick);
    for (QRadioButton* button : {FUi->RadioButton8, FUi->RadioButton12, FUi->RadioButton9, FUi->RadioButton10,
                                 FUi->RadioButton11})
        onChecked(button, &TFormEDMonGroupBattleTest::ConditionClick);
    connect(FUi->ComboBox6, &QComboBox::activated, this, &TFormEDMonGroupBattleTest::ComboBox6Change);
    connect(FUi->DialEdit1, &TDialEdit::OnChange, this, &TFormEDMonGroupBattleTest::DialEdit1Change);
    const std::array<QComboBox*, kSlots> slotBoxes = {FUi->ComboBox1, FUi->ComboBox2, FUi->ComboBox3, FUi->ComboBox4,
                                                      FUi->ComboBox5};
    // QComboBox emits activated for the user's choices only, not for setCurrentIndex. Code that
    // fills these boxes therefore has to call EquipmentChange itself to bring the member in line.
    for (int32_t slot = 0; slot < kSlots; ++slot)
        connect(slotBoxes[slot], &QComboBox::activated, this, [this, slot] { EquipmentChange(slot); });
    connect(FUi->ComboBox7, &QComboBox::activated, this, &TFormEDMonGroupBattleTest::ComboBox7Change);
    connect(FUi->TabControl2, &TTabControl::OnChange, this, &TFormEDMonGroupBattleTest::TabControl2Change);
    connect(FUi->Button1, &QPushButton::clicked, this, &TFormEDMonGroupBattleTest::Button1Click);
    connect(FUi->ImageButton1, &QPushButton::clicked, this, &TFormEDMonGroupBattleTest::ImageButton1Click);
    connect(FUi->ButtonOk, &QPushButton::clicked, this, &TFormEDMonGroupBattleTest::ButtonOkClick);
    connect(FUi->ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);

    const auto makeAction = [this](const char* name, QList<QKeySequence> keys, auto handler) {
        auto* action = new QAction(this);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcuts(keys);
        connect(action, &QAction::triggered, this, handler);
        // Without a menu or toolbar to hold it, the action's shortcut works only because the
        // action is added to the dialog.
        addAction(action);
        return action;
    };
    // F9 starts the test only while the button may.
    ActionBattleTest = makeAction("ActionBattleTest", {QKeySequence(Qt::Key_F9)}, [this] {
        if (FUi->ImageButton1->isEnabled())
            ImageButton1Click();
    });
    ActionCtrlTab = makeAction("ActionCtrlTab", {QKeySequence(Qt::CTRL | Qt::Key_Tab)},
                              [this] { ActionCtrlTabExecute(); });
    // With Shift held the desktop reports Tab as Backtab.
    ActionShiftCtrlTab = makeAction("ActionShiftCtrlTab",
                                   {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab),
                                    QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab)},
                                   [this] { ActionShiftCtrlTabExecute(); });
    FixSizeToLayout(this, QSize(401, 528));
}

TFormEDMonGroupBattleTest::~TFormEDMonGroupBattleTest() = default;

void TFormEDMonGroupBattleTest::showEvent(QShowEvent* event)
{
    TFormZynBase::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored; refilling then is not wanted, so only shows made by the program run FormShow.
    if (!event->spontaneous())
        FormShow();
}

TZynTestPlayerItem& TFormEDMonGroupBattleTest::Member() const
{
    // With no tab selected the index is -1 and the clamp yields member 0, so the reference is
    // valid even for an empty party. Callers for whom an empty party matters test for it first.
    return *FMembers[std::clamp(FUi->TabControl2->TabIndex(), 0, kMostMembers - 1)];
}

void TFormEDMonGroupBattleTest::FormShow()
{
    // The setChecked calls below would otherwise run RadioButtonClick and the other handlers
    // halfway through the filling.
    FUpdating = true;
    FillRecordBox(FUi->ComboBox7, DBGround);
    // A stored terrain that has since been removed falls back to terrain 1.
    if (FTerrainId < 1 || IsMissingRecord(DBGround, FTerrainId))
        FTerrainId = 1;
    ShowRecordId(FUi->ComboBox7, FTerrainId);

    // A database without heroes cannot make a party at all.
    const int32_t heroes = DBPlayer->Count();
    // The array index is the party size, so RadioButton1 stands for no heroes. The loop starts at
    // 1 and leaves that button alone; with two heroes in the database the buttons for 3 and 4 are
    // disabled.
    const std::array<QRadioButton*, kMostMembers + 1> countButtons = {
        FUi->RadioButton1, FUi->RadioButton2, FUi->RadioButton3, FUi->RadioButton4, FUi->RadioButton5};
    for (int32_t count = 1; count <= kMostMembers; ++count)
        countButtons[count]->setEnabled(heroes >= count);
    // The party never outnumbers the heroes. As FillHeroList hides those taken by other members,
    // this leaves at least one hero for each tab to offer.
    FPartyCount = std::min(FPartyCount, heroes);
    countButtons[FPartyCount]->setChecked(true);

    // Without automatic placement the conditions above 2 cannot be chosen, so a stored one is
    // moved down by two: 3 becomes 1 and 4 becomes 2. This must come before the loop that checks
    // the button whose Tag equals FCondition.
    const bool automatic = DBBattle->AutomaticPlacement != 0;
    if (!automatic && FCondition > 2)
        FCondition -= 2;
    for (QRadioButton* button : {FUi->RadioButton8, FUi->RadioButton12, FUi->RadioButton9, FUi->RadioButton10,
                                 FUi->RadioButton11})
        if (button->property("Tag").toInt() == FCondition)
            button->setChecked(true);
    for (QWidget* control : std::initializer_list<QWidget*>{FUi->RadioButton10, FUi->RadioButton11, FUi->FakeGroupBox2,
                                                          FUi->RadioButton6, FUi->RadioButton7, FUi->RadioButton13})
        control->setEnabled(automatic);
    for (QRadioButton* button : {FUi->RadioButton6, FUi->RadioButton7, FUi->RadioButton13})
        if (button->property("Tag").toInt() == FFormation)
            button->setChecked(true);
    // Cleared before the tabs are filled, because ShowPartyMember raises the flag itself and
    // leaves it false at its end instead of restoring an earlier value.
    FUpdating = false;
    FillPartyTabs();
    ShowParameters();
}

void TFormEDMonGroupBattleTest::FillPartyTabs()
{
    QStringList tabs;
    for (int32_t i = 1; i <= FPartyCount; ++i)
        tabs << QString::fromUtf8("Personnage n°%1").arg(i);
    TTabControl* tabControl = FUi->TabControl2;
    // The selected tab is kept if it still exists, else the last one is taken: with tab 3 selected
    // and the party cut to two, tab 1 is selected.
    const int before = tabControl->TabIndex();
    tabControl->SetTabs(tabs);
    if (FPartyCount > 0)
        tabControl->SetTabIndex(before < 0 ? 0 : std::min(before, FPartyCount - 1));
    // An empty party has no member to edit, so the page with GroupBox7 replaces the settings.
    FUi->StackSettings->setCurrentWidget(FPartyCount == 0 ? static_cast<QWidget*>(FUi->GroupBox7)
                                                          : FUi->PanelSettings);
    ShowPartyMember();
}

void TFormEDMonGroupBattleTest::ShowPartyMember()
{
    if (FUi->TabControl2->TabIndex() < 0)
        return;
    FUpdating = true;
    // The order matters: FillHeroList may give the member another hero, and the hero decides which
    // items FillEquipmentLists offers. The parameters shown during the filling still use the level
    // from before the limits below, which is why callers run ShowParameters once more afterwards.
    FillHeroList();
    FillEquipmentLists();
    TZynTestPlayerItem& member = Member();
    if (const TZynPlayerItem* hero = FindHero(member.HeroId)) {
        // The corrected level goes into the member, not just into the dial. For a hero with levels
        // 5 to 50 a stored 3 becomes 5 and a stored 60 becomes 50.
        member.Level = std::min(std::max(member.Level, hero->InitialLevel), hero->MaxLevel);
        FUi->DialEdit1->SetMinValue(hero->InitialLevel);
        FUi->DialEdit1->SetMaxValue(hero->MaxLevel);
    }
    FUi->DialEdit1->SetValue(member.Level);
    FUpdating = false;
}

void TFormEDMonGroupBattleTest::FillHeroList()
{
    TZynTestPlayerItem& member = Member();
    const int32_t self = FUi->TabControl2->TabIndex();
    // FHeroIds runs parallel to the rows of ComboBox6: row n stands for FHeroIds[n]. Both must be
    // cleared and extended together, since ComboBox6Change turns the row into an id through this
    // list.
    FHeroIds.clear();
    FUi->ComboBox6->clear();
    // By the ids there are: a database may leave gaps.
    for (int32_t index = 0; index < DBPlayer->Count(); ++index)
        if (const TZynPlayerItem* hero = DBPlayer->TCatalogOf<TZynPlayerItem>::GetItem(index);
            !UsedByOthers(FMembers, FPartyCount, self, hero->Id)) {
            FHeroIds.push_back(hero->Id);
            FUi->ComboBox6->addItem(ToQString(hero->Name));
        }
    if (FHeroIds.empty())
        return;
    const auto found = std::find(FHeroIds.begin(), FHeroIds.end(), member.HeroId);
    // The member's hero no longer exists or another member has it. The first free hero takes its
    // place with its own starting level and equipment, as the old ones belonged to a different
    // hero.
    if (found == FHeroIds.end()) {
        FUi->ComboBox6->setCurrentIndex(0);
        member.HeroId = FHeroIds.front();
        ResetMember(member);
    } else {
        FUi->ComboBox6->setCurrentIndex(static_cast<int>(found - FHeroIds.begin()));
    }
}

void TFormEDMonGroupBattleTest::FillEquipmentLists()
{
    const TZynPlayerItem* hero = FindHero(Member().HeroId);
    // Each list begins with id 0, which makes row 0 the "(Sans)" entry; ClearSlot relies on that.
    for (auto& ids : FItemIds)
        ids.assign(1, 0);
    if (hero)
        for (int32_t i = 0; i < DBItem->Count(); ++i) {
            const TZynItemItem& item = *DBItem->TCatalogOf<TZynItemItem>::GetItem(i);
            if (item.Kind >= 1 && item.Kind <= kSlots && MayUse(*hero, item))
                FItemIds[item.Kind - 1].push_back(item.Id);
        }
    // A hero with two weapons is offered weapons in the second hand too. The copy comes after the
    // item loop, so it replaces the collected shields with the complete weapon list.
    const bool twoWeapons = hero && hero->TwoWeapons != 0;
    if (twoWeapons)
        FItemIds[1] = FItemIds[0];
    FUi->Label2->setText(QString::fromUtf8(twoWeapons ? "Arme :" : "Bouclier :"));
    const std::array<QComboBox*, kSlots> boxes = {FUi->ComboBox1, FUi->ComboBox2, FUi->ComboBox3, FUi->ComboBox4,
                                                  FUi->ComboBox5};
    for (int32_t slot = 0; slot < kSlots; ++slot) {
        QComboBox* box = boxes[slot];
        box->clear();
        for (const int32_t id : FItemIds[slot])
            box->addItem(id == 0 ? QStringLiteral("(Sans)") : ToQString(FindEquipment(id)->Name));
        // An item that the hero may not use is missing from the list and falls back to row 0, and
        // EquipmentChange then stores the 0 in the member. Slots are handled upwards, so when slot
        // 0 holds a two-handed weapon, slot 1 is already emptied by the time its own turn comes.
        const auto found = std::find(FItemIds[slot].begin(), FItemIds[slot].end(), Member().GetEquipment(slot));
        box->setCurrentIndex(found == FItemIds[slot].end() ? 0 : static_cast<int>(found - FItemIds[slot].begin()));
        EquipmentChange(slot);
    }
}

void TFormEDMonGroupBattleTest::ResetMember(TZynTestPlayerItem& member) const
{
    // If the hero does not exist the member keeps its level and equipment.
    const TZynPlayerItem* hero = FindHero(member.HeroId);
    if (!hero)
        return;
    member.Level = hero->InitialLevel;
    for (int32_t slot = 0; slot < kSlots; ++slot)
        member.SetEquipment(slot, hero->GetEquipment(slot));
}

void TFormEDMonGroupBattleTest::ClearSlot(int32_t slot)
{
    const std::array<QComboBox*, kSlots> boxes = {FUi->ComboBox1, FUi->ComboBox2, FUi->ComboBox3, FUi->ComboBox4,
                                                  FUi->ComboBox5};
    // Setting the index does not emit activated, so EquipmentChange does not run again from here;
    // the slot itself has to be emptied by hand.
    boxes[slot]->setCurrentIndex(0);
    Member().SetEquipment(slot, 0);
}

void TFormEDMonGroupBattleTest::EquipmentChange(int32_t slot)
{
    const std::array<QComboBox*, kSlots> boxes = {FUi->ComboBox1, FUi->ComboBox2, FUi->ComboBox3, FUi->ComboBox4,
                                                  FUi->ComboBox5};
    const int index = boxes[slot]->currentIndex();
    const std::vector<int32_t>& ids = FItemIds[slot];
    TZynTestPlayerItem& member = Member();
    // A row outside the list counts as an empty slot. The new value must be stored before the
    // checks below, which read both hands from the member. The hand changed last wins: putting a
    // shield into slot 1 while slot 0 holds a two-handed weapon empties slot 0, whereas choosing
    // "(Sans)" in slot 1 leaves that weapon alone.
    member.SetEquipment(slot, index >= 0 && index < static_cast<int>(ids.size()) ? ids[index] : 0);
    // A two-handed weapon takes both hands.
    if (slot == 0 && (IsTwoHandedWeapon(member.Weapon) || IsTwoHandedWeapon(member.Shield)))
        ClearSlot(1);
    else if (slot == 1 &&
             ((member.Shield != 0 && IsTwoHandedWeapon(member.Weapon)) || IsTwoHandedWeapon(member.Shield)))
        ClearSlot(0);
    ShowParameters();
}

void TFormEDMonGroupBattleTest::ShowParameters()
{
    // The former value is restored at the end, not set to false, because EquipmentChange calls
    // this in the middle of ShowPartyMember, where the handlers must stay muted.
    const bool updating = FUpdating;
    FUpdating = true;
    FUi->ImageButton1->setEnabled(FPartyCount > 0);
    // The terrain is passed to the test for formation 0 only, so its box is disabled for the
    // others.
    FUi->ComboBox7->setEnabled(FFormation == 0 && DBBattle->AutomaticPlacement != 0);
    const TZynPlayerItem* hero = FPartyCount > 0 && FUi->TabControl2->TabIndex() >= 0 ? FindHero(Member().HeroId)
                                                                                        : nullptr;
    if (hero) {
        const TZynTestPlayerItem& member = Member();
        std::array<int32_t, 6> values{};
        // The base values come from the hero at the member's level. Equipment then adds to entries
        // 2 to 5, attack, defence, intelligence and agility; entries 0 and 1 stay as the hero
        // gives them.
        for (int32_t kind = 0; kind < 6; ++kind)
            values[kind] = hero->GetParameter(kind, member.Level);
        int32_t weaponBonus = 0;
        int32_t secondBonus = 0;
        for (int32_t slot = 0; slot < kSlots; ++slot) {
            const TZynItemItem* item = FindEquipment(member.GetEquipment(slot));
            if (!item)
                continue;
            values[3] += item->DefenceChange;
            values[4] += item->IntelligenceChange;
            values[5] += item->AgilityChange;
            // The attack of both hands is held back, since how it adds up depends on whether both
            // hold weapons.
            if (slot == 0)
                weaponBonus = item->AttackChange;
            else if (slot == 1)
                secondBonus = item->AttackChange;
            else
                values[2] += item->AttackChange;
        }
        const TZynItemItem* weapon = FindEquipment(member.Weapon);
        const TZynItemItem* second = FindEquipment(member.Shield);
        const bool twoWeapons = weapon && second && weapon->Kind == 1 && second->Kind == 1;
        // Of two weapons only the better bonus counts: 20 and 30 add 30. A weapon of 20 with a
        // shield of 5 adds 25.
        values[2] += twoWeapons ? std::max(weaponBonus, secondBonus) : weaponBonus + secondBonus;
        const std::array<QLabel*, 6> labels = {FUi->Label12, FUi->Label13, FUi->Label14,
                                               FUi->Label15, FUi->Label16, FUi->Label17};
        for (int32_t kind = 0; kind < 6; ++kind)
            labels[kind]->setText(QString::number(values[kind]));
    }
    FUpdating = updating;
}

void TFormEDMonGroupBattleTest::RadioButtonClick(int32_t count)
{
    // Only members joining the party are set up; those already in it keep their settings. Each
    // newcomer gets the lowest id not used by the members before it: after heroes 1 and 3 the
    // third member gets 2 and the fourth gets 4. A smaller count skips the loop.
    for (int32_t slot = FPartyCount; slot < count; ++slot) {
        int32_t heroId = 1;
        while (UsedByOthers(FMembers, slot, slot, heroId))
            ++heroId;
        FMembers[slot]->HeroId = heroId;
        ResetMember(*FMembers[slot]);
    }
    FPartyCount = count;
    FillPartyTabs();
    ShowParameters();
}

void TFormEDMonGroupBattleTest::ComboBox6Change()
{
    const int index = FUi->ComboBox6->currentIndex();
    if (FUpdating || index < 0 || index >= static_cast<int>(FHeroIds.size()))
        return;
    Member().HeroId = FHeroIds[index];
    // Level and equipment belong to the former hero, so the new one starts from its own base.
    // ShowPartyMember then rebuilds the lists and the dial's range for it.
    ResetMember(Member());
    ShowPartyMember();
    ShowParameters();
}

void TFormEDMonGroupBattleTest::DialEdit1Change()
{
    if (FUpdating)
        return;
    Member().Level = FUi->DialEdit1->Value();
    ShowParameters();
}

void TFormEDMonGroupBattleTest::Button1Click()
{
    if (FPartyCount == 0)
        return;
    ResetMember(Member());
    ShowPartyMember();
    ShowParameters();
}

void TFormEDMonGroupBattleTest::TabControl2Change()
{
    FUi->TabControl2->setFocus();
    ShowPartyMember();
    ShowParameters();
}

void TFormEDMonGroupBattleTest::FormationClick(int32_t formation)
{
    FFormation = formation;
    // Needed because ShowParameters also decides whether the terrain box is enabled.
    ShowParameters();
}

void TFormEDMonGroupBattleTest::ConditionClick(int32_t condition) { FCondition = condition; }

void TFormEDMonGroupBattleTest::ComboBox7Change()
{
    if (!FUpdating)
        FTerrainId = ChosenRecordId(FUi->ComboBox7, FTerrainId);
}

void TFormEDMonGroupBattleTest::ActionCtrlTabExecute()
{
    // Also keeps the remainder below from dividing by zero.
    if (FPartyCount == 0)
        return;
    FUi->TabControl2->SetTabIndex((FUi->TabControl2->TabIndex() + 1) % FPartyCount);
    TabControl2Change();
}

void TFormEDMonGroupBattleTest::ActionShiftCtrlTabExecute()
{
    if (FPartyCount == 0)
        return;
    // Adding FPartyCount - 1 steps back without going below zero: from tab 0 of three, (0 + 2) % 3
    // selects tab 2.
    FUi->TabControl2->SetTabIndex((FUi->TabControl2->TabIndex() + FPartyCount - 1) % FPartyCount);
    TabControl2Change();
}

void TFormEDMonGroupBattleTest::StoreSettings()
{
    DBSystem->TestCondition = FCondition;
    DBSystem->TestFormation = FFormation;
    DBSystem->TestTerrainId = FTerrainId;
    // The stored party is rebuilt from nothing, so members beyond FPartyCount are dropped from the
    // record.
    DBSystem->TestParty.Clear();
    for (int32_t i = 0; i < FPartyCount; ++i)
        CopyTestHero(*FMembers[i], *DBSystem->TestParty.Append());
}

void TFormEDMonGroupBattleTest::ImageButton1Click()
{
    // The party is not among the arguments, so it has to be in the system record before the player
    // starts. A later Cancel does not take these settings back.
    StoreSettings();
    RunPlayerOnDatabase(this, windowTitle(),
                        BattleTestArguments(GetFullScreenFlag(), GroupId, FFormation, FCondition, FTerrainId));
}

void TFormEDMonGroupBattleTest::ButtonOkClick()
{
    StoreSettings();
    accept();
}
