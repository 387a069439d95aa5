// Opening a project in the editor as the user does, until the main window has painted it: the
// database bench_DataBase writes (26 MB, 5000 records a table), a tree of four maps, the first
// one shown with its tile set and the character sets of its events. Cold is the first open in a
// fresh process, warm an open after closing the project. The yardstick reads the project's files.
//
// Then the database window of that project, opened from the main window until it has painted
// its heroes tab, and its heaviest tabs selected with the mouse, each beside the same on a new
// project's database (the template's) in the same run: first in a fresh process, then again
// after closing the window.
#include <benchmark/benchmark.h>

#include "bench/FreshProcess.h"

#include <chrono>
#include <fcntl.h>
#include <stdexcept>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <QApplication>
#include <QMouseEvent>

#include "TOV_RT/RuntimeData.h"
#include "TOV_RT/ZD_Map.h"
#include "TOV_RT/ZD_MapTree.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/SaveFile.h"
#include "platform/qt/WindowPosition.h"
#include "controls/TabControl.h"
#include "shell/Services.h"
#include "shell/MainUnit.h"
#include "shell/ProjManager.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kProject = "Jeu";
// A new project: the template's database.
constexpr std::string_view kNewProject = "Neuf";

fs::path ProjectPath() { return fs::path(GetProjectBasePath()) / kProject; }

// Runs a program of this folder with its output discarded.
void RunBeside(const std::string& name, const std::string& argument)
{
    const std::string program = ProgramFolder() + name;
    std::vector<char*> arguments{const_cast<char*>(program.c_str()), const_cast<char*>(argument.c_str()), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int failed = posix_spawn(&child, program.c_str(), &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (failed || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(name + " failed");
}

// A map of the tile set of the first chip set record, its ground in autotiles, with events
// whose pages show a character set of the shared package.
void SaveMap(int32_t id, int32_t size, int32_t events)
{
    TZynMap map(id);
    map.Reset();
    map.SetWidth(size);
    map.SetHeight(size);
    map.ChipSetId = 1;
    for (int32_t y = 0; y < size; ++y)
        for (int32_t x = 0; x < size; ++x) {
            map.LowerLayer->SetChip(x, y, 4000 + (x / 7 + y / 5) % 12 * 50);
            map.UpperLayer->SetChip(x, y, (x * 31 + y * 17) % 9 == 0 ? 10001 + x % 40 : 10000);
        }
    for (int32_t i = 0; i < events; ++i) {
        TZynEventItem& event = *map.Events.Append();
        event.Name = "EV" + std::to_string(i + 1);
        event.X = i * 97 % size;
        event.Y = i * 193 % size;
        TZynEventPageItem& page = *event.Pages.GetItem(0);
        page.CharSetName = i % 3 == 0 ? "Vehicules" : "Heros";
        page.CharIndex = i % 8;
    }
    map.SaveToProject(id);
}

// The project, made by the editor, then given the benchmark's database and maps.
void MakeProject()
{
    fs::create_directories(ProjectPath());
    fs::create_directories(fs::path(GetProjectBasePath()) / kNewProject);
    {
        TFormZynMain window;
        window.ProjectManager->CreateProject(std::string(kProject), "Mon jeu");
        window.ProjectManager->CloseProject();
        window.ProjectManager->CreateProject(std::string(kNewProject), "Nouveau jeu");
        window.ProjectManager->CloseProject();
    }
    RunBeside("bench_DataBase", "--benchmark_filter=^ReadBytes$");
    ProjectFolder = ProjectPath().string() + "/";
    fs::copy_file(GetTempFolder() + "bench_TOV_RT.zyd", ProjectFolder + "TOV_RT.zyd",
                  fs::copy_options::overwrite_existing);
    TZynMapTree tree;
    tree.AddItem(0, 0);
    tree.TCatalogOf::FindItem(0)->Name = "Mon jeu";
    for (int32_t id = 1; id <= 4; ++id) {
        tree.AddItem(id == 1 ? 0 : 1, id);
        TZynMapTreeItem& entry = *tree.TCatalogOf::FindItem(id);
        entry.Kind = kMapTreeMap;
        entry.Name = "Carte" + std::to_string(id);
        entry.Expanded = 1;
        SaveMap(id, id == 1 ? 200 : 100, id == 1 ? 300 : 50);
    }
    tree.CurrentId = 1;
    tree.SaveToProject();
    ProjectFolder.clear();
}

// The window's pending work, its paint among it.
void Settle()
{
    QCoreApplication::sendPostedEvents();
    QApplication::processEvents();
}

double TimedOpen(TFormZynMain& window)
{
    const auto start = std::chrono::steady_clock::now();
    window.ProjectManager->OpenProject(std::string(kProject));
    Settle();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!window.ProjectManager->IsOpen || window.Map->Width != 200)
        throw std::runtime_error("the project did not open");
    return seconds;
}

// The files the open reads: the database, the map tree, the maps and the game's settings.
size_t ReadProjectFiles()
{
    size_t bytes = 0;
    for (const auto& entry : fs::directory_iterator(ProjectPath()))
        if (entry.is_regular_file() && entry.path().filename() != "TOV_RT.exe")
            bytes += ReadWholeFile(entry.path().string()).value().size();
    return bytes;
}

double OpenOnce(const std::string&)
{
    TFormZynMain window;
    Settle();
    const double seconds = TimedOpen(window);
    window.ProjectManager->CloseProject();
    return seconds;
}

double ReadOnce(const std::string&)
{
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(ReadProjectFiles());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void OpenProjectInFreshProcess(benchmark::State& state)
{
    for (auto _ : state)
        state.SetIterationTime(fresh::TimeInFreshProcess("open", ""));
}
BENCHMARK(OpenProjectInFreshProcess)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void ReadProjectInFreshProcess(benchmark::State& state)
{
    for (auto _ : state)
        state.SetIterationTime(fresh::TimeInFreshProcess("read", ""));
}
BENCHMARK(ReadProjectInFreshProcess)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// Opening again after closing the project, the window kept.
void OpenProject(benchmark::State& state)
{
    TFormZynMain window;
    Settle();
    for (auto _ : state) {
        state.SetIterationTime(TimedOpen(window));
        window.ProjectManager->CloseProject();
        Settle();
    }
}
BENCHMARK(OpenProject)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

void ReadProject(benchmark::State& state)
{
    size_t bytes = 0;
    for (auto _ : state)
        bytes += ReadProjectFiles();
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(ReadProject)->Unit(benchmark::kMillisecond);

// The database window of the project open in Main, opened as its menu opens it, until painted.
std::unique_ptr<TFormZynBase> OpenDataBaseWindow(TFormZynMain& main, double& seconds)
{
    const auto start = std::chrono::steady_clock::now();
    std::unique_ptr<TFormZynBase> window = CreateDataBase(&main, main.MapTree.get(), main.Map.get());
    CenterOnOwner(window.get());
    window->show();
    Settle();
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return window;
}

// A click on the tab at Index, until the page it shows has painted.
double ClickTab(TFormZynBase& window, int index)
{
    auto* tabs = window.findChild<TTabControl*>(QStringLiteral("TabControl"));
    const QPoint at = tabs->TabRect(index).center();
    const auto start = std::chrono::steady_clock::now();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, tabs->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(tabs, &event);
    }
    Settle();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (tabs->TabIndex() != index)
        throw std::runtime_error("the tab was not selected");
    return seconds;
}

constexpr int kHeroesTab = 0;
// Another tab, light: the tab rows leave it before selecting theirs again.
constexpr int kAttributesTab = 6;

// Closing the window with its heroes tab shown, which the next opening shows again.
void CloseDataBaseWindow(std::unique_ptr<TFormZynBase> window)
{
    if (window->findChild<TTabControl*>(QStringLiteral("TabControl"))->TabIndex() != kHeroesTab)
        ClickTab(*window, kHeroesTab);
    window->reject();
    window.reset();
    Settle();
}

// The main window with Project open.
struct TOpenEditor {
    explicit TOpenEditor(const std::string& project)
    {
        Settle();
        Main.ProjectManager->OpenProject(project);
        Settle();
        if (!Main.ProjectManager->IsOpen)
            throw std::runtime_error("the project did not open");
    }
    ~TOpenEditor() { Main.ProjectManager->CloseProject(); }

    TFormZynMain Main;
};

// "Project" or "Project:tab": the window's first opening in this process, or with the window
// open, the first selection of that tab coming from the light one.
double DataBaseWindowOnce(const std::string& argument)
{
    const size_t colon = argument.find(':');
    TOpenEditor editor(argument.substr(0, colon));
    double seconds = 0;
    std::unique_ptr<TFormZynBase> window = OpenDataBaseWindow(editor.Main, seconds);
    if (colon != std::string::npos) {
        ClickTab(*window, kAttributesTab);
        seconds = ClickTab(*window, std::stoi(argument.substr(colon + 1)));
    }
    CloseDataBaseWindow(std::move(window));
    return seconds;
}

void DataBaseWindowInFreshProcess(benchmark::State& state, std::string_view project)
{
    for (auto _ : state)
        state.SetIterationTime(fresh::TimeInFreshProcess("database", std::string(project)));
}
BENCHMARK_CAPTURE(DataBaseWindowInFreshProcess, large, kProject)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DataBaseWindowInFreshProcess, template, kNewProject)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// The window opened again after closing it, its first opening not timed.
void DataBaseWindow(benchmark::State& state, std::string_view project)
{
    TOpenEditor editor{std::string(project)};
    double seconds = 0;
    CloseDataBaseWindow(OpenDataBaseWindow(editor.Main, seconds));
    for (auto _ : state) {
        std::unique_ptr<TFormZynBase> window = OpenDataBaseWindow(editor.Main, seconds);
        state.SetIterationTime(seconds);
        state.PauseTiming();
        CloseDataBaseWindow(std::move(window));
        state.ResumeTiming();
    }
}
BENCHMARK_CAPTURE(DataBaseWindow, large, kProject)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DataBaseWindow, template, kNewProject)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

// The heaviest tabs of a large project: battle animations, heroes' battle animations, heroes.
constexpr int kHeavyTabs[] = {8, 9, kHeroesTab};

void DataBaseTabInFreshProcess(benchmark::State& state, std::string_view project, int tab)
{
    for (auto _ : state)
        state.SetIterationTime(
            fresh::TimeInFreshProcess("database", std::string(project) + ":" + std::to_string(tab)));
}

// The tab selected again, after the light one, in a window kept open.
void DataBaseTab(benchmark::State& state, std::string_view project, int tab)
{
    TOpenEditor editor{std::string(project)};
    double seconds = 0;
    std::unique_ptr<TFormZynBase> window = OpenDataBaseWindow(editor.Main, seconds);
    ClickTab(*window, kAttributesTab);
    ClickTab(*window, tab);
    for (auto _ : state) {
        ClickTab(*window, kAttributesTab);
        state.SetIterationTime(ClickTab(*window, tab));
    }
    CloseDataBaseWindow(std::move(window));
}

#define TOV_TAB_ROWS(name, tab)                                                                                  \
    BENCHMARK_CAPTURE(DataBaseTabInFreshProcess, name##_large, kProject, tab)                                     \
        ->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);                                         \
    BENCHMARK_CAPTURE(DataBaseTabInFreshProcess, name##_template, kNewProject, tab)                               \
        ->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);                                         \
    BENCHMARK_CAPTURE(DataBaseTab, name##_large, kProject, tab)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond); \
    BENCHMARK_CAPTURE(DataBaseTab, name##_template, kNewProject, tab)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond)
TOV_TAB_ROWS(animations, kHeavyTabs[0]);
TOV_TAB_ROWS(battlers, kHeavyTabs[1]);
TOV_TAB_ROWS(heroes, kHeavyTabs[2]);
#undef TOV_TAB_ROWS

void OpenGoals(const goals::TGoalReporter& figures)
{
    using goals::Printed;
    const auto line = [&](const char* what, const char* open, const char* read) {
        const goals::TFigure* opened = figures.Find(open);
        const goals::TFigure* readed = figures.Find(read);
        if (opened && readed)
            goals::TGoalReporter::Line(what, Printed("%.0f ms", opened->Seconds * 1e3),
                                       Printed("reading its files %.1f ms", readed->Seconds * 1e3), "< 200 ms",
                                       opened->Seconds < 0.2);
    };
    line("project open in the editor, cold", "OpenProjectInFreshProcess", "ReadProjectInFreshProcess");
    line("project open in the editor, warm", "OpenProject", "ReadProject");
    // The large project's window beside the new project's: under 0.2 s, and within Times of it
    // when Times is given.
    const auto window = [&](const std::string& what, const std::string& largeRow, const std::string& newRow,
                            double times) {
        const goals::TFigure* large = figures.Find(largeRow);
        const goals::TFigure* small = figures.Find(newRow);
        if (!large || !small)
            return;
        const double ratio = large->Seconds / small->Seconds;
        goals::TGoalReporter::Line(what, Printed("%.0f ms", large->Seconds * 1e3),
                                   Printed("new project's %.1f ms", small->Seconds * 1e3) + Printed(" (%.1fx)", ratio),
                                   times > 0 ? "< 200 ms, <= " + Printed("%.0fx", times) : std::string("< 200 ms"),
                                   large->Seconds < 0.2 && (times == 0 || ratio <= times));
    };
    window("database window, first opening", "DataBaseWindowInFreshProcess/large",
           "DataBaseWindowInFreshProcess/template", 8);
    window("database window, later openings", "DataBaseWindow/large", "DataBaseWindow/template", 5);
    for (const std::string tab : {"animations", "battlers", "heroes"}) {
        window(tab + " tab, first visit", "DataBaseTabInFreshProcess/" + tab + "_large",
               "DataBaseTabInFreshProcess/" + tab + "_template", 0);
        window(tab + " tab, later visits", "DataBaseTab/" + tab + "_large", "DataBaseTab/" + tab + "_template", 0);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    const bool fresh = argc == 3 && std::string_view(argv[1]).starts_with("--fresh=");
    fs::path root;
    if (!fresh) {
        std::string pattern = (fs::temp_directory_path() / "bench-openproject-XXXXXX").string();
        root = mkdtemp(pattern.data());
        // Settings, projects and the work folder stay inside the benchmark's folder; the fresh
        // processes inherit them.
        setenv("TOVSTUDIO_REGISTRY", (root / "registry.ini").c_str(), 1);
        setenv("TMPDIR", root.c_str(), 1);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        fs::create_directories(root / "runtime");
        fs::permissions(root / "runtime", fs::perms::owner_all);
        setenv("XDG_RUNTIME_DIR", (root / "runtime").c_str(), 1);
    }
    QApplication app(argc, argv);
    SetMessageBoxHandler([](const TMessageBoxRequest& request) { return DefaultMessageBoxButton(request.Flags); });
    SetRuntimePackagePath(ProgramFolder() + "QEL");
    if (!fresh) {
        SetProjectBasePath((root / "Projets").string() + "/");
        MakeProject();
    }
    const int result = fresh::Main(argc, argv, {{"open", &OpenOnce}, {"read", &ReadOnce}, {"database", &DataBaseWindowOnce}},
                                   {&OpenGoals});
    if (!fresh)
        fs::remove_all(root);
    return result;
}
