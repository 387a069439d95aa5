/*
 * Edits the heroes of the database on one page, writing each change straight into the current
 * record. FillControls loads a newly shown hero and repairs ids that point nowhere, while
 * UpdateControls sets the states, labels and grades that depend on other fields. The edit handlers
 * leave at once when Updating is set or no hero is current; otherwise they store their field,
 * refresh what depends on it and call Modified. Row numbers of the equipment boxes have a meaning
 * only through FCandidates, which RebuildEquipment fills together with the boxes. A timer advances
 * the counters from which the walking and battle pose previews are painted.
 */
#include "database/ED_Player.h"

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPainter>

#include "TOV_RT/RecordNames.h"
#include "TOV_RT/RuntimeData.h"
#include "TOV_RT/ZD_DataBase.h"
#include "controls/BoardCanvas.h"
#include "controls/DialEdits.h"
#include "controls/MarkListBox.h"
#include "controls/ScrollFrame.h"
#include "database/AnimationLoop.h"
#include "database/ED_Player2.h"
#include "database/ED_Player5.h"
#include "database/EquipmentRules.h"
#include "database/GradeLists.h"
#include "database/LearnedSkills.h"
#include "database/ParameterGraph.h"
#include "database/PreviewTimer.h"
#include "events/commands/CharacterPreview.h"
#include "platform/GlobalReset.h"
#include "platform/Numbers.h"
#include "platform/qt/CodePageValidator.h"
#include "platform/qt/QtStrings.h"
#include "platform/qt/WindowPosition.h"
#include "shell/RecordBoxes.h"
#include "shell/SelChar.h"
#include "shell/SelFace.h"
#include "ui_ED_Player.h"

namespace {

constexpr uint32_t kEDPlayerClipboardFormat = 574;
constexpr int kEDPlayerTimerInterval = 200;
// The room each side of a narrow push button's caption.
constexpr int kEDPlayerButtonPadding = 8;
constexpr int32_t kWeapon = 1;
constexpr int32_t kCharWidth = 72;
constexpr int32_t kCharHeight = 128;
constexpr int32_t kFaceSize = 48;
// First row of the class box and of the equipment boxes, where it stands for id 0.
const QString kNone = QStringLiteral("(Sans)");

// Kept outside the page, so it outlives any single page object. The reset entry below puts it back
// to its initial state.
TDataListPosition EDPlayerPosition;

const GlobalResetEntry kEDPlayerReset([] { EDPlayerPosition = {}; });

// Constructed at static initialisation, which ties the page's factory to its tab without a call
// from elsewhere in this code.
const TDataBasePageRegistration kEDPlayerRegistration(TDataBaseTab::Player, &MakeDataBasePage<TFormEDPlayer>);

// A catalogue that is not loaded counts as empty, so loops over it do not run and never touch the
// null pointer.
int32_t EDPlayerCountOf(const TCatalog* catalog) { return catalog ? catalog->Count() : 0; }

// Null when the id has no record, as for the 0 of an empty slot, so the result must be tested.
const TZynItemItem* FindItem(int32_t id) { return static_cast<const TZynItemItem*>(FindRecord(DBItem, id)); }

// The background colour of an edit that is enabled or not.
void ShowEnabled(QWidget* edit, bool enabled)
{
    // The colour is set for all three palette groups, so the background follows the given flag and
    // not the group Qt picks for the widget's state.
    edit->setEnabled(enabled);
    QPalette palette = edit->palette();
    const QColor colour = QApplication::palette().color(enabled ? QPalette::Base : QPalette::Button);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Base, colour);
    edit->setPalette(palette);
}

}  // namespace

TFormEDPlayer::TFormEDPlayer(QWidget* owner)
    : TFormDataListPage(owner, *DBPlayer, kEDPlayerClipboardFormat, EDPlayerPosition), FUi(std::make_unique<Ui::TFormEDPlayer>())
{
    FUi->setupUi(this);
    // The class box takes what its group leaves beside a button only as wide as its caption.
    QPushButton* apply = FUi->Button4;
    // The width is measured from the caption in the current font, with 8 pixels on each side: a
    // caption of 60 pixels gives a button of 76.
    apply->setFixedWidth(apply->fontMetrics().horizontalAdvance(apply->text()) + 2 * kEDPlayerButtonPadding);
    CharSheet.SetSize(kCharWidth, kCharHeight);
    CharSheet.Transparent = true;
    FaceSheet.SetSize(kFaceSize, kFaceSize);
    for (TScrollFrame* frame : {FUi->ScrollFrame1, FUi->ScrollFrame2, FUi->ScrollFrame4}) {
        // These frames only show previews painted to fit, so they have no use for scroll bars.
        frame->HorzScrollBar().SetVisible(false);
        frame->VertScrollBar().SetVisible(false);
        frame->SetOpaque(true);
    }
    FUi->OverEdit1->setValidator(CodePageValidator());
    FUi->OverEdit2->setValidator(CodePageValidator());
    FLearnedSkills = new TLearnedSkillList(FUi->ListView1, this);
    FLearnedSkills->OnChanged = [this] { Modified(); };

    // textChanged and toggled are emitted for changes made by code as well, which is why the
    // handlers test Updating. The combo boxes below use activated, which Qt emits only for a
    // choice by the user.
    connect(FUi->OverEdit1, &QLineEdit::textChanged, this, &TFormEDPlayer::RecordNameChange);
    connect(FUi->OverEdit2, &QLineEdit::textChanged, this, &TFormEDPlayer::OverEdit2Change);
    connect(FUi->CheckBox1, &QCheckBox::toggled, this, &TFormEDPlayer::CheckBox1Click);
    connect(FUi->DialEdit1, &TDialEdit::OnChange, this, &TFormEDPlayer::DialEdit1Change);
    connect(FUi->DialEdit2, &TDialEdit::OnChange, this, &TFormEDPlayer::DialEdit2Change);
    connect(FUi->CheckBox2, &QCheckBox::toggled, this, &TFormEDPlayer::CheckBox2Click);
    connect(FUi->DialEdit3, &TDialEdit::OnChange, this, &TFormEDPlayer::DialEdit3Change);
    connect(FUi->CheckBox3, &QCheckBox::toggled, this, &TFormEDPlayer::CheckBox3Click);
    const std::pair<QCheckBox*, uint8_t TZynBattlerItem::*> abilities[] = {
        {FUi->CheckBox4, &TZynBattlerItem::FixedEquipment},
        {FUi->CheckBox5, &TZynBattlerItem::ComputerControlled},
        {FUi->CheckBox6, &TZynBattlerItem::StrongDefence},
    };
    // The member pointer is copied into each lambda, so one handler can serve three boxes that
    // differ only in the byte they store.
    for (const auto& [box, field] : abilities)
        connect(box, &QCheckBox::toggled, this, [this, field = field](bool checked) { AbilityClick(field, checked); });
    connect(FUi->ComboBox6, &QComboBox::activated, this, &TFormEDPlayer::ComboBox6Change);
    connect(FUi->ComboBox7, &QComboBox::activated, this, &TFormEDPlayer::ComboBox7Change);
    connect(FUi->ComboBox9, &QComboBox::activated, this, &TFormEDPlayer::ComboBox9Change);
    QComboBox* equipment[] = {FUi->ComboBox1, FUi->ComboBox2, FUi->ComboBox3, FUi->ComboBox4, FUi->ComboBox5};
    // The slot number is captured by value. The order of the array must be that of the hero's
    // equipment slots.
    for (int slot = 0; slot < kEquipmentSlots; ++slot)
        connect(equipment[slot], &QComboBox::activated, this, [this, slot] { EquipmentChange(slot); });
    connect(FUi->MarkListBox1, &TMarkListBox::OnClickMark, this, &TFormEDPlayer::MarkListBox1ClickMark);
    connect(FUi->MarkListBox2, &TMarkListBox::OnClickMark, this, &TFormEDPlayer::MarkListBox2ClickMark);
    connect(FUi->Button1, &QPushButton::clicked, this, &TFormEDPlayer::Button1Click);
    // A double click on the picture opens the same picker as the button beside it.
    connect(FUi->ScrollFrame1, &TScrollFrame::OnDblClick, this, &TFormEDPlayer::Button1Click);
    connect(FUi->Button2, &QPushButton::clicked, this, &TFormEDPlayer::Button2Click);
    connect(FUi->ScrollFrame2, &TScrollFrame::OnDblClick, this, &TFormEDPlayer::Button2Click);
    connect(FUi->Button3, &QPushButton::clicked, this, &TFormEDPlayer::Button3Click);
    connect(FUi->Button4, &QPushButton::clicked, this, &TFormEDPlayer::Button4Click);
    for (TParameterGraph* graph : {FUi->Parameter1, FUi->Parameter2, FUi->Parameter3, FUi->Parameter4,
                                   FUi->Parameter5, FUi->Parameter6})
        connect(graph, &TParameterGraph::OnOpen, this, &TFormEDPlayer::ParameterOpen);
    connect(FUi->ScrollFrame1, &TScrollFrame::OnPaint, this, &TFormEDPlayer::ScrollFrame1Paint);
    connect(FUi->ScrollFrame2, &TScrollFrame::OnPaint, this, &TFormEDPlayer::ScrollFrame2Paint);
    connect(FUi->ScrollFrame4, &TScrollFrame::OnPaint, this, &TFormEDPlayer::ScrollFrame4Paint);

    // These lists are filled once for the life of the page. The class list is filled in
    // FillControls instead, each time a hero is loaded.
    FillRecordBox(FUi->ComboBox6, DBAnimation);
    FillGradeList(FUi->MarkListBox1, DBStatus);
    FillGradeList(FUi->MarkListBox2, DBAttrib);
    FillRecordBox(FUi->ComboBox9, DBAnimation2);
    Timer1 = new TPreviewTimer(this, "Timer1", kEDPlayerTimerInterval);
    connect(Timer1, &QTimer::timeout, this, &TFormEDPlayer::Timer1Timer);
    CreateRecordList(FUi->DataList, FUi->ButtonMax);
}

// Defined here, where the generated Ui class is complete, because the unique_ptr holding it needs
// the full type to delete it.
TFormEDPlayer::~TFormEDPlayer() = default;

// May be null. The handlers test it, while FillControls and helpers such as MayUse and
// RebuildEquipment dereference it directly and must be called only with a current hero.
TZynPlayerItem* TFormEDPlayer::Hero() const { return Current<TZynPlayerItem>(); }

// Needs a current hero. It may change the record while loading it: weapons that exclude each other
// are resolved and ids without a record are replaced.
void TFormEDPlayer::FillControls()
{
    TZynPlayerItem& hero = *Hero();
    // Done before RebuildEquipment and RepaintGraphs, so that the boxes and the totals show the
    // equipment that remains.
    ApplyTwoHandedRule(0);
    ApplyTwoHandedRule(1);
    FillRecordBox(FUi->ComboBox7, DBJob, {kNone});
    // A negative class id is shown as 0, the row for no class.
    ShowRecordId(FUi->ComboBox7, std::max(0, hero.JobId));
    FUi->OverEdit1->setText(ToQString(hero.Name));
    FUi->OverEdit2->setText(ToQString(hero.Title));
    FUi->CheckBox1->setChecked(hero.Transparent != 0);
    // The bounds first, so that neither value is clamped by the other hero's.
    FUi->DialEdit1->SetMaxValue(99);
    FUi->DialEdit2->SetMinValue(1);
    FUi->DialEdit1->SetValue(hero.InitialLevel);
    FUi->DialEdit2->SetValue(hero.MaxLevel);
    // With both values in place, each edit limits the other, so the first level cannot pass the
    // last. For a hero going from 5 to 50, the first edit ends at 50 and the second begins at 5.
    FUi->DialEdit1->SetMaxValue(hero.MaxLevel);
    FUi->DialEdit2->SetMinValue(hero.InitialLevel);
    FUi->CheckBox2->setChecked(hero.CriticalHits != 0);
    FUi->DialEdit3->SetValue(hero.CriticalChance);
    FUi->CheckBox3->setChecked(hero.TwoWeapons != 0);
    FUi->CheckBox4->setChecked(hero.FixedEquipment != 0);
    FUi->CheckBox5->setChecked(hero.ComputerControlled != 0);
    FUi->CheckBox6->setChecked(hero.StrongDefence != 0);
    RepaintGraphs();
    if (IsMissingRecord(DBAnimation, hero.UnarmedAnimation))
        hero.UnarmedAnimation = 1;
    ShowRecordId(FUi->ComboBox6, hero.UnarmedAnimation);
    // A class that no longer exists becomes none. This comes before RebuildEquipment, because the
    // class can decide which items are offered.
    if (IsMissingRecord(DBJob, hero.JobId))
        hero.JobId = 0;
    ShowRecordId(FUi->ComboBox7, std::max(0, hero.JobId));
    RebuildEquipment();
    FLearnedSkills->SetLearning(hero.Learning.get());
    // Comes before LoadPictures, which loads the battle poses by this id.
    RepairAnimation2();
    LoadPictures();
    // Restarts the walking preview from its first step for the new hero.
    MapCounter = 0;
}

// Unlike FillControls, this may run without a current hero and then does nothing. It sets what
// follows from several fields or from other tables, and leaves the edits' own values alone.
void TFormEDPlayer::UpdateControls()
{
    TZynPlayerItem* hero = Hero();
    if (!hero)
        return;
    RepairAnimation2();
    ShowRecordId(FUi->ComboBox9, hero->Animation2Id);
    FUi->Panel2->setText(ToQString(Format("Primaire = %d ; Secondaire = %d ; Tertiaire = %d", hero->ExpPrimary,
                                          hero->ExpSecondary, hero->ExpTertiary)));
    // Button4 copies the values of a class, so it needs one to be chosen.
    FUi->Button4->setEnabled(hero->JobId > 0);
    const bool critical = hero->CriticalHits != 0;
    ShowEnabled(FUi->DialEdit3, critical);
    FUi->LabelOneIn->setEnabled(critical);
    // A hero with two weapons holds a second weapon in the slot that otherwise takes a shield.
    // RebuildEquipment changes the list of that slot by the same flag.
    FUi->LabelEquipment2->setText(hero->TwoWeapons != 0 ? QStringLiteral("Arme :") : QStringLiteral("Bouclier :"));
    ShowGrades(FUi->MarkListBox1, *hero, TGradeKind::State);
    ShowGrades(FUi->MarkListBox2, *hero, TGradeKind::Attribute);
    // The timer has work only while there is a character picture to walk or poses that move.
    Timer1->SetMoving(ShowsPicture(CharSheet) || Poses.Moves());
}

// Battle animation ids have no row for none, so a missing one falls back to the first record.
void TFormEDPlayer::RepairAnimation2()
{
    TZynPlayerItem& hero = *Hero();
    if (IsMissingRecord(DBAnimation2, hero.Animation2Id))
        hero.Animation2Id = 1;
}

// A setting of the whole database decides whether items are limited by class or by hero. Without
// system data, the limit by hero applies.
bool TFormEDPlayer::MayUse(const TZynItemItem& item) const
{
    const TZynPlayerItem& hero = *Hero();
    // The class list is shifted by one: a hero without a class, id 0, reads entry 1, and class 3
    // reads entry 4. Hero ids are used as they are.
    if (DBSystem && DBSystem->ItemsUsableByClass != 0)
        return item.GetClassUsable(hero.JobId + 1) == 1;
    return item.GetPlayerUsable(hero.Id) == 1;
}

// Keeps a two-handed weapon from sharing the hands with anything else. The argument is the slot
// just changed, and the other slot is the one emptied: choosing a two-handed weapon in slot 0 sets
// slot 1 to 0. The record and the box are changed together.
void TFormEDPlayer::ApplyTwoHandedRule(int slot)
{
    TZynPlayerItem& hero = *Hero();
    const int32_t first = hero.GetEquipment(0);
    const int32_t second = hero.GetEquipment(1);
    if (slot == 0 && ((first != 0 && IsTwoHandedWeapon(first)) || IsTwoHandedWeapon(second))) {
        hero.SetEquipment(1, 0);
        // Row 0 is the row for no item. Setting it from code does not emit activated, so
        // EquipmentChange is not called again.
        FUi->ComboBox2->setCurrentIndex(0);
    }
    if (slot == 1 && ((second != 0 && IsTwoHandedWeapon(first)) || IsTwoHandedWeapon(second))) {
        hero.SetEquipment(0, 0);
        FUi->ComboBox1->setCurrentIndex(0);
    }
}

// Fills the five boxes and FCandidates in step, so that row n of a box is item n of its list. It
// must run again whenever the class or the two weapons flag changes, since both affect what is
// offered.
void TFormEDPlayer::RebuildEquipment()
{
    const TZynPlayerItem& hero = *Hero();
    QStringList names[kEquipmentSlots];
    for (int slot = 0; slot < kEquipmentSlots; ++slot) {
        // Row 0 stands for no item, with id 0 beside the name for none.
        FCandidates[slot].assign(1, 0);
        names[slot] = {kNone};
    }
    // The boxes need an item's kind and who may use it, read from the stored bytes of the items
    // not decoded: chunk 3, and the usability by hero (61, 62) and by class (72, 73).
    static constexpr int32_t kEquipmentFields[] = {3, 61, 62, 72, 73};
    // One scratch record serves the whole loop, which spares a full item for each entry of the
    // table.
    TZynItemItem fields(0);
    for (int32_t index = 0; index < EDPlayerCountOf(DBItem); ++index) {
        const auto& item = static_cast<const TZynItemItem&>(DBItem->FieldsAt(index, kEquipmentFields, fields));
        // Kinds 1 to 5 go to slots 0 to 4, so an item of kind 3 is offered in slot 2. Items of
        // other kinds cannot be worn and are skipped.
        if (item.Kind >= 1 && item.Kind <= kEquipmentSlots && MayUse(item)) {
            FCandidates[item.Kind - 1].push_back(item.Id);
            names[item.Kind - 1].append(ToQString(DBItem->NameAt(index)));
        }
    }
    if (hero.TwoWeapons != 0) {
        // Done after the loop, when the weapon list is complete. The shields collected for slot 1
        // are replaced, names and ids together.
        FCandidates[1] = FCandidates[0];
        names[1] = names[0];
    }
    QComboBox* boxes[] = {FUi->ComboBox1, FUi->ComboBox2, FUi->ComboBox3, FUi->ComboBox4, FUi->ComboBox5};
    for (int slot = 0; slot < kEquipmentSlots; ++slot) {
        QComboBox* box = boxes[slot];
        const std::vector<int32_t>& candidates = FCandidates[slot];
        box->clear();
        // In one insertion: a slot may offer thousands of items.
        box->addItems(names[slot]);
        const auto found = std::find(candidates.begin(), candidates.end(), hero.GetEquipment(slot));
        // An item worn but not offered, for example one the class may not use, shows the row for
        // none. The record keeps its id until the user chooses a row.
        box->setCurrentIndex(found == candidates.end() ? 0 : static_cast<int>(found - candidates.begin()));
    }
}

// Computes the value under each curve at the initial level, so it must follow each change of
// level, curves or equipment.
void TFormEDPlayer::RepaintGraphs()
{
    const TZynPlayerItem& hero = *Hero();
    TParameterGraph* graphs[] = {FUi->Parameter1, FUi->Parameter2, FUi->Parameter3,
                                 FUi->Parameter4, FUi->Parameter5, FUi->Parameter6};
    for (int curve = 0; curve < TZynBattlerItem::kCurveCount; ++curve) {
        int32_t value = hero.GetParameter(curve, hero.InitialLevel);
        // Attack, defence, intelligence and agility with what the hero starts with.
        for (int slot = 0; curve >= 2 && slot < kEquipmentSlots; ++slot) {
            const TZynItemItem* item = FindItem(hero.GetEquipment(slot));
            // Equipment the hero may not use adds nothing, even when its id is still in the
            // record.
            if (!item || !MayUse(*item))
                continue;
            const int32_t bonuses[] = {item->AttackChange, item->DefenceChange, item->IntelligenceChange,
                                       item->AgilityChange};
            // The order of the bonuses is that of the curves from 2 on: curve 2 takes the attack
            // change and curve 5 the agility change. A base of 40 with items giving 10 and -3
            // shows 47.
            value += bonuses[curve - 2];
        }
        graphs[curve]->SetRecord(&hero);
        graphs[curve]->SetText(ToQString(Format("Actuel: %d", value)));
    }
}

void TFormEDPlayer::LoadPictures()
{
    const TZynPlayerItem& hero = *Hero();
    const int32_t character = hero.CharIndex;
    // A sheet holds four characters in a row, so the index splits into column and row. Character 6
    // is in column 2 of row 1, and its block starts at (144, 128).
    CharSheet.LoadFromFileAt(FindMaterialFile(hero.CharSetName, "CharSet", PictureExtensions),
                             {(character % 4) * kCharWidth, (character / 4) * kCharHeight}, false);
    const int32_t face = hero.FaceIndex;
    // The same split with 48 pixel cells: face 13 is in column 1 of row 3, at (48, 144).
    FaceSheet.LoadFromFileAt(FindMaterialFile(hero.FaceName, "FaceSet", PictureExtensions),
                             {(face % 4) * kFaceSize, (face / 4) * kFaceSize}, false);
    Poses.Load(hero.Animation2Id);
    // Each frame is repainted through its viewport, because that is the widget a scroll area draws
    // on.
    FUi->ScrollFrame1->viewport()->update();
    FUi->ScrollFrame2->viewport()->update();
    FUi->ScrollFrame4->viewport()->update();
}

// ---------------------------------------------------------------------------------------------
// Edit handlers.

void TFormEDPlayer::OverEdit2Change()
{
    if (Updating || !Hero())
        return;
    Hero()->Title = ToStdString(FUi->OverEdit2->text());
    Modified();
}

void TFormEDPlayer::CheckBox1Click()
{
    if (Updating || !Hero())
        return;
    Hero()->Transparent = FUi->CheckBox1->isChecked() ? 1 : 0;
    // The flag changes the opacity used by ScrollFrame1Paint, so the picture is stale until it is
    // repainted.
    FUi->ScrollFrame1->viewport()->update();
    Modified();
}

void TFormEDPlayer::DialEdit1Change()
{
    if (Updating || !Hero())
        return;
    Hero()->InitialLevel = FUi->DialEdit1->Value();
    // Keeps the last level from being set below the new first one. DialEdit2Change does the
    // reverse.
    FUi->DialEdit2->SetMinValue(Hero()->InitialLevel);
    // The totals are those of the initial level, so they change with it.
    RepaintGraphs();
    Modified();
}

void TFormEDPlayer::DialEdit2Change()
{
    if (Updating || !Hero())
        return;
    Hero()->MaxLevel = FUi->DialEdit2->Value();
    FUi->DialEdit1->SetMaxValue(Hero()->MaxLevel);
    Modified();
}

void TFormEDPlayer::CheckBox2Click()
{
    if (Updating || !Hero())
        return;
    Hero()->CriticalHits = FUi->CheckBox2->isChecked() ? 1 : 0;
    Modified();
}

void TFormEDPlayer::DialEdit3Change()
{
    if (Updating || !Hero())
        return;
    Hero()->CriticalChance = FUi->DialEdit3->Value();
    Modified();
}

void TFormEDPlayer::CheckBox3Click()
{
    if (Updating || !Hero())
        return;
    Hero()->TwoWeapons = FUi->CheckBox3->isChecked() ? 1 : 0;
    // The second slot changes between shields and weapons, and its old rows no longer match.
    RebuildEquipment();
    Modified();
}

// Serves the three boxes whose flag affects no other control here, so storing the byte is enough.
void TFormEDPlayer::AbilityClick(uint8_t TZynBattlerItem::*field, bool checked)
{
    if (Updating || !Hero())
        return;
    Hero()->*field = checked ? 1 : 0;
    Modified();
}

void TFormEDPlayer::ComboBox6Change()
{
    if (Updating || !Hero())
        return;
    Hero()->UnarmedAnimation = ChosenRecordId(FUi->ComboBox6, Hero()->UnarmedAnimation);
    Modified();
}

void TFormEDPlayer::ComboBox7Change()
{
    if (Updating || !Hero())
        return;
    Hero()->JobId = ChosenRecordId(FUi->ComboBox7, Hero()->JobId);
    // Where items are limited by class, a new class changes what each slot may offer.
    RebuildEquipment();
    Modified();
}

void TFormEDPlayer::ComboBox9Change()
{
    if (Updating || !Hero())
        return;
    Hero()->Animation2Id = ChosenRecordId(FUi->ComboBox9, Hero()->Animation2Id);
    // The preview holds its own loaded poses, which do not follow the record by themselves.
    Poses.Load(Hero()->Animation2Id);
    Modified();
}

void TFormEDPlayer::EquipmentChange(int slot)
{
    if (Updating || !Hero())
        return;
    QComboBox* boxes[] = {FUi->ComboBox1, FUi->ComboBox2, FUi->ComboBox3, FUi->ComboBox4, FUi->ComboBox5};
    const int row = boxes[slot]->currentIndex();
    const std::vector<int32_t>& candidates = FCandidates[slot];
    // A row outside the list, including the -1 of an empty box, stores 0, which means no item.
    Hero()->SetEquipment(slot, row >= 0 && row < static_cast<int>(candidates.size()) ? candidates[row] : 0);
    // Only the two hand slots can exclude each other. It runs after the new item is stored,
    // because the rule reads the record, and before the graphs are computed from it.
    if (slot <= 1)
        ApplyTwoHandedRule(slot);
    Modified();
    RepaintGraphs();
}

void TFormEDPlayer::MarkListBox1ClickMark()
{
    if (Updating || !Hero())
        return;
    // The list box is the source here: its marks are written back to the record as a whole.
    StoreGrades(FUi->MarkListBox1, *Hero(), TGradeKind::State);
    Modified();
}

void TFormEDPlayer::MarkListBox2ClickMark()
{
    if (Updating || !Hero())
        return;
    StoreGrades(FUi->MarkListBox2, *Hero(), TGradeKind::Attribute);
    Modified();
}

// ---------------------------------------------------------------------------------------------
// Dialogs.

void TFormEDPlayer::Button1Click()
{
    TZynPlayerItem* hero = Hero();
    if (!hero)
        return;
    TFormSelChar picker(window());
    PlaceOnOwner(&picker, 180, 44);
    picker.Name = hero->CharSetName;
    picker.Index = hero->CharIndex;
    // Nothing is written before this point, so a cancelled picker leaves the record and the
    // modified state alone.
    if (picker.exec() != QDialog::Accepted)
        return;
    // Name and index are stored as a pair, since the index has a meaning only within its sheet,
    // and both must be in place before LoadPictures reads them.
    hero->CharSetName = picker.Name;
    hero->CharIndex = picker.Index;
    LoadPictures();
    MapCounter = 0;
    Modified();
}

void TFormEDPlayer::Button2Click()
{
    TZynPlayerItem* hero = Hero();
    if (!hero)
        return;
    TFormSelFace picker(window());
    PlaceOnOwner(&picker, 180, 44);
    picker.Name = hero->FaceName;
    picker.Index = hero->FaceIndex;
    if (picker.exec() != QDialog::Accepted)
        return;
    hero->FaceName = picker.Name;
    hero->FaceIndex = picker.Index;
    LoadPictures();
    Modified();
}

void TFormEDPlayer::ParameterOpen(int curve)
{
    // The test for a hero comes first, so the dialog is not opened without one. A false result
    // means there is nothing to mark or repaint.
    if (!Hero() || !EditParameterCurves(window(), *Hero(), curve))
        return;
    Modified();
    RepaintGraphs();
}

void TFormEDPlayer::Button3Click()
{
    TZynPlayerItem* hero = Hero();
    if (!hero)
        return;
    TFormEDPlayerExp dialog(window());
    CenterOnOwner(&dialog);
    // The dialog works on copies of the three numbers, which return to the hero only when it is
    // accepted.
    dialog.Primary = hero->ExpPrimary;
    dialog.Secondary = hero->ExpSecondary;
    dialog.Tertiary = hero->ExpTertiary;
    if (dialog.exec() != QDialog::Accepted)
        return;
    hero->ExpPrimary = dialog.Primary;
    hero->ExpSecondary = dialog.Secondary;
    hero->ExpTertiary = dialog.Tertiary;
    Modified();
}

// Replaces the hero's abilities, grades, curves, experience, learned skills, battle animation and
// commands with those of the class. Name, pictures, levels and the equipment ids are not copied.
// Later changes to the class do not reach the hero until this is used again.
void TFormEDPlayer::Button4Click()
{
    TZynPlayerItem* hero = Hero();
    const auto* job = hero ? static_cast<const TZynJobItem*>(FindRecord(DBJob, hero->JobId)) : nullptr;
    if (!job)
        return;
    // The boxes' own handlers store the abilities and, for "2 armes", rebuild the equipment.
    FUi->CheckBox3->setChecked(job->TwoWeapons != 0);
    FUi->CheckBox4->setChecked(job->FixedEquipment != 0);
    FUi->CheckBox5->setChecked(job->ComputerControlled != 0);
    FUi->CheckBox6->setChecked(job->StrongDefence != 0);
    // The bytes are also copied directly, because a box that is already in the right state emits
    // no signal. With 2 in the class and 1 in the hero, the box stays checked and only this copy
    // brings the 2 over.
    hero->TwoWeapons = job->TwoWeapons;
    hero->FixedEquipment = job->FixedEquipment;
    hero->ComputerControlled = job->ComputerControlled;
    hero->StrongDefence = job->StrongDefence;
    RepaintGraphs();
    CopyGrades(FUi->MarkListBox1, *job, *hero, TGradeKind::State);
    CopyGrades(FUi->MarkListBox2, *job, *hero, TGradeKind::Attribute);
    hero->Parameters = job->Parameters;
    hero->ExpPrimary = job->ExpPrimary;
    hero->ExpSecondary = job->ExpSecondary;
    hero->ExpTertiary = job->ExpTertiary;
    // The old entries go first, so the result is the class's list and not a mixture of both.
    hero->Learning->Clear();
    for (int32_t index = 0; index < job->Learning->Count(); ++index) {
        const TZynJobLearningItem* from = job->Learning->GetItem(index);
        // New entries are made in the hero's own list and filled field by field, so editing them
        // later leaves the class unchanged.
        TZynPlayerLearningItem* entry = hero->Learning->Append();
        entry->Level = from->Level;
        entry->SkillId = from->SkillId;
    }
    hero->Animation2Id = job->Animation2Id;
    Poses.Load(hero->Animation2Id);
    for (int32_t slot = 0; slot < TZynBattlerItem::kCommandSlots; ++slot)
        hero->SetBattleCommand(slot, job->GetBattleCommand(slot));
    // The list view still shows the entries from before Clear, so it is rebuilt once the copy is
    // finished.
    FLearnedSkills->Rebuild();
    // Must follow the copy of the curves, from which the totals are computed.
    RepaintGraphs();
    Modified();
}

// ---------------------------------------------------------------------------------------------
// Previews.

void TFormEDPlayer::Timer1Timer()
{
    // The counters only grow, and the painting code derives the frame from them. The face does not
    // move, so its frame is not repainted here.
    ++MapCounter;
    ++Poses.Counter;
    FUi->ScrollFrame1->viewport()->update();
    FUi->ScrollFrame4->viewport()->update();
}

void TFormEDPlayer::ScrollFrame1Paint(QPainter& canvas)
{
    const TZynPlayerItem* hero = Hero();
    // A transparent hero is drawn at 160 of 255, about 63 percent. The value is set at each paint
    // because the same sheet object serves every hero.
    CharSheet.Opacity = hero && hero->Transparent != 0 ? 160 : 255;
    PaintWalkingFrame(canvas, CharSheet, QSize(56, 64), 4, HeroGraphicFrame(MapCounter));
}

void TFormEDPlayer::ScrollFrame2Paint(QPainter& canvas)
{
    // The 48 pixel face is drawn at twice its size on a board of 96 by 96. Placing it at (-4, -4)
    // leaves its first 4 columns and rows outside the frame.
    TCorviaBoard board;
    board.SetSize(2 * kFaceSize, 2 * kFaceSize);
    board.StretchDrawSheet({0, 0, 2 * kFaceSize, 2 * kFaceSize}, FaceSheet, FaceSheet.GetBoundsRect());
    DrawBoardTo(canvas, board, -4, -4);
}

void TFormEDPlayer::ScrollFrame4Paint(QPainter& canvas) { Poses.Paint(canvas); }
