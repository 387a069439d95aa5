/*
 * Lays out, paints and operates a strip of tabs above a client frame. Relayout turns the captions,
 * the width and the selected index into one row number and one rectangle per tab, which painting
 * and hit-testing then read. Whatever changes one of those inputs must therefore run Relayout
 * before the next paint. Clicks and arrow keys go through SelectByUser, which adds the OnChange
 * signal to the silent SetTabIndex.
 */
#include "controls/TabControl.h"

#include <algorithm>

#include <QKeyEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QStyleOptionTab>
#include <QStylePainter>

namespace {

// Room left and right of the tab rows, and between the frame and the client area.
constexpr int kStripMargin = 2;
constexpr int kClientMargin = 4;
// The least room on each side of a caption; NaturalWidth takes the style's width instead when that
// is larger.
constexpr int kTextPadding = 8;

}  // namespace

TTabControl::TTabControl(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    Relayout();
}

void TTabControl::SetTabs(const QStringList& tabs)
{
    FTabs = tabs;
    // The index must be valid before Relayout runs, since Relayout looks up the selected tab's row
    // with it.
    if (FTabIndex >= Count())
        FTabIndex = -1;
    FHotIndex = -1;
    Relayout();
}

void TTabControl::SetTabIndex(int index)
{
    if (index < -1 || index >= Count())
        index = -1;
    if (index == FTabIndex)
        return;
    FTabIndex = index;
    // A repaint alone would not do, because a new selection can bring another row to the bottom.
    Relayout();
}

void TTabControl::SetMultiLine(bool value)
{
    FMultiLine = value;
    Relayout();
}

void TTabControl::SetHotTrack(bool value)
{
    FHotTrack = value;
    // The old highlight is dropped, and the next mouse move finds the hot tab again.
    FHotIndex = -1;
    update();
}

QRect TTabControl::TabRect(int index) const
{
    return index >= 0 && index < static_cast<int>(FRects.size()) ? FRects[index] : QRect();
}

int TTabControl::TabAt(QPoint point) const
{
    for (int i = 0; i < static_cast<int>(FRects.size()); ++i)
        if (FRects[i].contains(point))
            return i;
    return -1;
}

// Pages laid out inside the control need their room below the tabs.
QSize TTabControl::sizeHint() const
{
    const QSize own(200, TabHeight() + 60);
    // The layout's total size includes the contents margins that Relayout sets, and with them the
    // height of all tab rows.
    return layout() ? own.expandedTo(layout()->totalSizeHint()) : own;
}

QSize TTabControl::minimumSizeHint() const
{
    const QSize own(2 * TabHeight(), TabHeight() + 2 * kClientMargin);
    return layout() ? own.expandedTo(layout()->totalMinimumSize()) : own;
}

int TTabControl::TabHeight() const { return fontMetrics().height() + 8; }

int TTabControl::NaturalWidth(int index) const
{
    // The style's own room around the caption, as its tab bars give it, so that it is not elided.
    QStyleOptionTab tab;
    tab.initFrom(this);
    tab.shape = QTabBar::RoundedNorth;
    tab.text = FTabs[index];
    const int text = fontMetrics().size(0, FTabs[index]).width();
    const QSize content(text + style()->pixelMetric(QStyle::PM_TabBarTabHSpace, &tab, this), TabHeight());
    // A caption 50 pixels wide gets at least 66, or more if the style asks for it.
    return std::max(text + 2 * kTextPadding,
                    style()->sizeFromContents(QStyle::CT_TabBarTab, &tab, content, this).width());
}

void TTabControl::Relayout()
{
    const int count = Count();
    // Kept at 1 or more, so that a very narrow control still gives a positive limit.
    const int available = std::max(width() - 2 * kStripMargin, 1);
    std::vector<int> widths(count);
    for (int i = 0; i < count; ++i)
        widths[i] = NaturalWidth(i);
    // Fills rows of at most Limit pixels in tab order; answers the number of rows.
    auto wrap = [&](int limit) {
        // Each call overwrites FRowOf, so the last limit tried decides the rows.
        FRowOf.assign(count, 0);
        int row = 0;
        int used = 0;
        for (int i = 0; i < count; ++i) {
            // The used > 0 test lets a tab wider than the limit stand alone in its row instead of
            // leaving an empty row before it. Without multi-line every tab stays in row 0.
            if (FMultiLine && used > 0 && used + widths[i] > limit) {
                ++row;
                used = 0;
            }
            FRowOf[i] = row;
            used += widths[i];
        }
        return row + 1;
    };
    FRowCount = wrap(available);
    // As many rows, but filled evenly: the narrowest limit that needs no more of them.
    if (FRowCount > 1) {
        // Bisects between the widest tab and the full width. Four tabs of 60 in 200 pixels first
        // wrap as three and one; the search ends at 120, which gives two and two.
        int low = *std::max_element(widths.begin(), widths.end());
        int high = available;
        while (low < high) {
            const int middle = (low + high) / 2;
            if (wrap(middle) <= FRowCount)
                high = middle;
            else
                low = middle + 1;
        }
        // The last limit probed may have been one that failed, such as 119 in that example, so the
        // rows are filled again with the limit found.
        wrap(low);
    }

    // Wrapped rows share out the room left in them, so every row spans the whole width.
    if (FRowCount > 1) {
        for (int r = 0; r < FRowCount; ++r) {
            std::vector<int> members;
            int total = 0;
            for (int i = 0; i < count; ++i)
                if (FRowOf[i] == r) {
                    members.push_back(i);
                    total += widths[i];
                }
            // Zero when a single tab is wider than the control, so no tab shrinks.
            const int extra = std::max(available - total, 0);
            const int n = static_cast<int>(members.size());
            // The pixels left by the division go to the last tabs of the row: 20 extra over three
            // tabs adds 6, 7 and 7.
            for (int k = 0; k < n; ++k)
                widths[members[k]] += extra / n + (k >= n - extra % n ? 1 : 0);
        }
    }

    // The selected tab's row is the lowest; the rows after it come above it in order.
    const int height = TabHeight();
    // With nothing selected the first row stays at the bottom.
    const int bottomRow = FTabIndex >= 0 ? FRowOf[FTabIndex] : 0;
    FRects.assign(count, QRect());
    int x = kStripMargin;
    for (int i = 0; i < count; ++i) {
        if (i > 0 && FRowOf[i] != FRowOf[i - 1])
            x = kStripMargin;
        // The rows rotate rather than swap. With three rows and row 1 selected, row 1 gets 0, row
        // 2 gets 1 and row 0 gets 2, the top. Adding FRowCount keeps the left operand of % from
        // going negative.
        const int fromBottom = (FRowOf[i] - bottomRow + FRowCount) % FRowCount;
        FRects[i] = QRect(x, (FRowCount - 1 - fromBottom) * height, widths[i], height);
        x += widths[i];
    }
    // The top margin keeps the layout's children below the tabs: three rows of 24 make it 76.
    setContentsMargins(kClientMargin, FRowCount * height + kClientMargin, kClientMargin, kClientMargin);
    update();
}

void TTabControl::SelectByUser(int index)
{
    // SetTabIndex would turn an index out of range into -1. Refusing it here keeps the selection
    // when a click misses the tabs or an arrow key goes past either end, and OnChange fires just
    // for a real change.
    if (index == FTabIndex || index < 0 || index >= Count())
        return;
    SetTabIndex(index);
    emit OnChange();
}

void TTabControl::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    const int stripHeight = FRowCount * TabHeight();

    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(this);
    frame.rect = QRect(0, stripHeight, width(), height() - stripHeight);
    frame.shape = QTabBar::RoundedNorth;
    frame.selectedTabRect = TabRect(FTabIndex);
    frame.tabBarRect = QRect(0, 0, width(), stripHeight);
    frame.lineWidth = 1;
    painter.drawPrimitive(QStyle::PE_FrameTabWidget, frame);

    // Some styles paint the selected tab's base well below it: it may cover the frame's edge,
    // nothing more.
    auto drawTab = [&](int i) {
        painter.setClipRect(QRect(0, FRects[i].top(), width(), FRects[i].height() + 2));
        QStyleOptionTab tab;
        tab.initFrom(this);
        tab.shape = QTabBar::RoundedNorth;
        tab.text = FTabs[i];
        tab.rect = FRects[i];
        tab.row = FRowOf[i];
        // First and last are judged within a row, so the style draws each row as a tab bar of its
        // own.
        const bool first = i == 0 || FRowOf[i - 1] != FRowOf[i];
        const bool last = i == Count() - 1 || FRowOf[i + 1] != FRowOf[i];
        tab.position = first && last ? QStyleOptionTab::OnlyOneTab
                       : first       ? QStyleOptionTab::Beginning
                       : last        ? QStyleOptionTab::End
                                     : QStyleOptionTab::Middle;
        // A neighbour counts only within the same row; the selected tab may follow in order and
        // yet sit in another row.
        if (!last && FTabIndex == i + 1)
            tab.selectedPosition = QStyleOptionTab::NextIsSelected;
        else if (!first && FTabIndex == i - 1)
            tab.selectedPosition = QStyleOptionTab::PreviousIsSelected;
        // initFrom copies the focus and mouse-over state of the whole control, which would
        // otherwise show on every tab.
        tab.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
        if (i == FTabIndex) {
            tab.state |= QStyle::State_Selected;
            if (hasFocus())
                tab.state |= QStyle::State_HasFocus;
        }
        // The hot tab's caption takes the link colour, as the desktop's hot-tracked tabs do.
        if (FHotTrack && i == FHotIndex && isEnabled()) {
            tab.state |= QStyle::State_MouseOver;
            tab.palette.setColor(QPalette::WindowText, palette().color(QPalette::Link));
        }
        painter.drawControl(QStyle::CE_TabBarTab, tab);
    };
    // The selected tab last, over its neighbours and the frame's edge.
    for (int i = 0; i < Count(); ++i)
        if (i != FTabIndex)
            drawTab(i);
    if (FTabIndex >= 0)
        drawTab(FTabIndex);
}

void TTabControl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Relayout();
}

void TTabControl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        SelectByUser(TabAt(event->position().toPoint()));
    QWidget::mousePressEvent(event);
}

void TTabControl::mouseMoveEvent(QMouseEvent* event)
{
    if (FHotTrack) {
        const int hot = TabAt(event->position().toPoint());
        // Repaints only when the mouse crosses into another tab or off the tabs.
        if (hot != FHotIndex) {
            FHotIndex = hot;
            update();
        }
    }
    QWidget::mouseMoveEvent(event);
}

void TTabControl::leaveEvent(QEvent* event)
{
    if (FHotIndex >= 0) {
        FHotIndex = -1;
        update();
    }
    QWidget::leaveEvent(event);
}

void TTabControl::keyPressEvent(QKeyEvent* event)
{
    if (event->modifiers() == Qt::NoModifier && event->key() == Qt::Key_Left) {
        SelectByUser(FTabIndex - 1);
    } else if (event->modifiers() == Qt::NoModifier && event->key() == Qt::Key_Right) {
        // With no tab selected this picks the first one, while the left arrow asks for -2 and is
        // refused.
        SelectByUser(FTabIndex + 1);
    } else {
        QWidget::keyPressEvent(event);
        return;
    }
    // Reached for both arrows even when the selection did not move, so the parent does not get the
    // key.
    event->accept();
}

void TTabControl::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Both the row height and the caption widths depend on the font, and the widths on the style
    // too.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        Relayout();
}
