#pragma once
// What the material pickers share: the glyph of their file lists, filling such a list with
// the caller's name selected, and the scales between sliders and the values of sounds and music.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <QImage>

class QWidget;
class TCustomListBox;
class TIconListBox;
class TImageButton;

// The 14 x 14 file glyph in front of every material name.
QImage MaterialFileGlyph();

// The file list of a sound or music picker (12-pixel text) and its play and stop buttons.
void SetUpAudioControls(TIconListBox* list, TImageButton* play, TImageButton* stop);

// Runs Action when Enter or Return is pressed in Control, in place of the key's own handling.
void OnEnterKey(QWidget* control, std::function<void()> action);
// Runs Action on a double click of the left button on Control, before the control's own handling.
void OnDoubleClick(QWidget* control, std::function<void()> action);

// The first row shown (rows scroll whole); setting it clamps to the rows there are.
int TopIndex(const TCustomListBox* box);
void SetTopIndex(TCustomListBox* box, int index);

// The row equal to Name, else the row of Name with the package suffix, else row 0.
int FindPickerRow(const std::vector<std::string>& rows, const std::string& name);
// Refills the box with Rows and selects row Selected, shown with RowsAbove rows above it
// (fewer near the top).
void ShowPickerRows(TCustomListBox* box, const std::vector<std::string>& rows, int selected, int rowsAbove = 6);
// Both: the rows with Name selected.
void FillPickerList(TCustomListBox* box, const std::vector<std::string>& rows, const std::string& name,
                    int rowsAbove = 6);

// The name of the selected row without the package suffix; Empty when nothing is selected.
std::string SelectedMaterialName(const TCustomListBox* box, const std::string& empty);

// A slider of positions 0 to 10 standing for Offset, Offset + Step, ... of a stored value.
struct TSliderScale {
    static constexpr int32_t kMaxPosition = 10;

    int32_t Step;
    int32_t Offset;

    int32_t Value(int32_t position) const { return position * Step + Offset; }
    // Truncates toward zero, as the stored value's steps do. Reckoned wide and held to the
    // slider's positions: a damaged record may hold any value.
    int32_t Position(int32_t value) const
    {
        return static_cast<int32_t>(std::clamp<int64_t>((int64_t{value} - Offset) / Step, 0, kMaxPosition));
    }
};

inline constexpr TSliderScale FadeInScale{1000, 0};  // milliseconds
inline constexpr TSliderScale VolumeScale{10, 0};
inline constexpr TSliderScale TempoScale{10, 50};
inline constexpr TSliderScale BalanceScale{10, 0};
