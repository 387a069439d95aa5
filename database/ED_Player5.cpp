/*
 * Edits three experience coefficients and shows their effect on levels 1 to 99 as a table and a
 * bar graph. Primary, Secondary and Tertiary are the shared state: the edits store into them, the
 * sliders work through the edits, and both paint handlers compute afresh from them through
 * ExperienceForLevel. They must hold their values before the dialog is shown, when FormShow copies
 * them to the controls.
 */
#include "database/ED_Player5.h"

#include <algorithm>

#include <QFontMetrics>
#include <QPainter>
#include <QShowEvent>

#include "controls/DialEdits.h"
#include "controls/OpaquePaint.h"
#include "controls/Slider.h"
#include "controls/TabControl.h"
#include "platform/Numbers.h"
#include "platform/qt/Help.h"
#include "platform/qt/QtStrings.h"
#include "shell/KeptDialValue.h"
#include "shell/QtRoutines.h"
#include "ui_ED_Player5.h"

namespace {

constexpr int32_t kLevels = 99;
// Four columns of 25 give 100 places for 99 levels, so the last place stays empty.
constexpr int32_t kRowsPerColumn = 25;
constexpr int kColumnsPerTable = 4;
// The columns after the first begin this far past each quarter of the table.
constexpr int kColumnInset = 6;
constexpr int kRowHeight = 12;
constexpr int kEDPlayer5HelpContext = 17;

const QColor kTotalText(136, 255, 68);
const QColor kPerLevelText(204, 204, 255);
const QColor kBar(255, 68, 136);
const QColor kUnreachableBar(136, 0, 68);

}  // namespace

int32_t ExperienceForLevel(int32_t primary, int32_t secondary, int32_t tertiary, int32_t level)
{
    if (level < 2)
        return 0;
    const int64_t steps = level - 1;
    // With 10, 20 and 30, level 4 needs 3 * (10 + 30) + 20 * 4 * 3 / 2 = 240. The division is
    // exact, as one of two neighbouring numbers is even, and 64 bits keep large coefficients from
    // overflowing before the limit is tested.
    const int64_t experience =
        steps * (int64_t{primary} + tertiary) + int64_t{secondary} * level * steps / 2;
    // Totals at or above the limit become the limit itself, which the callers test for as the mark
    // of an unreachable level.
    return experience > kUnreachableExperience - 1 ? kUnreachableExperience : static_cast<int32_t>(experience);
}

std::string ExperienceListText(int32_t primary, int32_t secondary, int32_t tertiary, int32_t level, bool total)
{
    const int32_t experience = ExperienceForLevel(primary, secondary, tertiary, level);
    if (total)
        return experience < kUnreachableExperience ? Format("Nv %2d: %7d", level, experience)
                                                   : Format("Nv %2d: -------", level);
    // The step to the next level: with 10, 20 and 30, level 3 shows 240 - 140 = 100. Level 99 has
    // no next level and gets dashes, as does a level whose successor is out of reach.
    const int32_t next = ExperienceForLevel(primary, secondary, tertiary, level + 1);
    if (level == kLevels || next > kUnreachableExperience - 1)
        return Format("Nv %2d: -------", level);
    return Format("Nv %2d: %7d", level, next - experience);
}

void DrawExperienceBars(QPainter& canvas, int32_t primary, int32_t secondary, int32_t tertiary,
                        int columnWidth, QSize client)
{
    // The box paints without a background: what the bars leave (the gaps, the bottom row and
    // the room right of level 99) is black too.
    FillRect(canvas, {0, 0, client.width(), client.height()}, Qt::black);
    const double height = client.height() - 1;
    for (int32_t level = 1; level <= kLevels; ++level) {
        const int32_t experience = ExperienceForLevel(primary, secondary, tertiary, level);
        const int left = columnWidth * (level - 1);
        // Row 0 stands for the limit and the bottom row for none: in a box 101 high, half the
        // limit gives top 50. An unreachable level therefore fills its whole column.
        const int top = static_cast<int>(Round(height - height * experience / kUnreachableExperience));
        FillRect(canvas, {left, 0, left + columnWidth, top}, Qt::black);
        FillRect(canvas, {left, top, left + columnWidth - 1, static_cast<int>(Round(height))},
                 experience == kUnreachableExperience ? kUnreachableBar : kBar);
    }
}

TFormEDPlayerExp::TFormEDPlayerExp(QWidget* owner) : TFormZynBase(owner), FUi(std::make_unique<Ui::TFormEDPlayerExp>())
{
    FUi->setupUi(this);
    FUi->TabControl2->SetTabs({QStringLiteral("Expérience totale accumulée"),
                               QStringLiteral("Expérience requise par niveau")});
    FUi->TabControl2->SetTabIndex(0);
    FUi->ExpList->SetColor(Qt::black);
    // Four columns of the widest row and a blank: a wider font widens the table.
    const QFontMetrics metrics = FUi->ExpList->fontMetrics();
    // Digits and dashes can differ in width, so both forms of a row are measured.
    const int row = std::max(metrics.horizontalAdvance(QStringLiteral("Nv 99: 9999999")),
                             metrics.horizontalAdvance(QStringLiteral("Nv 99: -------")));
    const int column = kColumnInset + row + metrics.horizontalAdvance(QLatin1Char(' '));
    // The table grows but does not shrink below its designed width, and the tab control grows by
    // the same amount to keep its room around it.
    const int grown = std::max(0, kColumnsPerTable * column - FUi->ExpList->minimumWidth());
    FUi->ExpList->setFixedWidth(FUi->ExpList->minimumWidth() + grown);
    FUi->TabControl2->setMinimumWidth(FUi->TabControl2->minimumWidth() + grown);
    FUi->ExpGraph->SetColor(Qt::black);
    connect(FUi->TabControl2, &TTabControl::OnChange, this, &TFormEDPlayerExp::TabControl2Change);
    connect(FUi->ExpList, &TOpaquePaintBox::OnPaint, this, &TFormEDPlayerExp::ExpListPaint);
    connect(FUi->ExpGraph, &TOpaquePaintBox::OnPaint, this, &TFormEDPlayerExp::ExpGraphPaint);
    TDialEdit* edits[] = {FUi->DialEdit1, FUi->DialEdit2, FUi->DialEdit3};
    const TSlider* sliders[] = {FUi->Slider1, FUi->Slider2, FUi->Slider3};
    for (int index = 0; index < 3; ++index) {
        // Stores the user's change before the views follow it.
        FKeptValues[index] = std::make_unique<TKeptDialValue>(edits[index], Value(index));
        // Qt runs slots in the order they were connected, so this one must stay after the kept
        // value: EditChange reads the number already stored.
        connect(edits[index], &TDialEdit::OnChange, this, [this, index] { EditChange(index); });
        connect(sliders[index], &TSlider::OnChange, this, [this, index] { SliderChange(index); });
    }
    connect(FUi->ButtonOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(FUi->ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(FUi->ButtonHelp, &QPushButton::clicked, this, [this] { ShowHelp(kEDPlayer5HelpContext, this); });
}

TFormEDPlayerExp::~TFormEDPlayerExp() = default;

void TFormEDPlayerExp::showEvent(QShowEvent* event)
{
    TFormZynBase::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

// Gives a reference, so that a kept dial value can write straight into the field; the order must
// match the arrays of edits and sliders.
int32_t& TFormEDPlayerExp::Value(int index)
{
    int32_t* values[] = {&Primary, &Secondary, &Tertiary};
    return *values[index];
}

void TFormEDPlayerExp::FormShow()
{
    // Without the flag a slider moved here would pass its position on to the edit, and a value
    // outside the slider's range could be replaced.
    FUpdating = true;
    FUi->Slider1->SetPosition(Primary);
    FUi->Slider2->SetPosition(Secondary);
    FUi->Slider3->SetPosition(Tertiary);
    for (const auto& kept : FKeptValues)
        kept->Show();
    FUpdating = false;
}

void TFormEDPlayerExp::EditChange(int index)
{
    TSlider* sliders[] = {FUi->Slider1, FUi->Slider2, FUi->Slider3};
    // The old state is put back instead of false, because this can run inside FormShow, whose
    // guard must last to its end.
    const bool updating = FUpdating;
    FUpdating = true;
    sliders[index]->SetPosition(Value(index));
    FUpdating = updating;
    FUi->ExpList->update();
    FUi->ExpGraph->update();
}

void TFormEDPlayerExp::SliderChange(int index)
{
    if (FUpdating)
        return;
    TDialEdit* edits[] = {FUi->DialEdit1, FUi->DialEdit2, FUi->DialEdit3};
    TSlider* sliders[] = {FUi->Slider1, FUi->Slider2, FUi->Slider3};
    // The slider writes to the edit alone; the edit's change then stores the value and repaints
    // both views.
    edits[index]->SetValue(sliders[index]->Position());
}

void TFormEDPlayerExp::TabControl2Change()
{
    FUi->TabControl2->setFocus();
    // The graph does not depend on the tab, so the table alone is repainted.
    FUi->ExpList->update();
}

void TFormEDPlayerExp::ExpListPaint(QPainter& canvas)
{
    const int width = FUi->ExpList->width();
    canvas.fillRect(FUi->ExpList->rect(), Qt::black);
    const bool total = FUi->TabControl2->TabIndex() == 0;
    canvas.setPen(total ? kTotalText : kPerLevelText);
    const int columns[] = {2, width / 4 + kColumnInset, width / 2 + kColumnInset, (width / 4) * 3 + kColumnInset};
    for (int32_t level = 1; level <= kLevels; ++level) {
        const std::string text = ExperienceListText(Primary, Secondary, Tertiary, level, total);
        // Level 26 starts the second column at row 0, and level 99 stands in the fourth at row 23.
        // The rectangle is as wide as the whole table, so a long text is not cut at its quarter.
        const QRect row(columns[(level - 1) / kRowsPerColumn], ((level - 1) % kRowsPerColumn) * kRowHeight,
                        width, kRowHeight);
        canvas.drawText(row, Qt::AlignLeft | Qt::AlignTop, ToQString(text));
    }
}

void TFormEDPlayerExp::ExpGraphPaint(QPainter& canvas)
{
    // Three pixels a level, two of bar and one of gap, take 297 for the 99 levels.
    DrawExperienceBars(canvas, Primary, Secondary, Tertiary, 3, FUi->ExpGraph->size());
}
