/*
 * Lets the user pick a screen transition and writes its number as the command's single parameter.
 * The public constructor sets the dialog up for erasing; the protected one takes another code,
 * caption and set of names, so a derived dialog needs no logic of its own. The first row stands
 * for the default, which puts each transition one row below its number.
 */
#include "events/commands/EvCmd11010.h"

#include <QShowEvent>

#include "TOV_RT/ZD_Event.h"
#include "events/EventCommands.h"
#include "events/commands/CommandDialogUtils.h"
#include "events/commands/EvCmd10690.h"
#include "events/commands/EvCmdSelector.h"
#include "ui_EvCmd11010.h"

namespace {

// The erasing names' last, "Pas de transition", is not offered here.
constexpr int kOfferedTransitions = 20;

// -1, the default, or a transition of the list.
bool IsOfferedTransition(int32_t transition) { return transition >= -1 && transition < kOfferedTransitions; }

const TCommandDialogRegistration kEvCmd11010Registration(kCmdEraseScreen, &MakeCommandDialog<TFormEvCmd11010>);

}  // namespace

TFormEvCmd11010::TFormEvCmd11010(QWidget* owner) : TFormEvCmd11010(owner, kCmdEraseScreen, "Effacer l'écran", false) {}

TFormEvCmd11010::TFormEvCmd11010(QWidget* owner, int32_t code, const char* caption, bool showing)
    : TFormEvCmdBase(owner, code), FUi(std::make_unique<Ui::TFormEvCmd11010>())
{
    FUi->setupUi(this);
    setWindowTitle(QString::fromUtf8(caption));
    FUi->ComboBox1->addItem(QStringLiteral("Par défaut"));
    // Numbers 0 to 19 land on rows 1 to 20, after the default on row 0.
    FUi->ComboBox1->addItems(TransitionNames(showing).mid(0, kOfferedTransitions));
    FRemembered.Watch(FTransition, &IsOfferedTransition);
    connect(FUi->ComboBox1, &QComboBox::activated, this, &TFormEvCmd11010::ComboBox1Change);
    ConnectCommandButtons(this, FUi->ButtonOk, FUi->ButtonCancel, FUi->ButtonHelp, [this] { ButtonOkClick(); });
}

TFormEvCmd11010::~TFormEvCmd11010() = default;

void TFormEvCmd11010::showEvent(QShowEvent* event)
{
    TFormEvCmdBase::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFormEvCmd11010::FormShow()
{
    FRemembered.Recall(FTransition, SharedCommandValues.LastScreenTransition);
    // An existing line wins over the transition last chosen, which serves only a new command.
    if (Lines->Count() > 0)
        FTransition = Lines->GetLine(0)->GetParam(0);
    FRemembered.Refresh([this] {
        // A number outside the list selects nothing and is written back as it was.
        FUi->ComboBox1->setCurrentIndex(IsOfferedTransition(FTransition) ? FTransition + 1 : -1);
    });
}

// Undoes the shift of the default row: row 0 gives -1, row 3 gives transition 2.
void TFormEvCmd11010::ComboBox1Change(int row) { FTransition = row - 1; }

void TFormEvCmd11010::ButtonOkClick()
{
    FRemembered.Remember(SharedCommandValues.LastScreenTransition, FTransition);
    // Code, not kCmdEraseScreen, so that a derived dialog writes the command it was built for.
    WriteCommandLine(*Lines, Code, {FTransition});
}
