#pragma once
// The editor's one main window: its actions with their menus and tool bars, the panel of the
// palette and the map tree pane, the status bar, the hints, and the handler of every
// exception that no other code catches.
#include <array>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QSize>
#include <QString>

#include "shell/ZynBase.h"

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QStatusBar;
class QToolBar;
class TCBTHooker;
class TFindResultWindow;
class TFormChipSelector;
class TFormMapEditor;
class TFormAnimator;
class TFormArranger;
class TImageListEx;
class TSmartSplitter;
class TFormMapTree;
class TProjectManager;
class TZynDataBase;
class TZynEventManager;
class TZynMap;
class TZynMapTree;
namespace Ui { class TFormZynMain; }

// The hint window of the whole application: hints in the hint font of the editor's limits,
// shown for as long as the mouse rests.
class THintWindowEx {
public:
    static void Install();
};

// When each action is enabled (UpdateActions), from the state the main window reads.
enum class TActionRule {
    NoProject,    // new and open project
    Project,      // a project is open
    Modified,     // open, and the map tree pane reports a change
    Undo,         // open, and the map editor's undo ring holds a snapshot
    TileMode,     // open, and the map editor edits the lower or upper layer
    Always,       // help and about
    Unchanged,    // exit: never changed
};

struct TMainActionState {
    bool Open = false;
    bool Modified = false;
    bool UndoAvailable = false;
    bool TileMode = false;
    friend bool operator==(const TMainActionState&, const TMainActionState&) = default;
};

bool ActionRuleHolds(TActionRule rule, const TMainActionState& state);

// The words after the player's path on the command line of a test play.
std::vector<std::string> TestPlayArguments(bool showTitle, bool fullScreen);

class TFormZynMain : public TFormZynBase {
    Q_OBJECT

public:
    explicit TFormZynMain(QWidget* owner = nullptr);
    ~TFormZynMain() override;

    // The size the window starts with on a screen whose free area is Area: Size, made smaller
    // where the window and the frame that the window manager adds once it shows would not fit,
    // never below Minimum.
    static QSize StartSize(QSize size, QSize minimum, QSize area);

    std::string WorkFolder;
    // The one database object, reached by everyone through its tables' globals.
    std::unique_ptr<TZynDataBase> DataBase;
    // The project's map tree and the single map object, lent to the panes and the dialogs.
    std::unique_ptr<TZynMapTree> MapTree;
    std::unique_ptr<TZynMap> Map;
    std::unique_ptr<TProjectManager> ProjectManager;
    // The map editor's event mode works through it on the map tree and the map.
    std::unique_ptr<TZynEventManager> EventManager;
    TFormMapTree* MapTreePane = nullptr;
    std::string MapName;
    bool FullScreen = true;
    bool ShowTitle = false;
    // The search window of event editing, made at start; null until it is given.
    TFindResultWindow* FindResult = nullptr;

    QMenuBar* MainMenu;
    QToolBar* ToolBar1;
    QToolBar* ToolBar2;
    QWidget* Panel1;
    QWidget* Panel2;
    QWidget* Panel3;
    TSmartSplitter* Splitter1;
    TSmartSplitter* Splitter2;
    QStatusBar* StatusBar;
    QLabel* Image3;
    TFormArranger* FormArranger;
    TCBTHooker* CBTHooker1;
    TFormAnimator* FormAnimator;
    QObject* ApplicationEvents1;

    QAction* Action_ProjectNew;
    QAction* Action_ProjectOpen;
    QAction* Action_ProjectClose;
    QAction* Action_ProjectPack;
    QAction* Action_Exit;
    QAction* Action_MapSave;
    QAction* Action_MapRevert;
    QAction* Action_MapModeLayer1;
    QAction* Action_MapModeLayer2;
    QAction* Action_MapModeEvent;
    QAction* Action_MapScale1;
    QAction* Action_MapScale2;
    QAction* Action_MapScale3;
    QAction* Action_MapScale4;
    QAction* Action_ToolDataBase;
    QAction* Action_ToolMaterial;
    QAction* Action_ToolSelectMusic;
    QAction* Action_ToolFind;
    QAction* Action_GameTestPlay;
    QAction* Action_GameFullScreen;
    QAction* Action_GameShowTitle;
    QAction* Action_HelpContents;
    QAction* Action_HelpAbout;
    QAction* Action_MapToolUndo;
    QAction* Action_MapToolSelect;
    QAction* Action_MapToolZoom;
    QAction* Action_MapToolPen;
    QAction* Action_MapToolRect;
    QAction* Action_MapToolEllipse;
    QAction* Action_MapToolSeedFill;
    // The panes: the map view in which the user draws, and the tile palette left of it.
    TFormMapEditor* MapEditor = nullptr;
    TFormChipSelector* ChipSelector = nullptr;

    // Gives every action, menu item and tool bar button its image.
    void SetImages(TImageListEx* images);

    void FormCreate();
    void FormShow();
    void UpdateActions();
    // The state UpdateActions reads: flags only, so that it stays cheap at every idle moment.
    TMainActionState ActionState() const;

    // When the map tree pane reports a change, asks whether to save it first; false when the
    // author declines or the save left changes, and what was asked for is abandoned.
    bool SaveChangedMapFirst();
    void Action_ProjectPackExecute();
    void Action_ProjectCloseExecute();
    // The project manager's callbacks: fill a new project's folder, load the open project,
    // empty the panes when it closes.
    void DoCreateProject(TProjectManager& sender, const std::string& title, bool& success);
    void DoOpenProject(TProjectManager& sender, bool& success);
    void DoCloseProject(TProjectManager& sender);
    // Asked before the project closes and before the editor ends: saves on request, then keeps
    // the tree, the editing mode and the zoom. False keeps the project open.
    bool CanCloseProject();
    void Action_MapSaveExecute();
    void Action_MapRevertExecute();
    void MapTreeChange();
    void Action_MapModeExecute(QAction* action);
    void Action_MapScaleExecute(QAction* action);
    void Action_MapToolExecute(QAction* action);
    // The editor's notifications and the palette's.
    // The map tree pane learns the size of the map view, to centre areas in it.
    void MapEditorResize();
    void MapEditorCursorMove();
    void MapEditorChipChange();
    void MapEditorModeChange();
    void MapEditorScaleChange();
    void ChipSelectorChange();
    void Action_ToolDataBaseExecute();
    void Action_ToolMaterialExecute();
    void Action_ToolSelectMusicExecute();
    void Action_ToolFindExecute();
    // Saves a modified map on request, gives the sound device up, runs the project's player
    // and waits for its end, then takes the sound device back, whatever happened.
    void Action_GameTestPlayExecute();
    void Action_GameFullScreenExecute();
    void Action_GameShowTitleExecute();
    void Action_HelpContentsExecute();
    void Action_HelpAboutExecute();
    void Action_ExitExecute();

    void ApplicationEvents1Hint(const QString& hint);
    // False while some window holds the mouse capture: no hint pops up then.
    bool ApplicationEvents1ShowHint() const;
    void ApplicationEvents1Exception(const std::exception& error);
    // Another application became active: the panes end a mouse drag as a release.
    void ApplicationEvents1Deactivate();

    // The running instance was asked by a later start to come to the front.
    void BringToFront();

    // Status bar panels 0 to 2.
    QString StatusText(int panel) const;
    void SetStatusText(int panel, const QString& text);

    bool FormCloseQuery();
    void FormDestroy();

signals:
    // The window closed: the editor ends.
    void Closed();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct TActionEntry {
        QAction* Action;
        TActionRule Rule;
    };
    // Connects an action to its handler; an action without a handler stays disabled.
    template <typename Handler>
    void Bind(QAction* action, Handler handler);
    void BuildToolBars();
    void LoadCursors();
    // Unchecks every action of a group and checks the one executed.
    static void CheckOnly(const std::vector<QAction*>& group, QAction* executed);
    bool ActionExecutable(QAction* action) const;
    // Everything UpdateActions reads. The event loop's idle hook runs UpdateActions only when it
    // differs from what the last run read: an idle editor wakes often and should cost nothing.
    struct TActionInputs {
        TMainActionState State;
        bool FindResult = false;
        bool DataBase = false;
        friend bool operator==(const TActionInputs&, const TActionInputs&) = default;
    };
    TActionInputs ActionInputs() const;
    void IdleUpdateActions();
    std::optional<TActionInputs> FLastActionInputs;

    std::unique_ptr<Ui::TFormZynMain> FUi;
    std::vector<TActionEntry> FActions;
    std::vector<QAction*> FBound;
    std::array<QLabel*, 3> FStatusPanels{};
    bool FDestroyed = false;
};

// The main window while it exists, else null.
extern TFormZynMain* FormZynMain;
