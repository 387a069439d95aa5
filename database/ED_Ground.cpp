/*
 * Edits the terrain records: movement and sound settings, special battle starts, and the battle
 * background with its floor, which can be dragged in a preview. The floor is stored as top line,
 * slope and depth; TopLine is the working copy of the top and BottomLine is derived from the slope
 * at each repaint. Mouse handlers change these values and call RepaintPreview, which also writes
 * TopLine back to the record, so TopLine must be loaded before the first repaint of another
 * record. UpdateControls sets Updating while it fills widgets, which makes their handlers return
 * without touching the record.
 */
#include "database/ED_Ground.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <QScopedValueRollback>

#include "TOV_RT/RuntimeData.h"
#include "TOV_RT/ZD_DataBase.h"
#include "controls/BoardCanvas.h"
#include "controls/DashBox.h"
#include "controls/DialEdits.h"
#include "controls/ScrollFrame.h"
#include "database/PageChoices.h"
#include "database/SelAccessory.h"
#include "platform/GlobalReset.h"
#include "platform/Numbers.h"
#include "platform/qt/CodePageValidator.h"
#include "platform/qt/QtStrings.h"
#include "platform/qt/WindowPosition.h"
#include "shell/SelBackdrop.h"
#include "shell/SelSound.h"
#include "ui_ED_Ground.h"

namespace {

constexpr uint32_t kEDGroundClipboardFormat = 579;
// Height of the floor in pixels where the sine of the slope is 1, and so the upper bound of
// BottomLine - TopLine while dragging.
constexpr int32_t kFloorScale = 120;
constexpr int32_t kLowestBottom = 219;
// The greatest y of the top line, not the least. Together with kLowestBottom it leaves 219 - 214 =
// 5 rows, enough for kMinimumHeight.
constexpr int32_t kHighestTop = 214;
constexpr int32_t kMinimumHeight = 4;
constexpr int32_t kHandleBand = 4;
// Depth gained per pixel of horizontal drag. The preview divides depth by 1000, so five pixels of
// drag lean the floor's side lines by one pixel.
constexpr int32_t kDepthPerPixel = 200;
// Gives a lean of 64 pixels: the inner side lines, from x 48 and 272, then end at 112 and 208,
// still on their own sides of the centre line at 160.
constexpr int32_t kMaxDepth = 64000;

// The special battle starts: bit, chance field.
struct TSpecialStart {
    int32_t Bit;
    int32_t TZynGroundItem::*Chance;
};
// The order matters: SpecialIndex and the arrays of edits, boxes and labels below address the
// starts by their position here.
constexpr TSpecialStart kSpecialStarts[] = {
    {1, &TZynGroundItem::EnemySurprisedChance},
    {2, &TZynGroundItem::PartySurprisedChance},
    {4, &TZynGroundItem::EnemySurroundedChance},
    {8, &TZynGroundItem::PartySurroundedChance},
};

// The floor presets: top line, slope, depth.
struct TFloorPreset {
    int32_t Top;
    // An angle in thousandths of a radian, as FloorHeight expects.
    int32_t Slope;
    int32_t Depth;
};
// The floor runs from 112 to 157, as trunc(sin(0.392) * 120) is 45, with a lean of 16 pixels.
constexpr TFloorPreset kShallow = {112, 392, 16000};
// The floor runs from 132 to 155, as trunc(sin(0.196) * 120) is 23, with a lean of 24 pixels.
constexpr TFloorPreset kDeep = {132, 196, 24000};

// Kept at file scope, so it outlasts the page object until the reset entry below clears it.
TDataListPosition EDGroundPosition;

const GlobalResetEntry kEDGroundReset([] { EDGroundPosition = {}; });

const TDataBasePageRegistration kEDGroundRegistration(TDataBaseTab::Ground, &MakeDataBasePage<TFormEDGround>);

// Place of a bit in kSpecialStarts. Whatever is not 1, 2 or 4 counts as the last one, so pass
// nothing but the four bits of the table.
int32_t SpecialIndex(int32_t bit) { return bit == 1 ? 0 : bit == 2 ? 1 : bit == 4 ? 2 : 3; }

// Checks the radio button of Value among Buttons, none when it is none of theirs.
void ShowGroundChoice(std::initializer_list<QRadioButton*> buttons, int32_t value)
{
    int32_t index = 0;
    for (QRadioButton* button : buttons) {
        // Qt refuses to uncheck the checked button of an exclusive group. Without lifting the
        // exclusivity, a value that matches no button would leave the former choice showing.
        button->setAutoExclusive(false);
        button->setChecked(index++ == value);
        button->setAutoExclusive(true);
    }
}

void LoadPicture(TCorviaSheet& sheet, const std::string& name, const char* folder)
{
    // A record that names no picture skips the search in the folder.
    sheet.LoadFromFile(name.empty() ? std::string() : FindMaterialFile(name, folder, PictureExtensions), false);
}

}  // namespace

// DBGround is dereferenced for the base class, so the database must exist before the page is
// built.
TFormEDGround::TFormEDGround(QWidget* owner)
    : TFormDataListPage(owner, *DBGround, kEDGroundClipboardFormat, EDGroundPosition), FUi(std::make_unique<Ui::TFormEDGround>())
{
    FUi->setupUi(this);
    FUi->OverEdit1->setValidator(CodePageValidator());
    TScrollFrame* preview = FUi->ScrollFrame1;
    preview->HorzScrollBar().SetVisible(false);
    preview->VertScrollBar().SetVisible(false);
    preview->SetOpaque(true);
    // The frame's border is added on both sides so that the viewport has exactly the size of
    // PreviewBoard, which is painted at (0, 0).
    preview->setFixedSize(kPreviewWidth + 2 * preview->frameWidth(), kPreviewHeight + 2 * preview->frameWidth());
    DummyPaintBox1 = new QWidget(preview->viewport());
    DummyPaintBox1->setObjectName(QStringLiteral("DummyPaintBox1"));
    DummyPaintBox1->setGeometry(0, 0, 0, 0);

    Backdrop.AutoSize = true;
    // Unlike the backdrop, which is drawn by its own bounds, the two frames are drawn through a
    // rectangle of the full preview, hence their fixed size.
    BackgroundFrame.SetSize(kPreviewWidth, kPreviewHeight);
    ForegroundFrame.SetSize(kPreviewWidth, kPreviewHeight);
    ForegroundFrame.Transparent = true;
    PreviewBoard.SetSize(kPreviewWidth, kPreviewHeight);

    connect(FUi->OverEdit1, &QLineEdit::textChanged, this, &TFormEDGround::RecordNameChange);
    Bind(FUi->DialEdit1, &TZynGroundItem::Damage);
    Bind(FUi->DialEdit2, &TZynGroundItem::EncounterRate);
    Bind(FUi->CheckBox1, &TZynGroundItem::RaftPasses);
    Bind(FUi->CheckBox2, &TZynGroundItem::BoatPasses);
    Bind(FUi->CheckBox3, &TZynGroundItem::AirshipPasses);
    Bind(FUi->CheckBox4, &TZynGroundItem::AirshipLands);
    Bind(FUi->CheckBox18, &TZynGroundItem::SoundOnlyOnDamage);
    Bind(FUi->CheckBox9, &TZynGroundItem::BackgroundScrollsX);
    Bind(FUi->CheckBox11, &TZynGroundItem::BackgroundScrollsY);
    Bind(FUi->DialEdit3, &TZynGroundItem::BackgroundSpeedX);
    Bind(FUi->DialEdit6, &TZynGroundItem::BackgroundSpeedY);
    // Of the fields bound here this is the one the preview depends on, so it alone asks for a
    // repaint.
    Bind(FUi->CheckBox13, &TZynGroundItem::UseForeground, &TFormEDGround::RepaintPreview);
    Bind(FUi->CheckBox5, &TZynGroundItem::ForegroundScrollsX);
    Bind(FUi->CheckBox7, &TZynGroundItem::ForegroundScrollsY);
    Bind(FUi->DialEdit4, &TZynGroundItem::ForegroundSpeedX);
    Bind(FUi->DialEdit5, &TZynGroundItem::ForegroundSpeedY);
    const std::pair<QRadioButton*, std::function<void()>> radios[] = {
        {FUi->RadioButton1, [this] { DisplayClick(0); }}, {FUi->RadioButton2, [this] { DisplayClick(1); }},
        {FUi->RadioButton3, [this] { DisplayClick(2); }}, {FUi->RadioButton4, [this] { DisplayClick(3); }},
        {FUi->RadioButton5, [this] { KindClick(0); }},    {FUi->RadioButton6, [this] { KindClick(1); }},
        {FUi->RadioButton7, [this] { PresetClick(1); }},  {FUi->RadioButton8, [this] { PresetClick(2); }},
    };
    // The handler is copied into the lambda because the array is local and gone when the
    // constructor returns.
    for (const auto& [button, handler] : radios)
        connect(button, &QRadioButton::toggled, this, [handler = handler](bool checked) {
            // A change of choice toggles two buttons, the old one off and the new one on; the
            // handler must run once, for the new one.
            if (checked)
                handler();
        });
    for (const TSpecialStart& start : kSpecialStarts) {
        connect(SpecialBox(start.Bit), &QCheckBox::toggled, this, [this, bit = start.Bit] { SpecialBoxClick(bit); });
        connect(ChanceEdit(start.Bit), &TDialEdit::OnChange, this, [this, bit = start.Bit] { SpecialEditChange(bit); });
    }
    connect(FUi->BitBtn1, &QPushButton::clicked, this, &TFormEDGround::BitBtn1Click);
    connect(FUi->BitBtn2, &QPushButton::clicked, this, &TFormEDGround::BitBtn2Click);
    connect(FUi->Button1, &QPushButton::clicked, this, &TFormEDGround::Button1Click);
    connect(FUi->DashBox, &TDashBox::OnClick, this, &TFormEDGround::DashBoxClick);
    connect(preview, &TScrollFrame::OnPaint, this,
            [this](QPainter& canvas) { DrawBoardTo(canvas, PreviewBoard, 0, 0); });
    connect(preview, &TScrollFrame::OnDblClick, this, &TFormEDGround::ScrollFrame1DblClick);
    connect(preview, &TScrollFrame::OnMouseDown, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) { ScrollFrame1MouseDown(button, x, y); });
    connect(preview, &TScrollFrame::OnMouseMove, this,
            [this](Qt::KeyboardModifiers shift, int x, int y) { ScrollFrame1MouseMove(shift, x, y); });
    connect(preview, &TScrollFrame::OnMouseUp, this, [this] { ScrollFrame1MouseUp(); });
    // Leaving the application ends a drag as a release would.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive)
            ScrollFrame1MouseUp();
    });

    // Must come before the connection below: Qt runs the slots of a signal in the order they were
    // connected.
    CreateRecordList(FUi->DataList, FUi->ButtonMax);
    // After the list's own handler: the controls again also when the count stayed.
    connect(FUi->ButtonMax, &QPushButton::clicked, this, &TFormEDGround::UpdateControls);
}

TFormEDGround::~TFormEDGround() = default;

// The event handlers take null as no current record. LoadPictures, FillControls, Chance and
// OtherChances dereference the result untested, so call them only while there is a record.
TZynGroundItem* TFormEDGround::Ground() const { return Current<TZynGroundItem>(); }

void TFormEDGround::Bind(QCheckBox* box, uint8_t TZynGroundItem::*field, void (TFormEDGround::*after)())
{
    // The field is a pointer to member, applied to whatever record is current when the signal
    // comes. The connection therefore stays valid when the selection changes.
    connect(box, &QCheckBox::toggled, this, [this, field, after](bool checked) {
        if (Updating || !Ground())
            return;
        Ground()->*field = checked ? 1 : 0;
        // Runs after the field is stored, so that a repaint sees the new value.
        if (after)
            (this->*after)();
        Modified();
    });
}

void TFormEDGround::Bind(TDialEdit* edit, int32_t TZynGroundItem::*field)
{
    connect(edit, &TDialEdit::OnChange, this, [this, edit, field] {
        if (Updating || !Ground())
            return;
        // Stores what the edit holds, with no range check of its own.
        Ground()->*field = edit->Value();
        Modified();
    });
}

// ---------------------------------------------------------------------------------------------
// The floor.

int32_t TFormEDGround::FloorHeight(int32_t slope)
{
    // Truncation drops the fraction: a slope of 392 gives 45.84 and so 45 pixels, and 1570, the
    // steepest that SlopeOf returns, gives 119.
    return static_cast<int32_t>(Trunc(std::sin(slope / 1000.0) * kFloorScale));
}

int32_t TFormEDGround::SlopeOf(int32_t top, int32_t bottom)
{
    // The clamp keeps the quotient between 0 and 1, outside which asin yields no number. Lines at
    // 112 and 157 are 45 apart, and asin(0.375) gives 384. As both directions truncate,
    // FloorHeight(384) is 44, so a repaint may settle the bottom line one pixel higher.
    const int32_t height = Clamp(bottom - top, 0, kFloorScale);
    return static_cast<int32_t>(Trunc(std::asin(static_cast<double>(height) / kFloorScale) * 1000));
}

void TFormEDGround::RepaintPreview()
{
    // Without a record the board stays blank and TopLine and BottomLine keep their values.
    PreviewBoard.Clear();
    if (TZynGroundItem* ground = Ground()) {
        const TRect screen = {0, 0, kPreviewWidth, kPreviewHeight};
        if (ground->FrameBackdrop == 1) {
            PreviewBoard.DrawSheet(0, 0, BackgroundFrame, screen);
            if (ground->UseForeground)
                PreviewBoard.DrawSheet(0, 0, ForegroundFrame, screen);
        } else {
            PreviewBoard.DrawSheet(0, 0, Backdrop, Backdrop.GetBoundsRect());
        }
        const int32_t top = TopLine;
        const double sine = std::sin(ground->LayoutSlope / 1000.0);
        // The bottom line is not stored in the record. It is derived here, so a top line that
        // moves takes the bottom along at the same slope.
        BottomLine = top + FloorHeight(ground->LayoutSlope);
        const int32_t bottom = BottomLine;
        QImage image = BoardImage(PreviewBoard);
        QPainter canvas(&image);
        const QColor white(255, 255, 255);
        const QColor red(255, 0, 0);
        const auto across = [&](int32_t y, const QColor& colour) {
            canvas.setPen(colour);
            canvas.drawLine(0, y, kPreviewWidth - 1, y);
        };
        // Two guide lines between top and bottom, at 33 and 66 of the 120 units of kFloorScale.
        // With a slope of 392 they lie 12 and 25 pixels below the top, while the bottom lies 45
        // below.
        across(top + static_cast<int32_t>(Trunc(sine * 33)), white);
        across(top + static_cast<int32_t>(Trunc(sine * 66)), white);
        const int32_t spread = ground->LayoutDepth / 1000;
        canvas.setPen(Handle == THandle::Floor ? red : white);
        // Pairs of x on the bottom line and x on the top line. A depth of 16000 gives a spread of
        // 16, so the outer left line runs from 24 to 40 and the outer right one from 296 to 280;
        // the centre line stays upright.
        const int32_t feet[][2] = {{160, 160}, {24, 24 + spread}, {48, 48 + spread}, {272, 272 - spread}, {296, 296 - spread}};
        for (const auto& [from, to] : feet)
            canvas.drawLine(from, bottom, to, top);
        // Drawn after the side lines, so that a highlighted line is not crossed by their ends.
        across(top, Handle == THandle::TopLine ? red : white);
        across(bottom, Handle == THandle::BottomLine ? red : white);
        // Drawing also stores: this is where a dragged top line or the top of a preset reaches the
        // record. A repaint while TopLine still belongs to another record would overwrite this
        // one's value.
        ground->LayoutTop = TopLine;
    }
    FUi->ScrollFrame1->viewport()->update();
}

void TFormEDGround::LoadPictures()
{
    // Needs a current record. The three pictures are reloaded together, whichever name has
    // changed.
    const TZynGroundItem& ground = *Ground();
    LoadPicture(Backdrop, ground.BackdropName, "Backdrop");
    LoadPicture(BackgroundFrame, ground.BackgroundName, "Frame");
    LoadPicture(ForegroundFrame, ground.ForegroundName, "Frame");
    RepaintPreview();
}

void TFormEDGround::ClearDrag()
{
    // Does not repaint, so the red highlight stays on the board until the caller draws it again.
    Handle = THandle::None;
    Dragging = false;
    PressLine = PressSlope = PressDepth = LastStep = 0;
}

void TFormEDGround::EndDrag()
{
    ClearDrag();
    RepaintPreview();
}

void TFormEDGround::ScrollFrame1MouseDown(Qt::MouseButton button, int32_t x, int32_t y)
{
    TZynGroundItem* ground = Ground();
    if (Dragging) {
        // A second button: the right one puts back what the press found.
        if (button == Qt::RightButton && ground) {
            (Handle == THandle::BottomLine ? BottomLine : TopLine) = PressLine;
            ground->LayoutSlope = PressSlope;
            ground->LayoutDepth = PressDepth;
        }
        // Handle is left set, so the highlight remains until the button release calls EndDrag.
        Dragging = false;
        RepaintPreview();
        return;
    }
    FUi->ScrollFrame1->setFocus();
    if (button == Qt::MiddleButton)
        return;
    // Cleared and redrawn before the hit test, so that a press beside the floor still removes an
    // old highlight.
    ClearDrag();
    RepaintPreview();
    if (!ground)
        return;
    // Eight rows count as the line: for a line at 112 these are 108 to 115.
    const auto onLine = [y](int32_t line) { return y >= line - kHandleBand && y < line + kHandleBand; };
    // The bottom line is tested first and wins where the two bands overlap. On a floor of 3 pixels
    // or less it is skipped, so that the top line can be taken.
    if (BottomLine - TopLine > 3 && onLine(BottomLine)) {
        Handle = THandle::BottomLine;
        PressLine = BottomLine;
        LastStep = y;
    } else if (onLine(TopLine)) {
        Handle = THandle::TopLine;
        PressLine = TopLine;
        LastStep = y;
    } else if (y > TopLine && y < BottomLine) {
        Handle = THandle::Floor;
        PressLine = TopLine;
        // LastStep holds an x for the floor, which is dragged sideways, but a y for the two lines.
        LastStep = x;
    } else {
        return;
    }
    // Kept for the right button, which cancels a running drag.
    PressSlope = ground->LayoutSlope;
    PressDepth = ground->LayoutDepth;
    // A press of another button highlights the handle without starting a drag.
    Dragging = button == Qt::LeftButton;
    RepaintPreview();
    RefreshCursorPos();
}

void TFormEDGround::ScrollFrame1MouseMove(Qt::KeyboardModifiers shift, int32_t x, int32_t y)
{
    TZynGroundItem* ground = Ground();
    if (!Dragging || !ground)
        return;
    // Shift gives single pixels, otherwise the drag goes in steps of four.
    const int32_t step = shift & Qt::ShiftModifier ? 1 : 4;
    bool changed;
    if (Handle == THandle::Floor) {
        int32_t depth = ground->LayoutDepth;
        // Takes a step once the pointer is more than half a step ahead. From LastStep 100 with
        // steps of 4, x = 107 takes two steps, to 108, and adds 1600 to the depth. LastStep
        // follows the pointer even beyond the depth limits, so turning back acts at once.
        for (; 2 * (x - LastStep) > step; LastStep += step)
            depth += kDepthPerPixel * step;
        for (; 2 * (LastStep - x) > step; LastStep -= step)
            depth -= kDepthPerPixel * step;
        depth = Clamp(depth, 0, kMaxDepth);
        changed = depth != ground->LayoutDepth;
        ground->LayoutDepth = depth;
    } else {
        int32_t& line = Handle == THandle::TopLine ? TopLine : BottomLine;
        const int32_t oldLine = line;
        const int32_t oldSlope = ground->LayoutSlope;
        // Here LastStep stops together with the line at the limit, so the pointer must come back
        // to that place before the line moves the other way.
        for (; 2 * (y - LastStep) > step && line <= kLowestBottom; LastStep += step)
            line += step;
        for (; 2 * (LastStep - y) > step && line >= 24; LastStep -= step)
            line -= step;
        // Rounds the line to a multiple of the step, halves going up the screen: with a step of 4,
        // 110 becomes 108 and 111 becomes 112. With Shift the rest is 0 and the line stays.
        const int32_t rest = static_cast<int32_t>(FloorMod(line, step));
        line += 2 * rest > step ? step - rest : -rest;
        line = Clamp(line, 0, kPreviewHeight);
        if (Handle == THandle::TopLine) {
            // Slope is untouched here; BottomLine still holds the value of the last repaint and
            // serves for the two checks below.
            line = std::min(line, kHighestTop);
        } else {
            BottomLine = Clamp(BottomLine, TopLine, TopLine + kFloorScale);
            // The record stores the slope, so a moved bottom line must be turned into one or the
            // next repaint would put it back.
            ground->LayoutSlope = SlopeOf(TopLine, BottomLine);
        }
        // Keeps the floor from collapsing or turning over when the lines meet.
        if (TopLine + kMinimumHeight >= BottomLine) {
            BottomLine = TopLine + kMinimumHeight;
            ground->LayoutSlope = SlopeOf(TopLine, BottomLine);
        }
        // Where the floor would reach below the limit it is flattened by a new slope, while the
        // top line keeps its place.
        if (BottomLine > kLowestBottom) {
            BottomLine = kLowestBottom;
            ground->LayoutSlope = SlopeOf(TopLine, BottomLine);
        }
        changed = line != oldLine || ground->LayoutSlope != oldSlope;
    }
    if (!changed)
        return;
    RepaintPreview();
    // A floor set by hand is no longer a preset. With DeepField still 1 or 2, the next
    // UpdateControls would replace the dragged values with those of the preset.
    ground->DeepField = 0;
    Modified();
}

void TFormEDGround::ScrollFrame1MouseUp()
{
    // The test spares a repaint when nothing was taken, for instance when the application loses
    // focus without a drag.
    if (Handle != THandle::None)
        EndDrag();
}

void TFormEDGround::ScrollFrame1DblClick()
{
    // With frames the backdrop is not shown and its button is disabled, so the double click must
    // not open its picker either.
    if (Ground() && Ground()->FrameBackdrop != 1)
        BitBtn1Click();
}

// ---------------------------------------------------------------------------------------------
// Special battle starts.

int32_t& TFormEDGround::Chance(int32_t bit) const { return Ground()->*kSpecialStarts[SpecialIndex(bit)].Chance; }

TDialEdit* TFormEDGround::ChanceEdit(int32_t bit) const
{
    // In the order of kSpecialStarts: bit 4 has index 2 and so DialEdit9.
    TDialEdit* const edits[] = {FUi->DialEdit7, FUi->DialEdit8, FUi->DialEdit9, FUi->DialEdit10};
    return edits[SpecialIndex(bit)];
}

QCheckBox* TFormEDGround::SpecialBox(int32_t bit) const
{
    // Same order again; the box of bit 8 is CheckBox6, out of line with the numbering of the
    // others.
    QCheckBox* const boxes[] = {FUi->CheckBox15, FUi->CheckBox16, FUi->CheckBox17, FUi->CheckBox6};
    return boxes[SpecialIndex(bit)];
}

int32_t TFormEDGround::OtherChances(int32_t bit) const
{
    int32_t sum = 0;
    // Starts that are switched off do not count, although their chances remain stored.
    for (const TSpecialStart& start : kSpecialStarts)
        if (start.Bit != bit && (Ground()->SpecialBattles & start.Bit))
            sum += Ground()->*start.Chance;
    // Capped so that 100 minus the result cannot fall below 0: chances of 60 and 50 add up to 110
    // and leave 0.
    return std::min(sum, 100);
}

void TFormEDGround::SpecialBoxClick(int32_t bit)
{
    TZynGroundItem* ground = Ground();
    if (Updating || !ground)
        return;
    if (SpecialBox(bit)->isChecked()) {
        ground->SpecialBattles |= bit;
        // The stored chance is cut to what the others leave: with 70 taken, a stored 50 is shown
        // as 30. Storing the edit's value is left to SpecialEditChange.
        ChanceEdit(bit)->SetValue(std::min(Chance(bit), 100 - OtherChances(bit)));
    } else {
        // Clears the bit but keeps the chance, which is offered again when the box is ticked
        // later.
        ground->SpecialBattles &= ~bit;
    }
    Modified();
}

void TFormEDGround::SpecialEditChange(int32_t bit)
{
    if (Updating || !Ground())
        return;
    TDialEdit* edit = ChanceEdit(bit);
    const int32_t value = edit->Value();
    // Setting the edit to the value already stored is not a modification.
    if (value == Chance(bit))
        return;
    // Keeps the sum of the enabled chances within 100: with 70 taken by the others, an entry of 50
    // is stored as 30.
    Chance(bit) = std::min(value, 100 - OtherChances(bit));
    if (Chance(bit) < value) {
        // The cut value is shown in the edit; Updating makes this handler return at once if the
        // change is reported back.
        QScopedValueRollback<bool> updating(Updating, true);
        edit->SetValue(Chance(bit));
    }
    Modified();
}

// ---------------------------------------------------------------------------------------------
// The record and the controls.

void TFormEDGround::FillControls()
{
    const TZynGroundItem& ground = *Ground();
    // Has to precede LoadPictures, whose repaint writes TopLine into the current record.
    TopLine = ground.LayoutTop;
    FUi->OverEdit1->setText(ToQString(ground.Name));
    FUi->DialEdit1->SetValue(ground.Damage);
    FUi->DialEdit2->SetValue(ground.EncounterRate);
    FUi->CheckBox1->setChecked(ground.RaftPasses);
    FUi->CheckBox2->setChecked(ground.BoatPasses);
    FUi->CheckBox3->setChecked(ground.AirshipPasses);
    FUi->CheckBox4->setChecked(ground.AirshipLands);
    ShowGroundChoice({FUi->RadioButton1, FUi->RadioButton2, FUi->RadioButton3, FUi->RadioButton4}, ground.CharacterDrawing);
    for (const TSpecialStart& start : kSpecialStarts)
        ChanceEdit(start.Bit)->SetValue(ground.*start.Chance);
    // A drag begun on the former record must not go on changing this one. No repaint is needed
    // here, as LoadPictures ends with one.
    ClearDrag();
    LoadPictures();
}

void TFormEDGround::UpdateControls()
{
    TZynGroundItem* ground = Ground();
    if (!ground)
        return;
    // The setters below make the widgets report changes; while this is set, their handlers return
    // without storing or calling Modified.
    QScopedValueRollback<bool> updating(Updating, true);
    const bool frames = ground->FrameBackdrop == 1;
    ShowGroundChoice({FUi->RadioButton5, FUi->RadioButton6}, ground->FrameBackdrop);
    FUi->BitBtn1->setEnabled(!frames);
    SetEnabled(frames, {FUi->GroupBox6, FUi->BitBtn2, FUi->CheckBox9, FUi->CheckBox11, FUi->GroupBox7,
                            FUi->CheckBox13});
    // The foreground's controls need both the frame kind and the foreground itself, and its speeds
    // also the matching scroll box.
    const bool foreground = frames && ground->UseForeground;
    SetEnabled(frames && ground->BackgroundScrollsX, {FUi->DialEdit3, FUi->Label3});
    SetEnabled(frames && ground->BackgroundScrollsY, {FUi->DialEdit6, FUi->Label6});
    SetEnabled(foreground, {FUi->Button1, FUi->CheckBox5, FUi->CheckBox7});
    SetEnabled(foreground && ground->ForegroundScrollsX, {FUi->DialEdit4, FUi->Label4});
    SetEnabled(foreground && ground->ForegroundScrollsY, {FUi->DialEdit5, FUi->Label5});
    FUi->CheckBox9->setChecked(ground->BackgroundScrollsX);
    FUi->CheckBox11->setChecked(ground->BackgroundScrollsY);
    FUi->DialEdit3->SetValue(ground->BackgroundSpeedX);
    FUi->DialEdit6->SetValue(ground->BackgroundSpeedY);
    FUi->CheckBox13->setChecked(ground->UseForeground);
    FUi->CheckBox5->setChecked(ground->ForegroundScrollsX);
    FUi->CheckBox7->setChecked(ground->ForegroundScrollsY);
    FUi->DialEdit4->SetValue(ground->ForegroundSpeedX);
    FUi->DialEdit5->SetValue(ground->ForegroundSpeedY);

    // The surround starts need the automatic placement of the battle settings.
    const bool automatic = DBBattle && DBBattle->AutomaticPlacement == 1;
    SetEnabled(automatic, {FUi->CheckBox17, FUi->CheckBox6});
    QLabel* const labels[] = {FUi->Label7, FUi->Label8, FUi->Label9, FUi->Label10};
    for (const TSpecialStart& start : kSpecialStarts) {
        const bool allowed = ground->SpecialBattles & start.Bit;
        SpecialBox(start.Bit)->setChecked(allowed);
        const bool surround = start.Bit == 4 || start.Bit == 8;
        // Without automatic placement a surround start keeps its tick and its stored chance, but
        // box, edit and label are disabled.
        SetEnabled(allowed && (automatic || !surround), {ChanceEdit(start.Bit), labels[SpecialIndex(start.Bit)]});
    }

    FUi->DashBox->SetText(ToQString(ground->Sound.Name));
    FUi->CheckBox18->setChecked(ground->SoundOnlyOnDamage);

    // Applied at each update while a preset is chosen, so the preset's numbers replace whatever
    // floor the record held. The repaint stores the top line.
    if (ground->DeepField == 1 || ground->DeepField == 2) {
        const TFloorPreset& preset = ground->DeepField == 1 ? kShallow : kDeep;
        TopLine = preset.Top;
        ground->LayoutSlope = preset.Slope;
        ground->LayoutDepth = preset.Depth;
        RepaintPreview();
    }
    // DeepField 1 and 2 become the indexes 0 and 1; 0 becomes -1, which leaves both buttons
    // unchecked.
    ShowGroundChoice({FUi->RadioButton7, FUi->RadioButton8}, ground->DeepField - 1);
}

void TFormEDGround::DisplayClick(int32_t value)
{
    if (Updating || !Ground())
        return;
    Ground()->CharacterDrawing = static_cast<uint8_t>(value);
    Modified();
}

void TFormEDGround::KindClick(int32_t tag)
{
    if (Updating || !Ground())
        return;
    Ground()->FrameBackdrop = tag;
    // The kind decides between the backdrop and the frames in the preview.
    RepaintPreview();
    Modified();
}

void TFormEDGround::PresetClick(int32_t tag)
{
    if (Updating || !Ground())
        return;
    // Stores just the number of the preset; UpdateControls turns it into top line, slope and
    // depth.
    Ground()->DeepField = tag;
    Modified();
}

// ---------------------------------------------------------------------------------------------
// The pickers.

void TFormEDGround::BitBtn1Click()
{
    TZynGroundItem* ground = Ground();
    if (!ground)
        return;
    TFormSelBackdrop picker(window());
    PlaceOnOwner(&picker, 180, 44);
    // The picker starts from the record's name and works on its own copy, so Cancel leaves the
    // record as it was.
    picker.Name = ground->BackdropName;
    if (picker.exec() != QDialog::Accepted)
        return;
    ground->BackdropName = picker.Name;
    LoadPictures();
    Modified();
}

void TFormEDGround::BitBtn2Click()
{
    TZynGroundItem* ground = Ground();
    if (!ground)
        return;
    TFormSelAccessory picker(window());
    PlaceOnOwner(&picker, 224, 36);
    picker.Name = ground->BackgroundName;
    if (picker.exec() != QDialog::Accepted)
        return;
    ground->BackgroundName = picker.Name;
    // Loads the new picture and repaints before the change is reported.
    LoadPictures();
    Modified();
}

void TFormEDGround::Button1Click()
{
    TZynGroundItem* ground = Ground();
    if (!ground)
        return;
    TFormSelAccessory picker(window());
    PlaceOnOwner(&picker, 224, 36);
    picker.Name = ground->ForegroundName;
    if (picker.exec() != QDialog::Accepted)
        return;
    ground->ForegroundName = picker.Name;
    LoadPictures();
    Modified();
}

void TFormEDGround::DashBoxClick()
{
    TZynGroundItem* ground = Ground();
    if (!ground)
        return;
    TFormSelSound picker(window());
    PlaceOnOwner(&picker, 360, 96);
    picker.setWindowTitle(picker.windowTitle() + QStringLiteral(" - ") + FUi->GroupBox4->Caption());
    // The picker edits its own Sound, which goes back to the record after OK.
    picker.Sound.Assign(ground->Sound);
    if (picker.exec() != QDialog::Accepted)
        return;
    ground->Sound.Assign(picker.Sound);
    Modified();
}
