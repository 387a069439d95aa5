/*
 * Edits one item record: the controls copy its fields in, edits write them back, and two small
 * previews play its attack animation and a hero holding the weapon. FillControls first repairs the
 * record where ids or list lengths no longer fit, then shows it; UpdateControls picks the groups
 * that suit the item's kind and loads the graphics. Edit handlers do nothing while Updating is set
 * or no record is current. The previews share TickCounter, AttackLoop and WeaponLoop, which the
 * timers advance and the paint methods read. FollowPreviews has to run after the graphics change,
 * because it decides from them which timer moves.
 */
#include "database/ED_Item.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include "TOV_RT/RecordNames.h"
#include "TOV_RT/RuntimeData.h"
#include "TOV_RT/ZD_DataBase.h"
#include "controls/BoardCanvas.h"
#include "controls/DashBox.h"
#include "controls/DialEdits.h"
#include "controls/FakeGroupBox.h"
#include "controls/MarkListBox.h"
#include "controls/OpaquePaint.h"
#include "controls/ScrollFrame.h"
#include "controls/SmartListBox.h"
#include "database/BattleScene.h"
#include "database/GradeLists.h"
#include "database/PageChoices.h"
#include "database/PreviewTimer.h"
#include "database/SelCBA.h"
#include "platform/GlobalReset.h"
#include "platform/Numbers.h"
#include "platform/qt/CodePageValidator.h"
#include "platform/qt/QtStrings.h"
#include "platform/qt/WindowPosition.h"
#include "shell/RecordBoxes.h"
#include "shell/SelSwitch.h"
#include "ui_ED_Item.h"

namespace {

constexpr uint32_t kEDItemClipboardFormat = 576;
constexpr int kTickInterval = 200;
// Side of one hero cell. HeroSheet holds three of them side by side, 144 by 48, and a pose's
// picture index chooses the row to load in steps of 48.
constexpr int32_t kHeroSize = 48;
// The pose "Main droite", the second of a set's poses.
constexpr int32_t kEDItemRightHandPose = 1;

// Kept at file scope rather than in the form, so it outlasts any one page; kEDItemReset below puts
// it back to its empty state.
TDataListPosition EDItemPosition;

const GlobalResetEntry kEDItemReset([] { EDItemPosition = {}; });

const TDataBasePageRegistration kEDItemRegistration(TDataBaseTab::Item, &MakeDataBasePage<TFormEDItem>);

// The values are the rows of ComboBox1, since ComboBox1Change stores the row as the kind and
// FillControls selects the row from it. The order also matters to the ranges below: Weapon to
// Accessory must stay adjacent, as must Medicine to Switch.
enum TKind : int32_t { KeyItem, Weapon, Shield, Armour, Helmet, Accessory, Medicine, Book, Modifier, Scroll, Switch };

// Builds a set of kinds as one bit per kind, so a group can be tested against several kinds at
// once. Kinds({KeyItem, Modifier}) sets bits 0 and 8 and gives 257. A kind must lie between 0 and
// 31 to have a bit.
constexpr uint32_t Kinds(std::initializer_list<int32_t> kinds)
{
    uint32_t mask = 0;
    for (int32_t kind : kinds)
        mask |= 1u << kind;
    return mask;
}
// Both ends are included: KindRange(Medicine, Scroll) sets bits 6 to 9 and gives 960. A first
// above last gives an empty set.
constexpr uint32_t KindRange(int32_t first, int32_t last)
{
    uint32_t mask = 0;
    for (int32_t kind = first; kind <= last; ++kind)
        mask |= 1u << kind;
    return mask;
}
// Bits 1 to 5, which is 62. The armour set below leaves out the weapon's bit and is 60.
// IsEquipment and IsArmour test the same ranges for a single kind, so a change to one form must be
// made in the other.
constexpr uint32_t kEquipment = KindRange(Weapon, Accessory);
constexpr uint32_t kArmour = KindRange(Shield, Accessory);

bool IsEquipment(int32_t kind) { return kind >= Weapon && kind <= Accessory; }
bool IsArmour(int32_t kind) { return kind >= Shield && kind <= Accessory; }

// A table that is not there counts as empty, so the bounds checks built on this also rule out a
// null table.
int32_t CountOf(const TCatalog* table) { return table ? table->Count() : 0; }

void SetUpFrame(TScrollFrame* frame, int32_t size)
{
    frame->HorzScrollBar().SetVisible(false);
    frame->VertScrollBar().SetVisible(false);
    frame->SetOpaque(true);
    // The border is added on both sides so that the inside measures exactly size: a border of 2
    // makes the frame 4 wider and 4 higher than the picture.
    frame->setFixedSize(size + 2 * frame->frameWidth(), size + 2 * frame->frameWidth());
}

void FillBoard(TCorviaBoard& board, uint16_t colour)
{
    // Goes row by row through GetScanLine, so nothing is assumed about how one row follows another
    // in memory.
    for (int32_t y = 0; y < board.GetHeight(); ++y)
        std::fill_n(board.GetScanLine(y), board.GetWidth(), colour);
}

}  // namespace

// DBItem is dereferenced for the base class, so the item table must exist before a page is made.
TFormEDItem::TFormEDItem(QWidget* owner)
    : TFormDataListPage(owner, *DBItem, kEDItemClipboardFormat, EDItemPosition), FUi(std::make_unique<Ui::TFormEDItem>())
{
    FUi->setupUi(this);
    FUi->OverEdit1->setValidator(CodePageValidator());
    FUi->OverEdit2->setValidator(CodePageValidator());
    SetUpFrame(FUi->ScrollFrame1, kWeaponSize);
    FUi->AnimationArea->SetOpaque(true);
    WeaponBoard.SetSize(kWeaponSize, kWeaponSize);
    // Three frames wide and one high; DrawWeaponPreview picks the frame by its left edge.
    HeroSheet.SetSize(3 * kHeroSize, kHeroSize);
    HeroSheet.Transparent = true;
    WeaponSheet.SetSize(3 * kWeaponSize, kWeaponSize);

    connect(FUi->OverEdit1, &QLineEdit::textChanged, this, &TFormEDItem::RecordNameChange);
    // The common path of the simple edits. textChanged and toggled also fire when code sets a
    // control, so the Updating test keeps the filling of the page from writing values back and
    // marking the data as modified.
    const auto store = [this](auto field, auto value) {
        if (Updating || !Item())
            return;
        Item()->*field = value;
        Modified();
    };
    connect(FUi->OverEdit2, &QLineEdit::textChanged, this,
            [store](const QString& text) { store(&TZynItemItem::Description, ToStdString(text)); });
    // The combo boxes use activated, which Qt emits for a choice by the user but not for
    // setCurrentIndex, so showing a record does not come back as an edit.
    connect(FUi->ComboBox1, &QComboBox::activated, this, &TFormEDItem::ComboBox1Change);
    connect(FUi->ComboBox2, &QComboBox::activated, this, [store](int row) { store(&TZynItemItem::Uses, row); });
    connect(FUi->ComboBox4, &QComboBox::activated, this, &TFormEDItem::ComboBox4Change);
    for (QComboBox* box : {FUi->ComboBox3, FUi->ComboBox5, FUi->ComboBox6})
        connect(box, &QComboBox::activated, this, [this, box] { SkillBoxChange(box); });
    const std::pair<TDialEdit*, int32_t TZynItemItem::*> edits[] = {
        {FUi->DialEdit1, &TZynItemItem::Price},
        {FUi->DialEdit2, &TZynItemItem::AttackChange},
        {FUi->DialEdit3, &TZynItemItem::DefenceChange},
        {FUi->DialEdit4, &TZynItemItem::IntelligenceChange},
        {FUi->DialEdit5, &TZynItemItem::AgilityChange},
        {FUi->DialEdit6, &TZynItemItem::AttackMP},
        {FUi->DialEdit7, &TZynItemItem::HitRate},
        {FUi->DialEdit8, &TZynItemItem::CriticalBonus},
        {FUi->DialEdit9, &TZynItemItem::StateChance},
        {FUi->DialEditMedicine1, &TZynItemItem::HPPercent},
        {FUi->DialEditMedicine2, &TZynItemItem::HPPoints},
        {FUi->DialEditMedicine3, &TZynItemItem::MPPercent},
        {FUi->DialEditMedicine4, &TZynItemItem::MPPoints},
        {FUi->DialEditSeed1, &TZynItemItem::MaxHPChange},
        {FUi->DialEditSeed2, &TZynItemItem::MaxMPChange},
        {FUi->DialEditSeed3, &TZynItemItem::AttackBoost},
        {FUi->DialEditSeed4, &TZynItemItem::DefenceBoost},
        {FUi->DialEditSeed5, &TZynItemItem::IntelligenceBoost},
        {FUi->DialEditSeed6, &TZynItemItem::AgilityBoost},
    };
    // The init captures copy the pair's parts into each lambda. The array and the loop's
    // references are gone once the constructor returns, while the connections live on.
    for (const auto& [edit, field] : edits)
        connect(edit, &TDialEdit::OnChange, this, [store, edit = edit, field = field] { store(field, edit->Value()); });
    // CheckBox11 and CheckBox12 both stand for Cursed: each writes the same field, and
    // FillControls sets both from it.
    const std::pair<QCheckBox*, uint8_t TZynItemItem::*> boxes[] = {
        {FUi->CheckBox1, &TZynItemItem::SurpriseAttack},
        {FUi->CheckBox2, &TZynItemItem::AttacksTwice},
        {FUi->CheckBox3, &TZynItemItem::AttacksAll},
        {FUi->CheckBox4, &TZynItemItem::AlwaysHits},
        {FUi->CheckBox5, &TZynItemItem::PreventsCriticals},
        {FUi->CheckBox6, &TZynItemItem::RaisesEvasion},
        {FUi->CheckBox7, &TZynItemItem::HalvesSkillMP},
        {FUi->CheckBox8, &TZynItemItem::NoTerrainDamage},
        {FUi->CheckBox12, &TZynItemItem::Cursed},
        {FUi->CheckBox11, &TZynItemItem::Cursed},
        {FUi->CheckBox9, &TZynItemItem::NotInBattle},
        {FUi->CheckBox10, &TZynItemItem::OnlyDeadHeroes},
        {FUi->CheckBoxS1, &TZynItemItem::OnMap},
        {FUi->CheckBoxS2, &TZynItemItem::InBattle},
        {FUi->CheckBox13, &TZynItemItem::InvokesSkill},
    };
    for (const auto& [box, field] : boxes)
        connect(box, &QCheckBox::toggled, this,
                [store, field = field](bool checked) { store(field, static_cast<uint8_t>(checked)); });
    const std::tuple<QRadioButton*, uint8_t TZynItemItem::*, uint8_t> byteRadios[] = {
        {FUi->RadioButton3, &TZynItemItem::TwoHanded, 0},    {FUi->RadioButton4, &TZynItemItem::TwoHanded, 1},
        {FUi->RadioButton5, &TZynItemItem::WholeParty, 0},   {FUi->RadioButton6, &TZynItemItem::WholeParty, 1},
        {FUi->RadioButton1, &TZynItemItem::SkillMessage, 0}, {FUi->RadioButton2, &TZynItemItem::SkillMessage, 1},
    };
    for (const auto& [button, field, tag] : byteRadios)
        connect(button, &QRadioButton::toggled, this, [store, field = field, tag = tag](bool checked) {
            // A change of choice toggles two buttons, the old one off and the new one on. Only the
            // one switched on stores its tag, otherwise the result would depend on the order of
            // the two signals.
            if (checked)
                store(field, tag);
        });
    for (const auto& [button, tag] : {std::pair{FUi->RadioButton9, 0}, std::pair{FUi->RadioButton10, 1}})
        connect(button, &QRadioButton::toggled, this, [store, tag = tag](bool checked) {
            if (checked)
                store(&TZynItemItem::StateEffect, tag);
        });
    // These two do not go through store, because the permission mode belongs to DBSystem and not
    // to the item.
    for (const auto& [button, tag] : {std::pair{FUi->RadioButton7, 0}, std::pair{FUi->RadioButton8, 1}})
        connect(button, &QRadioButton::toggled, this, [this, tag = tag](bool checked) {
            if (checked)
                PermissionModeClick(tag);
        });
    connect(FUi->MarkListBox1, &TMarkListBox::OnClickMark, this, &TFormEDItem::MarkListBox1ClickMark);
    connect(FUi->MarkListBox2, &TMarkListBox::OnClickMark, this, &TFormEDItem::MarkListBox2ClickMark);
    // Both lists show the same state grades, so the handler is told which one was clicked and
    // copies its marks to the other.
    for (TMarkListBox* list : {FUi->MarkListBox3, FUi->MarkListBox4})
        connect(list, &TMarkListBox::OnClickMark, this, [this, list] { StateListClickMark(list); });
    connect(FUi->DashBox4, &TDashBox::OnClick, this, &TFormEDItem::DashBox4Click);
    connect(FUi->Button2, &QPushButton::clicked, this, &TFormEDItem::Button2Click);
    connect(FUi->AnimationArea, &TOpaquePaintBox::OnPaint, this, &TFormEDItem::AnimationAreaPaint);
    connect(FUi->ScrollFrame1, &TScrollFrame::OnPaint, this, &TFormEDItem::ScrollFrame1Paint);

    FillRecordBox(FUi->ComboBox4, DBAnimation);
    for (QComboBox* box : {FUi->ComboBox3, FUi->ComboBox5, FUi->ComboBox6})
        FillRecordBox(box, DBSkill);
    FillCheckList(FUi->MarkListBox2, DBAttrib);
    FillCheckList(FUi->MarkListBox3, DBStatus);
    FillCheckList(FUi->MarkListBox4, DBStatus);
    FillPermissionList();

    // FollowPreviews uses both timers without a null test, so they are made before the record list
    // is set up.
    Timer1 = new TPreviewTimer(this, "Timer1", kTickInterval);
    connect(Timer1, &QTimer::timeout, this, &TFormEDItem::Timer1Timer);
    AnimationTimer = new TPreviewTimer(this, "AnimationTimer", TAnimationLoop::kFrameInterval);
    connect(AnimationTimer, &QTimer::timeout, this, &TFormEDItem::AnimationTimerTimer);
    CreateRecordList(FUi->DataList, FUi->ButtonMax);
}

TFormEDItem::~TFormEDItem() = default;

// Null when no record is current; the handlers test for that before they touch a field.
TZynItemItem* TFormEDItem::Item() const { return Current<TZynItemItem>(); }

// ---------------------------------------------------------------------------------------------
// The permissions.

void TFormEDItem::FillPermissionList()
{
    TMarkListBox* list = FUi->MarkListBox1;
    // In class mode entry 1 is for no class, the row of id 0, and entry c + 1 for class c.
    const bool byClass = DBSystem && DBSystem->ItemsUsableByClass == 1;
    if (byClass)
        FillMarkList(list, mmCheck, DBJob, {QStringLiteral("(Sans classe)")});
    else
        FillMarkList(list, mmCheck, DBPlayer);
    // Without a current record the names are still listed, only without marks.
    if (const TZynItemItem* item = Item())
        ShowMarks(list, [item, byClass](int32_t id) {
            // The row's id becomes the entry number: in class mode the row of class 3 reads entry
            // 4, while in player mode the row of player 3 reads entry 3. Only a stored value of
            // exactly 1 shows as checked.
            return (byClass ? item->GetClassUsable(id + 1) : item->GetPlayerUsable(id)) == 1 ? 1 : 0;
        });
}

void TFormEDItem::PermissionModeClick(int32_t tag)
{
    if (Updating || !Item() || !DBSystem)
        return;
    // The mode is one setting for the whole database, so a change here alters how the permissions
    // of all items are read. The list is refilled at once because its rows switch between classes
    // and players.
    DBSystem->ItemsUsableByClass = tag;
    FillPermissionList();
    Modified();
}

void TFormEDItem::MarkListBox1ClickMark()
{
    TZynItemItem* item = Item();
    if (Updating || !item)
        return;
    // SetUsableCount and SetUsable follow the permission mode, as the list does; class mode
    // keeps entry 1 for no class.
    const int32_t first = DBSystem && DBSystem->ItemsUsableByClass == 1 ? 1 : 0;
    // The same shift as in FillPermissionList, in the other direction. With 5 as the largest id,
    // class mode asks for a count of 6 and writes id 5 to entry 6; player mode uses 5 for both.
    // The two methods must keep the same shift, or marks would move to the neighbouring class.
    StoreMarks(
        FUi->MarkListBox1, [item, first](int32_t largestId) { item->SetUsableCount(largestId + first); },
        [item, first](int32_t id, int32_t mark) { item->SetUsable(id + first, mark); });
    Modified();
}

// ---------------------------------------------------------------------------------------------
// The record and the controls.

void TFormEDItem::FillControls()
{
    // Dereferenced without a test, so this may run only while a record is current.
    TZynItemItem& item = *Item();
    const int32_t heroes = CountOf(DBPlayer);
    // A weapon needs one animation entry per hero, as ShownHero indexes both lists. With 4 heroes
    // and 2 entries, two reset entries are added; surplus entries are left alone.
    if (item.IsWeapon())
        while (item.Animations->Count() < heroes)
            item.Animations->Append()->Reset();
    // The chosen hero may no longer exist. WeaponEntry takes -1 as no hero, which turns the weapon
    // preview off.
    if (item.ShownHero >= heroes)
        item.ShownHero = -1;

    FUi->OverEdit1->setText(ToQString(item.Name));
    FUi->OverEdit2->setText(ToQString(item.Description));
    FUi->ComboBox1->setCurrentIndex(item.Kind);
    FUi->DialEdit1->SetValue(item.Price);
    FUi->ComboBox2->setCurrentIndex(item.Uses);
    FUi->DialEdit2->SetValue(item.AttackChange);
    FUi->DialEdit3->SetValue(item.DefenceChange);
    FUi->DialEdit4->SetValue(item.IntelligenceChange);
    FUi->DialEdit5->SetValue(item.AgilityChange);
    // Done before ComboBox4 is set below, so that the box shows the id the record really holds.
    // Other kinds keep their value untouched.
    if (item.IsWeapon() && IsMissingRecord(DBAnimation, item.AttackAnimation))
        item.AttackAnimation = 1;
    ShowChoice({FUi->RadioButton3, FUi->RadioButton4}, item.TwoHanded);
    FUi->CheckBox13->setChecked(item.InvokesSkill);
    FUi->DialEdit6->SetValue(item.AttackMP);
    FUi->DialEdit7->SetValue(item.HitRate);
    FUi->DialEdit8->SetValue(item.CriticalBonus);
    ShowRecordId(FUi->ComboBox4, item.AttackAnimation);
    FUi->CheckBox1->setChecked(item.SurpriseAttack);
    FUi->CheckBox2->setChecked(item.AttacksTwice);
    FUi->CheckBox4->setChecked(item.AlwaysHits);
    FUi->CheckBox12->setChecked(item.Cursed);
    FUi->CheckBox5->setChecked(item.PreventsCriticals);
    FUi->CheckBox6->setChecked(item.RaisesEvasion);
    FUi->CheckBox7->setChecked(item.HalvesSkillMP);
    FUi->CheckBox8->setChecked(item.NoTerrainDamage);
    FUi->CheckBox11->setChecked(item.Cursed);
    ShowChoice({FUi->RadioButton5, FUi->RadioButton6}, item.WholeParty);
    FUi->DialEditMedicine1->SetValue(item.HPPercent);
    FUi->DialEditMedicine2->SetValue(item.HPPoints);
    FUi->DialEditMedicine3->SetValue(item.MPPercent);
    FUi->DialEditMedicine4->SetValue(item.MPPoints);
    FUi->CheckBox9->setChecked(item.NotInBattle);
    FUi->CheckBox10->setChecked(item.OnlyDeadHeroes);
    TDialEdit* const seeds[] = {FUi->DialEditSeed1, FUi->DialEditSeed2, FUi->DialEditSeed3,
                                FUi->DialEditSeed4, FUi->DialEditSeed5, FUi->DialEditSeed6};
    // Parallel to seeds: the value at each position belongs to the edit at the same position, so
    // both lists must be changed together.
    const int32_t changes[] = {item.MaxHPChange,  item.MaxMPChange,       item.AttackBoost,
                               item.DefenceBoost, item.IntelligenceBoost, item.AgilityBoost};
    for (int seed = 0; seed < 6; ++seed)
        seeds[seed]->SetValue(changes[seed]);
    ShowChoice({FUi->RadioButton1, FUi->RadioButton2}, item.SkillMessage);
    FUi->CheckBoxS1->setChecked(item.OnMap);
    FUi->CheckBoxS2->setChecked(item.InBattle);

    // A skill that is gone falls back to record 1, for any kind of item, before the three boxes
    // that share SkillId are set from it.
    if (IsMissingRecord(DBSkill, item.SkillId))
        item.SkillId = 1;
    for (QComboBox* box : {FUi->ComboBox3, FUi->ComboBox5, FUi->ComboBox6})
        ShowRecordId(box, item.SkillId);
    FillPermissionList();
    ShowGrades(FUi->MarkListBox2, item, TGradeKind::Attribute);
    for (TMarkListBox* list : {FUi->MarkListBox3, FUi->MarkListBox4})
        ShowGrades(list, item, TGradeKind::State);
    FUi->DialEdit9->SetValue(item.StateChance);
    AttackLoop.Restart(10);
    // Comes after the repairs above: WeaponEntry gives null for a weapon whose Animations list is
    // still too short for ShownHero, and then nothing would be loaded.
    LoadWeaponPictures();
}

void TFormEDItem::UpdateControls()
{
    TZynItemItem* item = Item();
    if (!item)
        return;
    const int32_t kind = item->Kind;
    // Each group with the set of kinds it is shown for. A group that is not listed here keeps its
    // visibility whatever the kind.
    const std::pair<QWidget*, uint32_t> groups[] = {
        {FUi->GroupNormal1, Kinds({KeyItem, Modifier})},
        {FUi->GroupNormal2, Kinds({KeyItem})},
        {FUi->FakeGroupBox2, kEquipment},
        {FUi->GroupExpendable, KindRange(Medicine, Switch)},
        {FUi->GroupPlayer, KindRange(Weapon, Scroll)},
        {FUi->GroupParameter, kEquipment},
        {FUi->FakeGroupBox1, kEquipment},
        {FUi->GroupAttrib, kEquipment},
        {FUi->GroupStatus, kEquipment},
        {FUi->GroupAnimation, Kinds({Weapon})},
        {FUi->GroupBox16, Kinds({Weapon})},
        {FUi->GroupOption1, Kinds({Weapon})},
        {FUi->GroupHand, Kinds({Weapon})},
        {FUi->GroupWeapon, Kinds({Weapon})},
        {FUi->GroupOption2, kArmour},
        {FUi->GroupAnimationR, kArmour},
        {FUi->GroupBox14, kArmour},
        {FUi->GroupOthers, KindRange(Medicine, Scroll)},
        {FUi->FakeGroupBox3, KindRange(Medicine, Scroll)},
        {FUi->GroupMedicine1, Kinds({Medicine})},
        {FUi->GroupMedicine2, Kinds({Medicine})},
        {FUi->GroupBook1, Kinds({Book})},
        {FUi->GroupBook2, Kinds({Book})},
        {FUi->GroupSeed1, Kinds({Modifier})},
        {FUi->GroupSeed2, Kinds({Modifier})},
        {FUi->GroupSpecial1, Kinds({Scroll})},
        {FUi->GroupSpecial2, Kinds({Scroll})},
        {FUi->GroupSpecial3, Kinds({Scroll})},
        {FUi->GroupSpecial4, KindRange(Book, Scroll)},
        {FUi->GroupSwitch1, Kinds({Switch})},
        {FUi->GroupSwitch2, Kinds({Switch})},
        {FUi->GroupSwitch3, Kinds({Switch})},
        {FUi->GroupSwitch4, Kinds({Switch})},
    };
    // The range test comes first because shifting a 32-bit value by 32 or more is undefined. For a
    // Weapon, kEquipment is 62 >> 1 = 31, whose lowest bit is set, so the group shows; for a
    // Medicine, 62 >> 6 is 0 and it hides.
    for (const auto& [group, kinds] : groups)
        group->setVisible(kind >= 0 && kind < 32 && (kinds >> kind) & 1);

    {
        // Set by code, so no handler runs.
        const QSignalBlocker blocker(FUi->CheckBox3);
        FUi->CheckBox3->setChecked(item->AttacksAll);
    }
    FUi->ComboBox3->setEnabled(item->InvokesSkill != 0);
    ShowChoice({FUi->RadioButton7, FUi->RadioButton8}, DBSystem ? DBSystem->ItemsUsableByClass : 0);
    ShowChoice({FUi->RadioButton9, FUi->RadioButton10}, item->StateEffect);
    FUi->GroupPlayer->SetCaption(QStringLiteral("Utilisable par : "));
    // A refresh that changes the record: an item that is not equipment loses the flag, and giving
    // it an equipment kind again does not bring it back.
    if (!IsEquipment(kind))
        item->InvokesSkill = 0;

    // StateEffect means different things by kind: for a weapon 0 inflicts the states and 1 removes
    // them, for armour 0 resists them and 1 inflicts them. The shared radio buttons are therefore
    // relabelled. Other kinds need no branch, since their state and attribute groups are hidden.
    if (item->IsWeapon()) {
        FUi->GroupAttrib->SetCaption(QStringLiteral("Attribut d'attaque : "));
        FUi->RadioButton9->setText(QStringLiteral("Inflige"));
        FUi->RadioButton10->setText(QStringLiteral("Retire"));
        SetEnabled(true, {FUi->GroupStatusProbability, FUi->DialEdit9, FUi->Label9});
        FUi->GroupStatusProbability->SetCaption(item->StateEffect != 0 ? QStringLiteral("Probabilité : ")
                                                                      : QStringLiteral("Chances succès : "));
    } else if (IsArmour(kind)) {
        FUi->GroupAttrib->SetCaption(QStringLiteral("Résiste à : "));
        FUi->RadioButton9->setText(QStringLiteral("Résiste à"));
        FUi->RadioButton10->setText(QStringLiteral("Inflige"));
        FUi->GroupStatusProbability->SetCaption(QStringLiteral("Chances succès : "));
        // For armour the chance can be edited only while StateEffect is 0; the weapon branch
        // enables it in both cases, so switching from armour to weapon leaves nothing greyed out.
        SetEnabled(item->StateEffect == 0, {FUi->GroupStatusProbability, FUi->DialEdit9, FUi->Label9});
    }

    const auto* switchItem = static_cast<const TZynSwitchItem*>(FindRecord(DBSwitch, item->SwitchId));
    FUi->DashBox4->SetText(switchItem ? ToQString(switchItem->GetDisplayName()) : QString());

    // Both graphics are set before FollowPreviews, which asks them whether they move; in the other
    // order the timers would follow the previous record's animations.
    AttackGraphic.SetAnimation(AnimationAt(item->AttackAnimation), false, false);
    TakeWeaponAnimation();
    FollowPreviews();
}

void TFormEDItem::TakeWeaponAnimation()
{
    const TZynCBADataItem* entry = WeaponEntry();
    if (!entry)
        return;
    // An entry of a kind other than 0 names its own animation; kind 0 takes the one of the hero's
    // pose, or null when the hero has no such pose.
    if (entry->Kind != 0) {
        WeaponGraphic.SetAnimation(AnimationAt(entry->AnimationId), false, false);
    } else {
        const TZynBattleMyCharacterItem* pose = HeroPose();
        WeaponGraphic.SetAnimation(pose ? AnimationAt(pose->AnimationId) : nullptr, false, false);
    }
}

// ---------------------------------------------------------------------------------------------
// Edit handlers.

void TFormEDItem::ComboBox1Change()
{
    if (Updating || !Item())
        return;
    Item()->Kind = static_cast<uint8_t>(FUi->ComboBox1->currentIndex());
    // The whole record is shown again rather than one field, because the kind decides which groups
    // are visible and a new weapon needs its entries per hero.
    ShowRecord();
    Modified();
}

void TFormEDItem::ComboBox4Change()
{
    if (Updating || !Item())
        return;
    Item()->AttackAnimation = ChosenRecordId(FUi->ComboBox4, Item()->AttackAnimation);
    // The frame reached belongs to the previous animation, so the loop starts over for the new
    // one.
    AttackLoop.Restart(2);
    Modified();
}

void TFormEDItem::SkillBoxChange(QComboBox* box)
{
    if (Updating || !Item())
        return;
    const int row = box->currentIndex();
    Item()->SkillId = ChosenRecordId(box, Item()->SkillId);
    // The three boxes are filled from the same table in the same way, so one row means the same
    // skill in each. setCurrentIndex does not emit activated, so this does not call the handler
    // again.
    for (QComboBox* other : {FUi->ComboBox3, FUi->ComboBox5, FUi->ComboBox6})
        other->setCurrentIndex(row);
    Modified();
}

void TFormEDItem::MarkListBox2ClickMark()
{
    TZynItemItem* item = Item();
    if (Updating || !item)
        return;
    StoreGrades(FUi->MarkListBox2, *item, TGradeKind::Attribute);
    Modified();
}

void TFormEDItem::StateListClickMark(TMarkListBox* list)
{
    TZynItemItem* item = Item();
    if (Updating || !item)
        return;
    TMarkListBox* other = list == FUi->MarkListBox3 ? FUi->MarkListBox4 : FUi->MarkListBox3;
    StoreGrades(list, *item, TGradeKind::State);
    // Both lists are filled from DBStatus, so the rows correspond. Only the clicked list is
    // stored; the other merely has to agree, or a later click in it would store outdated marks.
    for (int row = 0; row < list->count(); ++row)
        other->SetChecked(row, list->GetChecked(row));
    Modified();
}

void TFormEDItem::DashBox4Click()
{
    TZynItemItem* item = Item();
    if (!item)
        return;
    TFormSelSwitch picker(window());
    PlaceOnOwner(&picker, 412, 48);
    picker.SwitchId = item->SwitchId;
    if (picker.exec() == QDialog::Accepted) {
        item->SwitchId = picker.SwitchId;
        Modified();
    }
    // Tested apart from the result, because the dialog can report changed data even when the
    // choice itself was cancelled.
    if (picker.DataChanged)
        Modified();
    // Needed after a cancel too: DashBox4 shows the switch's name, which is looked up again here.
    UpdateControls();
}

void TFormEDItem::Button2Click()
{
    TZynItemItem* item = Item();
    if (!item)
        return;
    // exec runs an event loop of its own, so timers and paints go on while the dialog is open. The
    // flag makes DrawWeaponPreview fill the board instead of drawing WeaponGraphic's frames.
    DialogOpen = true;
    {
        TFormSelCBA dialog(window());
        dialog.Prepare(*item);
        dialog.setWindowTitle(ToQString(Format("Paramètres d'animation de l'arme %s", item->Name)));
        PlaceOnOwner(&dialog, 48, 48);
        if (dialog.exec() == QDialog::Accepted) {
            LoadWeaponPictures();
            Modified();
        }
    }
    // Runs whatever the result, once the inner block has destroyed the dialog. The flag falls only
    // after WeaponGraphic has been set again, and the timers are decided last.
    TakeWeaponAnimation();
    DialogOpen = false;
    FollowPreviews();
}

// ---------------------------------------------------------------------------------------------
// The previews.

TZynCBADataItem* TFormEDItem::WeaponEntry() const
{
    const TZynItemItem* item = Item();
    // ShownHero must fit both the weapon's entries and the hero table. A non-null result therefore
    // also tells callers that DBPlayer exists and that ShownHero is a valid index into it, which
    // HeroPose and LoadWeaponPictures rely on.
    if (!item || !item->IsWeapon() || item->ShownHero < 0 || item->ShownHero >= item->Animations->Count() ||
        item->ShownHero >= CountOf(DBPlayer))
        return nullptr;
    return item->Animations->GetItem(item->ShownHero);
}

const TZynBattleMyCharacterItem* TFormEDItem::HeroPose() const
{
    if (!WeaponEntry())
        return nullptr;
    return PoseAt(Animation2At(DBPlayer->GetItem(Item()->ShownHero)->Animation2Id), kEDItemRightHandPose);
}

void TFormEDItem::LoadWeaponPictures()
{
    const TZynCBADataItem* entry = WeaponEntry();
    if (!entry)
        return;
    TZynPlayerItem& hero = *DBPlayer->GetItem(Item()->ShownHero);
    // Comes before the hero's Animation2Id is read below, so that the lookup uses the id as it
    // stands after the call.
    RepairAnimation2(hero);
    TickCounter = 0;
    WeaponPictureIndex = entry->WeaponIndex;
    const TZynAnimation2Item* set = Animation2At(hero.Animation2Id);
    const TZynBattleMyCharacterItem* pose = PoseAt(set, kEDItemRightHandPose);
    // A missing pose or an unnamed picture passes an empty path. Otherwise the offset selects the
    // pose's row: picture index 2 starts at y = 96.
    HeroSheet.LoadFromFileAt(pose && !pose->PictureName.empty()
                                 ? FindMaterialFile(pose->PictureName, "BattleCharSet", PictureExtensions)
                                 : std::string(),
                             {0, pose ? pose->PictureIndex * kHeroSize : 0}, false);
    // WeaponPictureIndex comes from the entry and may lie outside the set's weapons, so it is
    // checked against this set before use.
    const auto* weapon = set && WeaponPictureIndex >= 0 && WeaponPictureIndex < set->Weapons->Count()
                             ? static_cast<const TZynCBAWeaponItem*>(set->Weapons->TCatalog::GetItem(WeaponPictureIndex))
                             : nullptr;
    if (weapon)
        WeaponSheet.LoadFromFileAt(weapon->PictureName.empty()
                                       ? std::string()
                                       : FindMaterialFile(weapon->PictureName, "BattleWeapon", PictureExtensions),
                                   {0, weapon->PictureIndex * kWeaponSize}, false);
    FUi->ScrollFrame1->viewport()->update();
}

void TFormEDItem::FollowPreviews()
{
    const TZynCBADataItem* entry = WeaponEntry();
    const TZynBattleMyCharacterItem* pose = entry ? HeroPose() : nullptr;
    // isVisibleTo asks whether the frame would show if the page did, so a group hidden by
    // UpdateControls stops the preview, but a page that is not on screen yet does not.
    const bool weaponShown = entry && FUi->ScrollFrame1->isVisibleTo(this);
    Timer1->SetMoving(weaponShown && entry->Kind == 0 && (ShowsPicture(HeroSheet) || ShowsPicture(WeaponSheet)));
    // The weapon preview plays the weapon's own animation, or the pose's when it is one.
    const bool weaponAnimated = weaponShown && (entry->Kind == 1 || (pose && pose->Kind == 1));
    // One timer drives both loops, so it moves when either preview has something to play: the
    // attack animation of a weapon, or the animation in the weapon frame.
    AnimationTimer->SetMoving((Item() && Item()->IsWeapon() && FUi->AnimationArea->isVisibleTo(this) &&
                               AnimationMoves(AttackGraphic)) ||
                              (weaponAnimated && AnimationMoves(WeaponGraphic)));
}

void TFormEDItem::Timer1Timer()
{
    const TZynCBADataItem* entry = WeaponEntry();
    if (!entry || entry->Kind == 1)
        return;
    ++TickCounter;
    // The strip does not change its picture on every tick, so a repaint is asked for only when it
    // does.
    if (StripMoved(TickCounter))
        FUi->ScrollFrame1->viewport()->update();
}

void TFormEDItem::AnimationTimerTimer()
{
    const TZynItemItem* item = Item();
    const TZynAnimationItem* attack = item ? AnimationAt(item->AttackAnimation) : nullptr;
    if (!attack)
        return;
    // The frame on show is compared before and after the step, which spares a repaint when the
    // loop stays on the same picture.
    const int32_t shown = AttackLoop.Shown(attack->GetFrameCount());
    AttackLoop.Advance(attack->GetFrameCount());
    if (AttackLoop.Shown(attack->GetFrameCount()) != shown)
        FUi->AnimationArea->update();

    const TZynCBADataItem* entry = WeaponEntry();
    if (!entry)
        return;
    const TZynBattleMyCharacterItem* pose = HeroPose();
    const TZynAnimationItem* own = entry->Kind == 1 ? AnimationAt(entry->AnimationId) : nullptr;
    // The entry's own animation comes first; the pose's is used only without one, so WeaponLoop is
    // advanced at most once per tick. When Advance returns true for the pose, TickCounter returns
    // to 0 and the weapon strip starts again with it.
    const TZynAnimationItem* posed = !own && pose && pose->Kind == 1 ? AnimationAt(pose->AnimationId) : nullptr;
    if (own)
        WeaponLoop.Advance(own->GetFrameCount());
    else if (posed && WeaponLoop.Advance(posed->GetFrameCount()))
        TickCounter = 0;
    if (own || posed)
        FUi->ScrollFrame1->viewport()->update();
}

void TFormEDItem::AnimationAreaPaint(QPainter& canvas)
{
    const int32_t width = FUi->AnimationArea->width();
    const int32_t height = FUi->AnimationArea->height();
    const TZynItemItem* item = Item();
    const TZynAnimationItem* animation = item ? AnimationAt(item->AttackAnimation) : nullptr;
    if (FAttackPainting && animation && AttackLoop.Frame >= 0 && AttackLoop.Frame < animation->GetFrameCount()) {
        try {
            PaintAnimationFrame(canvas, AttackGraphic, AttackLoop.Frame, 2 * width, 2 * height, width,
                                AnimationCentreY(*animation, height, height / 2), {0, 0, width, height});
            // Leaves on success, so the black fill at the end serves the other cases: no
            // animation, a frame out of range or a failed drawing. The exception must not escape,
            // as Qt does not support exceptions thrown out of event handlers.
            return;
        } catch (const std::exception&) {
            // Cleared so that a drawing that failed is not tried, and does not throw, again at
            // every repaint; while it is false the area is simply black.
            FAttackPainting = false;
        }
    }
    canvas.fillRect(0, 0, width, height, Qt::black);
}

void TFormEDItem::DrawWeaponPreview()
{
    const TZynCBADataItem& entry = *WeaponEntry();
    const auto drawAnimation = [this](const TZynAnimationItem& animation) {
        // The loop may still hold a frame of a longer animation: frame 12 becomes 7 when the new
        // one has 8 frames. Both callers first make sure there is at least one frame, otherwise
        // this would give -1.
        WeaponLoop.Frame = std::min(WeaponLoop.Frame, animation.GetFrameCount() - 1);
        WeaponGraphic.DrawFrame(WeaponBoard, kWeaponSize / 2, kWeaponSize / 2, WeaponLoop.Frame, animation.Large == 1);
    };
    if (entry.Kind == 0) {
        const int32_t frame = StripFrame(TickCounter);
        // The board keeps its last picture, so it is filled first; then the weapon is drawn, and
        // the hero or the pose's animation last, on top of it.
        FillBoard(WeaponBoard, HeroSheet.HighPalette[0]);
        if (WeaponPictureIndex >= 0)
            WeaponBoard.DrawSheet(0, 0, WeaponSheet, {kWeaponSize * frame, 0, kWeaponSize * (frame + 1), kWeaponSize});
        const TZynBattleMyCharacterItem* pose = HeroPose();
        if (pose && pose->Kind != 0) {
            const TZynAnimationItem* animation = AnimationAt(pose->AnimationId);
            if (animation && animation->GetFrameCount() > 0 && WeaponLoop.Frame >= 0) {
                if (DialogOpen) {
                    FillBoard(WeaponBoard, 0);
                } else {
                    drawAnimation(*animation);
                    // The weapon strip was drawn for this paint already. Holding the counter to 2
                    // at most keeps Timer1 from running the strip on by itself;
                    // AnimationTimerTimer sends it back to 0.
                    TickCounter = std::min(TickCounter, 2);
                }
            }
        } else {
            // Each frame is one cell of the strip: frame 1 takes x from 48 to 96.
            WeaponBoard.DrawSheet(8, 8, HeroSheet, {kHeroSize * frame, 0, kHeroSize * (frame + 1), kHeroSize});
        }
        return;
    }
    const TZynAnimationItem* animation = AnimationAt(entry.AnimationId);
    // The null test has to come before GetFrameCount. This also rules out an empty animation, for
    // which the frame limit below would be -1.
    if (DialogOpen || !animation || animation->GetFrameCount() == 0 || WeaponLoop.Frame < 0) {
        FillBoard(WeaponBoard, 0);
        return;
    }
    // The flash is built on a sheet of its own and drawn over the whole board before the
    // animation, so it lies behind the animation's frame.
    TCorviaSheet flash;
    flash.SetSize(kWeaponSize, kWeaponSize);
    flash.Clear();
    WeaponGraphic.ApplyScreenFlash(flash, std::min(WeaponLoop.Frame, animation->GetFrameCount() - 1));
    WeaponBoard.DrawSheet(0, 0, flash, flash.GetBoundsRect());
    drawAnimation(*animation);
}

void TFormEDItem::ScrollFrame1Paint(QPainter& canvas)
{
    // A failure leaves the board as it was drawn so far; the next paint tries again.
    try {
        // DrawWeaponPreview dereferences the entry without a test, so this check is its
        // precondition. Without an entry the board is shown as it is.
        if (WeaponEntry())
            DrawWeaponPreview();
    } catch (const std::exception&) {
    }
    DrawBoardTo(canvas, WeaponBoard, 0, 0);
}
