#pragma once
// A push button that draws an image of an image list beside its caption.
#include <QPointer>
#include <QPushButton>
#include <QSize>

#include "controls/ImageList.h"
#include "platform/Geometry.h"

class QAction;

enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };

// Where a button's image and caption go inside Client: the image's top-left corner and the
// caption's rectangle. Glyph and Text are their sizes (0 x 0 when absent).
struct TButtonGlyphPlaces {
    TPoint Image;
    TRect Text;
};
TButtonGlyphPlaces CalcButtonLayout(const TRect& client, QSize glyph, QSize text,
                                    TButtonLayout layout, int margin, int spacing,
                                    bool rightToLeft);

class TImageButton : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(int ImageIndex READ ImageIndex WRITE SetImageIndex)
    Q_PROPERTY(int Margin READ Margin WRITE SetMargin)
    Q_PROPERTY(int Spacing READ Spacing WRITE SetSpacing)

public:
    explicit TImageButton(QWidget* parent = nullptr);

    TImageList* Images() const { return FImages; }
    void SetImages(TImageList* images);
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int index);
    TButtonLayout Layout() const { return FLayout; }
    void SetLayout(TButtonLayout layout);
    // -1 centres image and caption together; values below -1 are refused.
    int Margin() const { return FMargin; }
    void SetMargin(int margin);
    // -1 spreads image and caption evenly.
    int Spacing() const { return FSpacing; }
    void SetSpacing(int spacing);

    // The action gives the caption, hint, enabled and visible state and the image index, and
    // runs on every click.
    QAction* Action() const { return FAction; }
    void SetAction(QAction* action);

    // The image's and the caption's places in the current state (used by the painting).
    TButtonGlyphPlaces GlyphPlaces() const;

    // Room for the image beside or above the caption as well.
    QSize sizeHint() const override;

protected:
    // A double click arrives as a second press, as QWidget passes it on.
    void paintEvent(QPaintEvent* event) override;

private:
    void ActionChange();
    // The dialog's active default button, the one Enter presses (or the focused one).
    bool IsFocused() const;
    // The rectangle left inside the frame; a pressed button's content moves by 1, 1.
    TRect ContentRect(bool down) const;
    QSize GlyphSize() const;
    QSize CaptionSize(const TRect& content) const;

    QPointer<TImageList> FImages;
    int FImageIndex = -1;
    TButtonLayout FLayout = blGlyphLeft;
    int FMargin = -1;
    int FSpacing = 4;
    QPointer<QAction> FAction;
};
