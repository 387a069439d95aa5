/*
 * Edits the choice texts and the cancel behaviour of a choice command. FTexts and FCancelCase
 * follow the controls as the user changes them, while FBodies holds the commands nested under the
 * branches. Showing the window reads all three from Lines, or starts a yes/no choice when there
 * are none; OK rebuilds the whole block from them.
 */
#include "events/commands/EvCmd10140.h"

#include <algorithm>

#include <QShowEvent>

#include "controls/DialEdits.h"
#include "events/commands/CommandDialogUtils.h"
#include "platform/qt/CodePageValidator.h"
#include "platform/qt/QtStrings.h"
#include "ui_EvCmd10140.h"

namespace {

constexpr int kChoiceLength = 32;

const TCommandDialogRegistration kEvCmd10140Registration(kCmdChoice, &MakeCommandDialog<TFormEvCmd10140>);

}  // namespace

TFormEvCmd10140::TFormEvCmd10140(QWidget* owner)
    : TFormEvCmdBase(owner, kCmdChoice), FUi(std::make_unique<Ui::TFormEvCmd10140>())
{
    FUi->setupUi(this);
    for (size_t k = 0; k < FTexts.size(); ++k) {
        TOverEdit* edit = Edits()[k];
        edit->setValidator(CodePageValidator());
        connect(edit, &QLineEdit::textChanged, this, [this, k](const QString& text) { FTexts[k] = ToStdString(text); });
    }
    ConnectRadios({FUi->RadioButton1, FUi->RadioButton2, FUi->RadioButton3, FUi->RadioButton4, FUi->RadioButton5,
                   FUi->RadioButton6},
                  [this](int32_t tag) { FCancelCase = tag; });
    ConnectCommandButtons(this, FUi->ButtonOk, FUi->ButtonCancel, FUi->ButtonHelp, [this] { ButtonOkClick(); });
}

TFormEvCmd10140::~TFormEvCmd10140() = default;

std::array<TOverEdit*, 4> TFormEvCmd10140::Edits() const
{
    return {FUi->OverEdit1, FUi->OverEdit2, FUi->OverEdit3, FUi->OverEdit4};
}

void TFormEvCmd10140::showEvent(QShowEvent* event)
{
    TFormEvCmdBase::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFormEvCmd10140::FormShow()
{
    std::array<std::string, 4> texts;
    int32_t cancelCase = 2;
    if (Lines->Count() == 0) {
        texts[0] = "Oui";
        texts[1] = "Non";
    } else {
        cancelCase = Lines->GetLine(0)->GetParam(0);
        texts = ChoiceTexts(*Lines);
        // The bodies must be taken out here, because ButtonOkClick clears Lines before it writes
        // the block again.
        CollectBodies(*Lines, FBodies);
    }
    for (size_t k = 0; k < texts.size(); ++k) {
        // The limit is for typing: a longer stored text stays whole.
        const QString text = ToQString(texts[k]);
        // The limit is set before the text, since QLineEdit cuts a text to its maximum length. A
        // stored text of 40 characters gets a limit of 40, one of 10 characters the usual 32.
        Edits()[k]->setMaxLength(std::max<int>(kChoiceLength, static_cast<int>(text.size())));
        Edits()[k]->setText(text);
    }
    // Assigned after the edits are filled: setText fires textChanged, which stores a converted
    // copy in FTexts. This puts the texts back exactly as read.
    FTexts = texts;
    FCancelCase = cancelCase;
    CheckRadio({FUi->RadioButton1, FUi->RadioButton2, FUi->RadioButton3, FUi->RadioButton4, FUi->RadioButton5,
                FUi->RadioButton6},
               FCancelCase);
}

void TFormEvCmd10140::ButtonOkClick()
{
    Lines->Clear();
    AppendChoice(*Lines, FTexts, FCancelCase, FBodies);
}
