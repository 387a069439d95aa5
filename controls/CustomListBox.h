#pragma once
// The list box the list-box controls build on: a single-selection list of texts whose
// OnClick fires when the user selects an item, optionally drawn by its owner in rows of a
// fixed height.
#include <QListWidget>

class QPainter;

// What an owner-drawn item is, as its drawing sees it.
enum TOwnerDrawState { odSelected = 1, odFocused = 2 };

class TCustomListBox : public QListWidget {
    Q_OBJECT

public:
    explicit TCustomListBox(QWidget* parent = nullptr);

    // The selected item, -1 when none.
    int ItemIndex() const { return currentRow(); }
    void SetItemIndex(int index);
    // The existing item under Point (viewport coordinates), -1 when none.
    int ItemAtPos(QPoint point) const;
    // The item's rectangle in viewport coordinates.
    QRect ItemRect(int index) const;

    // Owner-drawn lists draw every item through DrawItem, in rows of ItemHeight.
    bool OwnerDraw() const { return FOwnerDraw; }
    void SetOwnerDraw(bool value);
    int ItemHeight() const { return FItemHeight; }
    void SetItemHeight(int value);

signals:
    void OnClick();
    void OnDblClick();

protected:
    // Draws item Index inside Rect; the painter's brush and pen hold the colours of the item's
    // state (highlight when selected). A focus rectangle follows when State holds odFocused.
    virtual void DrawItem(QPainter& canvas, int index, const QRect& rect, int state);
    // The part of an item's row that the colours and the focus rectangle cover.
    virtual QRect DrawRect(const QRect& itemRect) const { return itemRect; }
    void Click();

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class TListBoxItemDelegate;
    void PaintItem(QPainter& painter, const QRect& itemRect, int index, bool selected,
                   bool focused);

    bool FOwnerDraw = false;
    int FItemHeight = 16;
    int FUserInput = 0;  // inside the handling of the user's mouse or keys
};
