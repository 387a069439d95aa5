/*
 * Runs the editor's main window: it builds the actions, panes and services and carries events
 * between them. The constructor wires the actions, then FormCreate makes the data objects, the
 * panes that point to them and the project manager, in that order. Opening, closing, saving and
 * reverting work on the tree pane, the map editor and the tile palette, which share one map tree
 * and one map. Which actions are enabled follows from a snapshot of the state, compared each time
 * the event loop goes idle. FormDestroy takes the services down, and its later calls do nothing.
 */
#include "shell/MainUnit.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <new>
#include <optional>
#include <system_error>

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QToolBar>
#include <QToolTip>

#include "TOV_RT/EditorMode.h"
#include "TOV_RT/GR_CharSet.h"
#include "TOV_RT/HelperUtils.h"
#include "TOV_RT/Routines.h"
#include "TOV_RT/RuntimeData.h"
#include "TOV_RT/SoundOutput.h"
#include "TOV_RT/ZD_DataBase.h"
#include "TOV_RT/ZD_Map.h"
#include "TOV_RT/ZD_MapTree.h"
#include "audio/Melvane.h"
#include "audio/MidiOutput.h"
#include "controls/CBTHooker.h"
#include "controls/FormAnimator.h"
#include "controls/FormArranger.h"
#include "controls/ImageListEx.h"
#include "controls/ScreenCursors.h"
#include "controls/ScrollFrame.h"
#include "controls/SmartSplitter.h"
#include "controls/SpeedDivider.h"
#include "platform/EditorLimits.h"
#include "platform/Errors.h"
#include "platform/Hourglass.h"
#include "platform/IniFile.h"
#include "platform/MessageBox.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "platform/Process.h"
#include "platform/RegistryIniFile.h"
#include "platform/SaveFile.h"
#include "platform/qt/Help.h"
#include "platform/qt/QtStrings.h"
#include "platform/qt/WindowPosition.h"
#include "shell/AboutBox.h"
#include "shell/ChipSelector.h"
#include "shell/MapEditor.h"
#include "shell/MapEventMode.h"
#include "shell/MapTreeView.h"
#include "shell/MaterialBase.h"
#include "shell/PlayerRun.h"
#include "shell/ProjManager.h"
#include "shell/ProjPack.h"
#include "shell/SelMusic.h"
#include "shell/Services.h"
#include "shell/ZynApplication.h"
#include "ui_MainUnit.h"

// Set by the constructor before FormCreate runs; the destructor clears it only while it still
// names the window being destroyed.
TFormZynMain* FormZynMain = nullptr;

namespace {

// The map tools' cursors, screen cursor ids 1 to 9, with their hot spots.
struct TToolCursor {
    int X;
    int Y;
};
constexpr TToolCursor kToolCursors[9] = {{1, 1},  {12, 12}, {25, 24}, {1, 30}, {15, 15},
                                         {2, 29}, {15, 15}, {5, 5},   {5, 5}};

// In pixels. The first two panels keep these widths; for the last one the number is a minimum.
constexpr int kStatusPanelWidths[3] = {350, 180, 120};

// Indexed by an action's Tag minus 1, so the order has to follow the Tags of the three mode
// actions.
const char* const kModeTexts[3] = {"Mode d'édition du niveau inférieur", "Mode d'édition du niveau supérieur",
                                   "Mode d'édition d'évènements"};

// The cell sizes of the four zoom actions.
constexpr int32_t kCellSizes[4] = {32, 16, 8, 4};

// Tags count from 1, and the callers subtract 1 to get an index or an enumeration value. An action
// without the property gives 0, so each mode, scale and tool action needs a Tag.
int ActionTag(const QAction* action) { return action->property("Tag").toInt(); }

// The condition comes in two forms: operator new throws bad_alloc, while a failed system call
// arrives as a system_error. Comparing its code with std::errc matches by meaning, not by the
// platform's own error number.
bool IsOutOfMemory(const std::exception& error)
{
    if (dynamic_cast<const std::bad_alloc*>(&error))
        return true;
    const auto* system = dynamic_cast<const std::system_error*>(&error);
    return system && system->code() == std::errc::not_enough_memory;
}

// The application-wide events the main window listens to: hints, their pop-up, and the
// display time of hint windows.
class TApplicationEvents : public QObject {
public:
    explicit TApplicationEvents(TFormZynMain* owner) : QObject(owner), FOwner(owner)
    {
        setObjectName("ApplicationEvents1");
        // A filter on the application object sees the events of every object in the GUI thread
        // before they are delivered. The tests in eventFilter therefore have to be cheap, and an
        // event that is not handled must go on with false.
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ApplicationDeactivate && watched == qApp) {
            FOwner->ApplicationEvents1Deactivate();
            return false;
        }
        // The map's cell cursor shows only while the mouse is over the map.
        if (event->type() == QEvent::Enter && FOwner->MapEditor && watched != FOwner->MapEditor->GetPaintBoxHandle())
            FOwner->MapEditor->HideCursor();
        if (event->type() != QEvent::ToolTip || !watched->isWidgetType())
            return false;
        // True swallows the event, so no hint pops up while some widget holds the mouse, as during
        // a drag.
        if (!FOwner->ApplicationEvents1ShowHint())
            return true;
        // Hints stay for as long as the mouse rests.
        static_cast<QWidget*>(watched)->setToolTipDuration(INT_MAX);
        // Passed on, so that Qt itself shows the hint with the duration just set.
        return false;
    }

private:
    TFormZynMain* FOwner;
};


}  // namespace

// The font belongs to all tooltips of the application, so one call at the start is enough.
void THintWindowEx::Install()
{
    QToolTip::setFont(QFont(ToQString(EditorLimits().HintFontName)));
}

// Judges by the state of the project alone. Whether the action has a handler and what it needs is
// ActionExecutable's part; UpdateActions enables an action only when both agree.
bool ActionRuleHolds(TActionRule rule, const TMainActionState& state)
{
    switch (rule) {
    case TActionRule::NoProject: return !state.Open;
    case TActionRule::Project: return state.Open;
    case TActionRule::Modified: return state.Open && state.Modified;
    case TActionRule::Undo: return state.Open && state.UndoAvailable;
    case TActionRule::TileMode: return state.Open && state.TileMode;
    case TActionRule::Always:
    case TActionRule::Unchanged: return true;
    }
    // Reached only by a value outside the enumeration, which then counts as a rule that does not
    // hold.
    return false;
}

// The order matters: first the form's widgets, then the actions and their handlers, then the tool
// bars and helper objects. FormCreate comes last because it opens the last project, and that
// already uses the status panels, the actions and FormArranger.
TFormZynMain::TFormZynMain(QWidget* owner) : TFormZynBase(owner), FUi(std::make_unique<Ui::TFormZynMain>())
{
    FUi->setupUi(this);
    // Makes it a window of its own even when an owner is given; a child widget would otherwise be
    // drawn inside its parent.
    setWindowFlags(Qt::Window);
    MainMenu = FUi->MainMenu;
    ToolBar1 = FUi->ToolBar1;
    ToolBar2 = FUi->ToolBar2;
    Panel1 = FUi->Panel1;
    Panel2 = FUi->Panel2;
    Panel3 = FUi->Panel3;
    Splitter1 = FUi->Splitter1;
    Splitter2 = FUi->Splitter2;
    StatusBar = FUi->StatusBar;
    Image3 = FUi->Image3;
    layout()->setMenuBar(MainMenu);
    Splitter1->SetAlign(alLeft);
    Splitter1->SetMinSize(38);
    // The panel keeps the palette's width when the window is resized.
    Splitter1->SetAutoResize(false);
    Splitter2->SetAlign(alBottom);
    Splitter2->SetMinSize(52);
    Splitter2->SetPercentage(50);

    Action_ProjectNew = FUi->Action_ProjectNew;
    Action_ProjectOpen = FUi->Action_ProjectOpen;
    Action_ProjectClose = FUi->Action_ProjectClose;
    Action_ProjectPack = FUi->Action_ProjectPack;
    Action_Exit = FUi->Action_Exit;
    Action_MapSave = FUi->Action_MapSave;
    Action_MapRevert = FUi->Action_MapRevert;
    Action_MapModeLayer1 = FUi->Action_MapModeLayer1;
    Action_MapModeLayer2 = FUi->Action_MapModeLayer2;
    Action_MapModeEvent = FUi->Action_MapModeEvent;
    Action_MapScale1 = FUi->Action_MapScale1;
    Action_MapScale2 = FUi->Action_MapScale2;
    Action_MapScale3 = FUi->Action_MapScale3;
    Action_MapScale4 = FUi->Action_MapScale4;
    Action_ToolDataBase = FUi->Action_ToolDataBase;
    Action_ToolMaterial = FUi->Action_ToolMaterial;
    Action_ToolSelectMusic = FUi->Action_ToolSelectMusic;
    Action_ToolFind = FUi->Action_ToolFind;
    Action_GameTestPlay = FUi->Action_GameTestPlay;
    Action_GameFullScreen = FUi->Action_GameFullScreen;
    Action_GameShowTitle = FUi->Action_GameShowTitle;
    Action_HelpContents = FUi->Action_HelpContents;
    Action_HelpAbout = FUi->Action_HelpAbout;
    Action_MapToolUndo = FUi->Action_MapToolUndo;
    Action_MapToolSelect = FUi->Action_MapToolSelect;
    Action_MapToolZoom = FUi->Action_MapToolZoom;
    Action_MapToolPen = FUi->Action_MapToolPen;
    Action_MapToolRect = FUi->Action_MapToolRect;
    Action_MapToolEllipse = FUi->Action_MapToolEllipse;
    Action_MapToolSeedFill = FUi->Action_MapToolSeedFill;

    using R = TActionRule;
    // Each action with the rule for when it is enabled. The shortcuts, SetImages and UpdateActions
    // all walk this list, so a new action has to be entered here to get an icon and follow the
    // state. Action_Exit is Unchanged: UpdateActions leaves it as the form set it.
    FActions = {
        {Action_ProjectNew, R::NoProject},     {Action_ProjectOpen, R::NoProject},
        {Action_ProjectClose, R::Project},     {Action_ProjectPack, R::Project},
        {Action_Exit, R::Unchanged},           {Action_MapSave, R::Modified},
        {Action_MapRevert, R::Modified},       {Action_MapModeLayer1, R::Project},
        {Action_MapModeLayer2, R::Project},    {Action_MapModeEvent, R::Project},
        {Action_MapScale1, R::Project},        {Action_MapScale2, R::Project},
        {Action_MapScale3, R::Project},        {Action_MapScale4, R::Project},
        {Action_ToolDataBase, R::Project},     {Action_ToolMaterial, R::Project},
        {Action_ToolSelectMusic, R::Project},  {Action_ToolFind, R::Project},
        {Action_GameTestPlay, R::Project},     {Action_GameFullScreen, R::Project},
        {Action_GameShowTitle, R::Project},    {Action_HelpContents, R::Always},
        {Action_HelpAbout, R::Always},         {Action_MapToolUndo, R::Undo},
        {Action_MapToolSelect, R::TileMode},   {Action_MapToolZoom, R::TileMode},
        {Action_MapToolPen, R::TileMode},      {Action_MapToolRect, R::TileMode},
        {Action_MapToolEllipse, R::TileMode},  {Action_MapToolSeedFill, R::TileMode},
    };
    // An action added to the window itself answers its shortcut there, whether or not a menu or
    // tool bar shows it.
    for (const TActionEntry& entry : FActions)
        addAction(entry.Action);

    // The handlers look up ProjectManager and MapEditor when they run. Neither exists yet at this
    // point, as FormCreate makes them.
    Bind(Action_ProjectNew, [this] { ProjectManager->ExecuteNew(); });
    Bind(Action_ProjectOpen, [this] { ProjectManager->ExecuteOpen(); });
    Bind(Action_ProjectClose, [this] { Action_ProjectCloseExecute(); });
    Bind(Action_ProjectPack, [this] { Action_ProjectPackExecute(); });
    Bind(Action_MapSave, [this] { Action_MapSaveExecute(); });
    Bind(Action_MapRevert, [this] { Action_MapRevertExecute(); });
    // The handler gets the action too, because it reads the mode from the action's Tag; the scale
    // and tool loops below work the same way.
    for (QAction* action : {Action_MapModeLayer1, Action_MapModeLayer2, Action_MapModeEvent})
        Bind(action, [this, action] { Action_MapModeExecute(action); });
    for (QAction* action : {Action_MapScale1, Action_MapScale2, Action_MapScale3, Action_MapScale4})
        Bind(action, [this, action] { Action_MapScaleExecute(action); });
    for (QAction* action : {Action_MapToolSelect, Action_MapToolZoom, Action_MapToolPen, Action_MapToolRect,
                            Action_MapToolEllipse, Action_MapToolSeedFill})
        Bind(action, [this, action] { Action_MapToolExecute(action); });
    Bind(Action_MapToolUndo, [this] { MapEditor->Undo(); });
    Bind(Action_ToolDataBase, [this] { Action_ToolDataBaseExecute(); });
    Bind(Action_ToolMaterial, [this] { Action_ToolMaterialExecute(); });
    Bind(Action_ToolSelectMusic, [this] { Action_ToolSelectMusicExecute(); });
    Bind(Action_ToolFind, [this] { Action_ToolFindExecute(); });
    Bind(Action_GameTestPlay, [this] { Action_GameTestPlayExecute(); });
    Bind(Action_GameFullScreen, [this] { Action_GameFullScreenExecute(); });
    Bind(Action_GameShowTitle, [this] { Action_GameShowTitleExecute(); });
    Bind(Action_HelpContents, [this] { Action_HelpContentsExecute(); });
    Bind(Action_HelpAbout, [this] { Action_HelpAboutExecute(); });
    Bind(Action_Exit, [this] { Action_ExitExecute(); });

    BuildToolBars();
    for (int i = 0; i < 3; ++i) {
        auto* panel = new QLabel(StatusBar);
        panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        QFont font = panel->font();
        font.setPixelSize(10);
        panel->setFont(font);
        // The last panel reaches to the bar's end, so the name of an event shows whole.
        const bool last = i == 2;
        // The Ignored policy keeps a long event name from widening the window. The panel gets its
        // room from the minimum width and from the stretch of 1 passed to addWidget.
        if (last) {
            panel->setMinimumWidth(kStatusPanelWidths[i]);
            panel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        } else {
            panel->setFixedWidth(kStatusPanelWidths[i]);
        }
        StatusBar->addWidget(panel, last ? 1 : 0);
        FStatusPanels[i] = panel;
    }

    FormArranger = new TFormArranger(this);
    FormArranger->setObjectName("FormArranger");
    // Has to be set before FormCreate asks FormArranger for the saved placement.
    FormArranger->SetKeyName("Hadrix\\TovClassic");
    CBTHooker1 = new TCBTHooker(this);
    CBTHooker1->setObjectName("CBTHooker1");
    FormAnimator = new TFormAnimator(this);
    FormAnimator->setObjectName("FormAnimator");
    ApplicationEvents1 = new TApplicationEvents(this);
    // The handler captures this window, so the destructor has to take it back.
    SetApplicationExceptionHandler([this](const std::exception& error) { ApplicationEvents1Exception(error); });
    // The actions follow the editor's state whenever the event loop has nothing left to do.
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
            &TFormZynMain::IdleUpdateActions);

    setMinimumSize(720, 573);
    // Set ahead of FormCreate, so that code reached while the last project opens already finds the
    // window.
    FormZynMain = this;
    FormCreate();
}

TFormZynMain::~TFormZynMain()
{
    // The editor outlives the members: its event mode must not outlive the event manager.
    MapEditor->EventMode.reset();
    FormDestroy();
    // From here on no exception may reach this window, whose services are gone.
    SetApplicationExceptionHandler(nullptr);
    if (FormZynMain == this)
        FormZynMain = nullptr;
}

// Besides connecting the handler, it records the action in FBound. ActionExecutable turns down an
// action that is not recorded there, so one connected directly would be disabled at the next
// UpdateActions.
template <typename Handler>
void TFormZynMain::Bind(QAction* action, Handler handler)
{
    connect(action, &QAction::triggered, this, handler);
    FBound.push_back(action);
}

// Each inner list is one group of buttons, with a divider before every group but the first: the
// nine groups of the first bar get eight dividers.
void TFormZynMain::BuildToolBars()
{
    const std::vector<std::vector<QAction*>> groups1 = {
        {Action_ProjectNew, Action_ProjectOpen, Action_ProjectClose},
        {Action_ProjectPack},
        {Action_MapSave, Action_MapRevert},
        {Action_MapModeLayer1, Action_MapModeLayer2, Action_MapModeEvent},
        {Action_MapScale1, Action_MapScale2, Action_MapScale3, Action_MapScale4},
        {Action_ToolDataBase, Action_ToolMaterial, Action_ToolSelectMusic, Action_ToolFind},
        {Action_GameTestPlay},
        {Action_GameFullScreen, Action_GameShowTitle},
        {Action_HelpContents},
    };
    const std::vector<std::vector<QAction*>> groups2 = {
        {Action_MapToolUndo},
        {Action_MapToolSelect, Action_MapToolZoom, Action_MapToolPen, Action_MapToolRect, Action_MapToolEllipse,
         Action_MapToolSeedFill},
    };
    const auto fill = [](QToolBar* bar, const std::vector<std::vector<QAction*>>& groups) {
        bar->setIconSize(QSize(16, 16));
        for (size_t i = 0; i < groups.size(); ++i) {
            if (i > 0) {
                auto* divider = new TSpeedDivider(bar);
                divider->setFixedSize(8, 22);
                bar->addWidget(divider);
            }
            for (QAction* action : groups[i])
                bar->addAction(action);
        }
    };
    fill(ToolBar1, groups1);
    fill(ToolBar2, groups2);
}

// Needs MapTreePane, so it can be called only once FormCreate has made it.
void TFormZynMain::SetImages(TImageListEx* images)
{
    for (const TActionEntry& entry : FActions)
        entry.Action->setIcon(images->GetIcon(ActionImageIndex(entry.Action)));
    MapTreePane->SetImages(images);
}

// The pictures and the cursor ids count from 1, the hot spot table from 0: CURSOR3.png becomes
// cursor 3 with the hot spot {25, 24} of entry 2.
void TFormZynMain::LoadCursors()
{
    for (int i = 0; i < 9; ++i) {
        const QPixmap shape(QStringLiteral(":/cursors/CURSOR%1.png").arg(i + 1));
        SetScreenCursorEntry(i + 1, QCursor(shape, kToolCursors[i].X, kToolCursors[i].Y));
    }
}

// Runs at the end of the constructor. The data objects come before the panes, which keep plain
// pointers to them, and OpenLastProject comes after all of these, since DoOpenProject works on the
// database, the map and every pane.
void TFormZynMain::FormCreate()
{
    setWindowTitle(ToQString(ApplicationTitle()));
    THintWindowEx::Install();
    LoadCursors();
    SetInsideEditor(true);

    // A sound font named in the editor's settings replaces the default one; it is set before the
    // engine is created.
    Melvane::SetSoundFont(EditorSettings().ReadString("", "SoundFont", DefaultSoundFont));
    Melvane::CreateEngine();
    Melvane::InitWave();
    SetPlaySoundRoutine(Melvane::PlaySound);  // the sounds of battle-animation frames

    DataBase = std::make_unique<TZynDataBase>();

    WorkFolder = GetTempFolder() + "TOV_TEMP";
    // An earlier run that ended without FormDestroy may have left its files here, so the folder is
    // emptied before this run puts its own maps into it.
    DeleteFolder(WorkFolder);
    ForceFolder(WorkFolder);

    MapTree = std::make_unique<TZynMapTree>();
    Map = std::make_unique<TZynMap>(0);
    MapTreePane = new TFormMapTree(Panel2);
    Panel2->layout()->addWidget(MapTreePane);
    // The panes only borrow the tree and the map. The window owns both, and FormDestroy frees
    // them.
    MapTreePane->MapTree = MapTree.get();
    MapTreePane->Map = Map.get();
    MapTreePane->OnChange = [this] { MapTreeChange(); };
    MapTreePane->show();

    MapEditor = new TFormMapEditor(this);
    MapEditor->setObjectName("MapEditor");
    FUi->MapEditorLayout->insertWidget(0, MapEditor, 1);
    MapEditor->MapTree = MapTree.get();
    MapEditor->Map = Map.get();
    // The editor changes its own state first and then reports it here; the window brings the
    // status bar, the palette and the actions' check marks into line.
    MapEditor->OnCursorMove = [this](QObject*) { MapEditorCursorMove(); };
    MapEditor->OnBrushPick = [this](QObject*) { MapEditorChipChange(); };
    MapEditor->OnModeToggle = [this](QObject*) { MapEditorModeChange(); };
    MapEditor->OnCellSizeChange = [this](QObject*) { MapEditorScaleChange(); };
    EventManager = std::make_unique<TZynEventManager>(this);
    EventManager->MapTree = MapTree.get();
    EventManager->Map = Map.get();
    // The event manager holds no pointer to the editor, so its changes reach the screen through
    // this callback.
    EventManager->OnChange = [this](TZynEventManager*) { MapEditor->EventsChanged(); };
    MapEditor->EventMode = std::make_unique<TMapEventMode>(*MapEditor, *EventManager);
    // After the editor's layout has sized the frame, not before as a filter of the editor's resize.
    connect(MapEditor->MapFrame, &TScrollFrame::OnResize, this, &TFormZynMain::MapEditorResize);
    MapEditor->show();
    ChipSelector = new TFormChipSelector(Panel3);
    ChipSelector->setObjectName("ChipSelector");
    Panel3->layout()->addWidget(ChipSelector);
    ChipSelector->Map = Map.get();
    ChipSelector->OnChange = [this](QObject*) { ChipSelectorChange(); };
    ChipSelector->show();

    // Both flags live in these members while the editor runs, and FormDestroy writes them back.
    FullScreen = GetFullScreenFlag();
    ShowTitle = GetShowTitleFlag();
    Action_GameFullScreen->setChecked(FullScreen);
    Action_GameShowTitle->setChecked(ShowTitle);

    // Only a first proposal: a saved placement replaces it, and StartSize then fits the result to
    // the screen.
    resize(800, height());
    FormArranger->RestorePlacement(false);
    if (const QScreen* screen = this->screen())
        resize(StartSize(size(), minimumSize(), screen->availableGeometry().size()));
    // Called once by hand, so that the tree pane knows the size of the view before the last
    // project shows its first map.
    MapEditorResize();

    ProjectManager = std::make_unique<TProjectManager>(this);
    // Success is the handler's answer to the manager. The create and open handlers set it to false
    // at their start and to true at their very end, so an early return or an exception counts as a
    // failure.
    ProjectManager->OnNewProject = [this](TProjectManager& sender, const std::string& title, bool& success) {
        DoCreateProject(sender, title, success);
    };
    ProjectManager->OnOpenProject = [this](TProjectManager& sender, bool& success) { DoOpenProject(sender, success); };
    ProjectManager->OnCloseProject = [this](TProjectManager& sender) { DoCloseProject(sender); };
    ProjectManager->OpenLastProject();

    show();
    // A maximised or minimised window gets its place from the window system, so only a normal one
    // is moved.
    if (!(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)))
        KeepOnScreen(this);
    FormShow();
}

// The minimum is applied last and wins over the screen. In an area of 1366 by 768, 1400 by 700
// becomes 1358 by 700; in one of 640 by 480 the result is the constructor's minimum, 720 by 573.
QSize TFormZynMain::StartSize(QSize size, QSize minimum, QSize area)
{
    // Room for a title bar and borders: the frame is known only once the window shows.
    constexpr int kFrameWidth = 8, kFrameHeight = 32;
    return size.boundedTo(area - QSize(kFrameWidth, kFrameHeight)).expandedTo(minimum);
}

void TFormZynMain::FormShow() { UpdateActions(); }

// Each field after Open includes it, so a caller may test one field alone, as SaveChangedMapFirst
// does with Modified. The test of the pointer covers the time before FormCreate has made the
// manager and after FormDestroy has freed it.
TMainActionState TFormZynMain::ActionState() const
{
    TMainActionState state;
    state.Open = ProjectManager && ProjectManager->IsOpen;
    state.Modified = state.Open && MapTreePane->IsModified();
    state.UndoAvailable = state.Open && MapEditor->UndoManager.Count > 0;
    state.TileMode = state.Open && MapEditor->IsTileMode();
    return state;
}

// Asks whether running the action could do anything: it needs a handler recorded by Bind, and two
// actions also depend on a window or a service that may not be there.
bool TFormZynMain::ActionExecutable(QAction* action) const
{
    if (std::find(FBound.begin(), FBound.end(), action) == FBound.end())
        return false;
    if (action == Action_ToolFind)
        return FindResult != nullptr;
    if (action == Action_ToolDataBase)
        return HasDataBase();
    return true;
}

// Everything the enabled states depend on that can change after the constructor. A condition added
// to ActionExecutable has to be added here as well, or the idle check would not notice when it
// changes.
TFormZynMain::TActionInputs TFormZynMain::ActionInputs() const
{
    return {ActionState(), FindResult != nullptr, HasDataBase()};
}

// Called each time the event loop is about to wait, so it compares the inputs with the last ones
// and touches the actions only after a change. FLastActionInputs is empty before the first update,
// and that one then always goes through.
void TFormZynMain::IdleUpdateActions()
{
    if (FDestroyed || (FLastActionInputs && *FLastActionInputs == ActionInputs()))
        return;
    UpdateActions();
}

void TFormZynMain::UpdateActions()
{
    if (FDestroyed)
        return;
    // Remembered before the actions are touched, so the next idle check finds the same inputs and
    // stops there.
    FLastActionInputs = ActionInputs();
    const TMainActionState state = FLastActionInputs->State;
    for (const TActionEntry& entry : FActions) {
        if (entry.Rule == TActionRule::Unchanged)
            continue;
        entry.Action->setEnabled(ActionExecutable(entry.Action) && ActionRuleHolds(entry.Rule, state));
    }
}

// Setting a check mark by program emits toggled but not triggered, so no handler runs from here.
// It also checks again the active action, which a click on it has just unchecked.
void TFormZynMain::CheckOnly(const std::vector<QAction*>& group, QAction* executed)
{
    for (QAction* action : group)
        action->setChecked(action == executed);
}

// True lets the caller go on: nothing was modified, or the user agreed to save and nothing is left
// modified. The answer No gives false, so packing and test play do not start with the older map on
// disk.
bool TFormZynMain::SaveChangedMapFirst()
{
    if (!ActionState().Modified)
        return true;
    if (ShowMessageBox("La carte a été modifiée, souhaitez-vous la sauvegarder?", MB_YESNO | MB_ICONWARNING, this) !=
        IDYES)
        return false;
    Action_MapSave->trigger();
    // Read again rather than taken for granted: a tree that is still modified after the save stops
    // the caller.
    return !ActionState().Modified;
}

void TFormZynMain::Action_ProjectPackExecute()
{
    if (!SaveChangedMapFirst())
        return;
    // The save has just changed the state, and the packing starts before the event loop can go
    // idle, so the actions are updated by hand.
    UpdateActions();
    ExecuteProjectPack(this);
}

namespace {

// The material folders of a new project, in the order they are made.
const std::array<std::string_view, 19>& kProjectFolders = GameDiskFolders;

// The zoom as TOV_RT.ini stores it, from the map editor's cell size.
int StoredZoom(int32_t cellSize)
{
    // The zoom is the index in the table: cells of 8 give 2, which DoOpenProject turns back into
    // the third zoom action. A size that is not in the table is stored as 0, the largest cells.
    const auto* found = std::find(std::begin(kCellSizes), std::end(kCellSizes), cellSize);
    return found == std::end(kCellSizes) ? 0 : static_cast<int>(found - std::begin(kCellSizes));
}

// A template from the editor's folder into the project, replacing a file of that name. It goes
// through a temporary file, so that a creation killed midway leaves no part of a file.
bool CopyTemplate(const std::string& name, const std::string& target, bool executable)
{
    namespace fs = std::filesystem;
    // A copy that fails raises the save's message, which names its cause (a full disk). The
    // editor's own templates, copied a piece at a time: their size costs no memory.
    if (!CopyFileContents(GetEditorFolder() + name, ProjectFolder + target, kAnyFileSize))
        return false;
    std::error_code error;
    // The execute bits are added to the permissions the copy already has. For a file that is not a
    // program, error stays empty and the result is true.
    if (executable)
        fs::permissions(ProjectFolder + target, fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec,
                        fs::perm_options::add, error);
    return !error;
}

}  // namespace

// The question about unsaved changes comes first. When the user cancels, or the save does not go
// through, the project stays open.
void TFormZynMain::Action_ProjectCloseExecute()
{
    if (CanCloseProject())
        ProjectManager->ExecuteClose();
}

// Fills the project folder in steps: the material folders, the player's two files, the game title,
// then a tree of a root and one map of 100 by 100.
void TFormZynMain::DoCreateProject(TProjectManager&, const std::string& title, bool& success)
{
    success = false;
    // Draws at once, where update would wait for the event loop, which does not run until the
    // files are made.
    repaint();
    for (std::string_view folder : kProjectFolders) {
        const std::string path = ProjectFolder + std::string(folder);
        std::error_code error;
        // For a folder that is already there create_directory returns false without an error, for
        // a file of that name with file_exists; hence the two tests below.
        if (!std::filesystem::create_directory(path, error)) {
            // A name already taken fails quietly; any other cause is named.
            if (error && error != std::errc::file_exists)
                throw Exception("Le dossier « " + path + " » n'a pas pu être créé : " +
                                SystemErrorText(error.value()) + ".");
            return;
        }
    }
    if (!CopyTemplate("TOV_RT.exe.dat", "TOV_RT.exe", true) || !CopyTemplate("TOV_RT.zyd.dat", "TOV_RT.zyd", false))
        return;
    WriteGameTitle(ProjectFolder, title);

    MapTree->Clear();
    MapTree->AddItem(0, 0);
    // Entry 0 is the root and bears the project's title. The dereference relies on the AddItem
    // just before it.
    TZynMapTreeItem& root = *MapTree->TCatalogOf::FindItem(0);
    root.Kind = kMapTreeRoot;
    root.Name = title;
    MapTree->CurrentId = 0;
    MapTree->SaveToProject();

    MapTree->AddItem(0, 1);
    TZynMapTreeItem& first = *MapTree->TCatalogOf::FindItem(1);
    first.Kind = kMapTreeMap;
    first.Name = "Carte1 ";
    first.MusicMode = 1;
    first.BackdropMode = 1;
    first.TeleportMode = 1;
    first.EscapeMode = 1;
    first.SaveMode = 1;
    first.EncounterRate = 25;
    first.Modified = true;

    Map->Reset();
    Map->SetWidth(100);
    Map->SetHeight(100);
    // Written under the id of the tree entry made above. CurrentId then names that entry, the one
    // MapTreeChange looks up to show a map.
    Map->SaveToTemp(1);
    MapTree->CurrentId = 1;
    MapTree->SaveToProject();
    success = true;
}

// Loads the database and the tree, then brings back the mode and zoom that CanCloseProject stored.
void TFormZynMain::DoOpenProject(TProjectManager&, bool& success)
{
    success = false;
    repaint();
    Map->CharSetGraphic->Clear();
    DataBase->LoadFromProject();
    // A database read only in part does not stop the opening: the user is told, and the project
    // opens with what could be read.
    if (DataBase->LoadFailed)
        ShowError("La base de données du projet n'a pas pu être lue en entier : " + DataBase->LoadError +
                      " Elle ne remplacera son fichier qu'avec votre accord.",
                  this);
    MapTreePane->LoadTree();

    const TIniFile ini(GameIniFileName(ProjectFolder));
    const int32_t mode = ini.ReadInteger(GameIniSection, "MapEditMode", 0);
    const int32_t zoom = ini.ReadInteger(GameIniSection, "MapEditZoom", 0);
    const std::vector<QAction*> modes = {Action_MapModeLayer1, Action_MapModeLayer2, Action_MapModeEvent};
    const std::vector<QAction*> zooms = {Action_MapScale1, Action_MapScale2, Action_MapScale3, Action_MapScale4};
    for (QAction* action : modes)
        action->setEnabled(true);
    for (QAction* action : zooms)
        action->setEnabled(true);
    ChipSelector->ResetSelections();
    // A stored 2 brings back the event mode; a value outside 1 and 2, such as 7, gives the lower
    // layer, as a missing key does. The handler is called directly because trigger would do
    // nothing on a disabled action.
    Action_MapModeExecute(mode == 1 || mode == 2 ? modes[mode] : modes[0]);
    Action_MapScaleExecute(zoom >= 1 && zoom <= 3 ? zooms[zoom] : zooms[0]);
    Action_MapToolPen->setEnabled(true);
    // The tool is not stored with the project, so each opening starts with the pen.
    Action_MapToolExecute(Action_MapToolPen);
    success = true;
}

void TFormZynMain::DoCloseProject(TProjectManager&)
{
    DataBase->Reset();
    MapTreePane->ClearTree();
    for (QAction* action : {Action_MapModeLayer1, Action_MapModeLayer2, Action_MapModeEvent})
        action->setChecked(false);
    MapEditor->SetMode(TMapEditMode::None);
    // Pages 0 to 2 belong to the three modes; 3 is the page for no mode at all.
    ChipSelector->SetPage(3);
    Map->ClearChipSetGraphic();
    // The name goes too, or the next move of the cursor would write it into the status bar again.
    MapName.clear();
    SetStatusText(1, QString());
    SetStatusText(2, QString());
}

// Asks about unsaved changes and stores the view. False comes from Cancel, from a save that throws
// and from one that leaves the tree modified; No saves nothing and answers true.
bool TFormZynMain::CanCloseProject()
{
    if (!ProjectManager || !ProjectManager->IsOpen)
        return true;
    bool answer = true;
    if (MapTreePane->IsModified()) {
        const int choice = ShowMessageBox("La carte a été modifiée, souhaitez-vous la sauvegarder?",
                                          MB_YESNOCANCEL | MB_ICONWARNING, this);
        if (choice == IDYES) {
            // A save that fails keeps the editor open: the work folder still holds the maps.
            try {
                MapTreePane->SaveTree();
                answer = !MapTreePane->IsModified();
            } catch (const Exception& error) {
                ShowError(error.what(), this);
                answer = false;
            }
        } else if (choice == IDCANCEL) {
            answer = false;
        }
    } else {
        // The current map, the order and the expanded entries; nothing is lost when the
        // project folder cannot be written to.
        try {
            MapTree->SaveToProject();
        } catch (const Exception&) {
        }
    }
    // The view is stored whatever the answer was. The lower layer and no mode at all both become
    // 0, while 1 and 2 are the positions at which DoOpenProject finds the upper layer and the
    // event mode in its list.
    const TMapEditMode edited = MapEditor->Mode;
    const int mode =
        edited == TMapEditMode::UpperLayer || edited == TMapEditMode::Events ? static_cast<int>(edited) : 0;
    const int zoom = StoredZoom(MapEditor->CellSize);
    // When the file cannot be written, only the mode and zoom are lost, which is no reason to keep
    // the project open.
    try {
        TIniFile ini(GameIniFileName(ProjectFolder));
        ini.WriteInteger(GameIniSection, "MapEditMode", mode);
        ini.WriteInteger(GameIniSection, "MapEditZoom", zoom);
        ini.UpdateFile();
    } catch (const Exception&) {
    }
    return answer;
}

void TFormZynMain::Action_MapSaveExecute()
{
    THourglass hourglass;
    MapTreePane->SaveTree();
    // Reached only when SaveTree did not throw, so a failed save keeps the undo steps.
    MapEditor->UndoManager.Clear();
}

void TFormZynMain::Action_MapRevertExecute()
{
    if (AskYesNo("Les données du projet redeviendront comme elles étaient lors de la dernière sauvegarde, êtes-vous "
                 "sûr(e) de vouloir procéder?",
                 this) != IDYES)
        return;
    // The selection is dropped and the map redrawn while the old map is still loaded, before
    // LoadTree replaces the data under it.
    MapEditor->ClearSelection();
    MapEditor->RepaintNow();
    MapTreePane->LoadTree();
    // The steps were recorded on the map just thrown away and do not fit the one read back.
    MapEditor->UndoManager.Clear();
    MapEditor->LoadMap();
}

// Follows the tree's current entry: it takes over the name for the status bar and has the editor
// load the map.
void TFormZynMain::MapTreeChange()
{
    const TZynMapTreeItem* entry = MapTree->TCatalogOf::FindItem(MapTree->CurrentId);
    if (!entry) {
        // No tree left (the project closed): the editor shows no map, as at the first start.
        MapName.clear();
        MapEditor->LoadMap();
        return;
    }
    // An area is shown under the name of the entry it hangs from. The root, or a parent that is
    // not found, leaves the name empty.
    if (entry->Kind == kMapTreeArea)
        entry = MapTree->TCatalogOf::FindItem(entry->ParentId);
    MapName = entry && entry->Kind != kMapTreeRoot ? entry->Name : std::string();
    // Lent to the editor for this one load and taken back right after, so that a later LoadMap
    // from elsewhere, such as the one after a revert, does not keep the scroll position.
    MapEditor->KeepScroll = MapTreePane->KeepScroll;
    MapEditor->LoadMap();
    MapEditor->KeepScroll = false;
    ChipSelector->Relayout();
}

void TFormZynMain::MapEditorResize()
{
    // The frame's client size is the visible size of every map that can scroll, so the next
    // map shown, whatever its size, is centred with it.
    MapTreePane->ViewWidth = MapEditor->MapFrame->ClientWidth();
    MapTreePane->ViewHeight = MapEditor->MapFrame->ClientHeight();
}

// Tags 1 to 3 give pages 0 to 2, and that one number serves as mode, palette page and index of the
// status text: Tag 3 gives 2, the event mode.
void TFormZynMain::Action_MapModeExecute(QAction* action)
{
    THourglass hourglass;
    // The palette's pages follow the modes.
    const int page = ActionTag(action) - 1;
    const auto mode = static_cast<TMapEditMode>(page);
    MapEditor->SetMode(mode);
    ChipSelector->SetPage(static_cast<uint8_t>(page));
    // Undo steps of the tile modes do not survive the event mode.
    if (mode == TMapEditMode::Events)
        MapEditor->UndoManager.Count = 0;
    SetStatusText(1, QString::fromUtf8(kModeTexts[page]));
    CheckOnly({Action_MapModeLayer1, Action_MapModeLayer2, Action_MapModeEvent}, action);
}

// Tags 1 to 4 pick from kCellSizes: Tag 3 sets cells of 8.
void TFormZynMain::Action_MapScaleExecute(QAction* action)
{
    THourglass hourglass;
    MapEditor->SetCellSize(kCellSizes[ActionTag(action) - 1]);
    CheckOnly({Action_MapScale1, Action_MapScale2, Action_MapScale3, Action_MapScale4}, action);
}

// Undo has a button on the same bar but stays out of this group, being a command and not a tool
// that remains chosen.
void TFormZynMain::Action_MapToolExecute(QAction* action)
{
    MapEditor->SetTool(static_cast<TMapTool>(ActionTag(action) - 1));
    CheckOnly({Action_MapToolSelect, Action_MapToolZoom, Action_MapToolPen, Action_MapToolRect, Action_MapToolEllipse,
               Action_MapToolSeedFill},
              action);
}

// Builds the last panel's text anew at each move. On a map named Village, cell 5, 12 gives
// "Village (005,012)", followed in event mode by the name of what stands there. Off the map only
// the name is shown, and the event manager is not asked.
void TFormZynMain::MapEditorCursorMove()
{
    QString text = ToQString(MapName) + " ";
    const TPoint cell = MapEditor->StatusCell;
    if (MapEditor->Map && cell.X >= 0 && cell.Y >= 0 && cell.X < MapEditor->Map->Width && cell.Y < MapEditor->Map->Height) {
        text += ToQString(Format("(%.3d,%.3d)", cell.X, cell.Y));
        if (MapEditor->Mode == TMapEditMode::Events)
            text += " " + ToQString(EventManager->GetCellName(cell));
    }
    SetStatusText(2, text);
}

// Shows in the palette which tile was picked on the map. Only a brush of one tile is looked up; a
// larger brush, or a tile the palette does not find, clears the selection, for which all four
// sides are -1.
void TFormZynMain::MapEditorChipChange()
{
    const TZynCurrentChip& brush = MapEditor->CurrentBrush();
    const TPoint cell = brush.Width == 1 && brush.Height == 1 ? ChipSelector->FindTileValue(brush.GetChip(0, 0))
                                                              : TPoint{-1, -1};
    ChipSelector->SetSelection(cell.X >= 0 ? Bounds(cell.X, cell.Y, 1, 1) : TRect{-1, -1, -1, -1});
}

// The editor has already changed its layer. Triggering the matching action brings the palette
// page, the status text and the check marks after it; the action is enabled first, since trigger
// does nothing on a disabled one.
void TFormZynMain::MapEditorModeChange()
{
    QAction* action = MapEditor->Mode == TMapEditMode::LowerLayer ? Action_MapModeLayer1 : Action_MapModeLayer2;
    action->setEnabled(true);
    action->trigger();
    ChipSelector->SetSelection({-1, -1, -1, -1});
}

// Only the check marks are set here: the editor already has the new cell size, so the scale
// handler is not run.
void TFormZynMain::MapEditorScaleChange()
{
    const std::vector<QAction*> zoom = {Action_MapScale1, Action_MapScale2, Action_MapScale3, Action_MapScale4};
    for (size_t i = 0; i < zoom.size(); ++i)
        zoom[i]->setChecked(kCellSizes[i] == MapEditor->CellSize);
}

// Copies the tiles selected in the palette into the editor's current brush, counted from the top
// left corner and at most 6 by 6: a selection of 8 by 3 gives a brush of 6 by 3. With no
// selection, Left is negative and the brush stays as it is.
void TFormZynMain::ChipSelectorChange()
{
    const TRect selection = ChipSelector->GetSelection();
    if (selection.Left < 0)
        return;
    TZynCurrentChip& brush = MapEditor->CurrentBrush();
    brush.Width = std::min(selection.Width(), 6);
    brush.Height = std::min(selection.Height(), 6);
    for (int32_t i = 0; i < brush.Width; ++i)
        for (int32_t j = 0; j < brush.Height; ++j)
            brush.SetChip(i, j, ChipSelector->TileValueAt(selection.Left + i, selection.Top + j));
    MapEditor->BrushChanged();
}

void TFormZynMain::Action_ToolDataBaseExecute()
{
    // The database window's battle test reads the flag from the registry.
    SetFullScreenFlag(FullScreen);
    std::unique_ptr<TFormZynBase> window = CreateDataBase(this, MapTree.get(), Map.get());
    if (!window)
        return;
    CenterOnOwner(window.get());
    // Returns only when the window is closed, so the refreshing below sees all that was changed in
    // it.
    window->exec();
    window.reset();
    repaint();
    // The database window may have changed the tile set.
    Map->RefreshChipSet();
    MapEditor->Redraw();
    ChipSelector->RedrawPalette();
}

void TFormZynMain::Action_ToolMaterialExecute()
{
    TFormMaterialBase dialog(this);
    CenterOnOwner(&dialog);
    dialog.exec();
    repaint();
    // Imported or deleted pictures change what the map shows.
    Map->RefreshChipSet();
    Map->LoadCharSets();
    MapEditor->Redraw();
    ChipSelector->RedrawPalette();
}

void TFormZynMain::Action_ToolSelectMusicExecute()
{
    TFormSelMusic picker(this);
    CenterOnOwner(&picker);
    // Set before the picker runs; no choice is read back from it here.
    picker.BrowseOnly = true;
    picker.exec();
}

void TFormZynMain::Action_ToolFindExecute()
{
    // The action is disabled without this window, but only from the next update on, so the pointer
    // is tested here too.
    if (!FindResult)
        return;
    // Placed 20 pixels right of and below the main window's corner before it is shown, so that it
    // does not first appear elsewhere.
    FindResult->move(frameGeometry().topLeft() + QPoint(20, 20));
    FindResult->show();
    FindResult->UpdateControls();
    FindResult->activateWindow();
    FindResult->setFocus();
}

// There are always three words in this order: with the title and without full screen they are
// TestPlay, ShowTitle, Window.
std::vector<std::string> TestPlayArguments(bool showTitle, bool fullScreen)
{
    return {"TestPlay", showTitle ? "ShowTitle" : "HideTitle", fullScreen ? "FullScreen" : "Window"};
}

void TFormZynMain::Action_GameTestPlayExecute()
{
    if (!SaveChangedMapFirst())
        return;
    // As before packing, the save may have changed the state, and the player is started before the
    // loop goes idle.
    UpdateActions();

    std::string error;
    if (!RunProjectPlayer(this, QStringLiteral("Tester le jeu"), TestPlayArguments(ShowTitle, FullScreen), error)) {
        std::string text = "Impossible de tester le jeu : erreur fatale lors de la compilation du projet.";
        // A Windows player needs wine here: say so rather than leave the user guessing.
        if (IsWindowsProgram(ProjectPlayerPath()))
            text += "\n" + error;
        ShowError(text, this);
    }
}

// The member decides, not the check mark: it is inverted and the mark set to match. It is stored
// when the database window opens and again in FormDestroy.
void TFormZynMain::Action_GameFullScreenExecute()
{
    FullScreen = !FullScreen;
    Action_GameFullScreen->setChecked(FullScreen);
}

void TFormZynMain::Action_GameShowTitleExecute()
{
    ShowTitle = !ShowTitle;
    Action_GameShowTitle->setChecked(ShowTitle);
}

void TFormZynMain::Action_HelpContentsExecute() { ShowHelp(0, this); }

void TFormZynMain::Action_HelpAboutExecute()
{
    TFormAboutBox box(this);
    CenterOnOwner(&box);
    box.exec();
}

void TFormZynMain::Action_ExitExecute() { close(); }

// A hint may hold two texts parted by a bar, of which the status bar takes the second:
// "Ouvrir|Ouvre un projet" shows "Ouvre un projet". A hint without a bar is shown whole. While a
// widget of another window holds the mouse, the panel keeps its text.
void TFormZynMain::ApplicationEvents1Hint(const QString& hint)
{
    QWidget* grabber = QWidget::mouseGrabber();
    if (grabber && grabber->window() != this)
        return;
    const qsizetype bar = hint.indexOf('|');
    SetStatusText(0, bar < 0 ? hint : hint.mid(bar + 1));
}

bool TFormZynMain::ApplicationEvents1ShowHint() const { return QWidget::mouseGrabber() == nullptr; }

// Receives the exceptions passed to the application's handler. Lack of memory ends the program
// after the message, since later work could fail in the same way; after any other error the editor
// goes on.
void TFormZynMain::ApplicationEvents1Exception(const std::exception& error)
{
    if (IsOutOfMemory(error)) {
        ShowError("Mémoire insuffisante.", this);
        TerminateApplication();
        return;
    }
    ShowError(ExceptionMessage(error), this);
}

// The button pressed here may be let go over another program, and that release would not arrive,
// so both panes give up the mouse now.
void TFormZynMain::ApplicationEvents1Deactivate()
{
    MapEditor->ReleaseMouse();
    ChipSelector->ReleaseMouse();
}

void TFormZynMain::BringToFront()
{
    // Restored to the state it had before it was minimised, maximised or not.
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    raise();
    activateWindow();
}

QString TFormZynMain::StatusText(int panel) const { return FStatusPanels.at(panel)->text(); }

void TFormZynMain::SetStatusText(int panel, const QString& text)
{
    FStatusPanels.at(panel)->setText(text);
    // Drawn at once, so that the text is seen even when the caller goes on with long work before
    // the event loop runs again.
    StatusBar->repaint();
}

// The sound engine is freed only once the closing is settled, so a refused close leaves the sound
// working. FormDestroy calls FreeEngine again, which therefore has to bear a second call.
bool TFormZynMain::FormCloseQuery()
{
    if (!CanCloseProject())
        return false;
    Melvane::FreeEngine();
    return true;
}

void TFormZynMain::FormDestroy()
{
    if (FDestroyed)
        return;
    // Set before anything is freed: it makes a second call return at once and keeps UpdateActions
    // and the idle check away from the objects freed below.
    FDestroyed = true;
    Melvane::FreeEngine();
    // Freed without closing the project, so that the next start reopens it.
    ProjectManager.reset();
    DeleteFolder(WorkFolder);
    Map.reset();
    MapTree.reset();
    DataBase.reset();
    // The destructor calls this, and an exception that left a destructor would end the program, so
    // a failure to store the settings is only shown.
    try {
        FormArranger->SavePlacement();
        SetFullScreenFlag(FullScreen);
        SetShowTitleFlag(ShowTitle);
    } catch (const std::exception& error) {
        ShowError(ExceptionMessage(error), this);
    }
}

bool TFormZynMain::event(QEvent* event)
{
    // Qt passes status tips up through the parents, so those of the menus and tool bars arrive
    // here. True ends their way.
    if (event->type() == QEvent::StatusTip) {
        ApplicationEvents1Hint(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return TFormZynBase::event(event);
}

void TFormZynMain::keyPressEvent(QKeyEvent* event)
{
    // A main window does not close on Escape, as a dialog would.
    if (event->key() == Qt::Key_Escape) {
        event->ignore();
        return;
    }
    TFormZynBase::keyPressEvent(event);
}

void TFormZynMain::closeEvent(QCloseEvent* event)
{
    if (!FormCloseQuery()) {
        // An ignored close event leaves the window open.
        event->ignore();
        return;
    }
    event->accept();
    // Emitted while Qt is still working on the close event, so a receiver must not delete the
    // window directly.
    emit Closed();
}
