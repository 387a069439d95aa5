/*
 * Edits the battle command, a head line with nine parameters and a backdrop name, followed by the
 * bodies kept in FBodies. The selector binds the controls to the fields of FValues and enables
 * those that the current choices call for. FormShow recalls the last values and then reads an
 * existing line over them, collecting its bodies. ButtonOkClick rebuilds the whole command from
 * FValues and FBodies, so whatever must survive an edit has to be in one of the two.
 */
#include "events/commands/EvCmd10710.h"

#include <QShowEvent>

#include "TOV_RT/ZD_DataBase.h"
#include "TOV_RT/ZD_Event.h"
#include "events/commands/CommandDialogUtils.h"
#include "platform/GlobalReset.h"
#include "platform/qt/QtStrings.h"
#include "platform/qt/WindowPosition.h"
#include "shell/RecordBoxes.h"
#include "shell/SelBackdrop.h"
#include "ui_EvCmd10710.h"

namespace {

// Holds the dialog's values without the bodies, so a new command does not take over those of the
// last one.
TFormEvCmd10710::TValues EvCmd10710Remembered;

const GlobalResetEntry kEvCmd10710Reset([] { EvCmd10710Remembered = {}; });

const TCommandDialogRegistration kEvCmd10710Registration(kCmdBattle, &MakeCommandDialog<TFormEvCmd10710>);

// A disabled list that still shows its record; an id without a row shows none.
void ShowDisabledRecord(QComboBox* list, int32_t id)
{
    // An enabled list is left to the selector, which is bound to the same id.
    if (!list->isEnabled())
        ShowRecordId(list, id);
}

}  // namespace

TFormEvCmd10710::TFormEvCmd10710(QWidget* owner)
    : TFormEvCmdBase(owner, kCmdBattle), FUi(std::make_unique<Ui::TFormEvCmd10710>())
{
    FUi->setupUi(this);
    // These two rows are fixed and filled once; the lists of groups and terrains come from the
    // database and are refilled in FormShow.
    FillNumberedList(FUi->ComboBox2, {"Equipiers éloignés", "Equipiers serrés"});
    FSelector.Choice(FValues.GroupKind, {FUi->RadioButtonA1, FUi->RadioButtonA2});
    FSelector.RecordList(FUi->ComboBox1, FValues.MonGroup);
    FSelector.VariableBox(FUi->DashBox1, FValues.Variable);
    FSelector.Choice(FValues.Backdrop, {FUi->RadioButtonB1, FUi->RadioButtonB2, FUi->RadioButtonB3});
    FSelector.NumberedList(FUi->ComboBox2, FValues.Formation);
    FSelector.RecordList(FUi->ComboBox3, FValues.Terrain);
    FSelector.Choice(FValues.Escape, {FUi->RadioButtonC1, FUi->RadioButtonC2, FUi->RadioButtonC3});
    FSelector.Choice(FValues.Defeat, {FUi->RadioButtonD1, FUi->RadioButtonD2});
    FSelector.Choice(FValues.Condition, {FUi->RadioButtonE1, FUi->RadioButtonE2, FUi->RadioButtonE3,
                                         FUi->RadioButtonE4, FUi->RadioButtonE5});
    FSelector.CheckBox(FUi->CheckBox1, FValues.FirstStrike, TFlagSet::WhenOne);
    // Kind 0 names the group directly and kind 1 names a variable, so just one of the two controls
    // can be used at a time.
    FSelector.EnabledWith(FValues.GroupKind, 0, {FUi->ComboBox1});
    FSelector.EnabledWith(FValues.GroupKind, 1, {FUi->DashBox1});
    FSelector.EnabledWith(FValues.Backdrop, 1, {FUi->DashBox2});
    // The formation goes with the terrain's backdrop, as the game reads it.
    FSelector.EnabledWith(FValues.Backdrop, 2, {FUi->ComboBox2, FUi->ComboBox3});
    FSelector.EnabledWith(FValues.Condition, 0, {FUi->CheckBox1});
    // DashBox2 is not bound to the selector, so the backdrop's name is set here.
    FSelector.OnRefresh([this] {
        FUi->DashBox2->SetText(ToQString(FValues.BackdropName));
        ShowDisabledRecord(FUi->ComboBox2, FValues.Formation);
        ShowDisabledRecord(FUi->ComboBox3, FValues.Terrain);
    });
    connect(FUi->DashBox2, &TDashBox::OnClick, this, &TFormEvCmd10710::DashBox2Click);
    ConnectCommandButtons(this, FUi->ButtonOk, FUi->ButtonCancel, FUi->ButtonHelp,
                          [this] { ButtonOkClick(); });
}

TFormEvCmd10710::~TFormEvCmd10710() = default;

void TFormEvCmd10710::showEvent(QShowEvent* event)
{
    TFormEvCmdBase::showEvent(event);
    // Without this test, restoring a minimised dialog would read Lines again over the user's
    // changes.
    if (!event->spontaneous())
        FormShow();
}

void TFormEvCmd10710::FormShow()
{
    FillRecordList(FUi->ComboBox1, DBMonGroup);
    FillRecordList(FUi->ComboBox3, DBGround);
    FSelector.Recall(FValues, EvCmd10710Remembered);
    if (Lines->Count() > 0) {
        const TZynEventScriptLine& line = *Lines->GetLine(0);
        // Read first, because the kind decides which field parameter 1 belongs to.
        FValues.GroupKind = line.GetParam(0);
        // With parameters 1 and 12 the variable becomes 12 and MonGroup keeps its recalled value.
        // A kind that has no field in the list puts its number in OtherGroup, from which
        // ButtonOkClick takes it back.
        SetKindValue(FValues.GroupKind, line.GetParam(1), {&FValues.MonGroup, &FValues.Variable}, FValues.OtherGroup);
        FValues.Backdrop = line.GetParam(2);
        FValues.BackdropName = line.Text;
        FValues.Escape = line.GetParam(3);
        FValues.Defeat = line.GetParam(4);
        FValues.FirstStrike = line.GetParam(5);
        FValues.Condition = line.GetParam(6);
        FValues.Formation = line.GetParam(7);
        FValues.Terrain = line.GetParam(8);
        // Has to happen before OK clears Lines; the dialog does not edit the bodies, it just
        // carries them through.
        CollectBodies(*Lines, FBodies);
    }
    FSelector.Refresh();
}

void TFormEvCmd10710::DashBox2Click()
{
    if (FSelector.Updating())
        return;
    TFormSelBackdrop picker(this);
    CenterOnOwner(&picker);
    picker.Name = FValues.BackdropName;
    if (picker.exec() != QDialog::Accepted)
        return;
    FValues.BackdropName = picker.Name;
    FSelector.Refresh();
}

void TFormEvCmd10710::ButtonOkClick()
{
    // Remembers BackdropName even when the head line below is written without it.
    FSelector.Remember(EvCmd10710Remembered, FValues);
    TZynEventScriptLine head;
    head.Code = kCmdBattle;
    // The name of a backdrop kind that no button stands for stays as read.
    const bool named = FValues.Backdrop != 0 && FValues.Backdrop != 2;
    // Kinds 0 and 2 are written with an empty name, while kind 1, or an unlisted one such as 7,
    // keeps the name.
    head.Text = named ? FValues.BackdropName : std::string();
    // The order is that of the parameter numbers in FormShow, from 0 for the group's kind to 8 for
    // the terrain; a change here needs the same change there.
    head.Params = {FValues.GroupKind,
                   KindValue(FValues.GroupKind, {FValues.MonGroup, FValues.Variable}, FValues.OtherGroup),
                   FValues.Backdrop,
                   FValues.Escape,
                   FValues.Defeat,
                   FValues.FirstStrike,
                   FValues.Condition,
                   FValues.Formation,
                   FValues.Terrain};
    // The old lines can go now, since the head is complete and the bodies are held in FBodies;
    // appending without clearing would leave the old command in front of the new one.
    Lines->Clear();
    AppendCommand(*Lines, head, FBodies);
}
