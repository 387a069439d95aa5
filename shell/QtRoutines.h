#pragma once
// The selection and drawing helpers that need the window system: frames, hatching and
// marching ants drawn with a painter (on a window, or on a board through its image), and the
// enabling of groups of controls.
#include <initializer_list>

#include <QPainter>
#include <QWidget>

class QTreeView;

#include "platform/Geometry.h"

// The cursor of the map editor and the area maker: one-pixel frames, light yellow at insets
// 0 and 4, dark grey at insets 1 and 5.
void DrawSelectionFrame(QPainter& canvas, const TRect& rect);
// The cursor of the position pickers: dark grey at insets 0 and 3, white at 1 and 2.
void DrawPositionFrame(QPainter& canvas, const TRect& rect);
// Fills the painter's clip area (the whole device without one) with an 8 x 8 cross hatch in
// the button-face colour on the button-shadow colour, its origin moved by (-X, -Y).
void PaintHatchedBackground(QPainter& canvas, int x, int y);
// An outline of Rect drawn with a dashed pen whose dashes move with Phase, clipped to Rect.
void DrawMarchingAnts(QPainter& canvas, int phase, int scale, TColor brushColor, TColor penColor,
                      Qt::PenStyle penStyle, const TRect& rect);

// Enables or disables each control. Combo boxes, edits (dial edits among them), dash boxes and
// list boxes also take the window colour when enabled and the button-face colour when
// disabled; disabling clears a combo box's selection and the text of an edit or a dash box.
void EnableControls(bool enabled, std::initializer_list<QWidget*> controls);

// Gives the columns of a list these widths (the columns past them none), each widened to what
// its header's caption needs in the list's font; a list narrower than its columns scrolls.
void SetColumnWidths(QTreeView* view, std::initializer_list<int> widths);

// Gives Widget, and the children that take its font, a font of the given height in pixels.
void SetFontHeight(QWidget* widget, int pixels);

// A colour written as $00BBGGRR.
QColor ColorToQColor(TColor color);

// Fills Rect (right and bottom edges excluded); nothing when it is empty.
void FillRect(QPainter& canvas, const TRect& rect, const QColor& colour);
