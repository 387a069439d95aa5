/*
 * Keeps equally sized ARGB images and paints them by index, as stored or as a greyed emboss.
 * AddMasked turns the mask colour into alpha once, when a band is cut, so drawing needs no mask.
 * Draw checks the index and hands over to the virtual DoDraw; GetIcon paints through Draw as well,
 * so a subclass that replaces DoDraw also changes the icons. Two free functions keep an image
 * index on an action as a dynamic property.
 */
#include "controls/ImageList.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QVariant>

namespace {

const char kImageIndexProperty[] = "ImageIndex";

// Pixels at least this light are background on a greyed image (white paper, silver faces).
constexpr int kGreyedLightness = 192;

}  // namespace

TImageList::TImageList(QObject* owner, int width, int height)
    : QObject(owner), FWidth(width), FHeight(height)
{
}

// Empties the list even when the size stays the same, so indices handed out before no longer hold.
void TImageList::SetSize(int width, int height)
{
    FWidth = width;
    FHeight = height;
    Clear();
}

void TImageList::Clear()
{
    FImages.clear();
}

int TImageList::AddMasked(const QImage& band, QColor maskColor)
{
    const int first = Count();
    if (FWidth <= 0 || FHeight <= 0)
        return first;
    const QImage source = band.convertToFormat(QImage::Format_ARGB32);
    const QRgb mask = maskColor.rgb() & RGB_MASK;
    // With a width of 16, a 40 pixel band gives images at 0 and 16; a third would need 48 pixels.
    for (int left = 0; left + FWidth <= source.width(); left += FWidth) {
        QImage image(FWidth, FHeight, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        // A band lower than the list's height leaves the remaining rows transparent; a higher one
        // is cut off.
        for (int y = 0; y < std::min(FHeight, source.height()); ++y) {
            const QRgb* from = reinterpret_cast<const QRgb*>(source.constScanLine(y)) + left;
            QRgb* to = reinterpret_cast<QRgb*>(image.scanLine(y));
            // Alpha takes no part in the comparison; pixels that do not match keep the alpha they
            // had.
            for (int x = 0; x < FWidth; ++x)
                to[x] = (from[x] & RGB_MASK) == mask ? 0 : from[x];
        }
        FImages.push_back(std::move(image));
    }
    return first;
}

QImage TImageList::Image(int index) const
{
    if (index < 0 || index >= Count())
        return {};
    return FImages[static_cast<size_t>(index)];
}

void TImageList::Draw(QPainter& painter, int x, int y, int index, bool enabled) const
{
    if (index < 0 || index >= Count())
        return;
    DoDraw(index, painter, x, y, enabled);
}

void TImageList::DoDraw(int index, QPainter& painter, int x, int y, bool enabled) const
{
    // The index is not checked here: Draw has done that before the call.
    const QImage& image = FImages[static_cast<size_t>(index)];
    painter.drawImage(x, y, enabled ? image : GreyedImage(image));
}

QIcon TImageList::GetIcon(int index) const
{
    if (index < 0 || index >= Count())
        return {};
    QIcon icon;
    for (bool enabled : {true, false}) {
        QPixmap pixmap(FWidth, FHeight);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        Draw(painter, 0, 0, index, enabled);
        painter.end();
        icon.addPixmap(pixmap, enabled ? QIcon::Normal : QIcon::Disabled);
    }
    return icon;
}

int ActionImageIndex(const QAction* action)
{
    const QVariant value = action ? action->property(kImageIndexProperty) : QVariant();
    bool ok = false;
    // A null action and a missing property both give an invalid variant, on which toInt clears ok;
    // a stored 0 stays a real index.
    const int index = value.toInt(&ok);
    return ok ? index : -1;
}

void SetActionImageIndex(QAction* action, int index)
{
    action->setProperty(kImageIndexProperty, index);
}

QImage GreyedImage(const QImage& image)
{
    const QImage source = image.convertToFormat(QImage::Format_ARGB32);
    const QPalette palette = QApplication::palette();
    const QRgb highlight = palette.color(QPalette::Light).rgb();
    const QRgb shadow = palette.color(QPalette::Dark).rgb();
    QImage result(source.size(), QImage::Format_ARGB32);
    result.fill(Qt::transparent);
    auto isShape = [&source](int x, int y) {
        const QRgb pixel = source.pixel(x, y);
        return qAlpha(pixel) >= 128 && qGray(pixel) < kGreyedLightness;
    };
    // All highlights go down before the shadows, since a highlight may fall on a neighbour that is
    // itself part of the shape and must end up dark. Shape pixels in the last row or column cast
    // none.
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x)
            if (isShape(x, y) && x + 1 < source.width() && y + 1 < source.height())
                result.setPixel(x + 1, y + 1, highlight);
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x)
            if (isShape(x, y))
                result.setPixel(x, y, shadow);
    return result;
}
