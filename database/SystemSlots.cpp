/*
 * Keeps a row of combo boxes in step with a list in the system record. Changes go to the record
 * first: Choose writes the value, then Fill rebuilds the candidates and lines of all boxes from
 * what the record holds. FCandidates links the two, since a box knows only its line and the value
 * is looked up there. The free functions at the end prepare small picture previews.
 */
#include "database/SystemSlots.h"

#include <algorithm>
#include <utility>

#include <QComboBox>

#include "TOV_RT/CorviaSheet.h"
#include "TOV_RT/RuntimeData.h"
#include "TOV_RT/ZD_System.h"
#include "controls/ScrollFrame.h"
#include "shell/RecordBoxes.h"

TSystemSlotBoxes::TSystemSlotBoxes(std::vector<QComboBox*> boxes, TSystemSlotList list,
                                   std::function<QString(int32_t value)> name)
    : FBoxes(std::move(boxes)), FList(list), FName(std::move(name)), FCandidates(FBoxes.size())
{
}

void TSystemSlotBoxes::Fill(TZynSystem& system, const std::vector<int32_t>& values)
{
    // A cut shortens the list, so this ends; filling again lets the boxes offer what the cut
    // entries held.
    while (!FillOnce(system, values)) {
    }
}

bool TSystemSlotBoxes::FillOnce(TZynSystem& system, const std::vector<int32_t>& values)
{
    const int32_t slotCount = static_cast<int32_t>(FBoxes.size());
    const int32_t count = system.*FList.Count;
    for (int32_t slot = 0; slot < slotCount; ++slot) {
        std::vector<int32_t>& candidates = FCandidates[slot];
        candidates.clear();
        if (slot > count)
            continue;
        candidates.push_back(0);
        for (int32_t value : values) {
            bool heldElsewhere = false;
            // The box's own entry is left out of the test, so its current value stays on offer.
            for (int32_t other = 0; other < count && !heldElsewhere; ++other)
                heldElsewhere = other != slot && (system.*FList.Get)(other) == value;
            if (!heldElsewhere)
                candidates.push_back(value);
        }
    }
    for (int32_t slot = 0; slot < slotCount; ++slot) {
        QComboBox* box = FBoxes[slot];
        const std::vector<int32_t>& candidates = FCandidates[slot];
        box->clear();
        box->setEnabled(slot <= count);
        if (slot > count)
            continue;
        QStringList names;
        names.reserve(static_cast<qsizetype>(candidates.size()));
        for (int32_t value : candidates)
            names.append(FName(value));
        FillNameBox(box, names);
        int row = 0;
        if (slot < count) {
            // The search starts behind the leading 0, so an entry that holds 0 is not found and
            // cuts the list.
            const auto own = std::find(candidates.begin() + 1, candidates.end(), (system.*FList.Get)(slot));
            row = own == candidates.end() ? 0 : static_cast<int>(own - candidates.begin());
        }
        box->setCurrentIndex(row);
        // In the list 4, 0, 7 the second entry cuts the length to 1. The pass stops there because
        // the candidates were reckoned with the old length; the next pass offers 7 again in the
        // open box.
        if (row == 0 && slot < count) {
            (system.*FList.SetCount)(slot);
            return false;
        }
    }
    return true;
}

void TSystemSlotBoxes::Choose(TZynSystem& system, int32_t slot, const std::vector<int32_t>& values)
{
    // A box without a current line answers -1, which counts as "none".
    const int row = FBoxes[slot]->currentIndex();
    const std::vector<int32_t>& candidates = FCandidates[slot];
    const int32_t value = row >= 0 && row < static_cast<int>(candidates.size()) ? candidates[row] : 0;
    // The list only grows here. Choosing "none" in the second box of 4, 6, 7 stores a 0, and Fill
    // then cuts the list to the 4 alone.
    if (system.*FList.Count < slot + 1)
        (system.*FList.SetCount)(slot + 1);
    (system.*FList.Set)(slot, value);
    Fill(system, values);
}

void SetUpSystemPreview(TScrollFrame* frame, int32_t width, int32_t height)
{
    frame->HorzScrollBar().SetVisible(false);
    frame->VertScrollBar().SetVisible(false);
    frame->SetOpaque(true);
    // A widget's fixed size includes its frame, so the frame's width is added on both sides.
    frame->setFixedSize(width + 2 * frame->frameWidth(), height + 2 * frame->frameWidth());
}

void LoadSystemPicture(TCorviaSheet& sheet, const std::string& name, const char* folder)
{
    sheet.LoadFromFile(name.empty() ? std::string() : FindMaterialFile(name, folder, PictureExtensions), false);
}
