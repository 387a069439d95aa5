/*
 * Edits one skill record at a time: FillControls copies the record into the controls, the handlers
 * wired in the constructor write a change back and call Modified, and UpdateControls adapts the
 * visible groups and their wording to the record. Nothing is written back while Updating is set or
 * without a current record. Two previews run beside the settings: the skill's animation, and one
 * hero's pose, which is either a strip of pictures or an animation. The timers move the frame
 * counters on and ask for a repaint; the paint methods read those counters. FollowPreviews starts
 * and stops the timers by what is visible, so visibility must be settled first.
 */
#include "database/ED_Skill.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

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
#include "controls/Slider.h"
#include "controls/SmartListBox.h"
#include "database/BattleScene.h"
#include "database/GradeLists.h"
#include "database/PageChoices.h"
#include "database/PreviewTimer.h"
#include "database/SelCBASkill.h"
#include "platform/GlobalReset.h"
#include "platform/Numbers.h"
#include "platform/qt/CodePageValidator.h"
#include "platform/qt/QtStrings.h"
#include "platform/qt/WindowPosition.h"
#include "shell/RecordBoxes.h"
#include "shell/SelSound.h"
#include "shell/SelSwitch.h"
#include "ui_ED_Skill.h"

namespace {

constexpr uint32_t kEDSkillClipboardFormat = 575;
constexpr int kStripInterval = 200;
constexpr int32_t kPoseSize = 48;
// Types 0 to 3 are the fixed rows of ComboBox1. A type from 4 on stands for a battle command that
// the constructor appends, and UpdateControls shows it like type 0.
constexpr int32_t kFixedTypes = 4;
constexpr int32_t kSkillSubsetCommand = 2;

// Lives outside the page and is handed to the base class by the constructor, so it does not depend
// on the life of one page object; kEDSkillReset puts it back to its default.
TDataListPosition EDSkillPosition;

const GlobalResetEntry kEDSkillReset([] { EDSkillPosition = {}; });

const TDataBasePageRegistration kEDSkillRegistration(TDataBaseTab::Skill, &MakeDataBasePage<TFormEDSkill>);

// Fixes the widget so that size by size pixels remain inside its border: with a border of 2, a
// size of 48 gives 52 by 52. The bars are hidden because they would take part of that room.
void EDSkillSetUpFrame(TScrollFrame* frame, int32_t size)
{
    frame->HorzScrollBar().SetVisible(false);
    frame->VertScrollBar().SetVisible(false);
    frame->SetOpaque(true);
    frame->setFixedSize(size + 2 * frame->frameWidth(), size + 2 * frame->frameWidth());
}

}  // namespace

// DBSkill is dereferenced at once, so it must be set before a page is made, whereas DBBattle may
// be null. Both timers are created before CreateRecordList, because FollowPreviews, which
// UpdateControls calls, uses their pointers without testing them.
TFormEDSkill::TFormEDSkill(QWidget* owner)
    : TFormDataListPage(owner, *DBSkill, kEDSkillClipboardFormat, EDSkillPosition), FUi(std::make_unique<Ui::TFormEDSkill>())
{
    FUi->setupUi(this);
    FUi->OverEdit1->setValidator(CodePageValidator());
    FUi->OverEdit2->setValidator(CodePageValidator());
    EDSkillSetUpFrame(FUi->ScrollFrame1, kPoseSize);
    FUi->AnimationArea->SetOpaque(true);
    PoseSheet.SetSize(3 * kPoseSize, kPoseSize);

    connect(FUi->OverEdit1, &QLineEdit::textChanged, this, &TFormEDSkill::RecordNameChange);
    // Shared write-back for the plain fields: the caller names the field by a pointer to member.
    // The guard keeps a signal fired while the controls are being filled from writing to the
    // record or marking it as modified.
    const auto store = [this](auto field, auto value) {
        if (Updating || !Skill())
            return;
        Skill()->*field = value;
        Modified();
    };
    connect(FUi->OverEdit2, &QLineEdit::textChanged, this,
            [store](const QString& text) { store(&TZynSkillItem::Description, ToStdString(text)); });
    // The activated signal comes from a choice by the user only, not from setCurrentIndex, so
    // filling the boxes does not reach these three handlers.
    connect(FUi->ComboBox1, &QComboBox::activated, this, &TFormEDSkill::ComboBox1Change);
    connect(FUi->ComboBox2, &QComboBox::activated, this, &TFormEDSkill::ComboBox2Change);
    connect(FUi->ComboBox4, &QComboBox::activated, this, &TFormEDSkill::ComboBox4Change);
    const std::pair<TDialEdit*, int32_t TZynSkillItem::*> edits[] = {
        {FUi->DialEdit1, &TZynSkillItem::Cost},
        {FUi->DialEdit4, &TZynSkillItem::CostPercent},
        {FUi->DialEdit2, &TZynSkillItem::EffectRating},
        {FUi->DialEdit3, &TZynSkillItem::SuccessChance},
    };
    // The edit and the field are copied into the lambda, because the table they come from is gone
    // once the constructor returns.
    for (const auto& [edit, field] : edits)
        connect(edit, &TDialEdit::OnChange, this, [store, edit = edit, field = field] { store(field, edit->Value()); });
    const std::pair<QCheckBox*, uint8_t TZynSkillItem::*> boxes[] = {
        {FUi->CheckBox1, &TZynSkillItem::AffectsHP},
        {FUi->CheckBox2, &TZynSkillItem::AffectsMP},
        {FUi->CheckBox3, &TZynSkillItem::AffectsAttack},
        {FUi->CheckBox4, &TZynSkillItem::AffectsDefence},
        {FUi->CheckBox5, &TZynSkillItem::AffectsIntelligence},
        {FUi->CheckBox6, &TZynSkillItem::AffectsAgility},
        {FUi->CheckBox7, &TZynSkillItem::Absorbed},
        {FUi->CheckBox8, &TZynSkillItem::IgnoresDefence},
        {FUi->CheckBox9, &TZynSkillItem::ChangesResistance},
        {FUi->CheckBoxS1, &TZynSkillItem::OnMap},
        {FUi->CheckBoxS2, &TZynSkillItem::InBattle},
    };
    for (const auto& [box, field] : boxes)
        connect(box, &QCheckBox::toggled, this,
                [store, field = field](bool checked) { store(field, static_cast<uint8_t>(checked)); });
    const std::tuple<QRadioButton*, void (TFormEDSkill::*)(int32_t), int32_t> radios[] = {
        {FUi->RadioButton1, &TFormEDSkill::CostKindClick, 0},
        {FUi->RadioButton2, &TFormEDSkill::CostKindClick, 1},
        {FUi->RadioButton9, &TFormEDSkill::StateModeClick, 0},
        {FUi->RadioButton10, &TFormEDSkill::StateModeClick, 1},
    };
    // One click toggles two buttons of a group, the one switched on and the one switched off. Only
    // the one switched on may store its tag, otherwise the old choice could overwrite the new one.
    for (const auto& [button, handler, tag] : radios)
        connect(button, &QRadioButton::toggled, this, [this, handler = handler, tag = tag](bool checked) {
            if (checked)
                (this->*handler)(tag);
        });
    TSlider* const sliders[] = {FUi->Slider1, FUi->Slider2, FUi->Slider3};
    for (int32_t slider = 0; slider < 3; ++slider)
        connect(sliders[slider], &TSlider::OnChange, this, [this, slider] { SliderChange(slider); });
    connect(FUi->MarkListBox1, &TMarkListBox::OnClickMark, this, &TFormEDSkill::MarkListBox1ClickMark);
    connect(FUi->MarkListBox2, &TMarkListBox::OnClickMark, this, &TFormEDSkill::MarkListBox2ClickMark);
    connect(FUi->DashBox1, &TDashBox::OnClick, this, &TFormEDSkill::DashBox1Click);
    connect(FUi->DashBox2, &TDashBox::OnClick, this, &TFormEDSkill::DashBox2Click);
    connect(FUi->Button4, &QPushButton::clicked, this, &TFormEDSkill::Button4Click);
    connect(FUi->AnimationArea, &TOpaquePaintBox::OnPaint, this, &TFormEDSkill::AnimationAreaPaint);
    connect(FUi->ScrollFrame1, &TScrollFrame::OnPaint, this, &TFormEDSkill::ScrollFrame1Paint);

    // The skill-subset commands of the battle settings follow the four fixed types.
    if (DBBattle)
        for (int32_t index = 0; index < DBBattle->Commands->Count(); ++index) {
            // The row in the box is the value stored in Type, so the order of the appended rows
            // matters. With commands of kinds 0, 2, 1, 2, the second command becomes type 4 and
            // the fourth becomes type 5.
            const auto* command = static_cast<const TZynBattleCMDItem*>(DBBattle->Commands->TCatalog::GetItem(index));
            if (command->Kind == kSkillSubsetCommand)
                FUi->ComboBox1->addItem(ToQString(command->Name));
        }
    FillRecordBox(FUi->ComboBox4, DBAnimation);
    FillCheckList(FUi->MarkListBox1, DBStatus);
    FillCheckList(FUi->MarkListBox2, DBAttrib);

    // Timer1 steps the picture strip of a pose every 200 ms. AnimationTimer serves the skill's
    // animation and a pose that is itself an animation, each with its own loop.
    Timer1 = new TPreviewTimer(this, "Timer1", kStripInterval);
    connect(Timer1, &QTimer::timeout, this, &TFormEDSkill::Timer1Timer);
    AnimationTimer = new TPreviewTimer(this, "AnimationTimer", TAnimationLoop::kFrameInterval);
    connect(AnimationTimer, &QTimer::timeout, this, &TFormEDSkill::AnimationTimerTimer);
    CreateRecordList(FUi->DataList, FUi->ButtonMax);
}

// Defined here, where the Ui class is complete: the header only declares it, and the unique_ptr
// needs the full type to delete it.
TFormEDSkill::~TFormEDSkill() = default;

TZynSkillItem* TFormEDSkill::Skill() const { return Current<TZynSkillItem>(); }

// ---------------------------------------------------------------------------------------------
// The record and the controls.

void TFormEDSkill::FillControls()
{
    // Needs a current record, as the pointer is not tested. The repairs that follow change the
    // record itself, without calling Modified, so that the controls and previews below find usable
    // values.
    TZynSkillItem& skill = *Skill();
    const int32_t heroes = DBPlayer ? DBPlayer->Count() : 0;
    // Gives the skill one entry per hero: with 3 heroes and 1 entry, 2 are appended and reset.
    // Entries beyond the number of heroes are left in place.
    while (skill.Animations->Count() < heroes)
        skill.Animations->Append()->Reset();
    if (skill.ShownHero >= heroes)
        skill.ShownHero = 0;
    // A type can point past the last row when there are fewer matching battle commands than the
    // record expects; it then falls back to type 0.
    if (skill.Type >= FUi->ComboBox1->count())
        skill.Type = 0;
    if (IsMissingRecord(DBAnimation, skill.AnimationId))
        skill.AnimationId = 1;

    FUi->OverEdit1->setText(ToQString(skill.Name));
    FUi->OverEdit2->setText(ToQString(skill.Description));
    FUi->ComboBox1->setCurrentIndex(skill.Type);
    ShowChoice({FUi->RadioButton1, FUi->RadioButton2}, skill.CostInPercent);
    FUi->DialEdit1->SetValue(skill.Cost);
    FUi->DialEdit4->SetValue(skill.CostPercent);
    FUi->ComboBox2->setCurrentIndex(skill.Target);
    ShowRecordId(FUi->ComboBox4, skill.AnimationId);
    const int32_t positions[] = {skill.AttackInfluence, skill.IntelligenceInfluence, skill.Variance};
    TSlider* const sliders[] = {FUi->Slider1, FUi->Slider2, FUi->Slider3};
    QLabel* const texts[] = {FUi->StaticText1, FUi->StaticText2, FUi->StaticText3};
    // The label takes its number from the slider rather than from the record, so it shows the
    // position the slider really took.
    for (int slider = 0; slider < 3; ++slider) {
        sliders[slider]->SetPosition(positions[slider]);
        texts[slider]->setText(QString::number(sliders[slider]->Position()));
    }
    FUi->DialEdit2->SetValue(skill.EffectRating);
    FUi->DialEdit3->SetValue(skill.SuccessChance);
    FUi->CheckBox1->setChecked(skill.AffectsHP);
    FUi->CheckBox2->setChecked(skill.AffectsMP);
    FUi->CheckBox3->setChecked(skill.AffectsAttack);
    FUi->CheckBox4->setChecked(skill.AffectsDefence);
    FUi->CheckBox5->setChecked(skill.AffectsIntelligence);
    FUi->CheckBox6->setChecked(skill.AffectsAgility);
    FUi->CheckBox7->setChecked(skill.Absorbed);
    FUi->CheckBox8->setChecked(skill.IgnoresDefence);
    FUi->CheckBox9->setChecked(skill.ChangesResistance);
    FUi->CheckBoxS1->setChecked(skill.OnMap);
    FUi->CheckBoxS2->setChecked(skill.InBattle);
    ShowChoice({FUi->RadioButton9, FUi->RadioButton10}, skill.StateMode);
    ShowGrades(FUi->MarkListBox1, skill, TGradeKind::State);
    ShowGrades(FUi->MarkListBox2, skill, TGradeKind::Attribute);
    // A negative frame is a lead-in during which AnimationAreaPaint draws black. ComboBox4Change
    // starts at -2 instead, nearer to the first frame.
    SkillLoop.Frame = -10;
    SkillGraphic.SetAnimation(AnimationAt(skill.AnimationId), false, false);
    LoadHeroPose();
}

// Types 0 and 4 upwards show the normal settings. Types 1 and 2 show GroupBox17 with
// PanelSpecial1; type 3 shows GroupBox16, GroupBox17 and GroupBox18 with PanelSpecial2. A type 5,
// for instance, gets exactly the layout of type 0.
void TFormEDSkill::UpdateControls()
{
    const TZynSkillItem* skill = Skill();
    if (!skill)
        return;
    const int32_t type = skill->Type;
    const bool normal = type == 0 || type >= kFixedTypes;
    FUi->GroupBox15->setVisible(normal);
    FUi->PanelNormal->setVisible(normal);
    FUi->GroupBox16->setVisible(type == 3);
    FUi->GroupBox17->setVisible(type >= 1 && type <= 3);
    FUi->GroupBox18->setVisible(type == 3);
    FUi->PanelSpecial1->setVisible(type == 1 || type == 2);
    FUi->PanelSpecial2->setVisible(type == 3);
    FUi->DialEdit1->setEnabled(skill->CostInPercent == 0);
    FUi->DialEdit4->setEnabled(skill->CostInPercent == 1);

    FUi->DashBox1->SetText(ToQString(skill->Sound.Name));
    const auto* switchItem = static_cast<const TZynSwitchItem*>(FindRecord(DBSwitch, skill->SwitchId));
    FUi->DashBox2->SetText(switchItem ? ToQString(switchItem->GetDisplayName()) : QString());

    // Targets 0 and 1 take one wording, higher ones the opposite. The two radio buttons swap their
    // captions but not their stored values: StateMode 0 reads "Inflige" for target 1 and "Retire"
    // for target 2.
    const bool enemies = skill->Target <= 1;
    FUi->GroupBox11->SetCaption(enemies ? QStringLiteral("Diminuer : ") : QStringLiteral("Augmenter : "));
    FUi->GroupBox13->SetCaption(enemies ? QStringLiteral("Attributs : ") : QStringLiteral("Résistance : "));
    FUi->CheckBox9->setText(enemies ? QStringLiteral("Diminuer la résistance") : QStringLiteral("Augmenter la résistance"));
    FUi->RadioButton9->setText(enemies ? QStringLiteral("Inflige") : QStringLiteral("Retire"));
    FUi->RadioButton10->setText(enemies ? QStringLiteral("Retire") : QStringLiteral("Inflige"));
    // Must stay after the setVisible calls above, since it asks whether the previews are visible.
    FollowPreviews();
}

// ---------------------------------------------------------------------------------------------
// Edit handlers.

void TFormEDSkill::ComboBox1Change()
{
    if (Updating || !Skill())
        return;
    Skill()->Type = static_cast<uint8_t>(FUi->ComboBox1->currentIndex());
    Modified();
}

void TFormEDSkill::ComboBox2Change()
{
    if (Updating || !Skill())
        return;
    Skill()->Target = static_cast<uint8_t>(FUi->ComboBox2->currentIndex());
    Modified();
}

void TFormEDSkill::ComboBox4Change()
{
    if (Updating || !Skill())
        return;
    Skill()->AnimationId = ChosenRecordId(FUi->ComboBox4, Skill()->AnimationId);
    SkillLoop.Frame = -2;
    // The graphic has to change together with the id: AnimationAreaPaint takes the frame count
    // from the record's animation but the pictures from SkillGraphic.
    SkillGraphic.SetAnimation(AnimationAt(Skill()->AnimationId), false, false);
    Modified();
}

void TFormEDSkill::CostKindClick(int32_t tag)
{
    if (Updating || !Skill())
        return;
    Skill()->CostInPercent = tag;
    Modified();
}

void TFormEDSkill::StateModeClick(int32_t tag)
{
    if (Updating || !Skill())
        return;
    Skill()->StateMode = tag;
    Modified();
}

// The label is updated before the guard, so it follows the slider even when nothing is stored. The
// three arrays and the index bound in the constructor share one order: attack, intelligence,
// variance.
void TFormEDSkill::SliderChange(int32_t slider)
{
    TSlider* const sliders[] = {FUi->Slider1, FUi->Slider2, FUi->Slider3};
    QLabel* const texts[] = {FUi->StaticText1, FUi->StaticText2, FUi->StaticText3};
    const int32_t position = sliders[slider]->Position();
    texts[slider]->setText(QString::number(position));
    if (Updating || !Skill())
        return;
    int32_t TZynSkillItem::*const fields[] = {&TZynSkillItem::AttackInfluence, &TZynSkillItem::IntelligenceInfluence,
                                              &TZynSkillItem::Variance};
    Skill()->*fields[slider] = position;
    Modified();
}

void TFormEDSkill::MarkListBox1ClickMark()
{
    if (Updating || !Skill())
        return;
    StoreGrades(FUi->MarkListBox1, *Skill(), TGradeKind::State);
    Modified();
}

void TFormEDSkill::MarkListBox2ClickMark()
{
    if (Updating || !Skill())
        return;
    StoreGrades(FUi->MarkListBox2, *Skill(), TGradeKind::Attribute);
    Modified();
}

void TFormEDSkill::DashBox1Click()
{
    TZynSkillItem* skill = Skill();
    if (!skill)
        return;
    TFormSelSound picker(window());
    PlaceOnOwner(&picker, 360, 48);
    // The dialog works on its own copy of the sound, so leaving it without accepting keeps the
    // record as it was.
    picker.Sound.Assign(skill->Sound);
    if (picker.exec() != QDialog::Accepted)
        return;
    skill->Sound.Assign(picker.Sound);
    Modified();
}

void TFormEDSkill::DashBox2Click()
{
    TZynSkillItem* skill = Skill();
    if (!skill)
        return;
    TFormSelSwitch picker(window());
    PlaceOnOwner(&picker, 412, 48);
    picker.SwitchId = skill->SwitchId;
    if (picker.exec() == QDialog::Accepted) {
        skill->SwitchId = picker.SwitchId;
        Modified();
    }
    // A change made to the data inside the dialog counts even when the choice is cancelled.
    // UpdateControls then reads the name of the switch again, whatever the answer.
    if (picker.DataChanged)
        Modified();
    UpdateControls();
}

void TFormEDSkill::Button4Click()
{
    TZynSkillItem* skill = Skill();
    if (!skill)
        return;
    // While this is set, ScrollFrame1Paint draws black in place of a pose that is an animation.
    // The inner block destroys the dialog before the pose is loaded again; LoadHeroPose only
    // schedules its repaint, so the flag can be cleared afterwards.
    DialogOpen = true;
    {
        TFormSelCBASkill dialog(window());
        dialog.Prepare(*skill);
        dialog.setWindowTitle(
            ToQString(Format("Paramètres d'animation de la compétence %s", skill->Name)));
        PlaceOnOwner(&dialog, 48, 48);
        dialog.exec();
    }
    LoadHeroPose();
    Modified();
    DialogOpen = false;
}

// ---------------------------------------------------------------------------------------------
// The previews.

const TZynBattleMyCharacterItem* TFormEDSkill::HeroPose() const
{
    const TZynSkillItem* skill = Skill();
    // ShownHero has to be valid in both lists: Animations is extended by FillControls only, so it
    // can be shorter than the list of heroes. A null result makes the preview black and stops its
    // timer.
    if (!skill || skill->ShownHero < 0 || !DBPlayer || skill->ShownHero >= DBPlayer->Count() ||
        skill->ShownHero >= skill->Animations->Count())
        return nullptr;
    // The hero supplies the set of poses and the skill's entry for that hero supplies the index in
    // it: for ShownHero 2, the third hero's Animation2Id and the Pose of the third entry.
    const TZynPlayerItem* hero = DBPlayer->GetItem(skill->ShownHero);
    return PoseAt(Animation2At(hero->Animation2Id), skill->Animations->GetItem(skill->ShownHero)->Pose);
}

// Prepares the data that ScrollFrame1Paint needs for the pose's kind. RepairAnimation2 runs first
// because HeroPose reads the hero's Animation2Id afterwards. For kind 0, one row of the picture is
// loaded: PictureIndex 3 starts at y = 3 * 48 = 144.
void TFormEDSkill::LoadHeroPose()
{
    TZynSkillItem* skill = Skill();
    if (skill && skill->ShownHero >= 0 && DBPlayer && skill->ShownHero < DBPlayer->Count())
        RepairAnimation2(*DBPlayer->GetItem(skill->ShownHero));
    const TZynBattleMyCharacterItem* pose = HeroPose();
    if (pose && pose->Kind == 0) {
        PoseSheet.LoadFromFileAt(
            pose->PictureName.empty() ? std::string() : FindMaterialFile(pose->PictureName, "BattleCharSet", PictureExtensions),
            {0, pose->PictureIndex * kPoseSize}, false);
        StripCounter = 0;
    } else if (pose && pose->Kind == 1) {
        PoseGraphic.SetAnimation(AnimationAt(pose->AnimationId), false, false);
    }
    FUi->ScrollFrame1->viewport()->update();
}

void TFormEDSkill::FollowPreviews()
{
    // Both previews show with the settings of a normal skill only.
    const bool poseShown = FUi->ScrollFrame1->isVisibleTo(this);
    const TZynBattleMyCharacterItem* pose = HeroPose();
    Timer1->SetMoving(poseShown && pose && pose->Kind == 0 && ShowsPicture(PoseSheet));
    // One timer drives two previews, so it has to run as long as either of them moves; hiding one
    // must not stop the other.
    AnimationTimer->SetMoving((FUi->AnimationArea->isVisibleTo(this) && AnimationMoves(SkillGraphic)) ||
                              (poseShown && pose && pose->Kind == 1 && AnimationMoves(PoseGraphic)));
}

void TFormEDSkill::Timer1Timer()
{
    const TZynBattleMyCharacterItem* pose = HeroPose();
    if (!pose || pose->Kind == 1)
        return;
    ++StripCounter;
    // The counter moves at each tick, but a repaint is asked for only when the tick leads to
    // another picture of the strip.
    if (StripMoved(StripCounter))
        FUi->ScrollFrame1->viewport()->update();
}

void TFormEDSkill::AnimationTimerTimer()
{
    if (const TZynSkillItem* skill = Skill(); skill && AnimationAt(skill->AnimationId)) {
        const int32_t count = AnimationAt(skill->AnimationId)->GetFrameCount();
        // The frame shown is compared before and after the step, which avoids repainting while the
        // visible picture stays the same.
        const int32_t shown = SkillLoop.Shown(count);
        SkillLoop.Advance(count);
        if (SkillLoop.Shown(count) != shown)
            FUi->AnimationArea->update();
    }
    const TZynBattleMyCharacterItem* pose = HeroPose();
    if (pose && pose->Kind == 1 && AnimationAt(pose->AnimationId)) {
        // The pose keeps its last frame through the pause.
        const int32_t last = AnimationAt(pose->AnimationId)->GetFrameCount() - 1;
        // With 8 frames, last is 7: frames 8 and 9 both clamp to 7 and cause no repaint, and all
        // negative frames count as -1. An animation without frames gives last = -1, still a valid
        // range for clamp.
        const int32_t shown = std::clamp(PoseLoop.Frame, -1, last);
        PoseLoop.Advance(last + 1);
        if (std::clamp(PoseLoop.Frame, -1, last) != shown)
            FUi->ScrollFrame1->viewport()->update();
    }
}

void TFormEDSkill::AnimationAreaPaint(QPainter& canvas)
{
    const int32_t width = FUi->AnimationArea->width();
    const int32_t height = FUi->AnimationArea->height();
    const TZynSkillItem* skill = Skill();
    const TZynAnimationItem* animation = skill ? AnimationAt(skill->AnimationId) : nullptr;
    // Outside 0 to count - 1 the area is black, so this preview goes dark in the pause between two
    // runs, unlike the pose, which holds its last frame.
    if (FSkillPainting && animation && SkillLoop.Frame >= 0 && SkillLoop.Frame < animation->GetFrameCount()) {
        try {
            PaintAnimationFrame(canvas, SkillGraphic, SkillLoop.Frame, 2 * width, 2 * height, width,
                                AnimationCentreY(*animation, height, height / 2), {0, 0, width, height});
            return;
        } catch (const std::exception&) {
            // Nothing here sets the flag again, so after one failure this page paints black
            // instead of failing at each repaint. FPosePainting does the same for the pose.
            FSkillPainting = false;
        }
    }
    canvas.fillRect(0, 0, width, height, Qt::black);
}

void TFormEDSkill::ScrollFrame1Paint(QPainter& canvas)
{
    const TZynBattleMyCharacterItem* pose = FPosePainting ? HeroPose() : nullptr;
    try {
        if (pose && pose->Kind == 0) {
            TCorviaBoard board;
            board.SetSize(kPoseSize, kPoseSize);
            // The sheet holds three pictures of 48 pixels side by side, so strip frame 2 is cut
            // out from x = 96 to 144.
            const int32_t frameX = StripFrame(StripCounter) * kPoseSize;
            board.DrawSheet(0, 0, PoseSheet, {frameX, 0, frameX + kPoseSize, kPoseSize});
            DrawBoardTo(canvas, board, 0, 0);
            return;
        }
        const TZynAnimationItem* animation = pose && pose->Kind == 1 ? AnimationAt(pose->AnimationId) : nullptr;
        if (animation && !DialogOpen && PoseLoop.Frame >= 0 && animation->GetFrameCount() > 0) {
            const int32_t frame = std::min(PoseLoop.Frame, animation->GetFrameCount() - 1);
            PaintAnimationFrame(canvas, PoseGraphic, frame, kPoseSize, kPoseSize, kPoseSize / 2, kPoseSize / 2,
                                {0, 0, kPoseSize, kPoseSize});
            return;
        }
    } catch (const std::exception&) {
        FPosePainting = false;
    }
    // Reached without a pose, during the lead-in of its animation, while the per-hero dialog hides
    // that animation, and after a failed drawing.
    canvas.fillRect(0, 0, kPoseSize, kPoseSize, Qt::black);
}
