/*
 * Implements a number edit with a dial and two arrow buttons, and a text edit that limits what the
 * user enters. The buttons hold no value: the dial reports its distance from the press and the
 * arrows report steps, which TDialEdit turns into numbers. There the text is the value's store,
 * read by Value and written by WriteValue, both of which clamp. TOverEdit works out the free room
 * before an insertion and cuts or refuses what exceeds it, while text set by the program may be
 * longer. Both edits route their pastes through their own PasteFrom.
 */
#include "controls/DialEdits.h"

#include <algorithm>
#include <functional>

#include <QApplication>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QTimer>
#include <QWheelEvent>

#include "controls/ControlUtils.h"

namespace {

// The minus sign counts: -100 has length 4.
int DecimalLength(int32_t value) { return static_cast<int>(QString::number(value).size()); }

}  // namespace

// --- TDialButton ---

TDialButton::TDialButton(QWidget* parent, QWidget* focus) : QWidget(parent), FFocus(focus)
{
    resize(10, 16);
    // Without its own cursor the button would inherit the edit's text cursor.
    setCursor(Qt::ArrowCursor);
}

void TDialButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QColor colour =
        DrawSmallButton(painter, rect(), palette(), FPressed, FFocus->isEnabled());
    // A diamond outline inside the rectangle inset by 1 horizontally and 4 vertically.
    const QRect r = rect().adjusted(1, 4, -1, -4).translated(SmallButtonOffset(FPressed));
    // At 10 by 16 and not pressed, the corners are (4, 3), (0, 7), (4, 10) and (7, 7). The path
    // returns to its start, so the end point left out is already drawn.
    const int centreX = r.left() + r.width() / 2, middleY = r.top() + r.height() / 2;
    painter.setPen(colour);
    DrawPolylineExclusive(painter, {{centreX, r.top()}, {r.left(), middleY},
                                    {centreX, r.top() + r.height() - 1},
                                    {r.left() + r.width() - 1, middleY}, {centreX, r.top()}});
}

void TDialButton::mousePressEvent(QMouseEvent* event)
{
    // Pressing another button during a drag ends the drag; the value reached so far stays.
    if (event->button() != Qt::LeftButton) {
        FPressed = false;
        setCursor(Qt::ArrowCursor);
        update();
        return;
    }
    FocusWhenPossible(FFocus);
    FPressed = true;
    // Taken before OnDialStart, since later moves are measured from here, in screen coordinates.
    FPressPoint = event->globalPosition().toPoint();
    update();
    emit OnDialStart();
    setCursor(Qt::SplitVCursor);
}

void TDialButton::mouseMoveEvent(QMouseEvent* event)
{
    // Upwards is positive, and the distance is the whole way from the press, not from the last
    // move: pressed at y 300 and now at 280 gives 20.
    if (FPressed)
        emit OnDialMove(FPressPoint.y() - event->globalPosition().toPoint().y());
}

void TDialButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && FPressed) {
        FPressed = false;
        setCursor(Qt::ArrowCursor);
        update();
    }
}

// --- TSpinButton ---

TSpinButton::TSpinButton(QWidget* parent, QWidget* focus, bool down)
    : QWidget(parent), FFocus(focus), FDown(down)
{
    resize(16, 8);
    setCursor(Qt::ArrowCursor);
}

// The timer is created without a parent, so it has to be deleted here.
TSpinButton::~TSpinButton() { delete FRepeatTimer; }

void TSpinButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QColor colour =
        DrawSmallButton(painter, rect(), palette(), FPressed, FFocus->isEnabled());
    // A filled triangle inside the rectangle inset by 4 horizontally and 1 vertically.
    const QRect r = rect().adjusted(4, 1, -4, -1).translated(SmallButtonOffset(FPressed));
    const int centreX = r.left() + r.width() / 2;
    // The apex points the way the button steps, with the base on the opposite side.
    const int apexY = FDown ? r.bottom() : r.top();
    const int baseY = FDown ? r.top() : r.bottom();
    const QPoint triangle[] = {{centreX, apexY}, {r.left(), baseY}, {r.right(), baseY}};
    painter.setPen(colour);
    painter.setBrush(colour);
    painter.drawPolygon(triangle, 3);
}

void TSpinButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        Release();
        return;
    }
    FocusWhenPossible(FFocus);
    FPressed = true;
    update();
    // The first step comes at once. The repeat timer is made after the handlers return, and only
    // if the button is still pressed.
    emit OnStep();
    if (!FPressed)
        return;  // the step took the button away
    delete FRepeatTimer;
    FRepeatTimer = new QTimer;
    FRepeatTimer->setInterval(kFirstRepeat);
    connect(FRepeatTimer, &QTimer::timeout, this, &TSpinButton::RepeatTimerTimer);
    FRepeatTimer->start();
}

void TSpinButton::RepeatTimerTimer()
{
    // The first timeout ends the kFirstRepeat wait, and later ones follow at kRepeat. The interval
    // is set before the step, because a step that releases the button deletes the timer.
    if (FRepeatTimer)
        FRepeatTimer->setInterval(kRepeat);
    emit OnStep();
}

void TSpinButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        Release();
}

void TSpinButton::Release()
{
    // May run when nothing is pressed: deleting a null timer does nothing.
    FPressed = false;
    delete FRepeatTimer;
    FRepeatTimer = nullptr;
    update();
}

// --- TDialEdit ---

TDialEdit::TDialEdit(QWidget* parent)
    : TAutoSelectEdit(parent),
      FDialButton(new TDialButton(this, this)),
      FUpButton(new TSpinButton(this, this, false)),
      FDownButton(new TSpinButton(this, this, true))
{
    connect(FDialButton, &TDialButton::OnDialStart, this, &TDialEdit::DialStart);
    connect(FDialButton, &TDialButton::OnDialMove, this, &TDialEdit::DialMove);
    connect(FUpButton, &TSpinButton::OnStep, this, &TDialEdit::StepUp);
    connect(FDownButton, &TSpinButton::OnStep, this, &TDialEdit::StepDown);
    connect(this, &QLineEdit::textChanged, this, &TDialEdit::TextChanged);
    // Dropped text would reach the edit without passing PasteFrom.
    setAcceptDrops(false);
    // ApplyMaxLength reads the text as a number, so one is put in first.
    setText("0");
    ApplyMaxLength();
    resize(89, sizeHint().height());
    PlaceButtons();
}

int32_t TDialEdit::ClampValue(int32_t value) const
{
    if (value < FMinValue)
        return FMinValue;
    if (value > FMaxValue)
        return FMaxValue;
    return value;
}

int32_t TDialEdit::Value()
{
    bool isNumber = false;
    const int32_t number = text().toInt(&isNumber, 10);
    // An empty text, a lone minus or a number beyond 32 bits falls back to the last value, clamped
    // again because the limits may have changed since. With 0 to 100, "250" answers 100. The text
    // itself is not touched.
    FLastValue = ClampValue(isNumber ? number : FLastValue);
    return FLastValue;
}

void TDialEdit::SetValue(int32_t value) { WriteValue(value, true); }

void TDialEdit::WriteValue(int32_t value, bool selectRule)
{
    const QString shown = QString::number(ClampValue(value));
    // Skipping an equal text keeps cursor and selection in place. It also ends the recursion in
    // which setText calls TextChanged, which calls back here.
    if (text() != shown)
        setText(shown);
    // Clamping while the user types must not move the selection under the next key.
    if (!selectRule)
        return;
    if (hasFocus() && AutoSelect())
        selectAll();
    else
        end(false);
}

void TDialEdit::SetMinValue(int32_t value)
{
    FMinValue = value;
    ApplyMaxLength();
}

void TDialEdit::SetMaxValue(int32_t value)
{
    FMaxValue = value;
    ApplyMaxLength();
}

void TDialEdit::ApplyMaxLength()
{
    // The clamped number goes in before the length changes, so that nothing gets cut; the
    // selection rule follows the new length, which would reset it.
    const int32_t value = Value();
    WriteValue(value, false);
    // The longer of the two limits decides: -100 to 50 allows 4 characters.
    setMaxLength(std::max(DecimalLength(FMinValue), DecimalLength(FMaxValue)));
    // Writes from the local copy, since the old length may have cut the first write. Going from 0
    // to 9 to a minimum of 100, only "1" fits until the new length is set.
    SetValue(value);
}

// A shorter text may still be in the middle of typing, so it stays until the focus leaves. With
// limits 10 and 200, "5" remains in the field although Value already answers 10.
void TDialEdit::TextChanged()
{
    // A number that fills the field is clamped at once.
    if (text().size() >= maxLength())
        WriteValue(Value(), false);
    emit OnChange();
}

void TDialEdit::DialStart()
{
    // Puts the clamped number in the field first, so that the drag starts from the value the user
    // sees.
    SetValue(Value());
    FDialBase = Value();
    selectAll();
}

void TDialEdit::DialMove(int delta)
{
    // Counts from the value at the press, so returning the pointer there restores it. With base
    // 50, increment 5 and maximum 100, a delta of 20 asks for 150 and shows 100; coming back to a
    // delta of 4 gives 70.
    SetValue(SaturateToInt32(FDialBase + int64_t{delta} * FIncrement));
    selectAll();
}

void TDialEdit::StepUp()
{
    // The sum is made in 64 bits: stepping up from 2147483647 stays there instead of wrapping to a
    // negative number.
    SetValue(SaturateToInt32(int64_t{Value()} + FIncrement));
    selectAll();
}

void TDialEdit::StepDown()
{
    SetValue(SaturateToInt32(int64_t{Value()} - FIncrement));
    selectAll();
}

void TDialEdit::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    // Enter, Escape and Alt combinations belong to the dialog (its default and cancel
    // buttons, its accelerators): they go on to the parents untouched.
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape ||
        (event->modifiers() & Qt::AltModifier)) {
        event->ignore();
        return;
    }
    if (key == Qt::Key_Up) {
        StepUp();
        return;
    }
    if (key == Qt::Key_Down) {
        StepDown();
        return;
    }
    // Caught before the base class, whose own paste would skip the first-line rule.
    if (event->matches(QKeySequence::Paste)) {
        PasteFrom(QClipboard::Clipboard);
        return;
    }
    TAutoSelectEdit::keyPressEvent(event);
}

void TDialEdit::wheelEvent(QWheelEvent* event)
{
    // One event makes one step however far the wheel turned; a purely horizontal turn makes none.
    const int turn = event->angleDelta().y();
    if (turn > 0)
        StepUp();
    else if (turn < 0)
        StepDown();
    TAutoSelectEdit::wheelEvent(event);
}

void TDialEdit::focusOutEvent(QFocusEvent* event)
{
    TAutoSelectEdit::focusOutEvent(event);
    // Replaces an unfinished or out-of-range text with the number Value answers. The focus is
    // already gone, so the cursor goes to the end and nothing is selected.
    SetValue(Value());
}

void TDialEdit::mouseReleaseEvent(QMouseEvent* event)
{
    // On platforms with a mouse selection, the middle button pastes it where the click landed. The
    // base class is left out, as it would paste by its own rule.
    if (event->button() == Qt::MiddleButton && QApplication::clipboard()->supportsSelection()) {
        setCursorPosition(cursorPositionAt(event->position().toPoint()));
        PasteFrom(QClipboard::Selection);
        return;
    }
    TAutoSelectEdit::mouseReleaseEvent(event);
}

namespace {

// The edit's standard menu, its "Paste" running `paste` so that the edit's own rules apply.
void PopUpMenuPastingThrough(QLineEdit& edit, QContextMenuEvent* event, const std::function<void()>& paste)
{
    QMenu* menu = edit.createStandardContextMenu();
    // The action is found by its object name; if the menu has none, it opens unchanged.
    if (auto* action = menu->findChild<QAction*>(QStringLiteral("edit-paste"))) {
        // Drops the edit's built-in connection, without which one choice would paste twice.
        action->disconnect();
        QObject::connect(action, &QAction::triggered, &edit, paste);
    }
    // popup returns while the menu is still open, so the menu has to delete itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

} // namespace

void TDialEdit::contextMenuEvent(QContextMenuEvent* event)
{
    PopUpMenuPastingThrough(*this, event, [this] { PasteFrom(QClipboard::Clipboard); });
}

void TDialEdit::PasteFrom(QClipboard::Mode mode)
{
    const QMimeData* data = QApplication::clipboard()->mimeData(mode);
    // Without text on the clipboard, the edit's standard paste decides what happens.
    if (!data || !data->hasText()) {
        paste();
        return;
    }
    // Only the first line of the text: everything from its first control character is dropped.
    QString text = data->text();
    const auto control = std::find_if(text.begin(), text.end(),
                                      [](QChar c) { return c.unicode() < 32; });
    // "12", a line break and "34" inserts "12". With no control character the search ends at the
    // end and the text stays whole.
    text.truncate(static_cast<int>(control - text.begin()));
    insert(text);
}

void TDialEdit::resizeEvent(QResizeEvent* event)
{
    TAutoSelectEdit::resizeEvent(event);
    PlaceButtons();
}

void TDialEdit::changeEvent(QEvent* event)
{
    TAutoSelectEdit::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        // The buttons draw their content by the edit's enabled state, so they are repainted with
        // it.
        FDialButton->update();
        FUpButton->update();
        FDownButton->update();
    }
}

void TDialEdit::PlaceButtons()
{
    const int frameWidth = hasFrame() ? style()->pixelMetric(QStyle::PM_DefaultFrameWidth) : 0;
    const QRect client = rect().adjusted(frameWidth, frameWidth, -frameWidth, -frameWidth);
    const int dialLeft = client.x() + client.width() - kDialWidth;
    const int half = client.height() / 2;
    FDialButton->setGeometry(dialLeft, client.y(), kDialWidth, client.height());
    FUpButton->setGeometry(dialLeft - kArrowWidth, client.y(), kArrowWidth, half);
    // The lower arrow takes the odd pixel: a client height of 17 gives 8 above and 9 below.
    FDownButton->setGeometry(dialLeft - kArrowWidth, client.y() + half, kArrowWidth,
                             client.height() - half);
    // The text never runs under the buttons.
    setTextMargins(0, 0, kDialWidth + kArrowWidth + 2, 0);
}

// --- TOverEdit ---

TOverEdit::TOverEdit(QWidget* parent) : TAutoSelectEdit(parent)
{
    // Text the program sets comes up selected, ready to be typed over, in the focused edit only:
    // a page fills many edits at once.
    connect(this, &QLineEdit::textEdited, this, [this] { FUserEdit = true; });
    // For a user's edit Qt emits textEdited before textChanged, so the flag is already set here.
    // It is cleared afterwards, so that the next change counts as the program's unless marked
    // again.
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!FUserEdit && AutoSelect() && hasFocus())
            selectAll();
        FUserEdit = false;
    });
}

int TOverEdit::Room() const
{
    const int length = static_cast<int>(text().size());
    // Selected text counts as free because an insertion replaces it: with a limit of 10, 8
    // characters and 3 of them selected, 5 fit. A longer text set by the program raises the limit
    // to its own length, so it can be overwritten but not extended.
    return std::max(FMaxLength, length) - (length - static_cast<int>(selectedText().size()));
}

void TOverEdit::InsertWithin(const QString& text)
{
    // Pastes arrive here directly, without the base handlers that would respect a read-only edit.
    if (isReadOnly())
        return;
    const int room = Room();
    if (room > 0)
        insert(text.left(room));
}

void TOverEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Paste)) {
        PasteFrom(QClipboard::Clipboard);
        return;
    }
    const QString typed = event->text();
    // Only printable input that does not fit is handled here and cut to the room, which drops it
    // when the edit is full. Shortcuts, editing keys and input that fits go to the base class.
    if (!typed.isEmpty() && typed.at(0).isPrint() && typed.size() > Room() &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        InsertWithin(typed);
        return;
    }
    TAutoSelectEdit::keyPressEvent(event);
}

void TOverEdit::inputMethodEvent(QInputMethodEvent* event)
{
    const QString commit = event->commitString();
    // Composed text can bring several characters at once. A commit that replaces existing text is
    // left to the base class, because Room does not count the replaced part.
    if (commit.size() > Room() && event->replacementLength() == 0) {
        InsertWithin(commit);
        event->accept();
        return;
    }
    TAutoSelectEdit::inputMethodEvent(event);
}

void TOverEdit::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::MiddleButton && QApplication::clipboard()->supportsSelection()) {
        // Otherwise Room would count the selected text as about to be replaced, though the paste
        // goes in at the click.
        deselect();
        setCursorPosition(cursorPositionAt(event->position().toPoint()));
        PasteFrom(QClipboard::Selection);
        return;
    }
    TAutoSelectEdit::mouseReleaseEvent(event);
}

void TOverEdit::contextMenuEvent(QContextMenuEvent* event)
{
    PopUpMenuPastingThrough(*this, event, [this] { PasteFrom(QClipboard::Clipboard); });
}

void TOverEdit::dropEvent(QDropEvent* event)
{
    // A move inside the edit keeps its length; text from elsewhere must fit whole.
    const QMimeData* data = event->mimeData();
    // The selection is not deducted here, unlike in Room. With a limit of 10 and 8 characters
    // present, a drop of 2 is taken and one of 3 is refused.
    if (event->source() != this && data && data->hasText() &&
        data->text().size() > std::max(FMaxLength, static_cast<int>(text().size())) - text().size()) {
        event->ignore();
        return;
    }
    TAutoSelectEdit::dropEvent(event);
}

void TOverEdit::PasteFrom(QClipboard::Mode mode)
{
    // Text that is too long is cut to the room rather than refused as a drop is.
    InsertWithin(QApplication::clipboard()->text(mode));
}
