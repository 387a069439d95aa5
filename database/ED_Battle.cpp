/*
 * Edits the battle settings in DBBattle together with the battle position and commands of the hero
 * chosen in the list, and previews them as a battle scene. Handlers write straight into the
 * records and call Modified, while UpdateControls carries the settings back to the controls and
 * enables those that apply. FUpdating is raised while code sets the controls, so that their
 * signals are not taken for edits. FHero is the hero that the command boxes, the painting and the
 * drag share, and changing it ends a drag and clears the selection. Painting redraws the scene
 * from the current records each time.
 */
#include "database/ED_Battle.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

#include "TOV_RT/RecordNames.h"
#include "TOV_RT/Routines.h"
#include "TOV_RT/RuntimeData.h"
#include "TOV_RT/ZD_DataBase.h"
#include "TOV_RT/ZD_Event.h"
#include "TOV_RT/ZD_MapTree.h"
#include "controls/OpaquePaint.h"
#include "controls/SmartListBox.h"
#include "database/SelBattleCMD.h"
#include "events/EvCmdBase.h"
#include "events/EventCommands.h"
#include "platform/GlobalReset.h"
#include "platform/Numbers.h"
#include "platform/qt/QtStrings.h"
#include "platform/qt/WindowPosition.h"
#include "shell/DataBaseUtils.h"
#include "shell/RecordBoxes.h"
#include "ui_ED_Battle.h"

namespace {

constexpr uint16_t kWhite = 0xFFFF;

// What the page keeps for the run.
struct TBattlePageValues {
    // The destructor stores the list position and group here and the next page's constructor reads
    // them back. The reset entry below clears them.
    TDataListPosition Position;
    int32_t GroupRow = 0;
};
TBattlePageValues Values;

const GlobalResetEntry kEDBattleReset([] { Values = {}; });

const TDataBasePageRegistration kEDBattleRegistration(TDataBaseTab::Battle, &MakeDataBasePage<TFormEDBattle>);

// Raises a flag for the length of a scope, also when an exception leaves it. It puts back the
// earlier value instead of false, so an inner scope cannot lower the flag while an outer one still
// needs it.
class TUpdating {
public:
    explicit TUpdating(bool& flag) : FFlag(flag), FWas(flag) { FFlag = true; }
    ~TUpdating() { FFlag = FWas; }
    TUpdating(const TUpdating&) = delete;
    TUpdating& operator=(const TUpdating&) = delete;

private:
    bool& FFlag;
    bool FWas;
};

const TCatalog* BattleCommands() { return DBBattle ? DBBattle->Commands.get() : nullptr; }

// A multiple of Step: a remainder of more than half a step goes up.
int32_t RoundToStep(int32_t value, int32_t step)
{
    // With step 4, 11 has remainder 3 and becomes 12, while 10 has remainder 2, exactly half, and
    // goes down to 8. With step 1 the value is unchanged.
    const int32_t remainder = value % step;
    return value - remainder + (2 * remainder > step ? step : 0);
}

}  // namespace

// ---------------------------------------------------------------------------------------------

TBattleCommandBoxes::TBattleCommandBoxes(const std::array<QComboBox*, kSlots>& boxes) : FBoxes(boxes) {}

int32_t TBattleCommandBoxes::RepairSlots(TZynBattlerItem& record, const TCatalog* commands)
{
    // The list runs to the first slot that holds no id; of it, only the commands that still exist
    // stay, in their order.
    int32_t filled = 0;
    // The list is packed in place. filled never runs ahead of slot, so no id is overwritten before
    // it has been read. With 9 deleted, the slots 3, 9, 5, 0 become 3, 5, 0, -1 and filled is 2.
    for (int32_t slot = 0; slot < kSlots && record.GetBattleCommand(slot) >= 1; ++slot) {
        const int32_t id = record.GetBattleCommand(slot);
        if (FindRecord(commands, id))
            record.SetBattleCommand(filled++, id);
    }
    // The first free slot gets 0, meaning open for a choice, and those behind it get -1. When all
    // slots are taken the loop does nothing.
    for (int32_t slot = filled; slot < kSlots; ++slot)
        record.SetBattleCommand(slot, slot == filled ? 0 : -1);
    return filled;
}

// Rebuilds all boxes from the record. It repairs the slots first, so merely showing a hero can
// change his record.
void TBattleCommandBoxes::Fill(TZynBattlerItem& record)
{
    const TCatalog* commands = BattleCommands();
    const int32_t filled = RepairSlots(record, commands);
    for (int32_t slot = 0; slot < kSlots; ++slot) {
        QComboBox* box = FBoxes[slot];
        std::vector<int32_t>& candidates = FCandidates[slot];
        box->clear();
        candidates.clear();
        // The filled slots and the first free one can be used, so the list grows without gaps.
        // With two commands, boxes 0 to 2 are enabled and the others stay empty.
        box->setEnabled(slot <= filled);
        if (slot > filled)
            continue;
        QStringList names = {QStringLiteral("(Aucune commande)")};
        // FCandidates holds the id behind each row of the box, with 0 for the first row. Names and
        // ids must be added in step, since Choose looks up the id by row.
        candidates.push_back(0);
        for (int32_t index = 0; commands && index < commands->Count(); ++index) {
            const int32_t id = commands->IdAt(index);
            // A command held by another slot is not offered, which prevents choosing it twice. The
            // slot's own command stays in its list.
            bool heldElsewhere = false;
            for (int32_t other = 0; other < filled; ++other)
                heldElsewhere |= other != slot && record.GetBattleCommand(other) == id;
            if (heldElsewhere)
                continue;
            names.append(ToQString(commands->NameAt(index)));
            candidates.push_back(id);
        }
        FillNameBox(box, names);
        const auto own = std::find(candidates.begin(), candidates.end(), record.GetBattleCommand(slot));
        // If the slot's id is not on offer, as when two slots hold the same id, the first row is
        // shown.
        box->setCurrentIndex(own == candidates.end() ? 0 : static_cast<int>(own - candidates.begin()));
    }
}

void TBattleCommandBoxes::Choose(TZynBattlerItem& record, int32_t slot)
{
    const int row = FBoxes[slot]->currentIndex();
    const std::vector<int32_t>& candidates = FCandidates[slot];
    // A row outside the candidates counts as no command. Fill then repacks the list: clearing slot
    // 1 of 3, 5, 7 ends the list there and leaves 3, 0, -1.
    record.SetBattleCommand(slot, row >= 0 && row < static_cast<int>(candidates.size()) ? candidates[row] : 0);
    Fill(record);
}

// ---------------------------------------------------------------------------------------------

QPoint TFormEDBattle::DragHero(QPoint hero, QPoint& last, QPoint pointer, int32_t step)
{
    // Moves the hero by whole steps once the pointer is more than half a step from the last one.
    // With step 4 and the pointer 7 to the right, he goes 8 to the right within the limits, and
    // last moves 8 too. Keeping the difference of 1 in last stops small moves from being lost or
    // adding up. At a limit last stands still, so the hero turns back only when the pointer has
    // come back as well.
    int32_t x = hero.x(), y = hero.y();
    while (2 * (pointer.x() - last.x()) > step && x < kMaxX) {
        x += step;
        last.rx() += step;
    }
    while (2 * (last.x() - pointer.x()) > step && x > kMinX) {
        x -= step;
        last.rx() -= step;
    }
    while (2 * (pointer.y() - last.y()) > step && y < kMaxY) {
        y += step;
        last.ry() += step;
    }
    while (2 * (last.y() - pointer.y()) > step && y > kMinY) {
        y -= step;
        last.ry() -= step;
    }
    // Rounding brings a position set in single pixels back to the grid, so 101 moved by 4 gives
    // 104. The clamp comes last, because rounding can go past a limit.
    return {Clamp(RoundToStep(x, step), kMinX, kMaxX), Clamp(RoundToStep(y, step), kMinY, kMaxY)};
}

TFormEDBattle::TFormEDBattle(QWidget* owner) : TFormDataBaseBase(owner), FUi(std::make_unique<Ui::TFormEDBattle>())
{
    FUi->setupUi(this);
    // The sheet has room for three poses across and eight down. MainAreaPaint takes its pose from
    // the left column.
    HeroSheet.SetSize(3 * kPoseSize, 8 * kPoseSize);
    HeroSheet.Transparent = true;
    FCommandBoxes = std::make_unique<TBattleCommandBoxes>(std::array<QComboBox*, TBattleCommandBoxes::kSlots>{
        FUi->ComboBox1, FUi->ComboBox2, FUi->ComboBox3, FUi->ComboBox4, FUi->ComboBox5, FUi->ComboBox6});
    FUi->DataList->SetOwnerDraw(true);
    FUi->DataList->SetItemHeight(12);
    FitRecordList(FUi->DataList);
    FUi->MainArea->setFixedSize(TBattleScene::kWidth, TBattleScene::kHeight);
    FUi->MainArea->setFocusPolicy(Qt::ClickFocus);

    // Radio buttons by tag; each handler acts on the button that becomes checked.
    const auto connectTags = [this](std::initializer_list<QRadioButton*> buttons, void (TFormEDBattle::*handler)(int32_t)) {
        // A button's place in its list is the value written to the record, so the order of the
        // buttons in the calls below matters.
        int32_t tag = 0;
        for (QRadioButton* button : buttons) {
            connect(button, &QRadioButton::toggled, this, [this, handler, tag](bool checked) {
                // Switching also toggles the old button off, and that signal is ignored so the
                // handler runs once.
                if (checked)
                    (this->*handler)(tag);
            });
            ++tag;
        }
    };
    connectTags({FUi->RadioButtonA1, FUi->RadioButtonA2, FUi->RadioButtonA3}, &TFormEDBattle::InterfaceClick);
    connectTags({FUi->RadioButton5, FUi->RadioButton6}, &TFormEDBattle::WindowSizeClick);
    connectTags({FUi->RadioButton9, FUi->RadioButton10}, &TFormEDBattle::PlacementClick);
    connectTags({FUi->RadioButton7, FUi->RadioButton8}, &TFormEDBattle::RowClick);
    connectTags({FUi->RadioButton1, FUi->RadioButton2}, &TFormEDBattle::DeathClick);
    connect(FUi->CheckBox2, &QCheckBox::toggled, this, &TFormEDBattle::CheckBox2Click);
    connect(FUi->CheckBox1, &QCheckBox::toggled, this, &TFormEDBattle::CheckBox1Click);
    // activated reports choices made by the user and not indexes set by code, whereas toggled
    // reports both. The buttons and check boxes therefore depend on FUpdating.
    connect(FUi->ComboBox7, &QComboBox::activated, this, &TFormEDBattle::ComboBox7Change);
    connect(FUi->ComboBoxM, &QComboBox::activated, this, &TFormEDBattle::ComboBoxMChange);
    connect(FUi->Button2, &QPushButton::clicked, this, &TFormEDBattle::Button2Click);
    connect(FUi->ButtonChangeBackdrop, &QPushButton::clicked, this, &TFormEDBattle::ButtonChangeBackdropClick);
    connect(FUi->Button1, &QPushButton::clicked, this, &TFormEDBattle::Button1Click);
    QComboBox* boxes[] = {FUi->ComboBox1, FUi->ComboBox2, FUi->ComboBox3, FUi->ComboBox4, FUi->ComboBox5, FUi->ComboBox6};
    for (int32_t slot = 0; slot < TBattleCommandBoxes::kSlots; ++slot)
        connect(boxes[slot], &QComboBox::activated, this, [this, slot] { CommandChange(slot); });
    connect(FUi->DataList, &TCustomListBox::OnClick, this, &TFormEDBattle::DataListClick);
    connect(FUi->MainArea, &TOpaquePaintBox::OnPaint, this, &TFormEDBattle::MainAreaPaint);
    connect(FUi->MainArea, &TOpaquePaintBox::OnMouseDown, this, &TFormEDBattle::MainAreaMouseDown);
    connect(FUi->MainArea, &TOpaquePaintBox::OnMouseMove, this, &TFormEDBattle::MainAreaMouseMove);
    connect(FUi->MainArea, &TOpaquePaintBox::OnMouseUp, this, &TFormEDBattle::MainAreaMouseUp);

    // A page whose lists cannot all be filled still opens.
    try {
        FUi->ComboBoxM->clear();
        FillGroupList(FUi->ComboBoxM, Values.GroupRow);
        FillRecordBox(FUi->ComboBox7, DBCommonEvent);
        if (DBPlayer)
            FillList(FUi->DataList, *DBPlayer);
        if (DBBattle) {
            // The checks set below would otherwise run the edit handlers and mark the data as
            // modified just by opening the page.
            const TUpdating updating(FUpdating);
            Scene.LoadBackdrop();
            Scene.LoadGroup(FUi->ComboBoxM->currentIndex());
            const TZynBattle& battle = *DBBattle;
            QRadioButton* interfaces[] = {FUi->RadioButtonA1, FUi->RadioButtonA2, FUi->RadioButtonA3};
            // A stored value outside 0 to 2 shows the nearest button, and the clamp keeps the
            // index inside the array. The record itself is not changed.
            interfaces[Clamp(battle.Interface, 0, 2)]->setChecked(true);
            (battle.SmallWindow != 0 ? FUi->RadioButton6 : FUi->RadioButton5)->setChecked(true);
            FUi->CheckBox2->setChecked(battle.TransparentWindows != 0);
            FUi->CheckBox4->setChecked(battle.Extra9 != 0);
            ShowRecordId(FUi->ComboBox7, battle.DeathEventId);
            // If the stored event is not in the list, the first row is shown. This leaves the
            // stored id as it is, since setting the index by code does not run ComboBox7Change.
            if (FUi->ComboBox7->currentIndex() < 0 && FUi->ComboBox7->count() > 0)
                FUi->ComboBox7->setCurrentIndex(0);
        }
        // The position has to be restored before DataListClick, which reads the selected row to
        // find the hero.
        RestoreListPosition(FUi->DataList, Values.Position.TopIndex, Values.Position.ItemIndex);
        DataListClick();
    } catch (const std::exception&) {
    }
    // Called after the try block so that the controls are brought in line even when one of the
    // lists failed.
    UpdateControls();
}

TFormEDBattle::~TFormEDBattle()
{
    // The list widget still exists here, because members are destroyed after the destructor's
    // body.
    Values.Position = {ListTopIndex(FUi->DataList), FUi->DataList->ItemIndex()};
    Values.GroupRow = Scene.GroupRow();
}

void TFormEDBattle::DataListClick()
{
    const int index = FUi->DataList->ItemIndex();
    auto* hero = DBPlayer && index >= 0 ? static_cast<TZynPlayerItem*>(DBPlayer->TCatalog::GetItem(index)) : nullptr;
    // Clicking the current hero again changes nothing, so the selection stays and his picture is
    // not loaded anew.
    if (hero == FHero)
        return;
    FHero = hero;
    // A drag must not pass to another hero, because FPressPosition holds the old hero's place and
    // a right click would give it to the new one.
    EndDrag();
    FSelected = false;
    if (FHero) {
        LoadHeroSheet();
        FCommandBoxes->Fill(*FHero);
    }
    UpdateControls();
}

void TFormEDBattle::LoadHeroSheet()
{
    // The first pose of the hero's battle animation names the picture. Without a pose or a name
    // the sheet is cleared, so the previous hero's picture is not shown for this one.
    const TZynBattleMyCharacterItem* pose = FHero ? PoseAt(Animation2At(FHero->Animation2Id), 0) : nullptr;
    if (pose && !pose->PictureName.empty())
        HeroSheet.LoadFromFile(FindMaterialFile(pose->PictureName, "BattleCharSet", PictureExtensions), false);
    else
        HeroSheet.Clear();
}

void TFormEDBattle::UpdateControls()
{
    if (!DBBattle)
        return;
    // Setting the checks below toggles buttons whose handlers write to the record. RowClick would
    // even move the hero.
    const TUpdating updating(FUpdating);
    const TZynBattle& battle = *DBBattle;
    FUi->GroupBox3->setEnabled(battle.Interface < 2);
    FUi->CheckBox2->setEnabled(battle.Interface == 1);
    Scene.SetUpWindow();
    (battle.AutomaticPlacement != 0 ? FUi->RadioButton10 : FUi->RadioButton9)->setChecked(true);
    (battle.BackRow != 0 ? FUi->RadioButton8 : FUi->RadioButton7)->setChecked(true);
    FUi->CheckBox1->setChecked(battle.DeathTeleport != 0);
    const bool callEvent = battle.DeathAction != 0;
    (callEvent ? FUi->RadioButton2 : FUi->RadioButton1)->setChecked(true);
    FUi->ComboBox7->setEnabled(callEvent);
    FUi->GroupBox7->setEnabled(callEvent);
    FUi->CheckBox1->setEnabled(callEvent);
    // The destination counts only when an event is called and teleporting is on. With DeathAction
    // 0 these controls are disabled even if DeathTeleport is 1, and the stored values are kept.
    const bool teleport = callEvent && battle.DeathTeleport != 0;
    FUi->Button2->setEnabled(teleport);
    FUi->StaticText2->setEnabled(teleport);
    FUi->StaticText2->setText(DestinationText());
    RepaintPreview();
}

QString TFormEDBattle::DestinationText() const
{
    // The text is empty when no map is set, the tree has not arrived or the map no longer exists.
    if (!DBBattle || DBBattle->TeleportMapId <= 0 || !MapTree)
        return {};
    const TCatalogItem* map = FindRecord(MapTree, DBBattle->TeleportMapId);
    if (!map)
        return {};
    // The numbers are padded with zeros: map 12 named Cave at 5, 9 reads 0012:Cave (005,009).
    return ToQString(Format("%.4d:%s (%.3d,%.3d)", map->Id, map->Name, DBBattle->TeleportX, DBBattle->TeleportY));
}

void TFormEDBattle::paintEvent(QPaintEvent* event)
{
    // The map tree arrives after the page is made, and its names may change meanwhile.
    FUi->StaticText2->setText(DestinationText());
    TFormDataBaseBase::paintEvent(event);
}

void TFormEDBattle::RepaintPreview() { FUi->MainArea->update(); }

// ---------------------------------------------------------------------------------------------
// Edit handlers.

void TFormEDBattle::InterfaceClick(int32_t tag)
{
    if (FUpdating || !DBBattle)
        return;
    DBBattle->Interface = tag;
    Modified();
}

void TFormEDBattle::WindowSizeClick(int32_t tag)
{
    if (FUpdating || !DBBattle)
        return;
    DBBattle->SmallWindow = tag;
    Modified();
}

void TFormEDBattle::CheckBox2Click()
{
    if (FUpdating || !DBBattle)
        return;
    DBBattle->TransparentWindows = FUi->CheckBox2->isChecked() ? 1 : 0;
    Modified();
}

void TFormEDBattle::PlacementClick(int32_t tag)
{
    if (FUpdating || !DBBattle)
        return;
    DBBattle->AutomaticPlacement = tag;
    // A drag that is under way would otherwise go on changing a position that automatic placement
    // does not use.
    EndDrag();
    Modified();
}

void TFormEDBattle::RowClick(int32_t tag)
{
    // Choosing the row already stored must not shift the hero a second time.
    if (FUpdating || !DBBattle || DBBattle->BackRow == tag)
        return;
    DBBattle->BackRow = tag;
    // Of the heroes just the one shown is moved, by kRowShift right for the back row and left for
    // the front. The clamp drops what goes beyond an edge, so switching there and back need not
    // return him to his old place.
    if (FHero)
        FHero->BattleX = Clamp(FHero->BattleX + (tag != 0 ? kRowShift : -kRowShift), kMinX, kMaxX);
    Modified();
}

void TFormEDBattle::DeathClick(int32_t tag)
{
    if (FUpdating || !DBBattle)
        return;
    DBBattle->DeathAction = tag;
    Modified();
}

void TFormEDBattle::ComboBox7Change()
{
    if (FUpdating || !DBBattle)
        return;
    DBBattle->DeathEventId = ChosenRecordId(FUi->ComboBox7, DBBattle->DeathEventId);
    Modified();
}

void TFormEDBattle::CheckBox1Click()
{
    if (FUpdating || !DBBattle)
        return;
    DBBattle->DeathTeleport = FUi->CheckBox1->isChecked() ? 1 : 0;
    Modified();
}

// Lets the event command's own dialog edit the destination. The four stored values are packed into
// a script of a single teleport line, and the parameters are read back in the same order.
void TFormEDBattle::Button2Click()
{
    if (!DBBattle)
        return;
    TZynBattle& battle = *DBBattle;
    TZynEventItem event(1);
    // The dialog is given pointers to this list and to the event. Both are declared before it and
    // so outlive it.
    TZynEventScriptList lines;
    TZynEventScriptLine line;
    line.Code = kCmdTeleport;
    line.Params = {battle.TeleportMapId, battle.TeleportX, battle.TeleportY, battle.TeleportFacing};
    lines.Add(line);
    const std::unique_ptr<TFormEvCmdBase> dialog = CreateCommandDialog(kCmdTeleport, window());
    if (!dialog)
        return;
    PlaceOnOwner(dialog.get(), 412, 48);
    dialog->Lines = &lines;
    dialog->Event = &event;
    dialog->MapTree = MapTree;
    dialog->Map = Map;
    // Cancelling, or coming back with an empty script, leaves the stored destination untouched.
    if (!dialog->Execute() || lines.Count() == 0)
        return;
    const TZynEventScriptLine& chosen = *lines.GetLine(0);
    battle.TeleportMapId = chosen.GetParam(0);
    battle.TeleportX = chosen.GetParam(1);
    battle.TeleportY = chosen.GetParam(2);
    battle.TeleportFacing = chosen.GetParam(3);
    Modified();
}

// The group serves the preview alone, so choosing another one does not call Modified. The row is
// remembered through the scene when the page closes.
void TFormEDBattle::ComboBoxMChange()
{
    const int row = FUi->ComboBoxM->currentIndex();
    if (row == Scene.GroupRow())
        return;
    Scene.LoadGroup(row);
    RepaintPreview();
}

void TFormEDBattle::ButtonChangeBackdropClick()
{
    if (!ChooseBackdrop(this))
        return;
    // The terrain is cleared before the backdrop is loaded again. HeroPoseOrigin also passes it to
    // the automatic placement, so the hero's place can change with it.
    DBSystem->PreviewTerrainId = 0;
    Scene.LoadBackdrop();
    Modified();
}

void TFormEDBattle::CommandChange(int32_t slot)
{
    if (FUpdating || !FHero)
        return;
    FCommandBoxes->Choose(*FHero, slot);
    Modified();
}

void TFormEDBattle::Button1Click()
{
    TFormSelBattleCMD dialog(window());
    PlaceOnOwner(&dialog, 412, 48);
    if (dialog.exec() != QDialog::Accepted || !dialog.Changed())
        return;
    // Commands may have been deleted or renamed, so the boxes are rebuilt and deleted ones leave
    // this hero's slots. Other heroes are repaired when they are next chosen.
    if (FHero)
        FCommandBoxes->Fill(*FHero);
    Modified();
}

// ---------------------------------------------------------------------------------------------
// The preview and the drag.

QPoint TFormEDBattle::HeroPoseOrigin() const
{
    if (!FHero || !DBBattle)
        return {};
    const TZynBattle& battle = *DBBattle;
    // Automatic placement gives the middle of the hero's lower edge, so a full pose height is
    // taken off. A position set by hand is the middle of the pose, so half is taken off each way.
    // Painting and the hit test both use this origin and therefore agree.
    if (battle.AutomaticPlacement == 1) {
        const int32_t terrain = DBSystem ? DBSystem->PreviewTerrainId : 0;
        const int32_t x = battle.GetPlayerX(0, 1, terrain, 1, 0, battle.BackRow != 0 ? 0 : kRowShift);
        const int32_t y = battle.GetPlayerY(0, 1, terrain, 1, 0);
        return {x - kPoseSize / 2, y - kPoseSize};
    }
    return {FHero->BattleX - kPoseSize / 2, FHero->BattleY - kPoseSize / 2};
}

// The order is the stacking: backdrop, hero and his frame, then what DrawMembers adds. The scene's
// surface goes to the canvas at the end.
void TFormEDBattle::MainAreaPaint(QPainter& canvas)
{
    Scene.DrawBackdrop();
    if (FHero) {
        const QPoint origin = HeroPoseOrigin();
        const TZynBattleMyCharacterItem* pose = PoseAt(Animation2At(FHero->Animation2Id), 0);
        if (pose) {
            // The pose's index picks the row of the sheet, so index 2 starts two pose heights
            // down. LoadHeroSheet must have loaded the picture of this same pose.
            const int32_t top = pose->PictureIndex * kPoseSize;
            Scene.Surface.DrawSheet(origin.x(), origin.y(), HeroSheet, {0, top, kPoseSize, top + kPoseSize});
        }
        if (FSelected) {
            // The frame lies one pixel outside the pose on each side. Right and bottom are
            // exclusive, hence the plus one there and the minus one in the strips below.
            const int32_t left = origin.x() - 1, top = origin.y() - 1;
            const int32_t right = origin.x() + kPoseSize + 1, bottom = origin.y() + kPoseSize + 1;
            FillBoardRect(Scene.Surface, {left, top, right, top + 1}, kWhite);
            FillBoardRect(Scene.Surface, {left, bottom - 1, right, bottom}, kWhite);
            FillBoardRect(Scene.Surface, {left, top, left + 1, bottom}, kWhite);
            FillBoardRect(Scene.Surface, {right - 1, top, right, bottom}, kWhite);
        }
    }
    Scene.DrawMembers();
    Scene.Finish(canvas);
}

void TFormEDBattle::MainAreaMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y)
{
    if (FDragging) {
        // A second button during a drag: the right one puts the hero back.
        if (button == Qt::RightButton && FHero) {
            FHero->BattleX = FPressPosition.x();
            FHero->BattleY = FPressPosition.y();
            EndDrag();
            RepaintPreview();
        }
        // Other buttons are ignored during a drag. Going on would overwrite FPressPosition, and
        // the right button could no longer restore the starting place.
        return;
    }
    // With automatic placement the position is computed, so there is nothing to select or drag.
    if (!DBBattle || DBBattle->AutomaticPlacement == 1)
        return;
    FUi->MainArea->setFocus();
    if (button == Qt::MiddleButton)
        return;
    FSelected = false;
    RepaintPreview();
    if (!FHero)
        return;
    const QPoint origin = HeroPoseOrigin();
    // The right and lower edges are exclusive, so a click exactly at origin plus kPoseSize misses.
    // A miss leaves the hero deselected.
    if (x < origin.x() || x >= origin.x() + kPoseSize || y < origin.y() || y >= origin.y() + kPoseSize)
        return;
    FSelected = true;
    FPressPosition = {FHero->BattleX, FHero->BattleY};
    // The right button selects the hero without starting a drag.
    FDragging = button == Qt::LeftButton;
    // The first move is measured from the point of the press, so the hero does not jump to the
    // pointer.
    FLastStep = {x, y};
    RepaintPreview();
    RefreshCursorPos();
}

void TFormEDBattle::MainAreaMouseMove(Qt::KeyboardModifiers shift, int x, int y)
{
    if (!FDragging || !FHero)
        return;
    const QPoint before(FHero->BattleX, FHero->BattleY);
    // Holding Shift moves in single pixels, otherwise the hero moves on a grid of four. DragHero
    // also advances FLastStep.
    const QPoint after = DragHero(before, FLastStep, {x, y}, (shift & Qt::ShiftModifier) ? 1 : 4);
    // A move too small for a step, or one against a limit, does not count as an edit.
    if (after == before)
        return;
    FHero->BattleX = after.x();
    FHero->BattleY = after.y();
    Modified();
}

void TFormEDBattle::MainAreaMouseUp() { EndDrag(); }

void TFormEDBattle::EndDrag() { FDragging = false; }

void TFormEDBattle::changeEvent(QEvent* event)
{
    // Losing the application's focus ends a drag as a release would.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        EndDrag();
    TFormDataBaseBase::changeEvent(event);
}
