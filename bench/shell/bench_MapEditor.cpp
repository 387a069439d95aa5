// The map editor as the user feels it: each mouse move of a pen stroke with an autotile brush
// across a 500 x 500 map, and each step of a scroll through one screen at 32 pixels a cell,
// with the default package's tile set. A scroll step is timed warm and as the first one of a
// fresh process, after the map's first paint, each beside a repaint of the unchanged view.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <QApplication>
#include <QMouseEvent>
#include <QWindow>

#include "TOV_RT/EditorMode.h"
#include "TOV_RT/GR_ChipSet.h"
#include "TOV_RT/RuntimeData.h"
#include "TOV_RT/ZD_ChipSet.h"
#include "TOV_RT/ZD_Map.h"
#include "TOV_RT/ZD_MapTree.h"
#include "bench/FreshProcess.h"
#include "controls/OpaquePaint.h"
#include "controls/ScrollFrame.h"
#include "platform/Heap.h"
#include "platform/Paths.h"
#include "shell/MapEditor.h"

namespace {

struct TBenchMap {
    TBenchMap()
    {
        SetInsideEditor(true);
        SetRuntimePackagePath(ProgramFolder() + "QEL");
        ChipSet.PictureName = "Monde";
        Map.Reset();
        Map.SetWidth(500);
        Map.SetHeight(500);
        for (int32_t y = 0; y < 500; ++y)
            for (int32_t x = 0; x < 500; ++x)
                Map.LowerLayer->SetChip(x, y, 5000);
        Map.ChipSetGraphic->SetChipSet(&ChipSet);
        Tree.AddItem(0, 1);
        Tree.CurrentId = 1;
        Editor.MapTree = &Tree;
        Editor.Map = &Map;
        Editor.resize(800, 600);
        Editor.show();
        // Paints happen once the window is exposed; until then every stroke move waits for one.
        for (int i = 0; i < 1000 && !(Editor.windowHandle() && Editor.windowHandle()->isExposed()); ++i)
            QApplication::processEvents();
        Editor.LoadMap();
        Editor.SetMode(TMapEditMode::LowerLayer);
        Editor.Brushes[0].SetChip(0, 0, 4049);
        Editor.BrushChanged();
    }

    // Each row starts from the same editor whatever ran before it: this tool, the view at the
    // map's top-left corner.
    void Start(TMapTool tool)
    {
        Editor.SetTool(tool);
        Editor.MapFrame->HorzScrollBar().SetPosition(0);
        Editor.MapFrame->VertScrollBar().SetPosition(0);
        Editor.RepaintNow();
    }

    // One step of the frame's 16-pixel increment through one screen and the paint that brings
    // the view up to date; true when the view shows the new position.
    bool ScrollStep()
    {
        TScrollFrameBar& bar = Editor.MapFrame->HorzScrollBar();
        const int32_t screen = Editor.MapFrame->ClientWidth();
        bar.SetPosition(bar.Position() + 16 <= screen ? bar.Position() + 16 : 0);
        Editor.RepaintNow();
        return Editor.IsScrollDrawn();
    }

    void Send(QEvent::Type type, QPoint at, Qt::MouseButton button)
    {
        QMouseEvent event(type, at, Editor.PaintBox->mapToGlobal(at), button,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Editor.PaintBox, &event);
    }

    TZynChipSetItem ChipSet{1};
    TZynMap Map{1};
    TZynMapTree Tree;
    TFormMapEditor Editor;
};

TBenchMap* gBench = nullptr;

// One move of one cell along the diagonal; the stroke starts again at the top-left corner
// when it reaches the far one. Only the move's handling is timed; the paint that follows is not.
void BM_PenStrokeMove(benchmark::State& state)
{
    TFormMapEditor& editor = gBench->Editor;
    gBench->Start(TMapTool::Pen);
    int32_t cell = 0;
    gBench->Send(QEvent::MouseButtonPress, {16, 16}, Qt::LeftButton);
    for (auto _ : state) {
        cell = cell + 1 < 500 ? cell + 1 : 1;
        const QPoint at(cell * 32 + 16 - editor.ScrollX, cell * 32 + 16 - editor.ScrollY);
        const auto start = std::chrono::steady_clock::now();
        gBench->Send(QEvent::MouseMove, at, Qt::NoButton);
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        editor.RepaintNow();
    }
    gBench->Send(QEvent::MouseButtonRelease, {16, 16}, Qt::LeftButton);
    if (gBench->Map.LowerLayer->GetChip(cell, cell) / 50 != 4000 / 50)
        state.SkipWithError("the stroke's moves were not handled");
}
BENCHMARK(BM_PenStrokeMove)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(2000);

// A scroll step, warm.
void BM_ScrollStep(benchmark::State& state)
{
    gBench->Start(TMapTool::Select);
    int64_t drawn = 0;
    for (auto _ : state)
        drawn += gBench->ScrollStep();
    if (drawn != state.iterations())
        state.SkipWithError("the view was not brought up to date");
}
BENCHMARK(BM_ScrollStep)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The yardstick: the view painted again with nothing to bring up to date.
void BM_Repaint(benchmark::State& state)
{
    gBench->Start(TMapTool::Select);
    for (auto _ : state)
        gBench->Editor.RepaintNow();
}
BENCHMARK(BM_Repaint)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Seconds of the first scroll step, or of the first repaint with nothing changed, after the
// map's first paint; negative when the view was not brought up to date.
template <bool Scroll>
double PaintOnce(const std::string&)
{
    TBenchMap bench;
    bench.Start(TMapTool::Select);
    const auto start = std::chrono::steady_clock::now();
    bool drawn = true;
    if constexpr (Scroll)
        drawn = bench.ScrollStep();
    else
        bench.Editor.RepaintNow();
    const auto end = std::chrono::steady_clock::now();
    return drawn ? std::chrono::duration<double>(end - start).count() : -1;
}

void RunInFreshProcesses(benchmark::State& state, const std::string& name)
{
    for (auto _ : state) {
        const double seconds = fresh::TimeInFreshProcess(name, "");
        if (seconds < 0) {
            state.SkipWithError("the view was not brought up to date");
            break;
        }
        state.SetIterationTime(seconds);
    }
}

void BM_ScrollStepInFreshProcess(benchmark::State& state) { RunInFreshProcesses(state, "scroll"); }
BENCHMARK(BM_ScrollStepInFreshProcess)->UseManualTime()->Iterations(5)->Unit(benchmark::kMicrosecond);

void BM_RepaintInFreshProcess(benchmark::State& state) { RunInFreshProcesses(state, "repaint"); }
BENCHMARK(BM_RepaintInFreshProcess)->UseManualTime()->Iterations(5)->Unit(benchmark::kMicrosecond);

using goals::Printed;
using goals::TGoalReporter;

void ScrollGoals(const TGoalReporter& figures)
{
    struct TRow {
        const char* What;
        const char* Name;
        const char* Yardstick;
    };
    static const TRow rows[] = {
        {"map view scroll step, warm", "BM_ScrollStep", "BM_Repaint"},
        {"map view scroll step, cold", "BM_ScrollStepInFreshProcess", "BM_RepaintInFreshProcess"},
    };
    for (const TRow& row : rows) {
        const goals::TFigure* step = figures.Find(row.Name);
        const goals::TFigure* repaint = figures.Find(row.Yardstick);
        if (step && repaint)
            TGoalReporter::Line(row.What, Printed("%.3f ms", step->Seconds * 1e3),
                                Printed("a repaint alone %.3f ms", repaint->Seconds * 1e3), "< 1 ms",
                                step->Seconds < 1e-3);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    KeepHeapPages();
    const bool fresh = argc == 3 && std::string_view(argv[1]).starts_with("--fresh=");
    std::filesystem::path root;
    if (!fresh) {
        std::string pattern = (std::filesystem::temp_directory_path() / "bench-mapeditor-XXXXXX").string();
        root = mkdtemp(pattern.data());
        // The fresh processes inherit the settings.
        setenv("TOVSTUDIO_REGISTRY", (root / "registry.ini").c_str(), 1);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    QApplication app(argc, argv);
    std::optional<TBenchMap> bench;
    if (!fresh) {
        bench.emplace();
        gBench = &*bench;
    }
    const int result = fresh::Main(argc, argv, {{"scroll", &PaintOnce<true>}, {"repaint", &PaintOnce<false>}},
                                   {&ScrollGoals});
    gBench = nullptr;
    bench.reset();
    if (!fresh)
        std::filesystem::remove_all(root);
    return result;
}
