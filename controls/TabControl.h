#pragma once
// A tab control: tabs above a framed client area, the children of its layout sitting inside
// that area. Multi-line, the tabs wrap into rows as wide as the control, each row stretched to
// the full width, and the row of the selected tab moves next to the client area; hot-tracking,
// the tab under the mouse is highlighted.
#include <QStringList>
#include <QWidget>

#include <vector>

class TTabControl : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QStringList Tabs READ Tabs WRITE SetTabs)
    Q_PROPERTY(bool MultiLine READ MultiLine WRITE SetMultiLine)
    Q_PROPERTY(bool HotTrack READ HotTrack WRITE SetHotTrack)

public:
    explicit TTabControl(QWidget* parent = nullptr);

    QStringList Tabs() const { return FTabs; }
    // Keeps the selected index when it still exists, else selects nothing.
    void SetTabs(const QStringList& tabs);
    int Count() const { return static_cast<int>(FTabs.size()); }

    // The selected tab, -1 for none. Setting it fires no OnChange.
    int TabIndex() const { return FTabIndex; }
    void SetTabIndex(int index);

    bool MultiLine() const { return FMultiLine; }
    void SetMultiLine(bool value);
    bool HotTrack() const { return FHotTrack; }
    void SetHotTrack(bool value);

    int RowCount() const { return FRowCount; }
    // The tab's rectangle, empty for an index out of range.
    QRect TabRect(int index) const;
    // The tab under Point, -1 for none.
    int TabAt(QPoint point) const;
    // The tab the mouse is over while hot-tracking, -1 for none.
    int HotIndex() const { return FHotIndex; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The user selected another tab, by a click or an arrow key.
    void OnChange();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Puts each tab in its row and computes the rectangles and the client area's margins.
    void Relayout();
    void SelectByUser(int index);
    int TabHeight() const;
    int NaturalWidth(int index) const;

    QStringList FTabs;
    int FTabIndex = -1;
    bool FMultiLine = false;
    bool FHotTrack = false;
    int FHotIndex = -1;
    int FRowCount = 1;
    std::vector<int> FRowOf;     // the row of each tab, 0 holding the first tabs
    std::vector<QRect> FRects;  // each tab's rectangle as drawn
};
