/*
 * Edits the text of a message in a fixed-pitch memo with two coloured marks over it. Showing the
 * window joins the command's lines into one text; OK splits the text again and replaces the whole
 * content of Lines. The marks are separate widgets that paint themselves through LinePaint, which
 * asks the memo where its text lies, so they are repainted whenever the memo's viewport updates.
 */
#include "events/commands/EvCmd10110.h"

#include <QPainter>
#include <QShowEvent>

#include "controls/FixedMemo.h"
#include "controls/OpaquePaint.h"
#include "events/EventCommands.h"
#include "events/commands/CommandDialogUtils.h"
#include "events/commands/TextMemo.h"
#include "ui_EvCmd10110.h"

namespace {

const TCommandDialogRegistration kEvCmd10110Registration(kCmdMessage, &MakeCommandDialog<TFormEvCmd10110>);

}  // namespace

TFormEvCmd10110::TFormEvCmd10110(QWidget* owner)
    : TFormEvCmdBase(owner, kCmdMessage), FUi(std::make_unique<Ui::TFormEvCmd10110>())
{
    FUi->setupUi(this);
    QFont font(QStringLiteral("Courier new"));
    font.setPixelSize(12);
    FUi->FixedMemo1->setFont(font);
    for (TOpaquePaintBox* line : {FUi->Line1, FUi->Line2}) {
        // The marks lie over the memo: the mouse reaches the memo through them.
        line->setAttribute(Qt::WA_TransparentForMouseEvents);
        connect(line, &TOpaquePaintBox::OnPaint, this, [this, line](QPainter& canvas) { LinePaint(line, canvas); });
    }
    FUi->Line1->SetColor(Qt::blue);
    FUi->Line2->SetColor(Qt::red);
    // Typing or scrolling changes the rows a mark must show, yet does not by itself repaint these
    // sibling widgets.
    connect(FUi->FixedMemo1, &QPlainTextEdit::updateRequest, this, [this] {
        FUi->Line1->update();
        FUi->Line2->update();
    });
    connect(FUi->FixedMemo1, &TFixedMemo::OnCancel, this, &QDialog::reject);
    connect(FUi->FixedMemo1, &TFixedMemo::OnCtrlReturn, FUi->ButtonOk, &QPushButton::click);
    ConnectCommandButtons(this, FUi->ButtonOk, FUi->ButtonCancel, FUi->ButtonHelp, [this] { ButtonOkClick(); });
}

TFormEvCmd10110::~TFormEvCmd10110() = default;

void TFormEvCmd10110::showEvent(QShowEvent* event)
{
    TFormEvCmdBase::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFormEvCmd10110::FormShow()
{
    FUi->FixedMemo1->setPlainText(MemoTextOfLines(*Lines));
    FUi->FixedMemo1->moveCursor(QTextCursor::End);
}

void TFormEvCmd10110::ButtonOkClick()
{
    // The old lines go first because the new ones are appended.
    Lines->Clear();
    AppendTextCommand(*Lines, kCmdMessage, LinesOfMemoText(FUi->FixedMemo1->toPlainText()));
}

void TFormEvCmd10110::LinePaint(TOpaquePaintBox* line, QPainter& canvas)
{
    const TFixedMemo* memo = FUi->FixedMemo1;
    const QWidget* view = memo->viewport();
    canvas.fillRect(line->rect(), line->Color());
    const QColor face = palette().color(QPalette::Button);
    // The mark's corner in viewport coordinates, the system TextCovers is asked in.
    const QPoint top = view->mapFrom(line->parentWidget(), line->pos());
    for (int y = 0; y < line->height(); ++y) {
        const QPoint at(top.x(), top.y() + y);
        // Rows outside the viewport keep the colour filled above. With top.y() at -2, rows 0 and 1
        // map to -2 and -1 and are skipped, and row 2 is the first one tested.
        if (at.y() >= 0 && at.y() < view->height() && !memo->TextCovers(at))
            canvas.fillRect(0, y, line->width(), 1, face);
    }
}
