/*
 * Paints a text box with its own button and brings several user actions together in one OnClick.
 * The button is a child widget that tracks its press and calls ButtonClick; the double click and
 * the space bar go straight to Click, so overriding ButtonClick affects the button alone. Border
 * style and 3-D look give the border width, from which the client area, the button's place and the
 * automatic height follow. The setters for those two therefore adjust the height first and place
 * the button second.
 */
#include "controls/DashBox.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

// --- TDashButton ---

TDashButton::TDashButton(TDashBox* box) : QWidget(box), FBox(box) { resize(15, 16); }

void TDashButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QColor colour = DrawSmallButton(painter, rect(), palette(), FPressed, FBox->isEnabled());
    const QPoint offset = SmallButtonOffset(FPressed);
    // At 15 by 16 and not pressed, the centre is (6, 7), so the two-pixel dots start at x 3, 6 and
    // 9.
    const int centreX = width() / 2 + offset.x(), centreY = height() / 2 + offset.y();
    for (int dx : {-3, 0, 3})
        painter.fillRect(centreX + dx, centreY, 2, 2, colour);
}

void TDashButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The box takes the focus, not the button, because the box shows the highlight and handles the
    // keys.
    FocusWhenPossible(FBox);
    FTracking = true;
    FPressed = true;
    update();
}

void TDashButton::mouseMoveEvent(QMouseEvent* event)
{
    if (!FTracking)
        return;
    // Qt keeps sending moves to the pressed widget while the button is held, even from outside it.
    // The button thus rises when the pointer leaves and sinks when it returns.
    const bool inside = rect().contains(event->position().toPoint());
    if (inside != FPressed) {
        FPressed = inside;
        update();
    }
}

void TDashButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !FTracking)
        return;
    FTracking = false;
    // A release outside the button ends the tracking without a click. The pressed state is cleared
    // before the call, so a handler that opens a window does not leave the button looking pressed.
    if (FPressed) {
        FPressed = false;
        update();
        FBox->ButtonClick();
    }
}

// --- TDashBox ---

TDashBox::TDashBox(QWidget* parent)
    : QWidget(parent), FColor(palette().color(QPalette::Base)), FButton(new TDashButton(this))
{
    setFocusPolicy(Qt::StrongFocus);
    resize(121, 25);
    AdjustHeight();
    PlaceButton();
}

void TDashBox::SetText(const QString& value)
{
    FText = value;
    update();
}

void TDashBox::SetAutoSize(bool value)
{
    FAutoSize = value;
    AdjustHeight();
}

void TDashBox::SetBorderStyle(TBorderStyle value)
{
    FBorderStyle = value;
    AdjustHeight();
    // A new border width can move the client area without resizing the box, in which case
    // resizeEvent would not place the button.
    PlaceButton();
    update();
}

void TDashBox::SetCtl3D(bool value)
{
    FCtl3D = value;
    AdjustHeight();
    PlaceButton();
    update();
}

void TDashBox::SetColor(const QColor& value)
{
    FColor = value;
    update();
}

QSize TDashBox::sizeHint() const
{
    // With automatic height the fixed height is the hint, so layouts and the height constraint
    // agree.
    return {121, FAutoSize && FBorderStyle == bsSingle ? height() : 25};
}

// A text 100 pixels wide in a 3-D box needs 100 + 4 + 15 + 4 = 123.
int TDashBox::WidthFor(const QString& text) const
{
    // The text is drawn two pixels inside the border, left of the button.
    return fontMetrics().horizontalAdvance(text) + 2 * BorderWidth() + kButtonWidth + 2 * 2;
}

void TDashBox::ButtonClick() { Click(); }

void TDashBox::Click() { emit OnClick(); }

int TDashBox::BorderWidth() const
{
    if (FBorderStyle == bsNone)
        return 0;
    return FCtl3D ? 2 : 1;
}

QRect TDashBox::ClientRect() const { return InsideEdge(rect(), BorderWidth()); }

void TDashBox::AdjustHeight()
{
    // The extra is both borders plus two pixels of text inset above and below: 2 * 2 + 4 = 8 in
    // 3-D, 2 * 1 + 4 = 6 flat. A font 16 high gives 24 or 22.
    if (FAutoSize && FBorderStyle == bsSingle)
        setFixedHeight(fontMetrics().height() + (FCtl3D ? 8 : 6));
    else {
        // Lifts the limits an earlier setFixedHeight left, so the height can be set freely again.
        setMinimumHeight(0);
        setMaximumHeight(QWIDGETSIZE_MAX);
    }
}

void TDashBox::PlaceButton()
{
    const QRect client = ClientRect();
    FButton->setGeometry(client.x() + client.width() - kButtonWidth, client.y(), kButtonWidth,
                         client.height());
}

void TDashBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (FBorderStyle == bsSingle) {
        if (FCtl3D)
            DrawSunkenEdge(painter, rect(), palette());
        else
            Draw3DFrame(painter, rect(), Qt::black, Qt::black);
    }
    const QRect client = ClientRect();
    const QRect textArea(client.x(), client.y(), client.width() - kButtonWidth, client.height());
    painter.fillRect(textArea, FColor);
    QColor textColour = palette().color(QPalette::WindowText);
    if (hasFocus()) {
        // The inset leaves a one-pixel rim of the box's own colour around the highlight.
        const QRect box = InsideEdge(textArea, 1);
        painter.fillRect(box, palette().color(QPalette::Highlight));
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = box;
        option.backgroundColor = palette().color(QPalette::Highlight);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
        textColour = palette().color(QPalette::HighlightedText);
    }
    // Comes after the focus case so that grey wins over the highlighted text colour.
    if (!isEnabled())
        textColour = GrayTextColor(palette());
    painter.setPen(textColour);
    painter.drawText(InsideEdge(textArea, 2), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                     FText);
}

void TDashBox::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        FocusWhenPossible(this);
}

void TDashBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        Click();
}

void TDashBox::keyPressEvent(QKeyEvent* event)
{
    // While a mouse button is down or a widget holds the mouse, space does not click, so a key
    // cannot fire in the middle of a press on the button.
    if (event->key() == Qt::Key_Space && !QWidget::mouseGrabber() &&
        QGuiApplication::mouseButtons() == Qt::NoButton) {
        Click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TDashBox::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    update();
}

void TDashBox::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}

void TDashBox::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    PlaceButton();
}

void TDashBox::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The automatic height is derived from the font's metrics.
    if (event->type() == QEvent::FontChange)
        AdjustHeight();
    if (event->type() == QEvent::EnabledChange) {
        update();
        // The button takes the colour of its dots from the box's enabled state.
        FButton->update();
    }
}
