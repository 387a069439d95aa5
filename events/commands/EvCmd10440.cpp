/*
 * Edits the event command that teaches heroes a skill or makes them forget it. The constructor
 * binds the controls to the fields of FValues through FSelector, so the rest of the code deals
 * with values, not with widgets. On show, the lists are filled, the values last confirmed are
 * recalled, an existing command line overrides them, and a refresh brings the controls in step. OK
 * remembers the values and writes them in the order FormShow reads: target in parameters 0 and 1,
 * then operation, kind and skill.
 */
#include "events/commands/EvCmd10440.h"

#include <QShowEvent>

#include "TOV_RT/ZD_DataBase.h"
#include "TOV_RT/ZD_Event.h"
#include "events/EventCommands.h"
#include "events/commands/CommandDialogUtils.h"
#include "platform/GlobalReset.h"
#include "shell/QtRoutines.h"
#include "ui_EvCmd10440.h"

namespace {

TEvCmd10440Values EvCmd10440Remembered;
const GlobalResetEntry kEvCmd10440Reset([] { EvCmd10440Remembered = {}; });
const TCommandDialogRegistration kEvCmd10440Registration(kCmdSkills, &MakeCommandDialog<TFormEvCmd10440>);

}  // namespace

TFormEvCmd10440::TFormEvCmd10440(QWidget* owner)
    : TFormEvCmdBase(owner, kCmdSkills), FUi(std::make_unique<Ui::TFormEvCmd10440>()), FSelector(*this)
{
    FUi->setupUi(this);
    SetFontHeight(this, 10);
    BindHeroTarget(FSelector, FValues.Target,
                   {FUi->RadioButton1, FUi->RadioButton2, FUi->RadioButton3, FUi->ComboBox1, FUi->DashBox1, FUi->Label1});
    FSelector.Choice(FValues.Operation, {FUi->RadioButton4, FUi->RadioButton5}, false);
    FSelector.Choice(FValues.SkillKind, {FUi->RadioButton6, FUi->RadioButton7});
    FSelector.RecordList(FUi->ComboBox2, FValues.Skill);
    FSelector.VariableBox(FUi->DashBox2, FValues.SkillVariable);
    FSelector.EnabledWith(FValues.SkillKind, 0, {FUi->ComboBox2});
    FSelector.EnabledWith(FValues.SkillKind, 1, {FUi->DashBox2, FUi->Label2});
    ConnectCommandButtons(this, FUi->ButtonOk, FUi->ButtonCancel, FUi->ButtonHelp, [this] { ButtonOkClick(); });
}

TFormEvCmd10440::~TFormEvCmd10440() = default;

void TFormEvCmd10440::showEvent(QShowEvent* event)
{
    TFormEvCmdBase::showEvent(event);
    // A spontaneous event comes from the window system, as when a minimised window is restored;
    // running FormShow then would discard edits not yet confirmed.
    if (!event->spontaneous())
        FormShow();
}

void TFormEvCmd10440::FormShow()
{
    FillRecordList(FUi->ComboBox1, DBPlayer);
    FillRecordList(FUi->ComboBox2, DBSkill);
    FSelector.Recall(FValues, EvCmd10440Remembered);
    if (Lines->Count() > 0) {
        const TZynEventScriptLine& line = *Lines->GetLine(0);
        FValues.Target.Read(line);
        FValues.Operation = line.GetParam(2);
        FValues.SkillKind = line.GetParam(3);
        // The kind decides which field receives parameter 4: kind 1 with value 12 means variable
        // 12, not skill 12. OtherSkill keeps the value of any further kind, so that OK can write
        // it back.
        SetKindValue(FValues.SkillKind, line.GetParam(4), {&FValues.Skill, &FValues.SkillVariable}, FValues.OtherSkill);
    }
    FSelector.Refresh();
}

void TFormEvCmd10440::ButtonOkClick()
{
    FSelector.Remember(EvCmd10440Remembered, FValues);
    WriteCommandLine(*Lines, kCmdSkills,
                     {FValues.Target.Kind, FValues.Target.Param(), FValues.Operation, FValues.SkillKind,
                      KindValue(FValues.SkillKind, {FValues.Skill, FValues.SkillVariable}, FValues.OtherSkill)});
}
