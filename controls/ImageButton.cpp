#include "controls/ImageButton.h"

#include <algorithm>

#include <QAction>
#include <QPainter>

#include "controls/ButtonPaint.h"
#include "controls/ControlUtils.h"
#include "controls/ImageList.h"

namespace {

constexpr int kCaptionFlags = Qt::AlignCenter | Qt::TextShowMnemonic;

QRect ImageButtonToQRect(const TRect& r) { return QRect(r.Left, r.Top, r.Width(), r.Height()); }

TRect Shrunk(const TRect& r, int by) { return {r.Left + by, r.Top + by, r.Right - by, r.Bottom - by}; }

}  // namespace

TButtonGlyphPlaces CalcButtonLayout(const TRect& client, QSize glyph, QSize text,
                                    TButtonLayout layout, int margin, int spacing,
                                    bool rightToLeft)
{
    if (rightToLeft) {
        if (layout == blGlyphLeft)
            layout = blGlyphRight;
        else if (layout == blGlyphRight)
            layout = blGlyphLeft;
    }
    const int width = client.Width();
    const int height = client.Height();
    const bool horizontal = layout == blGlyphLeft || layout == blGlyphRight;
    TPoint image;
    TPoint caption;
    if (horizontal) {
        image.Y = (height - glyph.height() + 1) / 2;
        caption.Y = (height - text.height() + 1) / 2;
    } else {
        image.X = (width - glyph.width() + 1) / 2;
        caption.X = (width - text.width() + 1) / 2;
    }
    if (text.width() == 0 || glyph.width() == 0)
        spacing = 0;

    // Lengths along the layout's axis.
    const int space = horizontal ? width : height;
    const int glyphLength = horizontal ? glyph.width() : glyph.height();
    const int textLength = horizontal ? text.width() : text.height();
    if (margin == -1) {
        if (spacing == -1) {
            margin = (space - (glyphLength + textLength)) / 3;
            spacing = margin;
        } else {
            margin = (space - (glyphLength + spacing + textLength) + 1) / 2;
        }
    } else if (spacing == -1) {
        spacing = ((space - (margin + glyphLength)) - textLength) / 2;
    }

    switch (layout) {
    case blGlyphLeft:
        image.X = margin;
        caption.X = image.X + glyph.width() + spacing;
        break;
    case blGlyphRight:
        image.X = width - margin - glyph.width();
        caption.X = image.X - spacing - text.width();
        break;
    case blGlyphTop:
        image.Y = margin;
        caption.Y = image.Y + glyph.height() + spacing;
        break;
    case blGlyphBottom:
        image.Y = height - margin - glyph.height();
        caption.Y = image.Y - spacing - text.height();
        break;
    }
    return {{image.X + client.Left, image.Y + client.Top},
            Bounds(caption.X + client.Left, caption.Y + client.Top, text.width(), text.height())};
}

TImageButton::TImageButton(QWidget* parent) : QPushButton(parent) {}

void TImageButton::SetImages(TImageList* images)
{
    if (FImages == images)
        return;
    FImages = images;
    update();
}

void TImageButton::SetImageIndex(int index)
{
    if (FImageIndex == index)
        return;
    FImageIndex = index;
    update();
}

void TImageButton::SetLayout(TButtonLayout layout)
{
    if (FLayout == layout)
        return;
    FLayout = layout;
    update();
}

void TImageButton::SetMargin(int margin)
{
    if (FMargin == margin || margin < -1)
        return;
    FMargin = margin;
    update();
}

void TImageButton::SetSpacing(int spacing)
{
    if (FSpacing == spacing)
        return;
    FSpacing = spacing;
    update();
}

void TImageButton::SetAction(QAction* action)
{
    if (FAction == action)
        return;
    if (FAction) {
        disconnect(FAction, nullptr, this, nullptr);
        disconnect(this, &QAbstractButton::clicked, FAction, nullptr);
    }
    FAction = action;
    if (!action)
        return;
    connect(action, &QAction::changed, this, &TImageButton::ActionChange);
    connect(this, &QAbstractButton::clicked, action, [action] { action->trigger(); });
    ActionChange();
}

void TImageButton::ActionChange()
{
    setText(FAction->text());
    setToolTip(FAction->toolTip());
    setStatusTip(FAction->statusTip());
    setEnabled(FAction->isEnabled());
    setVisible(FAction->isVisible());
    if (ActionImageIndex(FAction) >= 0)
        SetImageIndex(ActionImageIndex(FAction));
}

bool TImageButton::IsFocused() const
{
    // Inside a dialog Qt moves the default to the focused auto-default button.
    return isDefault() || hasFocus();
}

TRect TImageButton::ContentRect(bool down) const
{
    const TRect client = Bounds(0, 0, width(), height());
    TRect r = client;
    if (IsFocused() || hasFocus())
        r = Shrunk(r, 1);
    r = Shrunk(r, down ? 1 : 2);
    if (IsFocused())
        r = Shrunk(client, 1);
    if (down)
        r = {r.Left + 1, r.Top + 1, r.Right + 1, r.Bottom + 1};
    return r;
}

QSize TImageButton::GlyphSize() const
{
    if (FImages && FImageIndex >= 0 && FImageIndex < FImages->Count())
        return QSize(FImages->Width(), FImages->Height());
    return QSize(0, 0);
}

QSize TImageButton::CaptionSize(const TRect& content) const
{
    if (text().isEmpty())
        return QSize(0, 0);
    return fontMetrics().boundingRect(QRect(0, 0, content.Width(), 0), kCaptionFlags, text()).size();
}

TButtonGlyphPlaces TImageButton::GlyphPlaces() const
{
    const TRect content = ContentRect(isDown());
    return CalcButtonLayout(content, GlyphSize(), CaptionSize(content), FLayout, FMargin, FSpacing,
                            layoutDirection() == Qt::RightToLeft);
}

QSize TImageButton::sizeHint() const
{
    QSize hint = QPushButton::sizeHint();
    const QSize glyph = GlyphSize();
    if (glyph.isEmpty())
        return hint;
    const int spacing = std::max(FSpacing, 0);
    if (FLayout == blGlyphLeft || FLayout == blGlyphRight) {
        hint.rwidth() += glyph.width() + spacing;
        hint.setHeight(std::max(hint.height(), glyph.height() + 8));
    } else {
        hint.rheight() += glyph.height() + spacing;
    }
    return hint;
}

void TImageButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPalette& colours = palette();
    const QColor windowFrame = colours.color(QPalette::Shadow);
    const QColor face = colours.color(QPalette::Button);
    const bool down = isDown();

    QRect r = rect();
    if (IsFocused() || hasFocus()) {
        Draw3DFrame(painter, r, windowFrame, windowFrame);
        r = InsideEdge(r, 1);
    }
    if (down) {
        painter.fillRect(r, face);
        DrawFlatEdge(painter, r, colours);
    } else {
        DrawRaisedEdge(painter, r, colours);
        painter.fillRect(InsideEdge(r, 2), face);
    }

    const TButtonGlyphPlaces places = GlyphPlaces();
    if (FImages)
        FImages->Draw(painter, places.Image.X, places.Image.Y, FImageIndex, isEnabled());

    painter.setFont(font());
    DrawButtonCaption(painter, ImageButtonToQRect(places.Text), kCaptionFlags, text(), colours, isEnabled());

    if (IsFocused() && hasFocus())
        DrawFocusRectangle(painter, InsideEdge(rect(), 4), this);
}
