#pragma once
// A map drawn with the default package's real tile set, in a one-map project tree, for the
// map viewer, the map editor and the tile palette.
#include <gtest/gtest.h>

#include "TOV_RT/EditorMode.h"
#include "TOV_RT/GR_ChipSet.h"
#include "TOV_RT/RuntimeData.h"
#include "TOV_RT/ZD_ChipSet.h"
#include "TOV_RT/ZD_Map.h"
#include "TOV_RT/ZD_MapTree.h"
#include "platform/Paths.h"

class MapFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetInsideEditor(true);
        SetRuntimePackagePath(ProgramFolder() + "QEL");
        ChipSet.PictureName = "Monde";
        Map.Reset();
        Map.ChipSetGraphic->SetChipSet(&ChipSet);
        Tree.AddItem(0, 1);
        Tree.CurrentId = 1;
    }

    // Every cell of a layer takes Value.
    static void FillLayer(TZynMapLayer& layer, int32_t value)
    {
        for (int32_t y = 0; y < layer.Height(); ++y)
            for (int32_t x = 0; x < layer.Width(); ++x)
                layer.SetChip(x, y, value);
    }

    TZynMapTreeItem& Entry() { return *Tree.GetCurrentItem(); }

    TZynChipSetItem ChipSet{1};
    TZynMap Map{1};
    TZynMapTree Tree;
};
