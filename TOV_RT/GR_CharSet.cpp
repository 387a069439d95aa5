/*
 * Keeps names, sheets and used flags in three parallel lists, so one index means the same entry in
 * all of them. DropUnused judges by the flags that Load has set since the last BeginUse, so the
 * calls belong in that order. Erasing an entry shifts those behind it, so an index from Load may
 * be stale after DropUnused.
 */
#include "TOV_RT/GR_CharSet.h"

#include <algorithm>

#include "TOV_RT/EditorMode.h"
#include "TOV_RT/RuntimeData.h"

namespace {

constexpr size_t kKeptEntries = 20;

}  // namespace

void TZynCharSetGraphic::Clear()
{
    Names.clear();
    Sheets.clear();
    Used.clear();
}

void TZynCharSetGraphic::BeginUse() { std::fill(Used.begin(), Used.end(), false); }

int32_t TZynCharSetGraphic::Load(const std::string& name)
{
    int32_t index = IndexOf(name);
    if (index < 0) {
        auto sheet = std::make_unique<TCorviaSheet>();
        sheet->SetSize(kSheetWidth, kSheetHeight);
        const bool raise = !InsideEditor();
        sheet->LoadFromFile(raise ? RequireMaterialFile(name, "CharSet", PictureExtensions)
                                  : FindMaterialFile(name, "CharSet", PictureExtensions),
                            raise);
        // Nothing is appended until the picture has loaded, so a load that raises leaves the three
        // lists unchanged.
        index = Count();
        Names.push_back(name);
        Sheets.push_back(std::move(sheet));
        Used.push_back(false);
    }
    Used[index] = true;
    return index;
}

void TZynCharSetGraphic::DropUnused()
{
    size_t i = 0;
    // With 21 entries, the first two unused, both go and the loop stops at 19.
    while (Names.size() >= kKeptEntries && i + 1 < Names.size()) {
        if (Used[i]) {
            ++i;
            continue;
        }
        Names.erase(Names.begin() + i);
        Sheets.erase(Sheets.begin() + i);
        Used.erase(Used.begin() + i);
    }
}

int32_t TZynCharSetGraphic::IndexOf(const std::string& name) const
{
    const auto found = std::find(Names.begin(), Names.end(), name);
    return found == Names.end() ? -1 : static_cast<int32_t>(found - Names.begin());
}
