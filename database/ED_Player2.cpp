/*
 * Edits six curves of 99 values in a dialog that works on its own copy, FCurves;
 * EditParameterCurves fills the copy from the record before the dialog runs and writes it back on
 * acceptance, so cancelling changes nothing. Dragging in the graph, typing, the presets and the
 * extremes dialog write into the curve of the selected tab, the last two by setting levels 1 and
 * 99 and then running the Bézier generator between them. Refresh then matches the value edit to
 * the tab and level, and FUpdating keeps its own changes from being stored as the user's.
 */
#include "database/ED_Player2.h"

#include <algorithm>
#include <cstdlib>

#include <QAction>
#include <QPainter>
#include <QShowEvent>

#include "TOV_RT/ZD_Player.h"
#include "controls/DialEdits.h"
#include "controls/FakeGroupBox.h"
#include "controls/ImageButton.h"
#include "controls/ScrollFrame.h"
#include "controls/TabControl.h"
#include "database/ED_Player3.h"
#include "platform/Numbers.h"
#include "platform/qt/Help.h"
#include "platform/qt/WindowPosition.h"
#include "shell/QtRoutines.h"
#include "ui_ED_Player2.h"

namespace {

constexpr int32_t kHp = 0;
constexpr int32_t kMp = 1;
constexpr int32_t kAttack = 2;
constexpr int32_t kDefence = 3;
constexpr int kHelpContext = 46;
// The bottom of the bars in the graph, and the width of a level's column.
constexpr int kBase = 250;
constexpr int kColumn = 5;
// The generator's drawing: one column per level, one row per value.
constexpr int32_t kGeneratorWidth = 100;
// One row per value from 0 to 9999, which takes in the highest HP value the edit allows; greater
// values are not drawn.
constexpr int32_t kGeneratorHeight = 10000;
constexpr int kBezierSegments = 2048;

// The position in this table is the curve number and the tab index as well, so the order must
// match FCurves and the colours.
const char* const kTabCaptions[] = {"Points de vie (HP)", "Points de magie (MP)", "Attaque", "Défense",
                                    "Intelligence", "Agilité"};

// Values per pixel of the graph.
int32_t Scale(int32_t curve) { return curve == kHp ? 40 : 4; }

struct TPointF {
    double X;
    double Y;
};

// The pixels of the line from A to B (Bresenham), each lowering Top of its column.
void PlotLine(int32_t ax, int32_t ay, int32_t bx, int32_t by, std::array<int32_t, kGeneratorWidth>& top)
{
    // The error weighs both axes at once: dy is kept negative, and both tests below use the value
    // doubled before either step, so one round can move diagonally.
    const int32_t dx = std::abs(bx - ax);
    const int32_t dy = -std::abs(by - ay);
    const int32_t sx = ax < bx ? 1 : -1;
    const int32_t sy = ay < by ? 1 : -1;
    int32_t error = dx + dy;
    for (;;) {
        if (ax >= 0 && ax < kGeneratorWidth && ay >= 0 && ay < kGeneratorHeight)
            top[ax] = std::min(top[ax], ay);
        if (ax == bx && ay == by)
            return;
        const int32_t twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            ax += sx;
        }
        if (twice <= dx) {
            error += dx;
            ay += sy;
        }
    }
}

}  // namespace

QColor ParameterCurveColour(int32_t curve)
{
    static const QColor colours[] = {{255, 85, 51}, {238, 85, 255}, {255, 204, 17},
                                     {17, 221, 51}, {85, 119, 255}, {17, 221, 255}};
    return colours[Clamp(curve, 0, 5)];
}

void GenerateParameterCurve(TParameterCurve& curve, int32_t growth)
{
    const int32_t first = curve.front();
    const int32_t last = curve.back();
    // Growth shifts the inner points to the right and, on a rising curve, down. With 100 at level
    // 1, 1090 at level 99 and growth 2 they are (20, 220) and (36, 380): 12 and 28 parts of 990 /
    // 99 = 10 above 100.
    const TPointF points[] = {
        {1, double(first)},
        {double(2 * growth + 16), double(first + (last - first) * (16 - 2 * growth) / 99)},
        {double(2 * growth + 32), double(first + (last - first) * (32 - 2 * growth) / 99)},
        {99, double(last)},
    };
    // The topmost drawn row of each column; kGeneratorHeight for a column left blank.
    std::array<int32_t, kGeneratorWidth> top;
    top.fill(kGeneratorHeight);
    const auto at = [&points](double t) {
        const double u = 1 - t;
        const double a = u * u * u;
        const double b = 3 * u * u * t;
        const double c = 3 * u * t * t;
        const double d = t * t * t;
        return TPointF{a * points[0].X + b * points[1].X + c * points[2].X + d * points[3].X,
                       a * points[0].Y + b * points[1].Y + c * points[2].Y + d * points[3].Y};
    };
    TPointF from = at(0);
    for (int segment = 1; segment <= kBezierSegments; ++segment) {
        const TPointF to = at(double(segment) / kBezierSegments);
        PlotLine(int32_t(Round(from.X)), int32_t(Round(from.Y)), int32_t(Round(to.X)), int32_t(Round(to.Y)), top);
        from = to;
    }
    // Levels 1 and 99 are the anchors. On a rising curve the smallest value drawn in column 99 can
    // lie below the last value, so writing it back could lower the end at each run.
    for (int32_t level = 2; level <= 98; ++level)
        if (top[level] < kGeneratorHeight)
            curve[level - 1] = static_cast<uint16_t>(top[level]);
}

TFormEDPlayerParameter::TFormEDPlayerParameter(QWidget* owner)
    : TFormZynBase(owner), FUi(std::make_unique<Ui::TFormEDPlayerParameter>())
{
    FUi->setupUi(this);
    QStringList captions;
    for (const char* caption : kTabCaptions)
        captions << QString::fromUtf8(caption);
    FUi->TabControl->SetTabs(captions);
    FUi->TabControl->SetTabIndex(0);
    TScrollFrame* graph = FUi->GraphArea;
    graph->HorzScrollBar().SetVisible(false);
    graph->VertScrollBar().SetVisible(false);
    graph->SetColor(Qt::black);
    graph->SetOpaque(true);
    // The frame is added on both sides so that the drawing area itself keeps 499 x 254: 99 columns
    // of 5 pixels need 495, and the bars end at row 250.
    graph->setFixedSize(499 + 2 * graph->frameWidth(), 254 + 2 * graph->frameWidth());

    Action_CtrlTab = new QAction(this);
    Action_CtrlTab->setObjectName(QStringLiteral("Action_CtrlTab"));
    Action_CtrlTab->setShortcut(Qt::CTRL | Qt::Key_Tab);
    Action_ShiftCtrlTab = new QAction(this);
    Action_ShiftCtrlTab->setObjectName(QStringLiteral("Action_ShiftCtrlTab"));
    // With Shift held the desktop reports Tab as Backtab.
    Action_ShiftCtrlTab->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab)});
    // An action's shortcut works only once the action is added to a widget; the parent given above
    // settles ownership alone.
    addActions({Action_CtrlTab, Action_ShiftCtrlTab});
    connect(Action_CtrlTab, &QAction::triggered, this, &TFormEDPlayerParameter::Action_CtrlTabExecute);
    connect(Action_ShiftCtrlTab, &QAction::triggered, this, &TFormEDPlayerParameter::Action_ShiftCtrlTabExecute);

    connect(FUi->TabControl, &TTabControl::OnChange, this, &TFormEDPlayerParameter::TabControlChange);
    connect(FUi->DialEdit1, &TDialEdit::OnChange, this, &TFormEDPlayerParameter::DialEdit1Change);
    connect(FUi->DialEdit2, &TDialEdit::OnChange, this, &TFormEDPlayerParameter::DialEdit2Change);
    connect(graph, &TScrollFrame::OnPaint, this, &TFormEDPlayerParameter::GraphAreaPaint);
    connect(graph, &TScrollFrame::OnMouseDown, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) { GraphAreaMouseDown(button, x, y); });
    connect(graph, &TScrollFrame::OnMouseMove, this,
            [this](Qt::KeyboardModifiers, int x, int y) { GraphAreaMouseMove(x, y); });
    connect(graph, &TScrollFrame::OnMouseUp, this, &TFormEDPlayerParameter::GraphAreaMouseUp);
    // Losing the focus (to another program, say) ends a drag as a release would.
    connect(graph, &TScrollFrame::OnExit, this, &TFormEDPlayerParameter::GraphAreaMouseUp);
    connect(FUi->Button1, &QPushButton::clicked, this, &TFormEDPlayerParameter::Button1Click);
    connect(FUi->Button2, &QPushButton::clicked, this, [this] { PresetClick(5, 80); });
    connect(FUi->Button3, &QPushButton::clicked, this, [this] { PresetClick(4, 60); });
    connect(FUi->Button4, &QPushButton::clicked, this, [this] { PresetClick(3, 40); });
    connect(FUi->Button5, &QPushButton::clicked, this, [this] { PresetClick(2, 20); });
    connect(FUi->ButtonOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(FUi->ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(FUi->ButtonHelp, &QPushButton::clicked, this, [this] { ShowHelp(kHelpContext, this); });
}

TFormEDPlayerParameter::~TFormEDPlayerParameter() = default;

// Keeps the low 16 bits and checks no range of values, so limits are the caller's matter, as is
// repainting.
void TFormEDPlayerParameter::SetValue(int32_t curve, int32_t level, int32_t value)
{
    if (curve >= 0 && curve < kCurveCount && level >= 1 && level <= kLevelCount)
        FCurves[curve][level - 1] = static_cast<uint16_t>(value);
}

int32_t TFormEDPlayerParameter::GetValue(int32_t curve, int32_t level) const
{
    if (curve >= 0 && curve < kCurveCount && level >= 1 && level <= kLevelCount)
        return FCurves[curve][level - 1];
    return 0;
}

void TFormEDPlayerParameter::SetTab(int curve)
{
    if (curve >= 0 && curve < kCurveCount)
        FUi->TabControl->SetTabIndex(curve);
}

int TFormEDPlayerParameter::Curve() const { return std::max(FUi->TabControl->TabIndex(), 0); }

void TFormEDPlayerParameter::showEvent(QShowEvent* event)
{
    TFormZynBase::showEvent(event);
    // Spontaneous events come from the window system, as when a minimised window returns, and need
    // no new filling.
    if (!event->spontaneous())
        FormShow();
}

void TFormEDPlayerParameter::FormShow() { Refresh(); }

void TFormEDPlayerParameter::Refresh()
{
    const int curve = Curve();
    // Changing the range or the value can raise the edit's OnChange; without the flag,
    // DialEdit2Change could store the previous tab's number in the newly selected curve.
    FUpdating = true;
    try {
        FUi->GroupBox2->SetCaption(QString::fromUtf8(kTabCaptions[curve]));
        // The range goes before the value, so that 5000 HP does not meet the 999 left from another
        // tab.
        FUi->DialEdit2->SetMaxValue(curve == kHp ? 9999 : 999);
        FUi->DialEdit2->SetMinValue(curve == kMp ? 0 : 1);
        FUi->DialEdit2->SetValue(GetValue(curve, FUi->DialEdit1->Value()));
    } catch (...) {
        FUpdating = false;
        throw;
    }
    FUpdating = false;
}

void TFormEDPlayerParameter::TabControlChange()
{
    FUi->TabControl->setFocus();
    FUi->GraphArea->viewport()->update();
    Refresh();
}

void TFormEDPlayerParameter::DialEdit1Change() { Refresh(); }

void TFormEDPlayerParameter::DialEdit2Change()
{
    if (FUpdating)
        return;
    SetValue(Curve(), FUi->DialEdit1->Value(), FUi->DialEdit2->Value());
    FUi->GraphArea->viewport()->update();
}

void TFormEDPlayerParameter::GraphAreaPaint(QPainter& canvas)
{
    const int curve = Curve();
    const int32_t scale = Scale(curve);
    const QColor colour = ParameterCurveColour(curve);
    canvas.fillRect(FUi->GraphArea->viewport()->rect(), Qt::black);
    for (int32_t level = 1; level <= kLevelCount; ++level) {
        const int left = kColumn * (level - 1);
        // An HP value of 4000 is 4000 / 40 = 100 pixels, so the bar runs from row 150 to 250; a
        // value under the scale, such as 39 HP, draws nothing.
        const int top = kBase - FCurves[curve][level - 1] / scale;
        FillRect(canvas, {left, 0, left + kColumn, top}, Qt::black);
        FillRect(canvas, {left, top, left + kColumn - 1, kBase}, colour);
    }
}

void TFormEDPlayerParameter::GraphAreaMouseDown(Qt::MouseButton button, int x, int y)
{
    // The graph must hold the focus for its loss to end the drag through OnExit.
    FUi->GraphArea->setFocus();
    if (FDrag != TDrag::None) {
        // A second button ends the drag.
        FDrag = TDrag::None;
        return;
    }
    if (button != Qt::LeftButton && button != Qt::RightButton)
        return;
    FDrag = button == Qt::LeftButton ? TDrag::Draw : TDrag::Follow;
    // Level 0 means no earlier point, so the first step interpolates nothing.
    FLastLevel = 0;
    FLastValue = 0;
    // The press point is the drag's first step.
    GraphAreaMouseMove(x, y);
}

void TFormEDPlayerParameter::GraphAreaMouseMove(int x, int y)
{
    if (FDrag == TDrag::None)
        return;
    const int32_t level = (x + kColumn) / kColumn;
    FUi->DialEdit1->SetValue(level);
    if (FDrag == TDrag::Draw) {
        const int curve = Curve();
        const int32_t value = (kBase - y) * Scale(curve);
        // A fast drag skips columns, so the levels between two mouse positions are filled in.
        if (FLastLevel > 0 && FLastLevel != level) {
            const int32_t steps = level - FLastLevel;
            for (int32_t i = std::min(0, steps); i <= std::max(0, steps); ++i) {
                const int32_t at = FLastLevel + i;
                if (at < 1 || at > kLevelCount)
                    continue;
                // From level 10 at 100 to level 14 at 60, level 12 has i = 2 and gets (2 * 100 +
                // 60 * 2) / 4 = 80; a leftward drag turns the signs above and below the line and
                // gives the same. The 64 bits leave room for pointer positions far outside the
                // graph.
                const int64_t between = ((int64_t{steps} - i) * FLastValue + int64_t{value} * i) / steps;
                SetValue(curve, at,
                         static_cast<int32_t>(Clamp<int64_t>(between, FUi->DialEdit2->MinValue(),
                                                             FUi->DialEdit2->MaxValue())));
            }
        }
        // Past the graph's sides the level edit may hold another level, which must not get this
        // value. Within them, the edit's change is what stores the first point of a drag, through
        // DialEdit2Change.
        if (level == FUi->DialEdit1->Value())
            FUi->DialEdit2->SetValue(value);
        FLastLevel = level;
        FLastValue = value;
        FUi->GraphArea->viewport()->update();
    }
    Refresh();
}

void TFormEDPlayerParameter::GraphAreaMouseUp() { FDrag = TDrag::None; }

void TFormEDPlayerParameter::PresetClick(int32_t f1, int32_t f99)
{
    const int curve = Curve();
    const int32_t k = curve == kHp ? 100 : 10;
    // The draws come in this order: the spread's extra step, the level-1 spread, the twenty
    // steps of level 99, its spread, the growth.
    const int32_t r = Random(2);
    int32_t first = Random(k + r) + f1 * k;
    if (curve == kAttack || curve == kDefence)
        first += 5;
    // If Random(n) answers 0 to n - 1, the preset 80 ends at most at 100 * (80 + 19) + 99 = 9999
    // for HP and at 999 for the others, just the edit's maximum.
    const int32_t steps = Random(20);
    const int32_t last = k * (f99 + steps) + Random(k);
    SetValue(curve, 1, first);
    SetValue(curve, kLevelCount, last);
    // The generator reads both ends from the curve, so they must be stored first.
    GenerateCurve(Random(3) + 2);
}

void TFormEDPlayerParameter::Button1Click()
{
    const int curve = Curve();
    TFormEDPlayerParamGen extremes(this);
    // Bounds go before values, and come from the value edit, which Refresh has set for this curve.
    extremes.SetMinValue(FUi->DialEdit2->MinValue());
    extremes.SetMaxValue(FUi->DialEdit2->MaxValue());
    extremes.SetFirstValue(GetValue(curve, 1));
    extremes.SetLastValue(GetValue(curve, kLevelCount));
    PlaceOnOwner(&extremes, 400, 72);
    if (extremes.exec() != QDialog::Accepted)
        return;
    SetValue(curve, 1, extremes.FirstValue());
    SetValue(curve, kLevelCount, extremes.LastValue());
    GenerateCurve(extremes.Growth());
}

void TFormEDPlayerParameter::GenerateCurve(int32_t growth)
{
    GenerateParameterCurve(FCurves[Curve()], growth);
    FUi->GraphArea->viewport()->update();
    Refresh();
}

void TFormEDPlayerParameter::Action_CtrlTabExecute()
{
    const int index = FUi->TabControl->TabIndex();
    FUi->TabControl->SetTabIndex(index + 1 < kCurveCount ? index + 1 : 0);
    TabControlChange();
}

void TFormEDPlayerParameter::Action_ShiftCtrlTabExecute()
{
    const int index = FUi->TabControl->TabIndex();
    // From the first tab, or from no selection at -1, the step goes round to the last.
    FUi->TabControl->SetTabIndex(index > 0 ? index - 1 : kCurveCount - 1);
    TabControlChange();
}

bool EditParameterCurves(QWidget* owner, TZynBattlerItem& record, int curve)
{
    TFormEDPlayerParameter dialog(owner);
    // All six curves are loaded, not just the one shown, since the user can change tabs and all
    // six are written back.
    for (int32_t kind = 0; kind < TFormEDPlayerParameter::kCurveCount; ++kind)
        for (int32_t level = 1; level <= TFormEDPlayerParameter::kLevelCount; ++level)
            dialog.SetValue(kind, level, record.GetParameter(kind, level));
    dialog.SetTab(curve);
    CenterOnOwner(&dialog);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    for (int32_t kind = 0; kind < TFormEDPlayerParameter::kCurveCount; ++kind)
        for (int32_t level = 1; level <= TFormEDPlayerParameter::kLevelCount; ++level)
            record.SetParameter(kind, level, dialog.GetValue(kind, level));
    return true;
}
