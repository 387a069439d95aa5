/*
 * Edits a comment command as plain text. When the dialog opens, the program lines in Lines are
 * joined into the memo; OK splits the memo's text back into lines and rebuilds Lines from it.
 * Rejecting the dialog from the memo skips ButtonOkClick, so Lines stays as it was.
 */
#include "events/commands/EvCmd12410.h"

#include <QShowEvent>

#include "controls/FixedMemo.h"
#include "events/EventCommands.h"
#include "events/commands/CommandDialogUtils.h"
#include "events/commands/TextMemo.h"
#include "ui_EvCmd12410.h"

namespace {

const TCommandDialogRegistration kEvCmd12410Registration(kCmdComment, &MakeCommandDialog<TFormEvCmd12410>);

}  // namespace

TFormEvCmd12410::TFormEvCmd12410(QWidget* owner)
    : TFormEvCmdBase(owner, kCmdComment), FUi(std::make_unique<Ui::TFormEvCmd12410>())
{
    FUi->setupUi(this);
    connect(FUi->FixedMemo1, &TFixedMemo::OnCancel, this, &QDialog::reject);
    // Going through the button's click gives the shortcut the same path as OK, ButtonOkClick
    // included.
    connect(FUi->FixedMemo1, &TFixedMemo::OnCtrlReturn, FUi->ButtonOk, &QPushButton::click);
    ConnectCommandButtons(this, FUi->ButtonOk, FUi->ButtonCancel, FUi->ButtonHelp, [this] { ButtonOkClick(); });
}

TFormEvCmd12410::~TFormEvCmd12410() = default;

void TFormEvCmd12410::showEvent(QShowEvent* event)
{
    TFormEvCmdBase::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFormEvCmd12410::FormShow()
{
    // The memo shows one line; the program's text is never cut to it, so OK keeps them all.
    FUi->FixedMemo1->setPlainText(MemoTextOfLines(*Lines));
    FUi->FixedMemo1->moveCursor(QTextCursor::Start);
}

void TFormEvCmd12410::ButtonOkClick()
{
    // Without this, the edited comment would be appended after the old one.
    Lines->Clear();
    AppendTextCommand(*Lines, kCmdComment, LinesOfMemoText(FUi->FixedMemo1->toPlainText()));
}
