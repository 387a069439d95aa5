/*
 * Smooths a caption by drawing it at double size without antialiasing and shrinking it to five
 * shades. On each paint, RenderCaption fits a font to the area inside the frame, draws the large
 * picture and passes it to Downsample. Nothing is cached, so a new caption or size needs no more
 * than a repaint.
 */
#include "controls/DeluxeLabel.h"

#include <QFontMetrics>
#include <QPainter>

#include "controls/ControlUtils.h"

namespace {

// Black, three greys and white, by the number of lit pixels of a 2 x 2 block.
const QRgb kShades[5] = {qRgb(0, 0, 0), qRgb(0x80, 0x80, 0x80), qRgb(0xA0, 0xA0, 0xA4),
                         qRgb(0xC0, 0xC0, 0xC0), qRgb(0xFF, 0xFF, 0xFF)};

// The caption's font, sized so that its cell (internal leading included) is CellHeight high.
QFont CaptionFont(int cellHeight)
{
    QFont font(QStringLiteral("Comic sans ms"));
    // Hard edges keep the lit-pixel count meaningful, as Downsample counts even a faint pixel as
    // fully lit.
    font.setStyleStrategy(QFont::NoAntialias);
    auto heightAt = [&](int pixels) {
        font.setPixelSize(pixels);
        return QFontMetrics(font).height();
    };
    int pixels = std::max(1, cellHeight);
    const int first = heightAt(pixels);
    // A proportional first guess saves steps: for a cell of 40, a 40-pixel font measuring 56 gives
    // 40 * 40 / 56 = 28. The loops then settle on the exact size.
    if (first > 0)
        pixels = std::max(1, pixels * cellHeight / first);
    while (pixels > 1 && heightAt(pixels) > cellHeight)
        --pixels;
    while (heightAt(pixels + 1) <= cellHeight)
        ++pixels;
    // heightAt changes the font itself, and the last probe left it one pixel too large.
    font.setPixelSize(pixels);
    return font;
}

}  // namespace

TDeluxeLabel::TDeluxeLabel(QWidget* parent) : QWidget(parent) { resize(121, 21); }

void TDeluxeLabel::SetCaption(const QString& value)
{
    FCaption = value;
    update();
}

QImage TDeluxeLabel::Downsample(const QImage& large)
{
    // An odd last column or row of the large image is dropped.
    QImage small(large.width() / 2, large.height() / 2, QImage::Format_RGB32);
    for (int y = 0; y < small.height(); ++y) {
        const uchar* top = large.constScanLine(2 * y);
        const uchar* bottom = large.constScanLine(2 * y + 1);
        for (int x = 0; x < small.width(); ++x) {
            // Reads one byte per pixel, as Format_Grayscale8 stores them. Three lit pixels of four
            // give 0xC0.
            const int lit = (top[2 * x] != 0) + (top[2 * x + 1] != 0) + (bottom[2 * x] != 0) +
                            (bottom[2 * x + 1] != 0);
            small.setPixel(x, y, kShades[lit]);
        }
    }
    return small;
}

QImage TDeluxeLabel::RenderCaption(QSize size) const
{
    if (size.isEmpty())
        return QImage();
    QImage large(size * 2, QImage::Format_Grayscale8);
    // A new QImage holds undefined pixels until it is filled.
    large.fill(0);
    {
        // The block ends the painter before Downsample reads the image.
        QPainter painter(&large);
        painter.setFont(CaptionFont(large.height()));
        painter.setPen(Qt::white);
        painter.drawText(large.rect(), Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine,
                         FCaption);
    }
    return Downsample(large);
}

void TDeluxeLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    Draw3DFrame(painter, rect(), palette().color(QPalette::Dark), palette().color(QPalette::Light));
    const QRect area = InsideEdge(rect(), 1);
    const QImage caption = RenderCaption(area.size());
    if (!caption.isNull())
        painter.drawImage(area.topLeft(), caption);
}
