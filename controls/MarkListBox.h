#pragma once
// A list box with a small mark box in front of every item: a rank letter A to E, or a check
// mark, that the user cycles with the mouse or the space bar.
#include <cstdint>
#include <vector>

#include "controls/CustomListBox.h"

enum TMarkMode { mmRank, mmCheck };

// The six mark glyphs ("MARK0" to "MARK4" the letters A to E, "MARK5" the check mark), shared
// by every mark list box. Loading is done once; drawing loads them when nobody did.
void LoadMarkBitmaps();
void FreeMarkBitmaps();

class TMarkListBox : public TCustomListBox {
    Q_OBJECT

public:
    static constexpr int kMarkWidth = 13;

    explicit TMarkListBox(QWidget* parent = nullptr);

    TMarkMode Mode() const { return FMode; }
    void SetMode(TMarkMode value);

    // Index is an existing item.
    int32_t GetMark(int index);
    void SetMark(int index, int32_t value);
    bool GetChecked(int index);
    void SetChecked(int index, bool value);
    // The user's action on a mark: the next rank (Forward) or the previous one, or the other
    // check state; fires OnClickMark.
    void AdvanceMark(int index, bool forward);

signals:
    void OnClickMark();

protected:
    void DrawItem(QPainter& canvas, int index, const QRect& rect, int state) override;
    QRect DrawRect(const QRect& itemRect) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void SyncMarks();
    void InvalidateMark(int index);
    void UpdateItemHeight();
    void MarkPress(QMouseEvent* event);

    TMarkMode FMode = mmRank;
    std::vector<int32_t> FMarks;
};
