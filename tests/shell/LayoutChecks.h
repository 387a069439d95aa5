#pragma once
// The layout checks that the window tests share: what is wrong with a window as it shows with
// today's fonts, one line per fault, so that a test lists every fault of a window at once.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTreeView>
#include <QWidget>

#include "controls/DashBox.h"
#include "controls/DialEdits.h"
#include "controls/FakeGroupBox.h"
#include "shell/ZynApplication.h"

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

// The pixels a line edit has for its text: its contents less the text margins and the two
// pixels that a line edit keeps on each side.
inline int TextRoom(const QLineEdit& edit)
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

// The captions of a list's columns that are narrower than the caption needs.
inline std::vector<std::string> HeadersCut(const QTreeView& view)
{
    std::vector<std::string> cut;
    const QHeaderView* header = view.header();
    if (view.isHeaderHidden() || !view.model())
        return cut;
    for (int section = 0; section < header->count(); ++section)
        if (!header->isSectionHidden(section) && header->sectionSize(section) < header->sectionSizeHint(section))
            cut.push_back(view.model()->headerData(section, Qt::Horizontal).toString().toStdString());
    return cut;
}

// Whether a control that shows a caption in one line is too narrow for it.
inline bool CaptionCut(const QWidget& child)
{
    if (const auto* label = qobject_cast<const QLabel*>(&child)) {
        if (label->wordWrap() || label->text().isEmpty() || !label->pixmap().isNull())
            return false;
        return child.width() < label->sizeHint().width();
    }
    if (const auto* group = qobject_cast<const TFakeGroupBox*>(&child)) {
        // The caption starts 8 pixels in, and the frame shows again past its end.
        return !group->Caption().isEmpty() &&
               child.width() < 2 * 8 + group->fontMetrics().horizontalAdvance(group->Caption());
    }
    if (const auto* box = qobject_cast<const TDashBox*>(&child)) {
        // A folder is as long as its path: a box may cut it.
        if (box->Text().contains('/'))
            return false;
        // The text lies inside the border, left of the button, two pixels in.
        const int border = box->Ctl3D() ? 2 : 1;
        const int room = child.width() - 2 * border - TDashBox::kButtonWidth - 2 * 2;
        return room < box->fontMetrics().horizontalAdvance(box->Text());
    }
    if (const auto* combo = qobject_cast<const QComboBox*>(&child)) {
        if (combo->isEditable())
            return false;
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.rect = combo->rect();
        const QRect field =
            combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
        return field.width() < combo->fontMetrics().horizontalAdvance(combo->currentText());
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

// The room a window manager's title bar leaves for the title: the window's icon and its three
// buttons at the ends, in the small bold sans font that it draws the title in.
constexpr int kTitleFontPixels = 12;
constexpr int kTitleBarButtons = 116;

inline int TitleRoomNeeded(const QWidget& window)
{
    QFont font(QStringLiteral("Sans"));
    font.setBold(true);
    font.setPixelSize(kTitleFontPixels);
    return QFontMetrics(font).horizontalAdvance(window.windowTitle()) + kTitleBarButtons;
}

}  // namespace layout_checks

// What is wrong with the window's layout: a control cut by its parent, overlapping a
// neighbour of its layout, crushed below its own minimum size or too narrow for its caption,
// a list's column narrower than its caption, or a number edit too narrow for its widest value.
inline std::vector<std::string> LayoutFaults(QWidget& window)
{
    using namespace layout_checks;
    std::vector<std::string> faults;
    // The window manager elides a title too wide for the window's title bar.
    if (window.isWindow() && window.width() < TitleRoomNeeded(window))
        faults.push_back("the title needs " + std::to_string(TitleRoomNeeded(window)) + " pixels, not " +
                         std::to_string(window.width()));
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
        if (const auto* view = qobject_cast<const QTreeView*>(child))
            for (const std::string& column : HeadersCut(*view))
                faults.push_back(what + " cuts the caption of its column " + column);
        if (const auto* edit = qobject_cast<const TDialEdit*>(child)) {
            const QFontMetrics metrics = edit->fontMetrics();
            const int widest = std::max(metrics.horizontalAdvance(QString::number(edit->MaxValue())),
                                        metrics.horizontalAdvance(QString::number(edit->MinValue())));
            if (TextRoom(*edit) < widest)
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

// The scroll areas of the window that scroll: a page that fits shows whole.
inline std::vector<std::string> Scrolled(QWidget& window)
{
    std::vector<std::string> faults;
    for (QScrollArea* area : window.findChildren<QScrollArea*>()) {
        if (!area->isVisibleTo(&window))
            continue;
        if (area->horizontalScrollBar()->maximum() > 0)
            faults.push_back(area->objectName().toStdString() + " scrolls " +
                             std::to_string(area->horizontalScrollBar()->maximum()) + " pixels across");
        if (area->verticalScrollBar()->maximum() > 0)
            faults.push_back(area->objectName().toStdString() + " scrolls " +
                             std::to_string(area->verticalScrollBar()->maximum()) + " pixels down");
    }
    return faults;
}

// The fonts the windows are checked with: the program's own, and one that TovPatcher put in
// as the default font.
inline const char* const kLayoutFonts[] = {"", "DejaVu Sans"};

// The program's fonts, then the patched default font when named, as the editor sets it.
inline void UseLayoutFont(const std::string& name)
{
    SetUpApplicationFonts();
    if (name.empty())
        return;
    QFont font(QString::fromStdString(name));
    font.setPixelSize(12);
    QApplication::setFont(font);
}

// The program's fonts while a test runs, the application's font restored after it.
struct TProgramFonts {
    TProgramFonts() { SetUpApplicationFonts(); }
    ~TProgramFonts() { QApplication::setFont(Saved); }
    QFont Saved = QApplication::font();
};

// Windows to check by their names, each made afresh.
using TWindowMaker = std::function<std::unique_ptr<QWidget>()>;
using TNamedWindows = std::vector<std::pair<const char*, TWindowMaker>>;

// At each layout font, makes and shows each window, and runs Check on it before hiding it.
inline void CheckAtEachFont(const TNamedWindows& windows,
                            const std::function<void(const char* font, const char* name, QWidget& window)>& check)
{
    for (const char* font : kLayoutFonts) {
        SCOPED_TRACE(font);
        UseLayoutFont(font);
        for (const auto& [name, make] : windows) {
            SCOPED_TRACE(name);
            const std::unique_ptr<QWidget> window = make();
            window->show();
            check(font, name, *window);
            window->hide();
        }
    }
}
