#pragma once
// An image list: images of one size, each with its own transparency, drawn at a point and
// greyed when disabled. Actions name their image by the dynamic property "ImageIndex".
#include <vector>

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QObject>

class QAction;
class QPainter;

class TImageList : public QObject {
public:
    explicit TImageList(QObject* owner = nullptr, int width = 16, int height = 16);

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    // A new size empties the list.
    void SetSize(int width, int height);
    int Count() const { return static_cast<int>(FImages.size()); }
    void Clear();

    // Cuts Band into images of the list's width, left to right (a remainder narrower than one
    // image is dropped); pixels of MaskColor become transparent. Answers the first new index.
    int AddMasked(const QImage& band, QColor maskColor);
    // Image Index as stored, or a null image outside the list.
    QImage Image(int index) const;

    // Draws image Index with its top-left corner at (X, Y); nothing outside the list.
    void Draw(QPainter& painter, int x, int y, int index, bool enabled = true) const;
    // Image Index as an icon whose disabled form is the one Draw gives.
    QIcon GetIcon(int index) const;

protected:
    virtual void DoDraw(int index, QPainter& painter, int x, int y, bool enabled) const;

private:
    int FWidth;
    int FHeight;
    std::vector<QImage> FImages;
};

// The image index an action names, -1 when it names none.
int ActionImageIndex(const QAction* action);
void SetActionImageIndex(QAction* action, int index);

// The shape of Image embossed in the system's button colours: highlight one pixel below
// right, shadow in place; light pixels drop out as on a disabled tool button.
QImage GreyedImage(const QImage& image);
