#pragma once
// The layout checks that the window tests share: what is wrong with a window as it shows with
// today's fonts, one line per fault, so that a test lists every fault of a window at once.
#include <algorithm>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QWidget>

#include "controls/DialEdits.h"

namespace layout_checks {

inline bool ManagedBy(const QLayout* layout, const QWidget* widget)
{
    for (int i = 0; layout && i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == widget || ManagedBy(item->layout(), widget))
            return true;
    }
    return false;
}

// The pixels a number edit has for its digits: its contents less the text margins and the
// two pixels that a line edit keeps on each side.
inline int DigitRoom(const TDialEdit& edit)
{
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.rect = edit.rect();
    option.lineWidth = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
    const QRect contents = edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit);
    const QMargins margins = edit.textMargins();
    return contents.width() - margins.left() - margins.right() - 2 * 2;
}

inline std::string Text(QSize size) { return std::to_string(size.width()) + "x" + std::to_string(size.height()); }

// Whether a control that shows a caption in one line is too narrow for it.
inline bool CaptionCut(const QWidget& child)
{
    if (const auto* label = qobject_cast<const QLabel*>(&child)) {
        if (label->wordWrap() || label->text().isEmpty() || !label->pixmap().isNull())
            return false;
        return child.width() < label->sizeHint().width();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(&child)) {
        if (button->text().isEmpty())
            return false;
        // A push button's hint holds generous padding; its text only needs the room inside its frame.
        const int needed = button->fontMetrics().horizontalAdvance(QString(button->text()).remove('&'));
        if (button->inherits("QPushButton"))
            return child.width() < needed + 2 * 2;
        return child.width() < button->sizeHint().width();
    }
    return false;
}

}  // namespace layout_checks

// What is wrong with the window's layout: a control cut by its parent, overlapping a
// neighbour of its layout, crushed below its own minimum size or too narrow for its caption,
// or a number edit too narrow for its widest value.
inline std::vector<std::string> LayoutFaults(QWidget& window)
{
    using namespace layout_checks;
    std::vector<std::string> faults;
    std::vector<QWidget*> placed;
    for (QWidget* child : window.findChildren<QWidget*>()) {
        const QString name = child->objectName();
        QWidget* parent = child->parentWidget();
        if (name.isEmpty() || name.startsWith("qt_") || child->isWindow() || !child->isVisibleTo(&window))
            continue;
        // What scrolls inside a view is cut by the view on purpose.
        if (qobject_cast<QAbstractScrollArea*>(parent->parentWidget()))
            continue;
        const std::string what = name.toStdString();
        // A strip larger than the frame that moves it by code is cut by the frame on purpose.
        const bool scrolledByCode = !parent->layout() && (child->width() > parent->width() || child->height() > parent->height());
        if (!scrolledByCode && !parent->rect().contains(child->geometry()))
            faults.push_back(what + " is cut by " + parent->objectName().toStdString());
        const QSize hint = child->minimumSizeHint();
        // A push button's hint asks for a width of its style's own; its caption is checked instead.
        const bool pushButton = child->inherits("QPushButton");
        if (!pushButton && child->minimumSize().isNull() && hint.isValid() &&
            (child->width() < hint.width() || child->height() < hint.height()))
            faults.push_back(what + " is smaller than its minimum size: " + Text(child->size()) + " < " + Text(hint));
        else if (CaptionCut(*child))
            faults.push_back(what + " cuts its caption: " + Text(child->size()));
        if (const auto* edit = qobject_cast<const TDialEdit*>(child)) {
            const QFontMetrics metrics = edit->fontMetrics();
            const int widest = std::max(metrics.horizontalAdvance(QString::number(edit->MaxValue())),
                                        metrics.horizontalAdvance(QString::number(edit->MinValue())));
            if (DigitRoom(*edit) < widest)
                faults.push_back(what + " is too narrow for " + std::to_string(edit->MaxValue()));
        }
        if (ManagedBy(parent->layout(), child))
            placed.push_back(child);
    }
    for (size_t i = 0; i < placed.size(); ++i)
        for (size_t j = i + 1; j < placed.size(); ++j)
            if (placed[i]->parentWidget() == placed[j]->parentWidget() &&
                placed[i]->geometry().intersects(placed[j]->geometry()))
                faults.push_back(placed[i]->objectName().toStdString() + " overlaps " +
                                 placed[j]->objectName().toStdString());
    return faults;
}

// The scroll areas of the window that scroll across: a page that fits shows whole.
inline std::vector<std::string> ScrolledAcross(QWidget& window)
{
    std::vector<std::string> faults;
    for (QScrollArea* area : window.findChildren<QScrollArea*>())
        if (area->isVisibleTo(&window) && area->horizontalScrollBar()->maximum() > 0)
            faults.push_back(area->objectName().toStdString() + " scrolls " +
                             std::to_string(area->horizontalScrollBar()->maximum()) + " pixels across");
    return faults;
}
