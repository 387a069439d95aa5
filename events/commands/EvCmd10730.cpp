/*
 * Edits the command that calls an inn: a message set, a price and whether branches follow.
 * FormShow builds a preview of both message sets, then settles FValues from the remembered values
 * or the existing command and gathers that command's branches in FBodies. ButtonOkClick writes
 * head and branches back in place of the old lines.
 */
#include "events/commands/EvCmd10730.h"

#include <string>

#include <QShowEvent>

#include "TOV_RT/ZD_DataBase.h"
#include "TOV_RT/ZD_Event.h"
#include "events/commands/CommandDialogUtils.h"
#include "platform/GlobalReset.h"
#include "platform/qt/QtStrings.h"
#include "ui_EvCmd10730.h"

namespace {

TFormEvCmd10730::TValues EvCmd10730Remembered;

const GlobalResetEntry kEvCmd10730Reset([] { EvCmd10730Remembered = {}; });

const TCommandDialogRegistration kEvCmd10730Registration(kCmdInn, &MakeCommandDialog<TFormEvCmd10730>);

// The vocabulary's word of the money the price is in.
constexpr int32_t kCurrencyText = 95;

// The innkeeper's two lines shown on one: a blank between them unless one is empty or a blank
// already stands there.
std::string EvCmd10730OneLine(const std::string& first, const std::string& second)
{
    // The tests for empty strings must come first, as back() and front() are undefined on one.
    // "Stay?" and "Yes" become "Stay? Yes"; with "Stay? " no second blank is added.
    const bool apart = first.empty() || second.empty() || first.back() == ' ' || second.front() == ' ';
    return apart ? first + second : first + " " + second;
}

}  // namespace

TFormEvCmd10730::TFormEvCmd10730(QWidget* owner)
    : TFormEvCmdBase(owner, kCmdInn), FUi(std::make_unique<Ui::TFormEvCmd10730>())
{
    FUi->setupUi(this);
    FSelector.PositionList(FUi->ComboBox1, FValues.MessageSet);
    FSelector.DialEdit(FUi->DialEdit1, FValues.Price);
    FSelector.CheckBox(FUi->CheckBox1, FValues.Branches, TFlagSet::WhenOne);
    ConnectCommandButtons(this, FUi->ButtonOk, FUi->ButtonCancel, FUi->ButtonHelp,
                          [this] { ButtonOkClick(); });
}

TFormEvCmd10730::~TFormEvCmd10730() = default;

void TFormEvCmd10730::showEvent(QShowEvent* event)
{
    TFormEvCmdBase::showEvent(event);
    // Spontaneous show events come from the window system, as when a minimised window is restored;
    // loading again then would discard the user's edits.
    if (!event->spontaneous())
        FormShow();
}

void TFormEvCmd10730::FormShow()
{
    FUi->ComboBox1->clear();
    const char* letters[] = {"A: ", "B: "};
    for (int32_t set = 0; set < 2; ++set) {
        // Texts "Only ", " a night." and "Well?" with the currency "G" give "A: Only xG a night.
        // Well?"; without a vocabulary or this set, the row is the bare letter.
        std::string text = letters[set];
        // The innkeeper's greeting, the price shown as "x".
        if (const TZynVocabularyInn* inn = DBVocabulary ? DBVocabulary->GetInn(set) : nullptr)
            text += EvCmd10730OneLine(inn->Texts[0] + "x" + DBVocabulary->Texts[kCurrencyText] + inn->Texts[1],
                                      inn->Texts[2]);
        FUi->ComboBox1->addItem(ToQString(text));
    }
    // Recalled first, so that an existing command's own parameters win over them.
    FSelector.Recall(FValues, EvCmd10730Remembered);
    if (Lines->Count() > 0) {
        const TZynEventScriptLine& line = *Lines->GetLine(0);
        FValues = {line.GetParam(0), line.GetParam(1), line.GetParam(2)};
        CollectBodies(*Lines, FBodies);
    }
    FSelector.Refresh();
}

void TFormEvCmd10730::ButtonOkClick()
{
    FSelector.Remember(EvCmd10730Remembered, FValues);
    TZynEventScriptLine head;
    head.Code = kCmdInn;
    head.Params = {FValues.MessageSet, FValues.Price, FValues.Branches};
    Lines->Clear();
    AppendCommand(*Lines, head, FBodies);
}
