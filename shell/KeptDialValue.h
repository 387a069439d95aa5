#pragma once
// A stored number shown in a dial edit whose bounds may not hold it: a map, an animation or a
// table made by an editor whose limits were raised. The edit shows the nearest bound; the number
// stays as it was read until the user changes the edit, and is then what the edit shows, so an
// untouched dialog gives it back unchanged.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include <QMetaObject>

class QWidget;
class TDialEdit;

class TKeptDialValue {
public:
    // The user's changes of Edit go into Value at once. The edit shows Value + Offset, as an
    // edit that numbers from 1 what is stored from 0.
    TKeptDialValue(TDialEdit* edit, int32_t& value, int32_t offset = 0);
    ~TKeptDialValue();
    TKeptDialValue(const TKeptDialValue&) = delete;
    TKeptDialValue& operator=(const TKeptDialValue&) = delete;

    // Puts Value into the edit and takes it as the number read: this setting is not the user's.
    void Show();
    // The user's change took the number below the one read.
    bool Cut() const;
    // That cut also passes what the edit could show: the number read lay above its maximum.
    bool CutPastBound() const;
    // The edit shows the number itself: it lies within the edit's bounds.
    bool Shown() const;
    int32_t& Value() const { return FValue; }

private:
    TDialEdit* FEdit;
    int32_t& FValue;
    int32_t FOffset;
    int32_t FRead = 0;
    bool FShowing = false;
    QMetaObject::Connection FChange;
};

// Appends to Kept a kept value for each edit and the number it shows, in that order; made after
// any other handler of the edits' changes, so that Show gives the numbers back as read.
void KeepDialValues(std::vector<std::unique_ptr<TKeptDialValue>>& kept,
                    std::initializer_list<std::pair<TDialEdit*, int32_t&>> edits);

// "Des éléments seront perdus ..." with Yes and No: true when the user goes on.
bool ConfirmElementsLost(QWidget* owner);
