// What the author waits for when a dungeon is generated: both passes of each layout on the
// largest map (500 x 500, 50 events), with autotiles for the ceiling and the floors.
#include <benchmark/benchmark.h>

#include "bench/Goals.h"

#include "TOV_RT/DungeonGenerator.h"
#include "TOV_RT/ZD_Map.h"
#include "TOV_RT/ZD_MapTree.h"
#include "platform/Heap.h"
#include "platform/Numbers.h"

namespace {

constexpr int32_t kSize = 500;

void BM_GenerateDungeon(benchmark::State& state)
{
    TZynMap map(1);
    map.Reset();
    map.SetWidth(kSize);
    map.SetHeight(kSize);
    for (int32_t i = 0; i < 50; ++i) {
        TZynEventItem& event = *map.Events.Append();
        event.X = i * 97 % kSize;
        event.Y = i * 193 % kSize;
    }
    map.CorridorWidth = 1;
    const TZynMapTree tree;
    TDungeonChips chips;
    chips.Ceiling = 4049;  // autotiles, shaped as they are placed
    chips.WallBottom = 5001;
    chips.WallTop = 5002;
    chips.FloorA = 4149;
    chips.FloorB = 4199;
    chips.FloorC = 5005;
    chips.Obstacles = {{{10001, 10002, 10003, 10004}, {10005, 10000, 10006, 10000}, {10007, 10000, 10000, 10000}}};
    const auto mode = static_cast<int32_t>(state.range(0));
    SeedRandom(1);
    for (auto _ : state) {
        TDungeonGenerator(*map.UpperLayer, map).GenerateDungeon(1, mode, chips, map.Events, tree);
        TDungeonGenerator(*map.LowerLayer, map).GenerateDungeon(0, mode, chips, map.Events, tree);
        benchmark::DoNotOptimize(map.LowerLayer->Cells().data());
    }
}
BENCHMARK(BM_GenerateDungeon)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    KeepHeapPages();
    return goals::Run(argc, argv, {});
}
