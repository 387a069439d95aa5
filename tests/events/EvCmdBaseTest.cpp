#include "events/EvCmdBase.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include <QCheckBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "TOV_RT/ZD_Event.h"
#include "TOV_RT/ZD_Map.h"
#include "TOV_RT/ZD_MapTree.h"
#include "tests/support/WindowTesting.h"

namespace {

// Codes that no command uses, for the stand-in dialogs of these tests.
constexpr int32_t kFlashCode = 90040;
constexpr int32_t kShakeCode = 90050;
constexpr int32_t kFailingCode = 90060;

// What the dialog was given, as Execute saw it.
struct TSeen {
    QWidget* Owner = nullptr;
    int32_t EventId = 0;
    TZynEventItem* Event = nullptr;
    TZynMapTree* MapTree = nullptr;
    TZynMap* Map = nullptr;
};

// A dialog with a wait box, as the screen commands have: filled from the line it edits or from
// the remembered wait flag, and writing both on OK only.
class TWaitDialog : public TFormEvCmdBase {
public:
    TWaitDialog(QWidget* owner, int32_t code) : TFormEvCmdBase(owner, code)
    {
        auto* layout = new QVBoxLayout(this);
        CheckBoxWait = new QCheckBox("Attendre la fin", this);
        CheckBoxWait->setObjectName("CheckBoxWait");
        auto* ok = new QPushButton("OK", this);
        // Answer finds the buttons by these object names, so renaming one here means changing the
        // strings passed by the tests.
        ok->setObjectName("ButtonOk");
        auto* cancel = new QPushButton("Annuler", this);
        cancel->setObjectName("ButtonCancel");
        layout->addWidget(CheckBoxWait);
        layout->addWidget(ok);
        layout->addWidget(cancel);
        connect(ok, &QPushButton::clicked, this, &TWaitDialog::ButtonOkClick);
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    }

    bool Execute() override
    {
        // Recorded before the base Execute runs, so the values are there whether the dialog ends
        // in OK or Cancel.
        Seen = {parentWidget(), EventId, Event, MapTree, Map};
        // An existing line wins over the remembered flag: a first parameter of 0 unticks the box
        // even when LastWait is true. With an empty list LastWait decides.
        CheckBoxWait->setChecked(Lines->Count() > 0 ? Lines->GetLine(0)->GetParam(0) != 0
                                                    : SharedCommandValues.LastWait);
        // Set before the dialog is answered, so the change stands even if the user then cancels.
        if (ChangeDataBase)
            DataChanged = true;
        return TFormEvCmdBase::Execute();
    }

    void ButtonOkClick()
    {
        SharedCommandValues.LastWait = CheckBoxWait->isChecked();
        // Emptied first so that the new line replaces the edited one; without this an edit would
        // leave two lines.
        Lines->Clear();
        TZynEventScriptLine line;
        line.Code = Code;
        line.Params = {CheckBoxWait->isChecked() ? 1 : 0};
        Lines->Add(line);
        accept();
    }

    // Static because RunCommandDialog creates and releases the dialog itself, leaving the test no
    // instance to ask afterwards.
    static inline TSeen Seen;
    static inline bool ChangeDataBase = false;
    QCheckBox* CheckBoxWait;
};

// Fixes the code at compile time, which leaves a constructor that takes just the owner. Each code
// gives a distinct type, yet all of them derive from TWaitDialog, so one WhenShown<TWaitDialog>
// answers flash and shake alike.
template <int32_t TheCode>
class TCodeDialog : public TWaitDialog {
public:
    explicit TCodeDialog(QWidget* owner) : TWaitDialog(owner, TheCode) {}
};

// Throws from Execute before any window is shown, so no answer has to be queued for it.
class TFailingDialog : public TFormEvCmdBase {
public:
    explicit TFailingDialog(QWidget* owner) : TFormEvCmdBase(owner, kFailingCode) {}
    bool Execute() override
    {
        DataChanged = true;
        throw std::runtime_error("échec");
    }
};

const TCommandDialogRegistration kFlash(kFlashCode, &MakeCommandDialog<TCodeDialog<kFlashCode>>);
const TCommandDialogRegistration kShake(kShakeCode, &MakeCommandDialog<TCodeDialog<kShakeCode>>);
const TCommandDialogRegistration kFailing(kFailingCode, &MakeCommandDialog<TFailingDialog>);

// Answers the modal dialog once it shows: checks the wait box as asked, then OK or Cancel.
void Answer(bool wait, const char* button)
{
    WhenShown<TWaitDialog>([wait, button](TWaitDialog& dialog) {
        dialog.CheckBoxWait->setChecked(wait);
        // The name must be one of those set in the TWaitDialog constructor, since the found
        // pointer is used directly.
        dialog.findChild<QPushButton*>(button)->click();
    });
}

class EvCmdBaseTest : public ::testing::Test {
protected:
    EvCmdBaseTest()
    {
        // Statics outlive a test, so what the previous one left is cleared here.
        TWaitDialog::Seen = {};
        TWaitDialog::ChangeDataBase = false;
        // The context holds pointers to the fixture's own members, so what a dialog writes through
        // Lines can be read directly from the test.
        Context.Lines = &Lines;
        Context.EventId = 7;
        Context.Event = &Event;
        Context.MapTree = &MapTree;
        Context.Map = &Map;
    }

    bool Run(int32_t code) { return RunCommandDialog(code, &Owner, Context, DataChanged); }

    QWidget Owner;
    TZynEventScriptList Lines;
    TZynEventItem Event{7};
    TZynMapTree MapTree;
    TZynMap Map{1};
    TCommandContext Context;
    bool DataChanged = false;
};

TEST_F(EvCmdBaseTest, CodesWithoutADialogCreateNothing)
{
    EXPECT_TRUE(HasCommandDialog(kFlashCode));
    EXPECT_FALSE(HasCommandDialog(12345));
    EXPECT_EQ(CreateCommandDialog(12345, &Owner), nullptr);
    // One default line is put in so that an unchanged count of 1 shows the list was left alone; an
    // empty list could not show a wrongful Clear.
    Lines.Add(TZynEventScriptLine{});
    EXPECT_FALSE(Run(12345));
    EXPECT_EQ(Lines.Count(), 1);
    EXPECT_FALSE(DataChanged);
}

TEST_F(EvCmdBaseTest, TheDialogIsGivenTheContextAndWritesItsLinesOnOk)
{
    // The list is empty, so the box opens from LastWait; the answer then unticks it, which is why
    // parameter 0 is expected below.
    Answer(false, "ButtonOk");
    EXPECT_TRUE(Run(kFlashCode));
    EXPECT_EQ(TWaitDialog::Seen.Owner, &Owner);
    EXPECT_EQ(TWaitDialog::Seen.EventId, 7);
    EXPECT_EQ(TWaitDialog::Seen.Event, &Event);
    EXPECT_EQ(TWaitDialog::Seen.MapTree, &MapTree);
    EXPECT_EQ(TWaitDialog::Seen.Map, &Map);
    ASSERT_EQ(Lines.Count(), 1);
    EXPECT_EQ(Lines.GetLine(0)->Code, kFlashCode);
    EXPECT_EQ(Lines.GetLine(0)->GetParam(0), 0);
    EXPECT_FALSE(DataChanged);
}

TEST_F(EvCmdBaseTest, TheWaitFlagIsSharedByTheDialogsThatOfferIt)
{
    EXPECT_TRUE(SharedCommandValues.LastWait);
    Answer(false, "ButtonOk");
    ASSERT_TRUE(Run(kFlashCode));
    EXPECT_FALSE(SharedCommandValues.LastWait);

    // A new shake command starts with the box as the flash dialog left it.
    Lines.Clear();
    // Run also returns false for a code without a dialog, so this flag proves that the check
    // inside the callback was really reached.
    bool shown = false;
    WhenShown<TWaitDialog>([&](TWaitDialog& dialog) {
        shown = true;
        EXPECT_FALSE(dialog.CheckBoxWait->isChecked());
        dialog.reject();
    });
    EXPECT_FALSE(Run(kShakeCode));
    EXPECT_TRUE(shown);
}

TEST_F(EvCmdBaseTest, CancelLeavesTheLinesAndTheRememberedValues)
{
    TZynEventScriptLine line;
    line.Code = kFlashCode;
    line.Params = {0};
    Lines.Add(line);
    // The box is ticked before Cancel, so a parameter still at 0 shows that the tick was
    // discarded.
    Answer(true, "ButtonCancel");
    EXPECT_FALSE(Run(kFlashCode));
    ASSERT_EQ(Lines.Count(), 1);
    EXPECT_EQ(Lines.GetLine(0)->GetParam(0), 0);
    EXPECT_TRUE(SharedCommandValues.LastWait);
}

TEST_F(EvCmdBaseTest, ADatabaseChangeIsReportedAlsoWhenCancelled)
{
    TWaitDialog::ChangeDataBase = true;
    Answer(true, "ButtonCancel");
    EXPECT_FALSE(Run(kShakeCode));
    EXPECT_TRUE(DataChanged);
}

TEST_F(EvCmdBaseTest, AFailingDialogIsReleasedAndTheErrorReachesTheCaller)
{
    EXPECT_THROW(Run(kFailingCode), std::runtime_error);
    // Owner is still alive here, so a dialog that was not released would be found among its
    // children.
    EXPECT_TRUE(Owner.findChildren<TFormEvCmdBase*>().isEmpty());
}

TEST(EvCmdBase, TheRememberedValuesStartAsTheRunBegins)
{
    const TSharedCommandValues values = SharedCommandValues;
    EXPECT_EQ(values.LastMapVariable, 1);
    EXPECT_EQ(values.LastXVariable, 1);
    EXPECT_EQ(values.LastYVariable, 1);
    EXPECT_EQ(values.LastScreenTransition, -1);
    EXPECT_EQ(values.LastLabel, 1);
    EXPECT_TRUE(values.LastWait);
    EXPECT_EQ(values.LastMonster, 0);
    const TPictureSettings& picture = values.LastPictureSettings;
    EXPECT_EQ(picture.Number, 1);
    EXPECT_EQ(picture.Name, "");
    EXPECT_EQ(picture.PositionMode, 0);
    EXPECT_EQ(picture.X, 160);
    EXPECT_EQ(picture.Y, 120);
    EXPECT_EQ(picture.XVariable, 1);
    EXPECT_EQ(picture.YVariable, 1);
    EXPECT_FALSE(picture.ScrollWithMap);
    EXPECT_EQ(picture.Magnification, 100);
    EXPECT_EQ(picture.UpperTransparency, 0);
    EXPECT_EQ(picture.LowerTransparency, 0);
    EXPECT_TRUE(picture.TransparentColor);
    EXPECT_EQ(picture.Red + picture.Green + picture.Blue + picture.Saturation, 400);
    EXPECT_EQ(picture.Effect, 0);
    EXPECT_EQ(picture.RotationSpeed, 5);
    EXPECT_EQ(picture.WaveAmplitude, 5);
}

TEST(EvCmdBase, TheBaseFormIsAPlainDialog)
{
    // Built directly rather than through RunCommandDialog, so no context has been given and Lines
    // is still null.
    TFormEvCmdBase dialog(nullptr, 10110);
    EXPECT_EQ(dialog.windowTitle(), "FormEvCmdBase");
    EXPECT_EQ(dialog.size(), QSize(256, 185));
    EXPECT_FALSE(dialog.DataChanged);
    EXPECT_EQ(dialog.Lines, nullptr);
    EXPECT_EQ(dialog.Code, 10110);
}

}  // namespace
