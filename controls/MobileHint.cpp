/*
 * Shows a reusable hint window just below the cursor and hides it when the application stops being
 * active. ShowHint measures how far the cursor's picture reaches below its hot spot, sizes the
 * window to the text and moves it down by that distance. The hook on the application's state lasts
 * from ShowHint until HideHint, which the destructor calls too.
 */
#include "controls/MobileHint.h"

#include <QApplication>
#include <QBitmap>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QToolTip>

namespace {

// The lowest row of Shape holding a visible pixel, -1 when none does.
template <typename Visible>
int LowestVisibleRow(const QImage& shape, Visible visible)
{
    for (int y = shape.height() - 1; y >= 0; --y)
        for (int x = 0; x < shape.width(); ++x)
            if (visible(shape.pixel(x, y)))
                return y;
    return -1;
}

// The cursor the user sees now.
QCursor CurrentCursor()
{
    // An override cursor replaces the widgets' own cursors on screen, so it is asked first.
    if (const QCursor* cursor = QGuiApplication::overrideCursor())
        return *cursor;
    if (const QWidget* under = QApplication::widgetAt(QCursor::pos()))
        return under->cursor();
    return QCursor(Qt::ArrowCursor);
}

}  // namespace

TMobileHintWindow::TMobileHintWindow() : QLabel(nullptr, Qt::ToolTip | Qt::FramelessWindowHint)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setMargin(2);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setPalette(QToolTip::palette());
    setAutoFillBackground(true);
}

TMobileHint::TMobileHint(QObject* parent)
    : QObject(parent), FWindow(std::make_unique<TMobileHintWindow>())
{
}

TMobileHint::~TMobileHint() { HideHint(); }

QFont TMobileHint::Font() const { return FWindow->font(); }

void TMobileHint::SetFont(const QFont& font) { FWindow->setFont(font); }

int TMobileHint::CursorVisibleHeight(const QCursor& cursor)
{
    int row = -1;
    if (const QPixmap picture = cursor.pixmap(); !picture.isNull()) {
        row = LowestVisibleRow(picture.toImage().convertToFormat(QImage::Format_ARGB32),
                               [](QRgb pixel) { return qAlpha(pixel) != 0; });
    } else if (const QBitmap mask = cursor.mask(); !mask.isNull()) {
        row = LowestVisibleRow(mask.toImage().convertToFormat(QImage::Format_RGB32),
                               [](QRgb pixel) { return qGray(pixel) < 128; });
    }
    // Cursors with no readable picture, such as the standard shapes, get the fixed height.
    if (row < 0)
        return kSystemCursorHeight;
    // A lowest row of 20 with the hot spot at row 4 gives 16.
    return row - cursor.hotSpot().y();
}

void TMobileHint::ShowHint(QPoint point, const QString& text)
{
    const int below = CursorVisibleHeight(CurrentCursor());
    QString lines = text;
    // Pairs are replaced first; otherwise each "\r\n" would turn into two line breaks.
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QScreen* screen = QGuiApplication::screenAt(point);
    // A point outside every screen uses the primary one; with no screen at all the width is
    // unlimited.
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    FWindow->setMaximumWidth(screen ? screen->geometry().width() : QWIDGETSIZE_MAX);
    FWindow->setText(lines);
    // Comes after the width limit and the text, as the wrapped size depends on both.
    FWindow->adjustSize();
    FWindow->move(point + QPoint(0, below));
    FWindow->show();
    FWindow->raise();
    // Repeated calls without a HideHint between them keep the one connection.
    if (!FDeactivationHook) {
        FDeactivationHook = connect(qApp, &QGuiApplication::applicationStateChanged, this,
                                   [this](Qt::ApplicationState state) {
                                       if (state != Qt::ApplicationActive)
                                           HideHint();
                                   });
    }
}

void TMobileHint::HideHint()
{
    if (FDeactivationHook) {
        disconnect(FDeactivationHook);
        // Emptied so that the next ShowHint connects again.
        FDeactivationHook = {};
    }
    FWindow->hide();
    // This ends the grab of whichever widget in the application holds the mouse, even if no hint
    // was showing.
    if (QWidget* holder = QWidget::mouseGrabber())
        holder->releaseMouse();
}
