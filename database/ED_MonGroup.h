#pragma once
// The page of the monster groups ("Groupes de monstres"): a group's name, its members placed
// on the battle screen over the battle-test background, their alignment, the terrains the group
// is met on and its random mark; and its battle event pages, each a trigger and a script.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include <QPoint>

#include "TOV_RT/CorviaSheet.h"
#include "TOV_RT/FileBounds.h"
#include "database/DataBaseBase.h"
#include "events/EventScript.h"
#include "platform/Geometry.h"

class QAction;
class QMenu;
class QPainter;
class TMobileHint;
class TScriptPage;
class TZynBattleEventPageItem;
class TZynEventScriptList;
class TZynMonGroupItem;
class TZynTinyWindow;
namespace Ui { class TFormEDMonGroup; }

class TFormEDMonGroup : public TFormDataListPage {
    Q_OBJECT

public:
    static constexpr int32_t kMaxMembers = kMostGroupMonsters;
    static constexpr int32_t kPreviewWidth = 320;
    static constexpr int32_t kPreviewHeight = 240;
    static constexpr int32_t kMaxPages = kMostBattleEventPages;

    // A member in the draw order: its index, x and stored bottom line.
    struct TMonsterOrder {
        int32_t Index;
        int32_t X;
        int32_t Bottom;
    };

    explicit TFormEDMonGroup(QWidget* owner);
    ~TFormEDMonGroup() override;

    // "0004:Name", with "(R)" after the name of a random group.
    static std::string GroupDisplayName(const TZynMonGroupItem& group);
    // Lower bottom lines first; of equal ones the higher index first, so the lower is on top.
    static bool CompareDrawOrder(const TMonsterOrder& a, const TMonsterOrder& b);

    void UpdateControls() override;

    // Every row's text, and the current one's.
    void FillGroupList();
    void UpdateGroupRow();

    void LoadPictures();
    void LoadMemberPicture(int32_t index);
    void SortDrawOrder();
    // Where member Index is drawn, as the preview shows it.
    TRect MemberRect(int32_t index) const;
    // The member's place in the battle layout for the group's present count.
    TPoint AutoPosition(int32_t index) const;
    // True when every visible member stands at its automatic place; with Write they are put there.
    bool AlignMembers(bool write);
    void RepaintPreview();

    void ButtonAddClick();
    void ButtonDeleteClick();
    void ButtonDeleteAllClick();
    void ButtonDressClick();
    void ButtonAutoNameClick();
    void ButtonChangeBackdropClick();
    // "Combat test...": the battle test of the current group; OK stores its settings.
    void ButtonBattleTestClick();
    void AlignmentClick(int32_t tag);
    void MarkListBox1ClickMark();
    void MarkListBox1DblClick();
    void Menu_RandomClick();
    void Menu_InvisibleClick();
    // The battle event pages: the page of the selected tab, and the tabs of the group's pages.
    TZynBattleEventPageItem* CurrentPage() const;
    void ShowPages();
    void ButtonPageNewClick();
    void ButtonPageCopyClick();
    void ButtonPagePasteClick();
    void ButtonPageDeleteClick();
    void TabControl1Change();
    // The trigger dialog on the current page's trigger.
    void DashBox1Click();

    void MainAreaMouseDown(Qt::MouseButton button, int32_t x, int32_t y);
    void DummyPaintBox1MouseMove(Qt::KeyboardModifiers shift, int32_t x, int32_t y);
    void DummyPaintBox1MouseUp(Qt::MouseButton button, int32_t x, int32_t y);

    TCorviaBoard PreviewBoard;
    TCorviaSheet Backdrop;
    TCorviaSheet BackgroundFrame;
    TCorviaSheet ForegroundFrame;
    std::array<TCorviaSheet, kMaxMembers> MemberSheets;
    std::array<int32_t, kMaxMembers> DrawOrder{};
    int32_t DrawCount = 0;
    // The member selected, -1 for none.
    int32_t SelectedMember = -1;

    QAction* Menu_Random;
    QMenu* PopupMenu1;
    QAction* Menu_Invisible;
    TMobileHint* MobileHint1;
    TEventScriptConverter Converter;
    TScriptPage* Script;
    // Zero-size stand-in of the capture: a drag keeps the implicit grab of the preview.
    QWidget* DummyPaintBox1;

protected:
    void FillControls() override;

private:
    TZynMonGroupItem* Group() const;
    void ReleaseCapture();
    // A page after the current one, Source's trigger and script or a new page's; the tab after
    // the current one selected.
    void InsertPage(TZynBattleEventPageItem* source);
    bool RunChooser(TZynEventScriptList& lines, bool edit, bool& dataChanged);

    std::unique_ptr<TZynTinyWindow> FWindow;
    // The mouse capture: whether it is held, by which button, and whether it drags.
    bool FCaptured = false;
    Qt::MouseButton FCaptureButton = Qt::NoButton;
    bool FDragging = false;
    // The member's place before the drag, the pointer's last step and the hint's place.
    TPoint FDragStart{};
    TPoint FLastPointer{};
    QPoint FHintPosition;

    std::unique_ptr<Ui::TFormEDMonGroup> FUi;
};
