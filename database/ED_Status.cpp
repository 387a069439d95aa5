/*
 * Edits one status record at a time: FillControls copies it into the controls, the connected
 * lambdas and DialEdit21Change store changes and call Modified, and UpdateControls enables what
 * applies to the record. The first status of the list is special: its pose is fixed and most of
 * its settings are locked. A preview shows the status's pose for one battle animation after
 * another, all timed by a single Counter that the timer advances and ShownAnimation may set back.
 * LoadPoses must run whenever the record or its pose changes, since it discards the loaded
 * pictures of the previous pose.
 */
#include "database/ED_Status.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>

#include "TOV_RT/RecordNames.h"
#include "TOV_RT/RuntimeData.h"
#include "TOV_RT/ZD_DataBase.h"
#include "controls/BoardCanvas.h"
#include "controls/ControlUtils.h"
#include "controls/DialEdits.h"
#include "controls/FakeGroupBox.h"
#include "controls/ScrollFrame.h"
#include "controls/SmartListBox.h"
#include "database/AnimationLoop.h"
#include "database/ColorPicker.h"
#include "database/PageChoices.h"
#include "database/PreviewTimer.h"
#include "platform/GlobalReset.h"
#include "platform/qt/CodePageValidator.h"
#include "platform/qt/QtStrings.h"
#include "ui_ED_Status.h"

namespace {

constexpr uint32_t kEDStatusClipboardFormat = 581;
constexpr int kEDStatusTimerInterval = 200;
// The pose index that FillControls forces on the first status; DialEdit21 shows it as 5, because
// it counts from 1.
constexpr int32_t kDeathPose = 4;

TDataListPosition EDStatusPosition;

const GlobalResetEntry kEDStatusReset([] { EDStatusPosition = {}; });

const TDataBasePageRegistration kEDStatusRegistration(TDataBaseTab::Status, &MakeDataBasePage<TFormEDStatus>);

// Takes a row of DBAnimation2 counted from 0, not a record id. A missing list or a row outside it
// gives null, which the callers treat as a pose without a picture.
const TZynBattleMyCharacterItem* PoseOf(int32_t animation, int32_t pose)
{
    if (!DBAnimation2 || animation < 0 || animation >= DBAnimation2->Count())
        return nullptr;
    const auto* record = DBAnimation2->TCatalog::GetItem(animation);
    const auto& poses = *static_cast<const TZynAnimation2Item*>(record)->Poses;
    return static_cast<const TZynBattleMyCharacterItem*>(poses.TCatalog::GetItem(pose));
}

}  // namespace

// DBStatus is dereferenced at once, so it must be set before a page is made. The colour rows and
// AnimationCount are prepared before CreateRecordList, as filling the controls selects a colour
// row and loading the poses relies on the count and on Timer1.
TFormEDStatus::TFormEDStatus(QWidget* owner)
    : TFormDataListPage(owner, *DBStatus, kEDStatusClipboardFormat, EDStatusPosition), FUi(std::make_unique<Ui::TFormEDStatus>())
{
    FUi->setupUi(this);
    FUi->OverEdit1->setValidator(CodePageValidator());
    TScrollFrame* preview = FUi->ScrollFrame1;
    preview->HorzScrollBar().SetVisible(false);
    preview->VertScrollBar().SetVisible(false);
    preview->SetOpaque(true);
    // The border is added on both sides so that exactly one frame of the pose fits inside.
    preview->setFixedSize(kFrameSize + 2 * preview->frameWidth(), kFrameSize + 2 * preview->frameWidth());
    QLabel* const letters[] = {FUi->Image1, FUi->Image2, FUi->Image3, FUi->Image4, FUi->Image5};
    for (int grade = 0; grade < 5; ++grade)
        letters[grade]->setPixmap(
            QPixmap::fromImage(MakeTransparent(QImage(QStringLiteral(":/marks/MARK%1.png").arg(grade)))));

    connect(FUi->OverEdit1, &QLineEdit::textChanged, this, &TFormEDStatus::RecordNameChange);
    // Shared write-back for the plain fields, named by a pointer to member. Signals fired while
    // Updating is set, or without a current record, change nothing.
    const auto store = [this](auto field, auto value) {
        if (Updating || !Status())
            return;
        Status()->*field = value;
        Modified();
    };
    connect(FUi->ComboBox1, &QComboBox::activated, this,
            [store](int row) { store(&TZynStatusItem::Persistent, static_cast<uint8_t>(row)); });
    // The stored colour is the row in the picker, so the order in which BuildColourList adds the
    // rows is part of the record's meaning.
    connect(FUi->ColorPicker1, &QComboBox::activated, this, [store](int row) { store(&TZynStatusItem::Color, row); });
    connect(FUi->ComboBox2, &QComboBox::activated, this,
            [store](int row) { store(&TZynStatusItem::Effect, static_cast<uint8_t>(row)); });
    // The map amounts are chunks 64 and 68, their steps chunks 63 and 67.
    const std::pair<TDialEdit*, int32_t TZynStatusItem::*> edits[] = {
        {FUi->DialEdit1, &TZynStatusItem::Priority},
        {FUi->DialEdit2, &TZynStatusItem::RankA},
        {FUi->DialEdit3, &TZynStatusItem::RankB},
        {FUi->DialEdit4, &TZynStatusItem::RankC},
        {FUi->DialEdit5, &TZynStatusItem::RankD},
        {FUi->DialEdit6, &TZynStatusItem::RankE},
        {FUi->DialEdit7, &TZynStatusItem::TurnLimit},
        {FUi->DialEdit8, &TZynStatusItem::TurnEndChance},
        {FUi->DialEdit9, &TZynStatusItem::HitEndChance},
        {FUi->DialEdit20, &TZynStatusItem::SuccessChance},
        {FUi->DialEdit10, &TZynStatusItem::AttackSkillLimit},
        {FUi->DialEdit11, &TZynStatusItem::IntelligenceSkillLimit},
        {FUi->DialEdit12, &TZynStatusItem::BattleHPPercent},
        {FUi->DialEdit13, &TZynStatusItem::BattleHPPoints},
        {FUi->DialEdit15, &TZynStatusItem::MapHPPoints},
        {FUi->DialEdit14, &TZynStatusItem::MapHPSteps},
        {FUi->DialEdit16, &TZynStatusItem::BattleMPPercent},
        {FUi->DialEdit17, &TZynStatusItem::BattleMPPoints},
        {FUi->DialEdit19, &TZynStatusItem::MapMPPoints},
        {FUi->DialEdit18, &TZynStatusItem::MapMPSteps},
    };
    // The lambda holds copies of the edit and the field, because the table is local to the
    // constructor.
    for (const auto& [edit, field] : edits)
        connect(edit, &TDialEdit::OnChange, this, [store, edit = edit, field = field] { store(field, edit->Value()); });
    const std::pair<QCheckBox*, uint8_t TZynStatusItem::*> boxes[] = {
        {FUi->CheckBox1, &TZynStatusItem::AltersAttack},
        {FUi->CheckBox2, &TZynStatusItem::AltersIntelligence},
        {FUi->CheckBox3, &TZynStatusItem::AltersDefence},
        {FUi->CheckBox4, &TZynStatusItem::AltersAgility},
        {FUi->CheckBox5, &TZynStatusItem::AvoidsAttacks},
        {FUi->CheckBox8, &TZynStatusItem::ReflectsSkills},
        {FUi->CheckBox9, &TZynStatusItem::LocksEquipment},
        {FUi->CheckBox6, &TZynStatusItem::LimitsAttackSkills},
        {FUi->CheckBox7, &TZynStatusItem::LimitsIntelligenceSkills},
    };
    for (const auto& [box, field] : boxes)
        connect(box, &QCheckBox::toggled, this,
                [store, field = field](bool checked) { store(field, static_cast<uint8_t>(checked)); });
    const std::tuple<QRadioButton*, int32_t TZynStatusItem::*, int32_t> radios[] = {
        {FUi->RadioButton1, &TZynStatusItem::ParameterChange, 0},
        {FUi->RadioButton2, &TZynStatusItem::ParameterChange, 1},
        {FUi->RadioButton3, &TZynStatusItem::ParameterChange, 2},
        {FUi->RadioButton4, &TZynStatusItem::HPChangeKind, 0},
        {FUi->RadioButton5, &TZynStatusItem::HPChangeKind, 1},
        {FUi->RadioButton6, &TZynStatusItem::HPChangeKind, 2},
        {FUi->RadioButton7, &TZynStatusItem::MPChangeKind, 0},
        {FUi->RadioButton8, &TZynStatusItem::MPChangeKind, 1},
        {FUi->RadioButton9, &TZynStatusItem::MPChangeKind, 2},
    };
    // Both the button switched on and the one switched off send toggled; only the former stores
    // its tag, so the new choice is not overwritten by the old one.
    for (const auto& [button, field, tag] : radios)
        connect(button, &QRadioButton::toggled, this, [store, field = field, tag = tag](bool checked) {
            if (checked)
                store(field, tag);
        });
    // This edit has its own handler instead of a row in the table: its value is one above the
    // stored pose, and a change must also load other pictures.
    connect(FUi->DialEdit21, &TDialEdit::OnChange, this, &TFormEDStatus::DialEdit21Change);
    connect(preview, &TScrollFrame::OnPaint, this, &TFormEDStatus::ScrollFrame1Paint);

    // A page that cannot read its pictures still opens, with black swatches and blank poses.
    try {
        SystemSheet.SetSize(160, 80);
        BuildColourList();
    } catch (const std::exception&) {
    }
    // Counted once, when the page is made. Without the list it is 0, which ShownAnimation tests
    // before it divides by it.
    AnimationCount = DBAnimation2 ? DBAnimation2->Count() : 0;
    Timer1 = new TPreviewTimer(preview, "Timer1", kEDStatusTimerInterval);
    connect(Timer1, &QTimer::timeout, this, &TFormEDStatus::Timer1Timer);
    CreateRecordList(FUi->DataList, FUi->ButtonMax);
}

TFormEDStatus::~TFormEDStatus() = default;

TZynStatusItem* TFormEDStatus::Status() const { return Current<TZynStatusItem>(); }

// Goes by the row in the list, not by anything stored in the record.
bool TFormEDStatus::IsFirst() const { return DataList->ItemIndex() == 0; }

void TFormEDStatus::BuildColourList()
{
    const std::string name = DBSystem ? DBSystem->SystemGraphic : std::string();
    SystemSheet.LoadFromFile(name.empty() ? std::string() : FindMaterialFile(name, "System", PictureExtensions), false);
    FUi->ColorPicker1->clear();
    for (int32_t line = 0; line < 2; ++line)
        for (int32_t column = 0; column < 10; ++column) {
            const uint8_t index = SystemSheet.GetScanLine(56 + 16 * line)[16 * column];
            const TPaletteEntry& entry = SystemSheet.Palette[index];
            FUi->ColorPicker1->addItem(QString::number(RgbToColor(entry.Red, entry.Green, entry.Blue)));
        }
}

void TFormEDStatus::FillControls()
{
    TZynStatusItem& status = *Status();
    // Done before the controls are filled and LoadPoses runs, as both read BattlePose. The record
    // is changed directly, without a call to Modified.
    if (IsFirst())
        status.BattlePose = kDeathPose;
    FUi->OverEdit1->setText(ToQString(status.Name));
    FUi->ComboBox1->setCurrentIndex(status.Persistent);
    FUi->ColorPicker1->setCurrentIndex(status.Color);
    FUi->ComboBox2->setCurrentIndex(status.Effect);
    FUi->DialEdit1->SetValue(status.Priority);
    FUi->DialEdit2->SetValue(status.RankA);
    FUi->DialEdit3->SetValue(status.RankB);
    FUi->DialEdit4->SetValue(status.RankC);
    FUi->DialEdit5->SetValue(status.RankD);
    FUi->DialEdit6->SetValue(status.RankE);
    FUi->DialEdit7->SetValue(status.TurnLimit);
    FUi->DialEdit8->SetValue(status.TurnEndChance);
    FUi->DialEdit9->SetValue(status.HitEndChance);
    FUi->DialEdit20->SetValue(status.SuccessChance);
    ShowChoice({FUi->RadioButton1, FUi->RadioButton2, FUi->RadioButton3}, status.ParameterChange);
    FUi->CheckBox1->setChecked(status.AltersAttack);
    FUi->CheckBox2->setChecked(status.AltersIntelligence);
    FUi->CheckBox3->setChecked(status.AltersDefence);
    FUi->CheckBox4->setChecked(status.AltersAgility);
    FUi->CheckBox5->setChecked(status.AvoidsAttacks);
    FUi->CheckBox8->setChecked(status.ReflectsSkills);
    FUi->CheckBox9->setChecked(status.LocksEquipment);
    FUi->CheckBox6->setChecked(status.LimitsAttackSkills);
    FUi->DialEdit10->SetValue(status.AttackSkillLimit);
    FUi->CheckBox7->setChecked(status.LimitsIntelligenceSkills);
    FUi->DialEdit11->SetValue(status.IntelligenceSkillLimit);
    ShowChoice({FUi->RadioButton4, FUi->RadioButton5, FUi->RadioButton6}, status.HPChangeKind);
    FUi->DialEdit12->SetValue(status.BattleHPPercent);
    FUi->DialEdit13->SetValue(status.BattleHPPoints);
    FUi->DialEdit15->SetValue(status.MapHPPoints);
    FUi->DialEdit14->SetValue(status.MapHPSteps);
    ShowChoice({FUi->RadioButton7, FUi->RadioButton8, FUi->RadioButton9}, status.MPChangeKind);
    FUi->DialEdit16->SetValue(status.BattleMPPercent);
    FUi->DialEdit17->SetValue(status.BattleMPPoints);
    FUi->DialEdit19->SetValue(status.MapMPPoints);
    FUi->DialEdit18->SetValue(status.MapMPSteps);
    // The edit counts poses from 1 and the record from 0: a stored pose 4 shows as 5, and
    // DialEdit21Change takes the 1 off again.
    FUi->DialEdit21->SetValue(status.BattlePose + 1);
    // Called explicitly because DialEdit21Change returns early while Updating is set, and so
    // cannot be relied on to load the pictures here.
    LoadPoses();
}

// The first status has everything listed here disabled. For the others, each later call adds its
// own condition to that rule, so a dependent control is enabled only if the setting it depends on
// allows it.
void TFormEDStatus::UpdateControls()
{
    const TZynStatusItem* status = Status();
    if (!status)
        return;
    const bool other = !IsFirst();
    SetEnabled(other, {FUi->GroupBox13, FUi->CheckBox5, FUi->CheckBox8, FUi->CheckBox9, FUi->GroupBox4,
                       FUi->DialEdit1, FUi->GroupBox5, FUi->ComboBox2, FUi->GroupBox8, FUi->GroupBox9,
                       FUi->GroupBox10, FUi->Label7, FUi->Label8, FUi->Label9, FUi->Label10, FUi->Label11,
                       FUi->DialEdit7, FUi->DialEdit8, FUi->DialEdit9, FUi->GroupBox11, FUi->RadioButton1,
                       FUi->RadioButton2, FUi->RadioButton3, FUi->GroupBox12, FUi->DialEdit20, FUi->Label12,
                       FUi->GroupBox14, FUi->CheckBox6, FUi->CheckBox7, FUi->DialEdit21, FUi->GroupBox15,
                       FUi->RadioButton4, FUi->RadioButton5, FUi->RadioButton6, FUi->GroupBox18,
                       FUi->RadioButton7, FUi->RadioButton8, FUi->RadioButton9});
    SetEnabled(other && status->ParameterChange < 2, {FUi->CheckBox1, FUi->CheckBox2, FUi->CheckBox3, FUi->CheckBox4});
    SetEnabled(other && status->LimitsAttackSkills, {FUi->DialEdit10, FUi->Label13});
    SetEnabled(other && status->LimitsIntelligenceSkills, {FUi->DialEdit11, FUi->Label14});

    const bool hp = other && status->HPChangeKind < 2;
    SetEnabled(hp, {FUi->GroupBox16, FUi->DialEdit12, FUi->DialEdit13, FUi->Label151, FUi->Label152});
    // The map amounts need Persistent to be 1 as well. With HPChangeKind 1 and Persistent 0,
    // GroupBox16 is enabled but GroupBox17 is not; with HPChangeKind 2 both are disabled.
    SetEnabled(hp && status->Persistent == 1, {FUi->GroupBox17, FUi->DialEdit14, FUi->DialEdit15, FUi->Label153,
                                                FUi->Label154});
    const bool mp = other && status->MPChangeKind < 2;
    SetEnabled(mp, {FUi->GroupBox19, FUi->DialEdit16, FUi->DialEdit17, FUi->Label181, FUi->Label182});
    SetEnabled(mp && status->Persistent == 1, {FUi->GroupBox20, FUi->DialEdit18, FUi->DialEdit19, FUi->Label183,
                                                FUi->Label184});
    // Kinds 1 and 2 share the second caption, which does not matter for 2, as the group is then
    // disabled.
    FUi->GroupBox16->SetCaption(status->HPChangeKind == 0 ? QStringLiteral("Dégâts par tour en combat : ")
                                                          : QStringLiteral("Récupération par tour en combat : "));
    FUi->GroupBox19->SetCaption(status->MPChangeKind == 0 ? QStringLiteral("Dégâts par tour en combat : ")
                                                          : QStringLiteral("Récupération par tour en combat : "));
}

void TFormEDStatus::DialEdit21Change()
{
    if (Updating || !Status())
        return;
    Status()->BattlePose = FUi->DialEdit21->Value() - 1;
    LoadPoses();
    Modified();
}

// ---------------------------------------------------------------------------------------------
// The pose preview.

bool TFormEDStatus::HasPosePicture(int32_t animation) const
{
    // Says only that the pose names a picture. Whether one was really loaded is known from the
    // sheet, through ShowsPicture.
    const TZynBattleMyCharacterItem* pose = Status() ? PoseOf(animation, Status()->BattlePose) : nullptr;
    return pose && !pose->PictureName.empty();
}

void TFormEDStatus::LoadPoses()
{
    // Only the animation shown is loaded, and the first, whose background the preview takes.
    LoadPose(FirstSheet, 0);
    // Marks OtherSheet as out of date. Without this, ShownSheet would go on showing the picture of
    // the previous status or pose when the same animation comes up again.
    ShownSheetAnimation = -1;
    Counter = 0;
    // The preview starts again from the first animation at one without a picture: without one
    // there, it never moves.
    Timer1->SetMoving(AnimationCount > 0 && HasPosePicture(0));
    FUi->ScrollFrame1->viewport()->update();
}

// Loads one row of three frames, which starts at PictureIndex * kFrameSize from the top. A pose
// without a picture clears the sheet, so that nothing of an earlier load remains in it.
void TFormEDStatus::LoadPose(TCorviaSheet& sheet, int32_t animation) const
{
    const TZynBattleMyCharacterItem* item = Status() ? PoseOf(animation, Status()->BattlePose) : nullptr;
    sheet.SetSize(3 * kFrameSize, kFrameSize);
    if (item && !item->PictureName.empty())
        sheet.LoadFromFileAt(FindMaterialFile(item->PictureName, "BattleCharSet", PictureExtensions),
                             {0, item->PictureIndex * kFrameSize}, false);
    else
        sheet.Clear();
}

// Each animation stays for 16 ticks, 3.2 seconds at 200 ms. With 3 animations, Counter 0 to 15
// gives 0, 16 to 31 gives 1, 32 to 47 gives 2, and 48 gives 0 again. On an animation without a
// picture it also sets Counter back to 0, so a call can change the state. It returns 0 then, even
// if the first has no picture either, and -1 only when there are no animations.
int32_t TFormEDStatus::ShownAnimation()
{
    if (AnimationCount == 0)
        return -1;
    const int32_t shown = (Counter / 16) % AnimationCount;
    if (HasPosePicture(shown))
        return shown;
    Counter = 0;
    return 0;
}

// Keeps the first animation loaded for good and one other at a time. The reference for another
// animation is to a shared sheet, whose content is replaced when a different index is asked for.
TCorviaSheet& TFormEDStatus::ShownSheet(int32_t animation)
{
    if (animation == 0)
        return FirstSheet;
    if (animation != ShownSheetAnimation) {
        LoadPose(OtherSheet, animation);
        ShownSheetAnimation = animation;
    }
    return OtherSheet;
}

void TFormEDStatus::Timer1Timer()
{
    ++Counter;
    // Without a picture (none named, or the one named not found) the preview shows its
    // background alone, whatever the frame: it is repainted once, to clear the last picture.
    const int32_t shown = ShownAnimation();
    // The tests run from left to right on purpose: ShownSheet may have to load a picture, so it is
    // called only for an animation that names one.
    if ((shown >= 0 && HasPosePicture(shown) && ShowsPicture(ShownSheet(shown))) || PaintedPicture)
        FUi->ScrollFrame1->viewport()->update();
}

void TFormEDStatus::ScrollFrame1Paint(QPainter& canvas)
{
    // The frames play in the order middle, left, middle, right, so the walk through the strip
    // swings back and forth: Counter 6 gives 6 % 4 = 2, the middle frame again.
    static constexpr int32_t kFrameX[] = {kFrameSize, 0, kFrameSize, 2 * kFrameSize};
    TCorviaBoard board;
    board.SetSize(kFrameSize, kFrameSize);
    // Has to come before Counter is used below, since the call may set it back to 0.
    const int32_t shown = ShownAnimation();
    // The background is the first palette colour of the first animation's sheet, whichever
    // animation is shown, so it stays the same as the preview moves on.
    const uint16_t background = AnimationCount == 0 ? 0 : FirstSheet.HighPalette[0];
    for (int32_t y = 0; y < kFrameSize; ++y)
        std::fill_n(board.GetScanLine(y), kFrameSize, background);
    // Cleared first and set again only if the sheet has a picture. Timer1Timer reads it to decide
    // whether one more repaint is needed to remove the last picture.
    PaintedPicture = false;
    if (shown >= 0) {
        const int32_t frameX = kFrameX[Counter % 4];
        TCorviaSheet& sheet = ShownSheet(shown);
        board.DrawSheet(0, 0, sheet, {frameX, 0, frameX + kFrameSize, kFrameSize});
        PaintedPicture = ShowsPicture(sheet);
    }
    DrawBoardTo(canvas, board, 0, 0);
}
