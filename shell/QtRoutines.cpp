/*
 * Draws frames, hatching and moving dashed outlines with a QPainter and adjusts the look of groups
 * of widgets. Colours arrive as TColor and pass through ColorToQColor before Qt uses them.
 * Rectangles exclude their right and bottom edges, so the last pixel drawn is at Right - 1 and
 * Bottom - 1. The functions that change the painter's brush origin, pen or clip save its state and
 * restore it.
 */
#include "shell/QtRoutines.h"

#include <algorithm>

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QStyle>
#include <QTreeView>

#include "controls/DashBox.h"
#include "platform/Numbers.h"

namespace {

// Blue is the high byte: 0x0080FFFF is red 255, green 255, blue 128.
constexpr TColor kLightYellow = 0x0080FFFF;
constexpr TColor kDarkGrey = 0x00202020;
constexpr TColor kWhite = 0x00FFFFFF;

// A one-pixel outline of Rect shrunk by Inset, in the manner of a frame rectangle.
void FrameInset(QPainter& canvas, const TRect& rect, int inset, TColor color)
{
    const int left = rect.Left + inset;
    const int top = rect.Top + inset;
    const int width = rect.Width() - 2 * inset;
    const int height = rect.Height() - 2 * inset;
    // A small rectangle loses its inner frames: 10 x 10 leaves 2 x 2 at inset 4 and nothing at
    // inset 5.
    if (width <= 0 || height <= 0)
        return;
    const QColor c = ColorToQColor(color);
    canvas.fillRect(left, top, width, 1, c);
    canvas.fillRect(left, top + height - 1, width, 1, c);
    canvas.fillRect(left, top, 1, height, c);
    canvas.fillRect(left + width - 1, top, 1, height, c);
}

}  // namespace

QColor ColorToQColor(TColor color)
{
    const TRgb rgb = ColorToRgb(color);
    return QColor(rgb.R, rgb.G, rgb.B);
}

void DrawSelectionFrame(QPainter& canvas, const TRect& rect)
{
    FrameInset(canvas, rect, 0, kLightYellow);
    FrameInset(canvas, rect, 4, kLightYellow);
    FrameInset(canvas, rect, 1, kDarkGrey);
    FrameInset(canvas, rect, 5, kDarkGrey);
}

void DrawPositionFrame(QPainter& canvas, const TRect& rect)
{
    FrameInset(canvas, rect, 0, kDarkGrey);
    FrameInset(canvas, rect, 3, kDarkGrey);
    FrameInset(canvas, rect, 1, kWhite);
    FrameInset(canvas, rect, 2, kWhite);
}

void PaintHatchedBackground(QPainter& canvas, int x, int y)
{
    const QPalette palette = QApplication::palette();
    // toAlignedRect() rounds outwards, so pixels the clip covers only in part are filled too.
    const QRect area = canvas.hasClipping() ? canvas.clipBoundingRect().toAlignedRect()
                                            : QRect(0, 0, canvas.device()->width(), canvas.device()->height());
    canvas.save();
    canvas.fillRect(area, palette.color(QPalette::Dark));
    // Moving the origin with the content keeps the hatch still relative to it when a view scrolls
    // by (x, y).
    canvas.setBrushOrigin(-x, -y);
    canvas.fillRect(area, QBrush(palette.color(QPalette::Button), Qt::DiagCrossPattern));
    canvas.restore();
}

void DrawMarchingAnts(QPainter& canvas, int phase, int scale, TColor brushColor, TColor penColor,
                      Qt::PenStyle penStyle, const TRect& rect)
{
    // Phase 2048 at scale 512 gives 1024, and 1024 % 96 = 64 pixels of shift.
    const int offset = MulDiv(phase, scale, 1024) % 96;
    canvas.save();
    QPen pen(ColorToQColor(penColor));
    pen.setStyle(penStyle);
    // Width 0 is Qt's cosmetic pen: one pixel wide whatever the painter's scale.
    pen.setWidth(0);
    canvas.setPen(pen);
    // The gaps of the dashes take the brush colour.
    canvas.setBackground(ColorToQColor(brushColor));
    canvas.setBackgroundMode(Qt::OpaqueMode);
    canvas.setCompositionMode(QPainter::CompositionMode_Source);
    canvas.setClipRect(QRect(rect.Left, rect.Top, rect.Width(), rect.Height()), Qt::IntersectClip);
    const int left = rect.Left;
    const int top = rect.Top;
    const int right = rect.Right - 1;
    const int bottom = rect.Bottom - 1;
    // Each line starts offset pixels outside the rectangle, where its dash pattern begins, and the
    // clip hides the excess. As offset grows, the dashes run right along the top, down the right
    // side, left along the bottom and up the left side: clockwise.
    canvas.drawLine(right + offset, top, left, top);
    canvas.drawLine(right, bottom + offset, right, top);
    canvas.drawLine(left - offset, bottom, right, bottom);
    canvas.drawLine(left, top - offset, left, bottom);
    canvas.restore();
}

void EnableControls(bool enabled, std::initializer_list<QWidget*> controls)
{
    const QPalette application = QApplication::palette();
    const QColor colour = application.color(enabled ? QPalette::Base : QPalette::Button);
    for (QWidget* control : controls) {
        control->setEnabled(enabled);
        // Labels change only their enabled state; they keep their colours and text.
        if (qobject_cast<QLabel*>(control))
            continue;
        if (auto* box = qobject_cast<TDashBox*>(control)) {
            box->SetColor(colour);
            if (!enabled)
                box->SetText(QString());
            continue;
        }
        auto* combo = qobject_cast<QComboBox*>(control);
        auto* edit = qobject_cast<QLineEdit*>(control);
        if (!combo && !edit && !qobject_cast<QListWidget*>(control))
            continue;
        QPalette palette = control->palette();
        // A disabled widget paints with the Disabled group and one in an inactive window with
        // Inactive, so all three groups need the colour.
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            palette.setColor(group, QPalette::Base, colour);
        control->setPalette(palette);
        if (enabled)
            continue;
        // Enabling does not bring back what is cleared here, so the caller has to fill the
        // controls again. Clearing also emits the widgets' change signals.
        if (combo)
            combo->setCurrentIndex(-1);
        if (edit)
            edit->clear();
    }
}

void SetColumnWidths(QTreeView* view, std::initializer_list<int> widths)
{
    QHeaderView* header = view->header();
    const int* width = widths.begin();
    for (int column = 0; column < header->count(); ++column) {
        // The last column, stretched to the list's edge, keeps at least the width set here.
        const int given = width != widths.end() ? *width++ : 0;
        view->setColumnWidth(column, std::max(given, header->sectionSizeHint(column)));
    }
}

void SetFontHeight(QWidget* widget, int pixels)
{
    // Works on a copy of the current font, so family and style stay and only the size changes.
    QFont font = widget->font();
    font.setPixelSize(pixels);
    widget->setFont(font);
}

void FillRect(QPainter& canvas, const TRect& rect, const QColor& colour)
{
    if (!rect.IsEmpty())
        canvas.fillRect(rect.Left, rect.Top, rect.Width(), rect.Height(), colour);
}
