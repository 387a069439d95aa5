#pragma once
// "Courbe d'expérience : ": the three values that make an experience curve, with the experience
// of every level as a table and as bars. The heroes and the classes share it; the caller gives
// the values in and reads them back after OK.
#include <cstdint>
#include <memory>
#include <string>

#include <QSize>

#include "shell/ZynBase.h"

class QPainter;
class TKeptDialValue;
namespace Ui { class TFormEDPlayerExp; }

// The experience of a level that no hero can reach.
constexpr int32_t kUnreachableExperience = 10000000;

// The experience needed for Level: 0 below level 2, else
// (L - 1)(Primary + Tertiary) + Secondary L (L - 1) / 2, kUnreachableExperience above 9 999 999.
int32_t ExperienceForLevel(int32_t primary, int32_t secondary, int32_t tertiary, int32_t level);

// The table's row of Level: the experience needed in all (Total) or from the level before,
// dashes for a level no hero reaches.
std::string ExperienceListText(int32_t primary, int32_t secondary, int32_t tertiary, int32_t level, bool total);

// The graph over the whole client area: the bars of levels 1 to 99, ColumnWidth pixels each
// from the left, coloured below each level's experience, on black.
void DrawExperienceBars(QPainter& canvas, int32_t primary, int32_t secondary, int32_t tertiary,
                        int columnWidth, QSize client);

class TFormEDPlayerExp : public TFormZynBase {
    Q_OBJECT

public:
    explicit TFormEDPlayerExp(QWidget* owner);
    ~TFormEDPlayerExp() override;

    // In and out; a value that its edit cannot show stays as given unless the user changes it.
    int32_t Primary = 300;
    int32_t Secondary = 300;
    int32_t Tertiary = 0;

    void FormShow();
    void TabControl2Change();
    void ExpListPaint(QPainter& canvas);
    void ExpGraphPaint(QPainter& canvas);

protected:
    void showEvent(QShowEvent* event) override;

private:
    // An edit's change, its value stored: its slider moved, both views repainted.
    void EditChange(int index);
    // A slider moved by the user: its position into its edit.
    void SliderChange(int index);
    int32_t& Value(int index);

    bool FUpdating = false;
    std::unique_ptr<Ui::TFormEDPlayerExp> FUi;
    std::unique_ptr<TKeptDialValue> FKeptValues[3];
};
