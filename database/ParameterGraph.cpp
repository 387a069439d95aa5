/*
 * Paints one curve of a battler record as bars on black, with the caption and a dotted focus frame
 * over them. The setters and focus changes just store and call update(); paintEvent reads the
 * record afresh. Mouse and keys end in OnOpen with the curve's number, and the receiver does the
 * editing.
 */
#include "database/ParameterGraph.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "TOV_RT/ZD_Player.h"
#include "database/ED_Player2.h"
#include "platform/Numbers.h"
#include "shell/QtRoutines.h"

namespace {

constexpr int kParameterGraphBase = 54;

}  // namespace

TParameterGraph::TParameterGraph(QWidget* parent) : QWidget(parent)
{
    setFixedSize(kWidth, kHeight);
    setFocusPolicy(Qt::ClickFocus);
    // paintEvent fills the whole widget, so Qt need not erase it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setToolTip(QStringLiteral("Double-cliquez pour éditer les caractéristiques de base"));
}

void TParameterGraph::SetCurve(int curve)
{
    FCurve = Clamp(curve, 0, TZynBattlerItem::kCurveCount - 1);
    update();
}

void TParameterGraph::SetRecord(const TZynBattlerItem* record)
{
    // The pointer is kept, so the record must outlive its display here. Passing the same record
    // again repaints it after an edit.
    FRecord = record;
    update();
}

void TParameterGraph::SetText(const QString& text)
{
    FText = text;
    update();
}

void TParameterGraph::paintEvent(QPaintEvent*)
{
    QPainter canvas(this);
    canvas.fillRect(rect(), Qt::black);
    if (FRecord) {
        // Curve 0 has ten times the scale of the others: 2400 there and 240 elsewhere both give 20
        // pixels, with the top at 54 - 20 = 34.
        const int32_t scale = FCurve == 0 ? 120 : 12;
        const QColor colour = ParameterCurveColour(FCurve);
        for (int32_t level = 1; level <= TZynBattlerItem::kLevelCount; ++level) {
            const int top = kParameterGraphBase - FRecord->GetParameter(FCurve, level) / scale;
            FillRect(canvas, {level - 1, top, level, kParameterGraphBase}, colour);
        }
    }
    canvas.setPen(Qt::white);
    canvas.drawText(QRect(2, 2, width() - 2, height() - 2), Qt::AlignLeft | Qt::AlignTop, FText);
    if (hasFocus()) {
        canvas.setPen(QPen(Qt::white, 1, Qt::DotLine));
        canvas.drawRect(rect().adjusted(1, 1, -2, -2));
    }
}

void TParameterGraph::mousePressEvent(QMouseEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    event->accept();
}

void TParameterGraph::mouseDoubleClickEvent(QMouseEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    if (event->button() == Qt::LeftButton)
        emit OnOpen(FCurve);
}

void TParameterGraph::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        emit OnOpen(FCurve);
        return;
    default:
        // Other keys go to the base class, which leaves them to the parent.
        QWidget::keyPressEvent(event);
    }
}

void TParameterGraph::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    update();
}

void TParameterGraph::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}
