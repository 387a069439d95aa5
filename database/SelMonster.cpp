/*
 * Lets the user pick a monster picture and turn its hue, with two rainbow strips that show which
 * colour turns into which. Choosing a picture loads it unturned and keeps its palette; later turns
 * start again from that kept palette, so they do not add up. The slider's middle position stands
 * for no turn. Updating marks the time when the dialog itself sets the controls, so that the
 * caller's Hue survives the opening.
 */
#include "database/SelMonster.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QScopedValueRollback>
#include <QShowEvent>

#include "TOV_RT/Routines.h"
#include "TOV_RT/RuntimeData.h"
#include "controls/BoardCanvas.h"
#include "controls/IconListBox.h"
#include "controls/ScrollFrame.h"
#include "controls/Slider.h"
#include "shell/PickerUtils.h"
#include "ui_SelMonster.h"

namespace {

constexpr int32_t kStripWidth = 216;
constexpr int32_t kStripHeight = 10;
constexpr int32_t kPositions = 36;

// A strip of Width pixels whose hue falls by 360 degrees every kStripWidth pixels from First.
QPixmap HueStrip(int32_t width, int32_t first)
{
    QImage image(width, kStripHeight, QImage::Format_RGB32);
    for (int32_t x = 0; x < width; ++x) {
        // A C++ remainder keeps the sign of its dividend, so 360 is added before the second one.
        // With First 180, x = 150 gives 180 - 250 = -70, which becomes 290.
        const int32_t hue = static_cast<int32_t>(((first - x * 360 / kStripWidth) % 360 + 360) % 360);
        const QRgb colour = QColor::fromHsv(hue, 255, 255).rgb();
        for (int32_t y = 0; y < kStripHeight; ++y)
            image.setPixel(x, y, colour);
    }
    return QPixmap::fromImage(image);
}

}  // namespace

void PaintMonsterPreview(QPainter& canvas, TCorviaSheet& sheet, int32_t width, int32_t height, int32_t opacity)
{
    TCorviaBoard board;
    board.SetSize(width, height);
    FillBoardRect(board, {0, 0, width, height}, sheet.HighPalette[0]);
    sheet.Opacity = opacity;
    // A picture larger than the board gets a negative origin, so its middle part is what shows.
    board.DrawSheet((width - sheet.Width()) / 2, (height - sheet.Height()) / 2, sheet, sheet.GetBoundsRect());
    DrawBoardTo(canvas, board, 0, 0);
}

void LoadMonsterPicture(TCorviaSheet& sheet, const std::string& name, int32_t hue)
{
    sheet.LoadFromFile(name.empty() ? std::string() : FindMaterialFile(name, "Monster", PictureExtensions), false);
    sheet.ShiftHue(hue);
}

// Hue 0 gives 18, the middle. Units are dropped: 47 gives 22, which stands for 40. The sum is
// taken in 64 bits so that a very large hue cannot overflow.
int32_t TFormSelMonster::HueToPosition(int32_t hue) { return static_cast<int32_t>(((int64_t{hue} + 180) % 360) / 10); }

// Both ends of the slider, 0 and 36, give 180.
int32_t TFormSelMonster::PositionToHue(int32_t position) { return (position * 10 + 180) % 360; }

TFormSelMonster::TFormSelMonster(QWidget* owner) : TFormZynBase(owner), FUi(std::make_unique<Ui::TFormSelMonster>())
{
    FUi->setupUi(this);
    resize(465, 345);
    Sheet.AutoSize = true;
    Sheet.Transparent = true;
    FUi->IconListBox1->SetGlyph(MaterialFileGlyph());
    TScrollFrame* preview = FUi->ScrollFrame1;
    preview->HorzScrollBar().SetVisible(false);
    preview->VertScrollBar().SetVisible(false);
    preview->setFixedSize(244, 164);
    for (QWidget* frame : {FUi->ScrollFrame2, FUi->ScrollFrame3})
        frame->setFixedSize(kStripWidth, kStripHeight);
    // Two full turns wide, so the strip can slide by one turn and still fill its frame.
    FUi->Image1->setPixmap(HueStrip(2 * kStripWidth, 180));
    FUi->Image1->setGeometry(0, 0, 2 * kStripWidth, kStripHeight);
    FUi->Image2->setPixmap(HueStrip(kStripWidth, 0));
    FUi->Image2->setGeometry(0, 0, kStripWidth, kStripHeight);
    FUi->Slider1->SetMax(kPositions);
    FUi->Slider1->SetPageSize(3);
    FUi->Slider1->SetPosition(kPositions / 2);
    // The slider's handler is not connected yet, so the strip is placed by hand where position 18
    // puts it: 18 * 216 / 36 - 216 = -108.
    FUi->Image1->move(-kStripWidth / 2, 0);

    connect(FUi->IconListBox1, &TCustomListBox::OnClick, this, &TFormSelMonster::IconListBox1Click);
    connect(FUi->IconListBox1, &TCustomListBox::OnDblClick, FUi->ButtonOk, &QPushButton::click);
    connect(preview, &TScrollFrame::OnDblClick, FUi->ButtonOk, &QPushButton::click);
    connect(preview, &TScrollFrame::OnPaint, this, [this](QPainter& canvas) {
        PaintMonsterPreview(canvas, Sheet, FUi->ScrollFrame1->viewport()->width(),
                            FUi->ScrollFrame1->viewport()->height(), 255);
    });
    connect(FUi->Slider1, &TSlider::OnChange, this, &TFormSelMonster::Slider1Change);
    connect(FUi->ButtonOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(FUi->ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TFormSelMonster::~TFormSelMonster() = default;

void TFormSelMonster::showEvent(QShowEvent* event)
{
    TFormZynBase::showEvent(event);
    // A spontaneous show comes from the window system, such as a restore after minimising, and
    // must not refill the list.
    if (!event->spontaneous())
        FormShow();
}

void TFormSelMonster::FormShow()
{
    {
        const QScopedValueRollback<bool> updating(Updating, true);
        FillPickerList(FUi->IconListBox1, GetMaterialList("Monster", PictureExtensions), Name);
        IconListBox1Click();
        // Comes after the click handler, which puts the slider in the middle.
        FUi->Slider1->SetPosition(HueToPosition(Hue));
    }
    // The picture was loaded at hue 0, and Slider1Change stops early while Updating is set, so the
    // caller's hue is applied here.
    TurnPicture();
}

void TFormSelMonster::IconListBox1Click()
{
    Name = SelectedMaterialName(FUi->IconListBox1, std::string());
    LoadMonsterPicture(Sheet, Name, 0);
    SavedPalette = Sheet.Palette;
    // Another picture starts unturned, also when the slider already stands in the middle.
    if (!Updating)
        Hue = 0;
    FUi->Slider1->SetPosition(kPositions / 2);
    FUi->ScrollFrame1->viewport()->update();
}

void TFormSelMonster::Slider1Change()
{
    const int32_t position = FUi->Slider1->Position();
    // Position 27 moves the strip to -54, a quarter turn: the frame's left edge then shows hue 90
    // against hue 0 on the fixed strip, matching PositionToHue(27) = 90.
    FUi->Image1->move(position * kStripWidth / kPositions - kStripWidth, 0);
    if (Updating)
        return;
    Hue = PositionToHue(position);
    TurnPicture();
}

void TFormSelMonster::TurnPicture()
{
    // Turning the already turned palette would add the new hue to the last one.
    Sheet.Palette = SavedPalette;
    Sheet.UpdatePalette();
    Sheet.ShiftHue(Hue);
    FUi->ScrollFrame1->viewport()->update();
}
