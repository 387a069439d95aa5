/*
 * Checks how the paint box treats its background, what its OnPaint handler receives, and in which
 * order double clicks are reported. Painting is tested by rendering the box, without showing it,
 * over a green canvas and reading the centre pixel: green means nobody painted there.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>

#include "controls/OpaquePaint.h"

namespace {

// What the box shows over a canvas first filled with green, its OnPaint drawing nothing.
QRgb CentreOverGreen(TOpaquePaintBox& box)
{
    QImage canvas(box.size(), QImage::Format_RGB32);
    canvas.fill(Qt::green);
    box.render(&canvas);
    return canvas.pixel(box.width() / 2, box.height() / 2);
}

TEST(OpaquePaintBox, OpaqueLeavesEveryPixelToOnPaintElseTheColourErasesTheBackground)
{
    TOpaquePaintBox box;
    EXPECT_TRUE(box.Opaque());
    EXPECT_EQ(box.size(), QSize(105, 105));
    box.SetColor(Qt::red);
    struct Case {
        bool Opaque;
        QRgb Shown;
    };
    // Goes back to opaque at the end, so switching the erasing off again is tested as well as
    // switching it on.
    const Case cases[] = {{true, qRgb(0, 255, 0)}, {false, qRgb(255, 0, 0)}, {true, qRgb(0, 255, 0)}};
    for (const Case& c : cases) {
        box.SetOpaque(c.Opaque);
        EXPECT_EQ(box.Opaque(), c.Opaque);
        EXPECT_EQ(box.testAttribute(Qt::WA_OpaquePaintEvent), c.Opaque);
        EXPECT_EQ(CentreOverGreen(box), c.Shown) << c.Opaque;
    }
    box.SetOpaque(false);
    box.SetColor(Qt::blue);
    EXPECT_EQ(CentreOverGreen(box), qRgb(0, 0, 255));
}

TEST(OpaquePaintBox, OnPaintGetsTheBoxFontAndABrushOfItsColour)
{
    TOpaquePaintBox box;
    QFont font = box.font();
    font.setPointSize(23);
    box.setFont(font);
    box.SetColor(QColor(10, 20, 30));
    int paints = 0;
    QObject::connect(&box, &TOpaquePaintBox::OnPaint, [&](QPainter& canvas) {
        ++paints;
        EXPECT_EQ(canvas.font().pointSize(), 23);
        EXPECT_EQ(canvas.brush().color(), QColor(10, 20, 30));
        EXPECT_EQ(canvas.brush().style(), Qt::SolidPattern);
        // The box is still opaque, as it starts out, so the yellow read below can come only from
        // this handler.
        canvas.fillRect(canvas.window(), Qt::yellow);
    });
    EXPECT_EQ(CentreOverGreen(box), qRgb(255, 255, 0));
    EXPECT_EQ(paints, 1);
}

TEST(OpaquePaintBox, DoubleClicksReportTheirButtonAndARightOneAfterTheMouseDown)
{
    TOpaquePaintBox box;
    std::vector<std::string> log;
    QObject::connect(&box, &TOpaquePaintBox::OnMouseDown, [&](Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) {
        // The button is logged as its Qt number: 1 for left, 2 for right, 4 for middle.
        log.push_back("down " + std::to_string(button) + (shift & Qt::ShiftModifier ? " shift " : " ") +
                      std::to_string(x) + "," + std::to_string(y));
    });
    QObject::connect(&box, &TOpaquePaintBox::OnDblClick, [&] { log.push_back("double"); });
    QObject::connect(&box, &TOpaquePaintBox::OnRightDblClick, [&] { log.push_back("right double"); });
    struct Case {
        Qt::MouseButton Button;
        Qt::KeyboardModifiers Shift;
        std::vector<std::string> Log;
    };
    // Left reports the double click before the mouse down, right after it, and middle reports the
    // mouse down alone.
    const Case cases[] = {
        {Qt::LeftButton, {}, {"double", "down 1 7,9"}},
        {Qt::RightButton, Qt::ShiftModifier, {"down 2 shift 7,9", "right double"}},
        {Qt::MiddleButton, {}, {"down 4 7,9"}},
    };
    for (const Case& c : cases) {
        log.clear();
        // Sent without the press that comes first in real use, so the log holds only what the
        // double-click event itself causes.
        QMouseEvent event(QEvent::MouseButtonDblClick, QPointF(7, 9), box.mapToGlobal(QPointF(7, 9)), c.Button,
                          c.Button, c.Shift);
        QApplication::sendEvent(&box, &event);
        EXPECT_EQ(log, c.Log) << c.Button;
    }
}

}  // namespace
