#pragma once
// What the system and menus pages share: the boxes of a list of the system record whose
// entries each stand once (the starting party, the menu commands), and their small previews.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <QString>

class QComboBox;
class TCorviaSheet;
class TScrollFrame;
class TZynSystem;

// How the boxes reach their list in the system record.
struct TSystemSlotList {
    int32_t TZynSystem::*Count;
    void (TZynSystem::*SetCount)(int32_t);
    int32_t (TZynSystem::*Get)(int32_t) const;
    void (TZynSystem::*Set)(int32_t, int32_t);
};

// One box per entry: the entries held and one open box after them offer "none" (0) and every
// value that no other entry holds; the boxes after the open one are disabled and empty. An
// entry whose value is not among its box's candidates cuts the list there.
class TSystemSlotBoxes {
public:
    TSystemSlotBoxes(std::vector<QComboBox*> boxes, TSystemSlotList list,
                     std::function<QString(int32_t value)> name);

    // Fills the boxes for Values (ascending, none of them 0), cutting the list where an entry
    // does not fit.
    void Fill(TZynSystem& system, const std::vector<int32_t>& values);
    // The candidate chosen in box Slot into its entry (0 cuts the list there), the list first
    // made long enough; the boxes filled again.
    void Choose(TZynSystem& system, int32_t slot, const std::vector<int32_t>& values);

    // The value of each line of each box, 0 first.
    const std::vector<std::vector<int32_t>>& Candidates() const { return FCandidates; }

private:
    // One pass; answers false when it cut the list.
    bool FillOnce(TZynSystem& system, const std::vector<int32_t>& values);

    std::vector<QComboBox*> FBoxes;
    TSystemSlotList FList;
    std::function<QString(int32_t)> FName;
    std::vector<std::vector<int32_t>> FCandidates;
};

// A preview frame of Width x Height client pixels without scroll bars.
void SetUpSystemPreview(TScrollFrame* frame, int32_t width, int32_t height);
// Loads a picture of Folder, found in the project or the shared package, into Sheet; a missing
// or unreadable picture leaves it cleared.
void LoadSystemPicture(TCorviaSheet& sheet, const std::string& name, const char* folder);
