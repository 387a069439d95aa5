#pragma once
// The list of a script's rendered lines, one row per command line, in which the user selects
// whole commands: a command's head with its continuation lines, branch lines and bodies. It
// reads the structure from the texts alone: a row whose text, after its leading pairs of
// blanks, begins with "<>" is a command head, and those pairs are its indent level.
#include <QAbstractScrollArea>
#include <QStringList>

#include "TOV_RT/ZD_Event.h"

class QPainter;
class QTimer;

class TScriptListBox : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit TScriptListBox(QWidget* owner = nullptr);
    ~TScriptListBox() override;

    // The rows. Every change recomputes the selection from the current line.
    const QStringList& Items() const { return FItems; }
    int Count() const { return static_cast<int>(FItems.size()); }
    void SetItems(const QStringList& items);
    void SetItem(int index, const QString& text);
    void InsertItem(int index, const QString& text);
    void DeleteItem(int index);

    int TopIndex() const;
    void SetTopIndex(int value);

    // The current line, -1 while none is chosen (always so in an empty list). Setting it selects
    // whole commands from Anchor (when Extend, as Shift does) or from the line itself; a
    // negative value leaves no current line and nothing selected.
    int ItemIndex() const { return FItemIndex; }
    void SetItemIndex(int value, bool extend = false);
    // First and last selected lines, -1 when nothing is selected.
    int SelStart() const { return FSelStart; }
    int SelEnd() const { return FSelEnd; }
    // Also the anchor of the next extended selection.
    void SetSelStart(int value);
    void SetSelEnd(int value);
    int Anchor() const { return FAnchor; }

    void SelectNextCommand(bool extend = false);
    void SelectPreviousCommand(bool extend = false);
    void PageDown(bool extend = false);
    void PageUp(bool extend = false);
    // Selects again from the current line, for the current texts.
    void RefreshSelection();

    int LineHeight() const;
    int VisibleLineCount() const;
    // In the client area's coordinates; empty past the last line.
    QRect LineRect(int index) const;

    // One step of the drag's auto-scroll, run by its 50 ms timer while the left button is held.
    void AutoScroll();
    // The whole text of a row that the list cuts, for its tooltip; empty for a row shown whole
    // and for a point below the rows.
    QString CutRowText(QPoint point) const;

signals:
    void OnClick();
    void OnDblClick();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void ItemsChanged();
    void UpdateScrollBar();
    void DrawLine(QPainter& canvas, int index);
    // The style's focus rectangle around Rect, drawn on Background.
    void DrawFocus(QPainter& canvas, const QRect& rect, const QColor& background);
    void InvalidateLine(int index);
    // Repaints the lines whose selected state differs between the two ranges.
    void InvalidateSelectionChange(int oldStart, int oldEnd, int newStart, int newEnd);
    // The line under a client point: Count() below the last line, -1 outside the client area.
    int LineAtPoint(QPoint point) const;
    bool IsHead(int index) const;
    int IndentOf(int index) const;
    // Releases the mouse and stops the auto-scroll.
    void CancelMode();

    QStringList FItems;
    // The rows' structure as command lines (indent and head or follower code), for the
    // catalogue's extent of a command.
    TZynEventScriptList FShape;
    int FItemIndex = -1;
    int FSelStart = -1;
    int FSelEnd = -1;
    int FAnchor = -1;
    QTimer* FTimer;
    bool FCaptured = false;
    QPoint FDragPoint;
    bool FDragExtend = false;
};
