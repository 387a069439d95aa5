#pragma once
// Drawing that the push-button controls share: captions embossed while disabled and the
// focus rectangle.
class QPainter;
class QPalette;
class QRect;
class QString;
class QWidget;

// Text in Rect with Flags: the button-text colour, or, disabled, in the highlight colour one
// pixel below right and the shadow colour in place.
void DrawButtonCaption(QPainter& painter, const QRect& rect, int flags, const QString& text,
                       const QPalette& palette, bool enabled);

// The style's dotted focus frame around Rect.
void DrawFocusRectangle(QPainter& painter, const QRect& rect, QWidget* control);
