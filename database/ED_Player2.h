#pragma once
// "Progression des caractéristiques": the six parameter curves of a hero or a class (HP, MP,
// attack, defence, intelligence, agility), one value per level from 1 to 99. The user draws a
// curve with the mouse, types the value of one level, applies a preset with a random spread,
// or generates levels 2 to 98 from the values at levels 1 and 99 and a growth.
#include <array>
#include <cstdint>
#include <memory>

#include <QColor>

#include "shell/ZynBase.h"

class QAction;
class QPainter;
class TZynBattlerItem;
namespace Ui { class TFormEDPlayerParameter; }

// One curve: the value of level L at L - 1.
using TParameterCurve = std::array<uint16_t, 99>;

// The bars' colour of curve 0 to 5, in this dialog and in the pages' small graphs.
QColor ParameterCurveColour(int32_t curve);

// Levels 2 to 98 of Curve along the cubic Bézier curve from (1, value at level 1) to
// (99, value at level 99), whose inner control points Growth (-2 fast to 8 slow) moves: the
// topmost pixel of each level's column of the curve drawn one pixel wide. Levels 1 and 99 stay.
void GenerateParameterCurve(TParameterCurve& curve, int32_t growth);

class TFormEDPlayerParameter : public TFormZynBase {
    Q_OBJECT

public:
    static constexpr int32_t kCurveCount = 6;
    static constexpr int32_t kLevelCount = 99;

    explicit TFormEDPlayerParameter(QWidget* owner);
    ~TFormEDPlayerParameter() override;

    // Curve 0 to 5, level 1 to 99; other calls are ignored (Get answers 0).
    void SetValue(int32_t curve, int32_t level, int32_t value);
    int32_t GetValue(int32_t curve, int32_t level) const;
    // The tab shown first: the curve of that number.
    void SetTab(int curve);

    QAction* Action_CtrlTab;
    QAction* Action_ShiftCtrlTab;

    void FormShow();
    void TabControlChange();
    void DialEdit1Change();
    void DialEdit2Change();
    void GraphAreaPaint(QPainter& canvas);
    void GraphAreaMouseDown(Qt::MouseButton button, int x, int y);
    void GraphAreaMouseMove(int x, int y);
    void GraphAreaMouseUp();
    // "Spécifier extremum...".
    void Button1Click();
    // A preset: the values at levels 1 and 99 about F1 and F99 times the curve's scale, then
    // the generator with a random growth.
    void PresetClick(int32_t f1, int32_t f99);
    // The generator on the selected curve, then the views.
    void GenerateCurve(int32_t growth);
    void Action_CtrlTabExecute();
    void Action_ShiftCtrlTabExecute();

protected:
    void showEvent(QShowEvent* event) override;

private:
    enum class TDrag { None, Draw, Follow };

    int Curve() const;
    // The group's caption, the value edit's range and the value of the chosen level.
    void Refresh();

    std::array<TParameterCurve, kCurveCount> FCurves{};
    bool FUpdating = false;
    TDrag FDrag = TDrag::None;
    int32_t FLastLevel = 0;
    int32_t FLastValue = 0;
    std::unique_ptr<Ui::TFormEDPlayerParameter> FUi;
};

// The dialog owned by Owner and centred on it, with Record's curves and the tab of Curve; on OK
// the six curves go back into Record and the answer is true.
bool EditParameterCurves(QWidget* owner, TZynBattlerItem& record, int curve);
