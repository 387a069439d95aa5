/*
 * Shows an 8-bit picture, lets the author click a colour in it, and on OK moves that colour to
 * palette index 0. Showing the dialog copies the caller's picture into WorkCopy and builds a
 * 256-entry colour table; painting draws from these while a timer makes the chosen colour blink. A
 * click only records TransparentIndex, and the caller's picture stays untouched until OK rewrites
 * its palette and pixels, reading from WorkCopy. Picture must therefore be set before the dialog
 * is shown and stay alive until it closes.
 */
#include "shell/MaterialBase2.h"

#include <QShowEvent>
#include <algorithm>

#include <QPainter>
#include <QTimer>

#include "controls/OpaquePaint.h"
#include "controls/ScrollFrame.h"
#include "controls/WheelMaster.h"
#include "platform/qt/DialogSize.h"
#include "platform/qt/Help.h"
#include "shell/PicDialog.h"
#include "ui_MaterialBase2.h"

namespace {

constexpr int kMaterialBase2HelpContext = 177;
constexpr int kMaxZoom = 4;

}  // namespace

TFormMaterialBase2::TFormMaterialBase2(QWidget* owner)
    : TFormZynBase(owner), FUi(std::make_unique<Ui::TFormMaterialBase2>())
{
    FUi->setupUi(this);
    FixSizeToLayout(this, QSize(537, 377));
    TScrollFrame* frame = FUi->ScrollFrame1;
    frame->SetBarSizeFixed(true);
    frame->SetColor(palette().color(QPalette::Dark));
    for (Qt::Orientation kind : {Qt::Horizontal, Qt::Vertical})
        frame->Bar(kind).SetIncrement(16);
    // The page sizes equal the 480 by 256 view set just below, so both bars describe exactly what
    // is visible.
    frame->HorzScrollBar().SetPageSize(480);
    frame->VertScrollBar().SetPageSize(256);
    frame->SetClientWidth(480);
    frame->SetClientHeight(256);
    frame->setFixedSize(frame->size());

    // As a child of the viewport, the paint box is clipped to the view and can be scrolled by
    // moving it.
    PaintBox1 = new TOpaquePaintBox(frame->viewport());
    PaintBox1->setObjectName("PaintBox1");
    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    // The phase flips every half second, so a full blink takes one second.
    Timer1->setInterval(500);
    WheelMaster1 = new TWheelMaster(this);
    WheelMaster1->setObjectName("WheelMaster1");

    connect(FUi->ButtonZoomIn, &QPushButton::clicked, this, &TFormMaterialBase2::ButtonZoomInClick);
    connect(FUi->ButtonZoomOut, &QPushButton::clicked, this, &TFormMaterialBase2::ButtonZoomOutClick);
    connect(FUi->ButtonOK, &QPushButton::clicked, this, &TFormMaterialBase2::ButtonOKClick);
    connect(FUi->ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(FUi->ButtonHelp, &QPushButton::clicked, this, &TFormMaterialBase2::ButtonHelpClick);
    connect(frame, &TScrollFrame::OnChange, this, &TFormMaterialBase2::ScrollFrame1Change);
    connect(Timer1, &QTimer::timeout, this, &TFormMaterialBase2::Timer1Timer);
    connect(PaintBox1, &TOpaquePaintBox::OnPaint, this, &TFormMaterialBase2::PaintBox1Paint);
    connect(PaintBox1, &TOpaquePaintBox::OnMouseDown, this, &TFormMaterialBase2::PaintBox1MouseDown);
    connect(WheelMaster1, &TWheelMaster::OnScrolled, this, &TFormMaterialBase2::WheelMaster1Scrolled);
    Timer1->start();
}

// Defined here because unique_ptr needs the complete Ui type to delete it, and the header only
// declares that type.
TFormMaterialBase2::~TFormMaterialBase2() = default;

void TFormMaterialBase2::showEvent(QShowEvent* event)
{
    TFormZynBase::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFormMaterialBase2::FormShow()
{
    // The member Picture hides the class of the same name, hence the "::". Without a picture, an
    // empty one is used.
    WorkCopy = Picture ? *Picture : ::Picture();
    Zoom = 1;
    // Filling first and copying at most 256 entries gives a full table even for a shorter palette.
    // PaintBox1Paint draws nothing unless the table has exactly 256 colours.
    Palette.fill(TPaletteEntry{});
    std::copy_n(WorkCopy.Palette.begin(), std::min<size_t>(WorkCopy.Palette.size(), Palette.size()), Palette.begin());
    ColorTable.clear();
    for (const TPaletteEntry& entry : Palette)
        ColorTable.append(qRgb(entry.Red, entry.Green, entry.Blue));
    FImage = PictureImage(WorkCopy);
    // Index 0 is preselected, so OK without a click changes nothing.
    TransparentIndex = 0;
    UpdateLayout();
}

void TFormMaterialBase2::UpdateLayout()
{
    // At zoom 2 a picture of 288 by 256 makes a box of 576 by 512, and the scroll ranges follow.
    // Must run after each change of Zoom.
    PaintBox1->resize(WorkCopy.Width() * Zoom, WorkCopy.Height() * Zoom);
    FUi->ScrollFrame1->HorzScrollBar().SetRange(PaintBox1->width());
    FUi->ScrollFrame1->VertScrollBar().SetRange(PaintBox1->height());
    PaintBox1->update();
    FUi->ButtonZoomIn->setEnabled(Zoom < kMaxZoom);
    FUi->ButtonZoomOut->setEnabled(Zoom > 1);
}

void TFormMaterialBase2::ButtonZoomInClick()
{
    Zoom = std::min(Zoom + 1, kMaxZoom);
    UpdateLayout();
}

void TFormMaterialBase2::ButtonZoomOutClick()
{
    Zoom = std::max(Zoom - 1, 1);
    UpdateLayout();
}

void TFormMaterialBase2::ScrollFrame1Change()
{
    // The box moves against the scroll position: at 100 its left edge lies 100 pixels left of the
    // view.
    PaintBox1->move(-FUi->ScrollFrame1->HorzScrollBar().Position(), -FUi->ScrollFrame1->VertScrollBar().Position());
}

void TFormMaterialBase2::Timer1Timer()
{
    BlinkPhase = 1 - BlinkPhase;
    PaintBox1->update();
}

void TFormMaterialBase2::PaintBox1Paint(QPainter& canvas)
{
    if (FImage.isNull() || ColorTable.size() != 256)
        return;
    // The blink changes a copy, so ColorTable keeps the true colours for the next phase.
    QList<QRgb> table = ColorTable;
    if (BlinkPhase == 1) {
        const QRgb c = table[TransparentIndex];
        // Takes up to 100 off a component, then adds 80: 200 becomes 180 and 0 becomes 80. Results
        // stay within 80 to 235, so a black colour also visibly blinks.
        auto fade = [](int component) { return std::max(0, component - 100) + 80; };
        table[TransparentIndex] = qRgb(fade(qRed(c)), fade(qGreen(c)), fade(qBlue(c)));
    }
    QImage image = FImage;
    image.setColorTable(table);
    canvas.drawImage(QRect(0, 0, image.width() * Zoom, image.height() * Zoom), image);
}

void TFormMaterialBase2::PaintBox1MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y)
{
    if (button == Qt::MiddleButton) {
        WheelMaster1->Start(FUi->ScrollFrame1);
        return;
    }
    FUi->ScrollFrame1->setFocus();
    if (button != Qt::LeftButton || !Picture)
        return;
    // Converts box coordinates to picture pixels: x 37 at zoom 4 is column 9.
    const int32_t px = x / Zoom;
    const int32_t py = y / Zoom;
    if (px < 0 || py < 0 || px >= Picture->Width() || py >= Picture->Height() || Picture->BitsPerPixel() != 8)
        return;
    // With 8 bits per pixel, each byte of the scan line is a palette index from 0 to 255.
    TransparentIndex = Picture->ScanLine(py)[px];
    PaintBox1->update();
}

void TFormMaterialBase2::WheelMaster1Scrolled() { FUi->ScrollFrame1->setFocus(); }

void TFormMaterialBase2::ButtonOKClick()
{
    if (Picture && TransparentIndex != 0) {
        // Swapping the two palette entries and, below, the two pixel values cancels out on screen.
        // With index 5, pixels of 5 become 0 and those of 0 become 5, each still finding its old
        // colour; other values stay.
        std::swap(Palette[TransparentIndex], Palette[0]);
        Picture->Palette.assign(Palette.begin(), Palette.end());
        const auto index = static_cast<uint8_t>(TransparentIndex);
        for (int32_t row = 0; row < Picture->Height(); ++row) {
            // Each pixel is read from the untouched copy and written to the caller's picture.
            const uint8_t* from = WorkCopy.ScanLine(row);
            uint8_t* to = Picture->ScanLine(row);
            for (int32_t col = 0; col < Picture->Width(); ++col)
                to[col] = from[col] == 0 ? index : from[col] == index ? 0 : from[col];
        }
    }
    accept();
}

void TFormMaterialBase2::ButtonHelpClick() { ShowHelp(kMaterialBase2HelpContext, this); }
