// Opening a project in the editor as the user does, until the main window has painted it: the
// database bench_DataBase writes (26 MB, 5000 records a table), a tree of four maps, the first
// one shown with its tile set and the character sets of its events. Cold is the first open in a
// fresh process, warm an open after closing the project. The yardstick reads the project's files.
//
// Then the database window of that project, opened from the main window until it has painted
// its heroes tab, each of its tabs selected with the mouse, and on each page of records the next
// record shown with the Down key, each beside the same on a new project's database (the
// template's) in the same run: first in a fresh process, then again in the window kept open or
// opened again. Offscreen, or under QT_QPA_PLATFORM=xcb on a display with a window manager, where
// the window counts until it is on the screen (bench/idle/felt-database.sh).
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
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>

#include "TOV_RT/RuntimeData.h"
#include "TOV_RT/ZD_Map.h"
#include "TOV_RT/ZD_MapTree.h"
#include "platform/Heap.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/SaveFile.h"
#include "platform/qt/WindowPosition.h"
#include "controls/CustomListBox.h"
#include "controls/TabControl.h"
#include "database/DataBaseForm.h"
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
            bytes += ReadWholeFile(entry.path().string(), kAnyFileSize).value().size();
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

// On a real display (Xvfb with a window manager) the window's own wait: until the window
// manager has shown it, its paint is done and the X server has drawn what it was sent.
bool OnRealDisplay() { return QGuiApplication::platformName() != QLatin1String("offscreen"); }

void SettleShown(QWidget& window)
{
    Settle();
    if (OnRealDisplay()) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!(window.windowHandle() && window.windowHandle()->isExposed())) {
            if (std::chrono::steady_clock::now() > deadline)
                throw std::runtime_error("the window was not shown");
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        }
        Settle();
    }
    QGuiApplication::sync();
    Settle();
}

// The database window of the project open in Main, opened as its menu opens it, until painted.
std::unique_ptr<TFormZynBase> OpenDataBaseWindow(TFormZynMain& main, double& seconds)
{
    const auto start = std::chrono::steady_clock::now();
    std::unique_ptr<TFormZynBase> window = CreateDataBase(&main, main.MapTree.get(), main.Map.get());
    CenterOnOwner(window.get());
    window->show();
    SettleShown(*window);
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return window;
}

TTabControl& TabsOf(TFormZynBase& window) { return *window.findChild<TTabControl*>(QStringLiteral("TabControl")); }

// A click on the tab at Index, until the page it shows has painted.
double ClickTab(TFormZynBase& window, int index)
{
    TTabControl& tabs = TabsOf(window);
    const QPoint at = tabs.TabRect(index).center();
    const auto start = std::chrono::steady_clock::now();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, tabs.mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&tabs, &event);
    }
    SettleShown(window);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (tabs.TabIndex() != index)
        throw std::runtime_error("the tab was not selected");
    return seconds;
}

constexpr int kHeroesTab = static_cast<int>(TDataBaseTab::Player);
// Light tabs: the tab rows come from one of them, and the window opens on it when a tab's first
// visit is timed.
constexpr int kAttributesTab = static_cast<int>(TDataBaseTab::Attrib);
constexpr int kTerrainsTab = static_cast<int>(TDataBaseTab::Ground);
int LightTabBefore(int tab) { return tab == kAttributesTab ? kTerrainsTab : kAttributesTab; }

// The rows' names of the tabs, in the window's order.
constexpr const char* kTabNames[kDataBaseTabCount] = {
    "heroes",    "classes",   "skills",   "items",      "monsters", "groups", "attributes", "states", "animations",
    "battlers",  "battle",    "terrains", "chipsets",   "vocabulary", "system", "menus",    "events"};

// The list of records of the page shown, null on a page without one.
TCustomListBox* RecordList(TFormZynBase& window)
{
    TFormDataBaseBase* page = static_cast<TFormDataBase&>(window).Page();
    return page ? page->findChild<TCustomListBox*>(QStringLiteral("DataList")) : nullptr;
}

bool HasRecordList(int tab)
{
    return tab != static_cast<int>(TDataBaseTab::Vocabulary) && tab != static_cast<int>(TDataBaseTab::System) &&
           tab != static_cast<int>(TDataBaseTab::System2);
}

// The next record of the page's list shown as the user's Down key shows it (from the last row,
// Home back to the first), until painted.
double NextRecord(TFormZynBase& window)
{
    TCustomListBox* list = RecordList(window);
    if (!list)
        throw std::runtime_error("the page has no record list");
    const int before = list->ItemIndex();
    const Qt::Key key = before + 1 < list->count() ? Qt::Key_Down : Qt::Key_Home;
    const auto start = std::chrono::steady_clock::now();
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event(type, key, Qt::NoModifier);
        QApplication::sendEvent(list, &event);
    }
    SettleShown(window);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (list->count() > 1 && list->ItemIndex() == before)
        throw std::runtime_error("the record did not change");
    return seconds;
}

// Closing the window with its heroes tab shown, which the next opening shows again.
void CloseDataBaseWindow(std::unique_ptr<TFormZynBase> window)
{
    if (TabsOf(*window).TabIndex() != kHeroesTab)
        ClickTab(*window, kHeroesTab);
    window->reject();
    window.reset();
    Settle();
}

// The main window with Project open, shown on a real display as the user has it.
struct TOpenEditor {
    explicit TOpenEditor(const std::string& project)
    {
        if (OnRealDisplay())
            Main.show();
        Settle();
        Main.ProjectManager->OpenProject(project);
        Settle();
        if (!Main.ProjectManager->IsOpen)
            throw std::runtime_error("the project did not open");
    }
    ~TOpenEditor() { Main.ProjectManager->CloseProject(); }

    TFormZynMain Main;
};

// "Project": the window's first opening in this process. "Project:tab": with the window opened
// on a light tab, the first visit of that tab. "Project:tab:record": then the first record
// change on its page.
double DataBaseWindowOnce(const std::string& argument)
{
    const size_t colon = argument.find(':');
    const bool record = argument.ends_with(":record");
    const int tab = colon == std::string::npos ? -1 : std::stoi(argument.substr(colon + 1));
    TOpenEditor editor(argument.substr(0, colon));
    if (tab >= 0)
        DataBaseWindowValues.LastTab = LightTabBefore(tab);
    double seconds = 0;
    std::unique_ptr<TFormZynBase> window = OpenDataBaseWindow(editor.Main, seconds);
    if (tab >= 0)
        seconds = ClickTab(*window, tab);
    if (record)
        seconds = NextRecord(*window);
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

void DataBaseTabInFreshProcess(benchmark::State& state, std::string_view project, int tab)
{
    for (auto _ : state)
        state.SetIterationTime(
            fresh::TimeInFreshProcess("database", std::string(project) + ":" + std::to_string(tab)));
}

// The tab selected again, after a light one, in a window kept open.
void DataBaseTab(benchmark::State& state, std::string_view project, int tab)
{
    TOpenEditor editor{std::string(project)};
    double seconds = 0;
    std::unique_ptr<TFormZynBase> window = OpenDataBaseWindow(editor.Main, seconds);
    ClickTab(*window, LightTabBefore(tab));
    ClickTab(*window, tab);
    for (auto _ : state) {
        ClickTab(*window, LightTabBefore(tab));
        state.SetIterationTime(ClickTab(*window, tab));
    }
    CloseDataBaseWindow(std::move(window));
}

void DataBaseRecordInFreshProcess(benchmark::State& state, std::string_view project, int tab)
{
    for (auto _ : state)
        state.SetIterationTime(
            fresh::TimeInFreshProcess("database", std::string(project) + ":" + std::to_string(tab) + ":record"));
}

// The next record shown on the tab's page, again and again, in a window kept open.
void DataBaseRecord(benchmark::State& state, std::string_view project, int tab)
{
    TOpenEditor editor{std::string(project)};
    double seconds = 0;
    std::unique_ptr<TFormZynBase> window = OpenDataBaseWindow(editor.Main, seconds);
    ClickTab(*window, tab);
    NextRecord(*window);
    for (auto _ : state)
        state.SetIterationTime(NextRecord(*window));
    CloseDataBaseWindow(std::move(window));
}

// Rows of every tab, large and new project alike: the first visit in a fresh process, the later
// visits, and on a page of records, the first record change in a fresh process and the later ones.
void RegisterTabRows()
{
    using TRow = void (*)(benchmark::State&, std::string_view, int);
    const auto add = [](const char* row, TRow run, int tab, int iterations) {
        for (const auto& [suffix, project] : {std::pair{"_large", kProject}, std::pair{"_template", kNewProject}})
            benchmark::RegisterBenchmark((std::string(row) + "/" + kTabNames[tab] + suffix).c_str(), run, project, tab)
                ->UseManualTime()
                ->Iterations(iterations)
                ->Unit(benchmark::kMillisecond);
    };
    for (int tab = 0; tab < kDataBaseTabCount; ++tab) {
        add("DataBaseTabInFreshProcess", &DataBaseTabInFreshProcess, tab, 3);
        add("DataBaseTab", &DataBaseTab, tab, 10);
        if (HasRecordList(tab)) {
            add("DataBaseRecordInFreshProcess", &DataBaseRecordInFreshProcess, tab, 3);
            add("DataBaseRecord", &DataBaseRecord, tab, 10);
        }
    }
}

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
    // The large project's figure (row Row + "large") beside the new project's (Row + "template"):
    // under Limit, and within Times of it when Times is given.
    const auto window = [&](const std::string& what, const std::string& row, double limit, double times) {
        const goals::TFigure* large = figures.Find(row + "large");
        const goals::TFigure* small = figures.Find(row + "template");
        if (!large || !small)
            return;
        const double ratio = large->Seconds / small->Seconds;
        std::string goal = Printed("<= %.0f ms", limit * 1e3);
        if (times > 0)
            goal += Printed(", <= %.0fx", times);
        goals::TGoalReporter::Line(what, Printed("%.0f ms", large->Seconds * 1e3),
                                   Printed("new project's %.1f ms", small->Seconds * 1e3) + Printed(" (%.1fx)", ratio),
                                   goal, large->Seconds <= limit && (times == 0 || ratio <= times));
    };
    window("database window, first opening", "DataBaseWindowInFreshProcess/", 0.2, 8);
    window("database window, later openings", "DataBaseWindow/", 0.2, 5);
    for (int tab = 0; tab < kDataBaseTabCount; ++tab) {
        const std::string name = kTabNames[tab];
        window(name + ", first visit", "DataBaseTabInFreshProcess/" + name + "_", 0.2, 5);
        window(name + ", later visits", "DataBaseTab/" + name + "_", 0.2, 5);
        window(name + ", first record change", "DataBaseRecordInFreshProcess/" + name + "_", 0.05, 0);
        window(name + ", later record changes", "DataBaseRecord/" + name + "_", 0.05, 0);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    KeepHeapPages();
    const bool fresh = argc == 3 && std::string_view(argv[1]).starts_with("--fresh=");
    fs::path root;
    if (!fresh) {
        std::string pattern = (fs::temp_directory_path() / "bench-openproject-XXXXXX").string();
        root = mkdtemp(pattern.data());
        // Settings, projects and the work folder stay inside the benchmark's folder; the fresh
        // processes inherit them.
        setenv("TOVSTUDIO_REGISTRY", (root / "registry.ini").c_str(), 1);
        setenv("TMPDIR", root.c_str(), 1);
        // Offscreen unless the caller names a real display's platform (bench/idle/felt-database.sh).
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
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
    RegisterTabRows();
    const int result = fresh::Main(argc, argv, {{"open", &OpenOnce}, {"read", &ReadOnce}, {"database", &DataBaseWindowOnce}},
                                   {&OpenGoals});
    if (!fresh)
        fs::remove_all(root);
    return result;
}
