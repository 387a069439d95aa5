// The map editor as the user feels it: each mouse move of a pen stroke with an autotile brush
// across a 500 x 500 map, and each step of a scroll through one screen at 32 pixels a cell,
// with the default package's tile set.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <QApplication>
#include <QMouseEvent>
#include <QWindow>

#include "TOV_RT/EditorMode.h"
#include "TOV_RT/GR_ChipSet.h"
#include "TOV_RT/RuntimeData.h"
#include "TOV_RT/ZD_ChipSet.h"
#include "TOV_RT/ZD_Map.h"
#include "TOV_RT/ZD_MapTree.h"
#include "bench/Goals.h"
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

// One scroll step of the frame's 16-pixel increment and the paint that brings the view up to date.
void BM_ScrollStep(benchmark::State& state)
{
    TFormMapEditor& editor = gBench->Editor;
    gBench->Start(TMapTool::Select);
    TScrollFrameBar& bar = editor.MapFrame->HorzScrollBar();
    const int32_t screen = editor.MapFrame->ClientWidth();
    int64_t drawn = 0;
    for (auto _ : state) {
        bar.SetPosition(bar.Position() + 16 <= screen ? bar.Position() + 16 : 0);
        editor.RepaintNow();
        drawn += editor.IsScrollDrawn();
    }
    if (drawn != state.iterations())
        state.SkipWithError("the view was not brought up to date");
}
BENCHMARK(BM_ScrollStep)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    KeepHeapPages();
    std::string pattern = (std::filesystem::temp_directory_path() / "bench-mapeditor-XXXXXX").string();
    const std::filesystem::path root = mkdtemp(pattern.data());
    setenv("TOVSTUDIO_REGISTRY", (root / "registry.ini").c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    {
        TBenchMap bench;
        gBench = &bench;
        goals::Run(argc, argv, {});
        gBench = nullptr;
    }
    std::filesystem::remove_all(root);
    return 0;
}
