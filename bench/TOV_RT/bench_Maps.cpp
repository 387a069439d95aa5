// What map editing waits for: loading and saving the largest map (500 x 500 with 5000 events),
// cold and warm, each beside reading the file's bytes in the same run, redrawing a 640 x 480
// view of it at 32 and 16 pixels a cell, and covering a whole layer with one autotile, shaped
// cell by cell.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/FreshProcess.h"
#include "bench/Goals.h"

#include "TOV_RT/GR_ChipSet.h"
#include "TOV_RT/MapEditUtils.h"
#include "TOV_RT/Picture.h"
#include "TOV_RT/RuntimeData.h"
#include "TOV_RT/ZD_ChipSet.h"
#include "TOV_RT/ZD_Map.h"
#include "platform/Heap.h"
#include "platform/SaveFile.h"

namespace {

constexpr int32_t kSize = 500;
constexpr int32_t kEvents = 5000;

// A folder of its own for the files of a run, removed when the run ends.
class TBenchFolder {
public:
    TBenchFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "bench_maps_XXXXXX").string();
        FMade = mkdtemp(pattern.data()) != nullptr;
        Path = (FMade ? pattern : std::string(".")) + "/";
    }
    ~TBenchFolder()
    {
        std::error_code ignored;
        if (FMade)
            std::filesystem::remove_all(Path, ignored);
    }

    std::string Path;

private:
    bool FMade;
};

std::string BenchFolder()
{
    static const TBenchFolder folder;
    return folder.Path;
}

// A tile-set picture whose tiles all differ, with an empty upper tile 0.
void InstallChipSet()
{
    ProjectFolder = BenchFolder();
    std::filesystem::create_directories(ProjectFolder + "ChipSet");
    Picture picture;
    picture.SetFormat(TZynChipSetGraphic::kSheetWidth, TZynChipSetGraphic::kSheetHeight, 8);
    picture.Palette.resize(256);
    for (int i = 0; i < 256; ++i)
        picture.Palette[i] = {static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i * 7), 0};
    for (int32_t y = 0; y < picture.Height(); ++y)
        for (int32_t x = 0; x < picture.Width(); ++x)
            picture.ScanLine(y)[x] = static_cast<uint8_t>(1 + (x * 7 + y * 13) % 255);
    for (int32_t y = 128; y < 144; ++y)
        std::fill_n(picture.ScanLine(y) + 288, 16, 0);
    picture.SaveToFile(ProjectFolder + "ChipSet/Bench.bmp");
}

// A map as authors draw them: water, autotiles and plain tiles below, scattered upper tiles,
// and events with a short script each.
TZynMap& LargeMap()
{
    static TZynMap* map = [] {
        auto* m = new TZynMap(1);
        m->Reset();
        m->SetWidth(kSize);
        m->SetHeight(kSize);
        for (int32_t y = 0; y < kSize; ++y)
            for (int32_t x = 0; x < kSize; ++x) {
                const int32_t area = (x / 20 + y / 15) % 5;
                const int32_t value = area == 0 ? 49 : area == 1 ? 4049 : area == 2 ? 4149 : 5000 + (x + y) % 144;
                m->LowerLayer->FillValue = value;
                m->LowerLayer->PlaceAutoTile(x, y);
                m->UpperLayer->SetChip(x, y, (x * y) % 7 == 0 ? 10000 + (x + 3 * y) % 144 : 10000);
            }
        for (int32_t id = 1; id <= kEvents; ++id) {
            TZynEventItem* event = m->Events.GetOrCreate(id);
            event->Name = "Villageois";
            event->X = (id * 37) % kSize;
            event->Y = (id * 91) % kSize;
            TZynEventScriptList& script = event->Pages.FindItem(1)->Commands;
            script.Clear();
            for (int i = 0; i < 8; ++i) {
                TZynEventScriptLine line;
                line.Code = i % 2 ? 10110 : 12010;
                line.Text = i % 2 ? "Bonjour, voyageur !" : "";
                line.Params = {0, id, 0, 1};
                script.Add(line);
            }
            script.Add(TZynEventScriptLine());
        }
        return m;
    }();
    return *map;
}

void BM_MapSave(benchmark::State& state)
{
    TZynMap& map = LargeMap();
    const std::string path = BenchFolder() + "Saved.zym";
    for (auto _ : state)
        map.SaveToFile(path);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(std::filesystem::file_size(path)));
}
BENCHMARK(BM_MapSave)->Unit(benchmark::kMillisecond);

// The large map's file, written once.
const std::string& MapFile()
{
    static const std::string path = [] {
        const std::string file = BenchFolder() + "Map0001.zym";
        LargeMap().SaveToFile(file);
        return file;
    }();
    return path;
}

int64_t MapFileBytes() { return static_cast<int64_t>(std::filesystem::file_size(MapFile())); }

// Warm: the memory of the map loaded before stays the process's, as the heap is set up in the
// editor; else every load would fault it in again (3,000 faults a load, five times the time).
void BM_MapLoad(benchmark::State& state)
{
    const std::string& path = MapFile();
    TZynMap map(0);
    for (auto _ : state) {
        map.LoadFromFile(path);
        benchmark::DoNotOptimize(map.Events.Count());
    }
    state.SetBytesProcessed(state.iterations() * MapFileBytes());
}
BENCHMARK(BM_MapLoad)->Unit(benchmark::kMillisecond);

// The warm yardstick: the file's bytes read into a buffer.
void BM_MapFileRead(benchmark::State& state)
{
    const std::string& path = MapFile();
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadWholeFile(path, kAnyFileSize));
    state.SetBytesProcessed(state.iterations() * MapFileBytes());
}
BENCHMARK(BM_MapFileRead)->Unit(benchmark::kMillisecond);

// The seconds Work takes.
template <class TWork>
double SecondsOf(const TWork& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Opening the map as the first thing a fresh process does.
double LoadMapOnce(const std::string& path)
{
    return SecondsOf([&path] {
        TZynMap map(0);
        map.LoadFromFile(path);
    });
}

// The cold yardstick: the file's bytes read into a buffer by a fresh process.
double ReadMapFileOnce(const std::string& path)
{
    return SecondsOf([&path] { benchmark::DoNotOptimize(ReadWholeFile(path, kAnyFileSize)); });
}

// Each iteration a fresh process doing the work of Name once.
void RunInFreshProcesses(benchmark::State& state, const std::string& name)
{
    for (auto _ : state)
        state.SetIterationTime(fresh::TimeInFreshProcess(name, MapFile()));
    state.SetBytesProcessed(state.iterations() * MapFileBytes());
}

void BM_MapLoadInFreshProcess(benchmark::State& state) { RunInFreshProcesses(state, "map"); }
BENCHMARK(BM_MapLoadInFreshProcess)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_MapFileReadInFreshProcess(benchmark::State& state) { RunInFreshProcesses(state, "read"); }
BENCHMARK(BM_MapFileReadInFreshProcess)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// Both layers of a 640 x 480 view, the upper one transparent, as the map view redraws them.
void BM_ViewRedraw(benchmark::State& state)
{
    const int32_t cell = static_cast<int32_t>(state.range(0));
    InstallChipSet();
    TZynChipSetItem chipSet(1);
    chipSet.PictureName = "Bench";
    TZynMap& map = LargeMap();
    map.ChipSetGraphic->SetChipSet(&chipSet);
    TCorviaBoard board;
    board.SetSize(640, 480);
    int32_t counter = 0;
    for (auto _ : state) {
        TZynChipSetGraphic& tiles = *map.ChipSetGraphic;
        for (int32_t row = 0; row < 480 / cell; ++row)
            for (int32_t column = 0; column < 640 / cell; ++column) {
                const int32_t x = column + 100;
                const int32_t y = row + 100;
                tiles.SetTransparent(false);
                tiles.DrawTile(board, column * cell, row * cell, cell, false, map.LowerLayer->GetChip(x, y), counter);
                tiles.SetTransparent(true);
                tiles.DrawTile(board, column * cell, row * cell, cell, false, map.UpperLayer->GetChip(x, y), counter);
            }
        ++counter;
        benchmark::DoNotOptimize(board.GetBits());
    }
    map.ChipSetGraphic->SetChipSet(nullptr);
}
BENCHMARK(BM_ViewRedraw)->Arg(32)->Arg(16)->Unit(benchmark::kMicrosecond);

void BM_FillLayerWithAutoTile(benchmark::State& state)
{
    TZynMap map(1);
    map.Reset();
    map.SetWidth(kSize);
    map.SetHeight(kSize);
    TZynMapLayer& layer = *map.LowerLayer;
    for (auto _ : state) {
        state.PauseTiming();
        layer.Fill();
        state.ResumeTiming();
        layer.FillValue = 4049;
        for (int32_t y = 0; y < kSize; ++y)
            for (int32_t x = 0; x < kSize; ++x)
                layer.PlaceAutoTile(x, y);
        benchmark::DoNotOptimize(layer.Cells().data());
    }
}
BENCHMARK(BM_FillLayerWithAutoTile)->Unit(benchmark::kMillisecond);

using goals::Printed;
using goals::TGoalReporter;

void LoadGoals(const TGoalReporter& figures)
{
    const goals::TFigure* cold = figures.Find("BM_MapLoadInFreshProcess");
    const goals::TFigure* coldRead = figures.Find("BM_MapFileReadInFreshProcess");
    if (cold && coldRead)
        TGoalReporter::Line("map load, cold", Printed("%.1f ms", cold->Seconds * 1e3),
                            Printed("reading it %.1f ms", coldRead->Seconds * 1e3) +
                                Printed(" (%.1fx)", cold->Seconds / coldRead->Seconds),
                            "< 15 ms", cold->Seconds < 0.015);
    const goals::TFigure* warm = figures.Find("BM_MapLoad");
    const goals::TFigure* read = figures.Find("BM_MapFileRead");
    if (warm && read) {
        const double ratio = warm->Seconds / read->Seconds;
        TGoalReporter::Line("map load, warm",
                            Printed("%.2f ms", warm->Seconds * 1e3) + Printed(" (%.0f MB/s)", warm->MBPerSecond()),
                            Printed("reading it %.2f ms", read->Seconds * 1e3) + Printed(" (%.1fx)", ratio),
                            "close to reading, <= 2x", ratio <= 2);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    KeepHeapPages();
    return fresh::Main(argc, argv, {{"map", &LoadMapOnce}, {"read", &ReadMapFileOnce}}, {&LoadGoals});
}
