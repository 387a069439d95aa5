/*
 * Edits one monster group of the database: its name, terrain marks, members placed on a battle
 * preview, and the battle event pages with their triggers and scripts. Choosing a record runs
 * FillControls, which loads the pictures and rebuilds the tabs, while UpdateControls repaints the
 * preview and brings the buttons and the script list in line with the record. The preview is
 * composed on PreviewBoard by RepaintPreview and only copied to the widget when it paints.
 * MemberSheets runs parallel to the group's members by index, so a change in the order of members
 * needs the sheets reloaded before anything is measured or drawn. SelectedMember is an index into
 * the same list, or -1, and the mouse handlers share one capture state that starts on a press and
 * ends in ReleaseCapture.
 */
#include "database/ED_MonGroup.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTabBar>

#include "TOV_RT/RecordNames.h"
#include "TOV_RT/Routines.h"
#include "TOV_RT/RuntimeData.h"
#include "TOV_RT/TinyGameWindows.h"
#include "TOV_RT/ZD_DataBase.h"
#include "controls/BoardCanvas.h"
#include "controls/DashBox.h"
#include "controls/ImageListEx.h"
#include "controls/MarkListBox.h"
#include "controls/MobileHint.h"
#include "controls/ScrollFrame.h"
#include "controls/SmartListBox.h"
#include "database/BattleScene.h"
#include "database/ED_MonGroup2.h"
#include "database/ED_MonGroup3.h"
#include "database/GradeLists.h"
#include "events/EvCmdList2.h"
#include "events/ScriptList.h"
#include "events/ScriptPage.h"
#include "platform/Clipboard.h"
#include "platform/Errors.h"
#include "platform/GlobalReset.h"
#include "platform/Numbers.h"
#include "platform/qt/CodePageValidator.h"
#include "platform/qt/QtStrings.h"
#include "platform/qt/WindowPosition.h"
#include "shell/DataUnit.h"
#include "ui_ED_MonGroup.h"

namespace {

constexpr uint32_t kEDMonGroupClipboardFormat = 578;
// Copying, pasting and the test that enables the paste button must use this same format, or a
// copied page could not be pasted.
constexpr uint32_t kClipboardBattlePage = 565;
// A member whose monster has no record gets an empty square of this side, so that it still has a
// rectangle to select and drag.
constexpr int32_t kEDMonGroupMissingMonsterSize = 64;
constexpr int32_t kEDMonGroupInvisibleOpacity = 80;
constexpr int32_t kEDMonGroupTransparentOpacity = 160;
// The bounds of automatic places, of drags and of the bottom line.
constexpr int32_t kAutoRight = 265;
constexpr int32_t kEDMonGroupLowestBottom = 230;
constexpr int32_t kDragRight = 320;
constexpr int32_t kDragBottom = 160;
constexpr int32_t kFlyingLift = 32;

TDataListPosition EDMonGroupPosition;

// The position lives outside the page so that it outlasts it; a global reset puts it back to its
// default.
const GlobalResetEntry kEDMonGroupReset([] { EDMonGroupPosition = {}; });

const TDataBasePageRegistration kEDMonGroupRegistration(TDataBaseTab::MonGroup, &MakeDataBasePage<TFormEDMonGroup>);

// Callers test the result for null, since a member's MonsterId may match no record (ButtonAddClick
// stores 0 when no monster is chosen).
const TZynMonsterItem* MonsterOf(int32_t id) { return static_cast<const TZynMonsterItem*>(FindRecord(DBMonster, id)); }

int32_t PreviewTerrain() { return DBSystem ? DBSystem->PreviewTerrainId : 0; }

// The battle-test terrain when it shows frames rather than a backdrop.
const TZynGroundItem* FrameTerrain()
{
    // LoadPictures and RepaintPreview both decide by this function, so the pictures that are
    // loaded are also the ones that are drawn.
    const auto* ground = static_cast<const TZynGroundItem*>(FindRecord(DBGround, PreviewTerrain()));
    return ground && ground->FrameBackdrop != 0 ? ground : nullptr;
}

void LoadSheet(TCorviaSheet& sheet, const std::string& name, const char* folder)
{
    // An empty name skips the search and hands an empty path to the loader.
    sheet.LoadFromFile(name.empty() ? std::string() : FindMaterialFile(name, folder, PictureExtensions), false);
}

// A step of the drag, a multiple of Step with a remainder of half rounding down.
int32_t Quantise(int32_t value, int32_t step)
{
    // With a step of 4, 10 leaves a rest of 2 and goes down to 8, while 11 leaves 3 and goes up to
    // 12. FloorMod keeps the rest positive below zero: -3 leaves 1 and gives -4. A step of 1
    // changes nothing.
    const int32_t rest = static_cast<int32_t>(FloorMod(value, step));
    return rest > step / 2 ? value + step - rest : value - rest;
}

}  // namespace

TFormEDMonGroup::TFormEDMonGroup(QWidget* owner)
    : TFormDataListPage(owner, *DBMonGroup, kEDMonGroupClipboardFormat, EDMonGroupPosition), FUi(std::make_unique<Ui::TFormEDMonGroup>())
{
    FUi->setupUi(this);
    FUi->OverEdit1->setValidator(CodePageValidator());
    TScrollFrame* preview = FUi->MainArea;
    // With the scroll bars hidden and the frame's width added on both sides, the viewport is as
    // large as PreviewBoard, so mouse coordinates can be used as board coordinates without
    // conversion.
    preview->HorzScrollBar().SetVisible(false);
    preview->VertScrollBar().SetVisible(false);
    preview->SetOpaque(true);
    preview->setFixedSize(kPreviewWidth + 2 * preview->frameWidth(), kPreviewHeight + 2 * preview->frameWidth());
    // The preview must be able to take the focus, or the Delete key would not reach the handler
    // connected below.
    preview->setFocusPolicy(Qt::StrongFocus);
    // A widget of no size receives no mouse events; the handlers named after it are connected to
    // the preview itself.
    DummyPaintBox1 = new QWidget(preview->viewport());
    DummyPaintBox1->setObjectName(QStringLiteral("DummyPaintBox1"));
    DummyPaintBox1->setGeometry(0, 0, 0, 0);
    MobileHint1 = new TMobileHint(this);
    MobileHint1->setObjectName(QStringLiteral("MobileHint1"));
    QFont hintFont(QStringLiteral("Comic sans ms"));
    hintFont.setPixelSize(14);
    hintFont.setBold(true);
    MobileHint1->SetFont(hintFont);

    PreviewBoard.SetSize(kPreviewWidth, kPreviewHeight);
    Backdrop.AutoSize = true;
    BackgroundFrame.SetSize(kPreviewWidth, kPreviewHeight);
    ForegroundFrame.SetSize(kPreviewWidth, kPreviewHeight);
    ForegroundFrame.Transparent = true;
    for (TCorviaSheet& sheet : MemberSheets) {
        sheet.AutoSize = true;
        sheet.Transparent = true;
    }
    // Without its system pictures the preview goes on without its message window.
    try {
        FWindow = std::make_unique<TZynTinyWindow>();
        if (DBBattle)
            FWindow->Setup(DBBattle->Interface, DBBattle->SmallWindow != 0, DBBattle->TransparentWindows != 0);
    } catch (const std::exception&) {
        // RepaintPreview tests this pointer, so a window that failed during its setup must not
        // stay behind half prepared.
        FWindow.reset();
    }

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Menu_Invisible = PopupMenu1->addAction(QStringLiteral("Invisible"));
    Menu_Invisible->setObjectName(QStringLiteral("Menu_Invisible"));
    Menu_Invisible->setCheckable(true);
    // Connected to triggered, which setChecked does not emit, so that setting the check mark
    // before the menu opens does not flip the member.
    connect(Menu_Invisible, &QAction::triggered, this, &TFormEDMonGroup::Menu_InvisibleClick);

    // setText emits this signal too. Updating tells a fill of the controls from a real change,
    // whereas ButtonAutoNameClick relies on passing through here to rename the record.
    connect(FUi->OverEdit1, &QLineEdit::textChanged, this, [this](const QString& name) {
        if (Updating)
            return;
        RecordNameChange(name);
        UpdateGroupRow();
    });
    connect(FUi->ButtonAutoName, &QPushButton::clicked, this, &TFormEDMonGroup::ButtonAutoNameClick);
    connect(FUi->ButtonChangeBackdrop, &QPushButton::clicked, this, &TFormEDMonGroup::ButtonChangeBackdropClick);
    connect(FUi->ButtonBattleTest, &QPushButton::clicked, this, &TFormEDMonGroup::ButtonBattleTestClick);
    connect(FUi->ButtonAdd, &QPushButton::clicked, this, &TFormEDMonGroup::ButtonAddClick);
    connect(FUi->ButtonDelete, &QPushButton::clicked, this, &TFormEDMonGroup::ButtonDeleteClick);
    connect(FUi->ButtonDeleteAll, &QPushButton::clicked, this, &TFormEDMonGroup::ButtonDeleteAllClick);
    connect(FUi->ButtonDress, &QPushButton::clicked, this, &TFormEDMonGroup::ButtonDressClick);
    connect(FUi->MonsterList, &TCustomListBox::OnDblClick, this, &TFormEDMonGroup::ButtonAddClick);
    // Switching the pair toggles both buttons; taking only the one that goes on makes
    // AlignmentClick run once for each change.
    connect(FUi->RadioButton9, &QRadioButton::toggled, this, [this](bool on) { if (on) AlignmentClick(0); });
    connect(FUi->RadioButton10, &QRadioButton::toggled, this, [this](bool on) { if (on) AlignmentClick(1); });
    connect(FUi->MarkListBox1, &TMarkListBox::OnClickMark, this, &TFormEDMonGroup::MarkListBox1ClickMark);
    connect(FUi->MarkListBox1, &TCustomListBox::OnDblClick, this, &TFormEDMonGroup::MarkListBox1DblClick);
    connect(preview, &TScrollFrame::OnPaint, this,
            [this](QPainter& canvas) { DrawBoardTo(canvas, PreviewBoard, 0, 0); });
    connect(preview, &TScrollFrame::OnMouseDown, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) { MainAreaMouseDown(button, x, y); });
    connect(preview, &TScrollFrame::OnMouseMove, this,
            [this](Qt::KeyboardModifiers shift, int x, int y) { DummyPaintBox1MouseMove(shift, x, y); });
    connect(preview, &TScrollFrame::OnMouseUp, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) { DummyPaintBox1MouseUp(button, x, y); });
    connect(preview, &TScrollFrame::OnKeyDown, this, [this](QKeyEvent* event) {
        if (event->key() == Qt::Key_Delete)
            ButtonDeleteClick();
    });
    // Leaving the application ends a drag as a release would.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        // The button may be released in another application, and that release would not arrive
        // here. The member keeps the place it was dragged to.
        if (state != Qt::ApplicationActive && FCaptured) {
            MobileHint1->HideHint();
            ReleaseCapture();
        }
    });

    Script = new TScriptPage(this, FUi->ListBox1, Converter, TScriptKind::BattleEvents);
    Script->Menu.UseDataBaseCaptions();
    Script->Menu.PopupMenu1->setObjectName(QStringLiteral("PopupMenu2"));
    // The page is asked for at each call instead of being kept, so the script follows the current
    // tab and no pointer outlives a deleted page. Null means there is no page to show.
    Script->Script = [this]() -> TZynEventScriptList* { return CurrentPage() ? &CurrentPage()->Commands : nullptr; };
    Script->RunChooser = [this](TZynEventScriptList& lines, bool edit, bool& dataChanged) {
        return RunChooser(lines, edit, dataChanged);
    };
    Script->OnModified = [this] { Modified(); };
    const std::pair<QPushButton*, int> pageButtons[] = {
        {FUi->ButtonPageNew, 60}, {FUi->ButtonPageCopy, 61}, {FUi->ButtonPagePaste, 62}, {FUi->ButtonPageDelete, 63}};
    for (const auto& [button, image] : pageButtons)
        if (DataModule1)
            button->setIcon(DataModule1->ImageListEx1->GetIcon(image));
    connect(FUi->ButtonPageNew, &QPushButton::clicked, this, &TFormEDMonGroup::ButtonPageNewClick);
    connect(FUi->ButtonPageCopy, &QPushButton::clicked, this, &TFormEDMonGroup::ButtonPageCopyClick);
    connect(FUi->ButtonPagePaste, &QPushButton::clicked, this, &TFormEDMonGroup::ButtonPagePasteClick);
    connect(FUi->ButtonPageDelete, &QPushButton::clicked, this, &TFormEDMonGroup::ButtonPageDeleteClick);
    connect(FUi->TabControl1, &QTabBar::currentChanged, this, &TFormEDMonGroup::TabControl1Change);
    connect(FUi->DashBox1, &TDashBox::OnClick, this, &TFormEDMonGroup::DashBox1Click);

    // The names go in at once, laid out from the first row's size.
    QStringList monsters;
    // The test of DBMonster is part of the loop's condition, so a missing table leaves the list
    // empty.
    for (int32_t index = 0; DBMonster && index < DBMonster->Count(); ++index)
        monsters.append(ToQString(DBMonster->NameAt(index)));
    FUi->MonsterList->clear();
    // Uniform sizes spare Qt from measuring the rows one by one, which counts in a long monster
    // list.
    FUi->MonsterList->setUniformItemSizes(true);
    FUi->MonsterList->addItems(monsters);
    if (FUi->MonsterList->count() > 0)
        FUi->MonsterList->SetItemIndex(0);
    FillCheckList(FUi->MarkListBox1, DBGround);

    // The record list has to be built before its rows are rewritten and before the actions and
    // menus below are extended.
    CreateRecordList(FUi->DataList, FUi->ButtonMax);
    FillGroupList();

    // After the list's own handlers: the rows' texts again, with the random mark.
    Menu_Random = new QAction(QStringLiteral("Aléatoire"), DataList);
    Menu_Random->setObjectName(QStringLiteral("Menu_Random"));
    Menu_Random->setShortcut(Qt::CTRL | Qt::Key_R);
    // The shortcut works only while the list has the focus, which is why the action is added to
    // the list as well as to its menu.
    Menu_Random->setShortcutContext(Qt::WidgetShortcut);
    Menu_Random->setCheckable(true);
    if (DataModule1)
        Menu_Random->setIcon(DataModule1->ImageListEx1->GetIcon(66));
    DataList->addAction(Menu_Random);
    DataListPopupMenu->addSeparator()->setObjectName(QStringLiteral("N1"));
    DataListPopupMenu->addAction(Menu_Random);
    connect(Menu_Random, &QAction::triggered, this, &TFormEDMonGroup::Menu_RandomClick);
    // The mark belongs to the current record, so the check is brought up to date each time the
    // menu opens and may be stale in between.
    connect(DataListPopupMenu, &QMenu::aboutToShow, this,
            [this] { Menu_Random->setChecked(Group() && Group()->RandomMark != 0); });
    // Qt calls slots in the order they were connected, so the texts set here replace what earlier
    // handlers of the same action wrote.
    connect(Menu_DataPaste, &QAction::triggered, this, &TFormEDMonGroup::FillGroupList);
    connect(Menu_DataClear, &QAction::triggered, this, &TFormEDMonGroup::UpdateGroupRow);
    connect(FUi->ButtonMax, &QPushButton::clicked, this, [this] {
        FillGroupList();
        UpdateControls();
    });
}

// Defined here because destroying the unique_ptr members needs their complete types, which the
// includes above supply.
TFormEDMonGroup::~TFormEDMonGroup() = default;

TZynMonGroupItem* TFormEDMonGroup::Group() const { return Current<TZynMonGroupItem>(); }

// ---------------------------------------------------------------------------------------------
// The list.

std::string TFormEDMonGroup::GroupDisplayName(const TZynMonGroupItem& group)
{
    // A group with id 7, the name Bats and the random mark set shows as "0007:Bats(R)". The mark
    // is only in the row's text, not in the stored name.
    return Format("%.4d:", group.Id) + group.Name + (group.RandomMark != 0 ? "(R)" : "");
}

void TFormEDMonGroup::FillGroupList()
{
    // Rows and records are matched by position, and the smaller count keeps the loop inside both.
    const int32_t rows = std::min(DataList->count(), Catalog.Count());
    for (int32_t row = 0; row < rows; ++row)
        DataList->item(row)->setText(ToQString(GroupDisplayName(*DBMonGroup->GetItem(row))));
}

void TFormEDMonGroup::UpdateGroupRow()
{
    const int32_t row = DataList->ItemIndex();
    if (Group() && row >= 0 && row < DataList->count())
        DataList->item(row)->setText(ToQString(GroupDisplayName(*Group())));
}

void TFormEDMonGroup::Menu_RandomClick()
{
    if (Updating || !Group())
        return;
    // The flip goes by the record and not by the action's check mark, which may be stale when the
    // shortcut is used without opening the menu.
    Group()->RandomMark = Group()->RandomMark != 0 ? 0 : 1;
    UpdateGroupRow();
    Modified();
}

// ---------------------------------------------------------------------------------------------
// The record and the controls.

void TFormEDMonGroup::FillControls()
{
    // Needs a current record: Group() is dereferenced here and in ShowPages without a test.
    TZynMonGroupItem& group = *Group();
    FUi->OverEdit1->setText(ToQString(group.Name));
    ShowMarks(FUi->MarkListBox1, [&group](int32_t id) { return group.GetTerrain(id) != 0 ? 1 : 0; });
    (group.AutoAlign == 1 ? FUi->RadioButton10 : FUi->RadioButton9)->setChecked(true);
    // The old index belonged to the members of the previous group and could lie beyond the end of
    // this one's, so it goes before LoadPictures repaints.
    SelectedMember = -1;
    LoadPictures();
    Converter.Troop = &group;
    ShowPages();
}

void TFormEDMonGroup::UpdateControls()
{
    // Repainting comes with each update, so callers that changed only the selection or the
    // alignment need no repaint of their own.
    RepaintPreview();
    const int32_t count = Group() ? Group()->Members->Count() : 0;
    FUi->ButtonAdd->setEnabled(Group() && count < kMaxMembers);
    FUi->ButtonDelete->setEnabled(SelectedMember >= 0);
    FUi->ButtonDeleteAll->setEnabled(count > 0);
    FUi->ButtonDress->setEnabled(count > 0);

    const int32_t pages = Group() ? Group()->Pages->Count() : 0;
    FUi->ButtonPageNew->setEnabled(Group() && pages < kMaxPages);
    FUi->ButtonPageCopy->setEnabled(CurrentPage());
    // The clipboard is looked at only when this method runs, which is why ButtonPageCopyClick
    // calls it after copying.
    FUi->ButtonPagePaste->setEnabled(Group() && pages < kMaxPages && Clipboard().HasFormat(kClipboardBattlePage));
    // The last page cannot be deleted; ButtonPageDeleteClick checks the same limit again.
    FUi->ButtonPageDelete->setEnabled(pages > 1);
    FUi->DashBox1->SetText(CurrentPage() ? ToQString(BattleTriggerSummary(CurrentPage()->Trigger, Group())) : QString());
    // Not while the preview holds the mouse.
    if (!FCaptured)
        Script->RefreshScript();
}

// ---------------------------------------------------------------------------------------------
// The battle event pages.

TZynBattleEventPageItem* TFormEDMonGroup::CurrentPage() const
{
    // By position: a page's ids may leave gaps (a database made elsewhere).
    const int index = FUi->TabControl1->currentIndex();
    // The pointer is valid only until the pages change, so callers fetch it anew. An empty tab bar
    // has index -1 and gives null.
    return Group() && index >= 0 ? Group()->Pages->GetItem(index) : nullptr;
}

void TFormEDMonGroup::ShowPages()
{
    QTabBar* tabs = FUi->TabControl1;
    // Without the blocker, clearing and refilling the tabs would run TabControl1Change on a
    // half-built bar, moving the focus and refreshing the script each time.
    const QSignalBlocker blocker(tabs);
    while (tabs->count() > 0)
        tabs->removeTab(0);
    for (int32_t row = 0; row < kMaxPages && row < Group()->Pages->Count(); ++row)
        tabs->addTab(QString::number(row + 1));
    // With no tabs Qt ignores this and the index stays -1, which CurrentPage answers with null.
    tabs->setCurrentIndex(0);
}

void TFormEDMonGroup::InsertPage(TZynBattleEventPageItem* source)
{
    TZynMonGroupItem* group = Group();
    if (group && CurrentPage() && group->Pages->Count() < kMaxPages) {
        // With the second of three tabs current, the index is 1 and InsertBefore gets 2; a tab "4"
        // is then added at the end and the index moves to 2.
        TZynBattleEventPageItem* added = group->Pages->InsertBefore(FUi->TabControl1->currentIndex() + 1);
        // A page's id is its tab's number: ids that left gaps are closed.
        group->Pages->Renumber();
        // Without a source the new page stays as InsertBefore made it. The source remains the
        // caller's, which may be a local such as the scratch page in ButtonPagePasteClick.
        if (source) {
            added->Trigger.Assign(source->Trigger);
            // Cleared first, so that lines a new page may start with do not end up before the
            // source's.
            added->Commands.Clear();
            for (int32_t i = 0; i < source->Commands.Count(); ++i)
                added->Commands.Add(*source->Commands.GetLine(i));
        }
        // Tabs carry only their position as text, so one more at the end is enough wherever the
        // page went. The signal is blocked because UpdateControls follows anyway.
        const QSignalBlocker blocker(FUi->TabControl1);
        FUi->TabControl1->addTab(QString::number(FUi->TabControl1->count() + 1));
        FUi->TabControl1->setCurrentIndex(FUi->TabControl1->currentIndex() + 1);
    }
    UpdateControls();
    Modified();
}

void TFormEDMonGroup::ButtonPageNewClick() { InsertPage(nullptr); }

void TFormEDMonGroup::ButtonPageCopyClick()
{
    if (CurrentPage())
        CurrentPage()->CopyToClipboard(kClipboardBattlePage);
    UpdateControls();
}

void TFormEDMonGroup::ButtonPagePasteClick()
{
    // Without a block, or with one that does not decode, the new page stays a default one.
    TZynBattleEventPageItem scratch(0);
    try {
        scratch.PasteFromClipboard(kClipboardBattlePage);
    } catch (const EReadError&) {
        // A read that fails midway may have filled part of the page, and InsertPage would copy
        // those remains.
        scratch.Reset();
    }
    InsertPage(&scratch);
}

void TFormEDMonGroup::ButtonPageDeleteClick()
{
    TZynMonGroupItem* group = Group();
    if (!group || group->Pages->Count() < 2 || !CurrentPage())
        return;
    QTabBar* tabs = FUi->TabControl1;
    const int index = tabs->currentIndex();
    // Removal goes by id, not by tab index, because the stored ids may have gaps. Renumber then
    // makes them consecutive again.
    group->Pages->RemoveAt(CurrentPage()->Id);
    group->Pages->Renumber();
    {
        const QSignalBlocker blocker(tabs);
        // The last tab goes whichever page was deleted, as the texts are only positions. The same
        // index then shows the page that moved up; after deleting the third of three, min(2, 1)
        // selects the second.
        tabs->removeTab(tabs->count() - 1);
        tabs->setCurrentIndex(std::min(index, tabs->count() - 1));
    }
    UpdateControls();
    Modified();
}

void TFormEDMonGroup::TabControl1Change()
{
    // Only a change by the user arrives here, since the methods that alter the tabs block the
    // signal.
    FUi->TabControl1->setFocus();
    UpdateControls();
}

void TFormEDMonGroup::DashBox1Click()
{
    TZynBattleEventPageItem* page = CurrentPage();
    if (!page)
        return;
    TFormEDMonGroupBattleEventTrigger dialog(window());
    PlaceOnOwner(&dialog, 380, 160);
    // The dialog edits its own trigger, so cancelling leaves the page as it was.
    dialog.Trigger.Assign(page->Trigger);
    dialog.Troop = Group();
    const bool confirmed = dialog.exec() == QDialog::Accepted;
    if (confirmed)
        page->Trigger.Assign(dialog.Trigger);
    // DataChanged counts even when the dialog is cancelled, because it reports changes other than
    // the trigger handed back here.
    if (confirmed || dialog.DataChanged)
        Modified();
}

bool TFormEDMonGroup::RunChooser(TZynEventScriptList& lines, bool edit, bool& dataChanged)
{
    TFormEvCmdList2 chooser(window());
    PlaceOnOwner(&chooser, 352, edit ? 88 : 64);
    chooser.Troop = Group();
    return RunScriptChooser(chooser, lines, edit, dataChanged);
}

void TFormEDMonGroup::AlignmentClick(int32_t tag)
{
    if (Updating || !Group())
        return;
    // Any value but 0 makes DummyPaintBox1MouseMove refuse to drag. The stored coordinates are
    // left alone here.
    Group()->AutoAlign = tag;
    UpdateControls();
    Modified();
}

void TFormEDMonGroup::MarkListBox1ClickMark()
{
    TZynMonGroupItem* group = Group();
    if (Updating || !group)
        return;
    // The counterpart of ShowMarks in FillControls: the first callback sizes the terrain table by
    // the largest id, the second stores a mark under its id.
    StoreMarks(
        FUi->MarkListBox1, [group](int32_t largestId) { group->SetTerrainCount(largestId); },
        [group](int32_t id, int32_t mark) { group->SetTerrain(id, mark); });
    Modified();
}

void TFormEDMonGroup::MarkListBox1DblClick()
{
    const int row = FUi->MarkListBox1->ItemIndex();
    if (!DBSystem || !DBGround || row < 0 || row >= DBGround->Count())
        return;
    const TZynGroundItem& ground = *DBGround->GetItem(row);
    // These settings belong to the system record, not to the group, so the choice carries over to
    // the preview of other groups. Both are stored because the id decides between frames and
    // backdrop, and the name serves the second case.
    DBSystem->PreviewBackdrop = ground.BackdropName;
    DBSystem->PreviewTerrainId = ground.Id;
    LoadPictures();
    Modified();
}

void TFormEDMonGroup::ButtonChangeBackdropClick()
{
    if (!ChooseBackdrop(this))
        return;
    // A terrain with frames left here would make FrameTerrain win, and the backdrop just chosen
    // would not be shown.
    DBSystem->PreviewTerrainId = 0;
    LoadPictures();
    Modified();
}

void TFormEDMonGroup::ButtonBattleTestClick()
{
    const TZynMonGroupItem* group = Group();
    if (!group)
        return;
    TFormEDMonGroupBattleTest dialog(window());
    CenterOnOwner(&dialog);
    dialog.GroupId = group->Id;
    if (dialog.exec() == QDialog::Accepted)
        Modified();
}

// ---------------------------------------------------------------------------------------------
// The preview.

void TFormEDMonGroup::LoadPictures()
{
    // Only the pictures of the branch in use are loaded. Those of the other may be out of date,
    // which does no harm as RepaintPreview takes the same branch.
    if (const TZynGroundItem* ground = FrameTerrain()) {
        LoadSheet(BackgroundFrame, ground->BackgroundName, "Frame");
        LoadSheet(ForegroundFrame, ground->ForegroundName, "Frame");
    } else {
        LoadSheet(Backdrop, DBSystem ? DBSystem->PreviewBackdrop : std::string(), "Backdrop");
    }
    const int32_t count = Group() ? std::min(Group()->Members->Count(), kMaxMembers) : 0;
    for (int32_t index = 0; index < count; ++index)
        LoadMemberPicture(index);
    RepaintPreview();
}

void TFormEDMonGroup::LoadMemberPicture(int32_t index)
{
    TCorviaSheet& sheet = MemberSheets[index];
    // The index must be that of an existing member below kMaxMembers, as it selects both the
    // member and its sheet.
    const TZynMonsterItem* monster = MonsterOf(Group()->Members->GetItem(index)->MonsterId);
    if (!monster) {
        sheet.Clear();
        sheet.SetSize(kEDMonGroupMissingMonsterSize, kEDMonGroupMissingMonsterSize);
        return;
    }
    LoadSheet(sheet, monster->PictureName, "Monster");
    // The shift works on the loaded pixels, so it has to follow the load.
    sheet.ShiftHue(monster->Hue);
}

bool TFormEDMonGroup::CompareDrawOrder(const TMonsterOrder& a, const TMonsterOrder& b)
{
    // Lower pictures come later and so are drawn in front. On a tie the higher index comes first:
    // with bottoms 100, 120 and 120 for members 0, 1 and 2 the order is 0, 2, 1.
    return a.Bottom != b.Bottom ? a.Bottom < b.Bottom : a.Index > b.Index;
}

void TFormEDMonGroup::SortDrawOrder()
{
    std::array<TMonsterOrder, kMaxMembers> order{};
    DrawCount = Group() ? std::min(Group()->Members->Count(), kMaxMembers) : 0;
    for (int32_t index = 0; index < DrawCount; ++index) {
        const TZynMonGroupMonsterItem& member = *Group()->Members->GetItem(index);
        // Y is the middle of the picture, so half the height leads to its bottom line: a height of
        // 64 at Y 100 gives 132. The sheet must therefore be loaded before sorting.
        order[index] = {index, member.X, MemberSheets[index].Height() / 2 + member.Y};
    }
    // The order is total, so a stable sort gives the same order; std::sort draws a false
    // out-of-bounds warning from GCC 12 on an array this small.
    std::stable_sort(order.begin(), order.begin() + DrawCount, &TFormEDMonGroup::CompareDrawOrder);
    for (int32_t position = 0; position < DrawCount; ++position)
        DrawOrder[position] = order[position].Index;
}

TRect TFormEDMonGroup::MemberRect(int32_t index) const
{
    const TCorviaSheet& sheet = MemberSheets[index];
    const TMemberPlace place = PlaceMember(*Group(), index, sheet.Width(), sheet.Height());
    // X is the horizontal middle and Bottom the lower edge, with right and bottom exclusive. A
    // sheet of 65 by 48 at X 100 and Bottom 150 gives 68, 102, 133, 150.
    const int32_t left = place.X - sheet.Width() / 2;
    const int32_t top = place.Bottom - sheet.Height();
    return {left, top, left + sheet.Width(), top + sheet.Height()};
}

void TFormEDMonGroup::RepaintPreview()
{
    PreviewBoard.Clear();
    if (const TZynGroundItem* ground = FrameTerrain()) {
        PreviewBoard.DrawSheet(0, 0, BackgroundFrame, BackgroundFrame.GetBoundsRect());
        if (ground->UseForeground)
            PreviewBoard.DrawSheet(0, 0, ForegroundFrame, ForegroundFrame.GetBoundsRect());
    } else {
        PreviewBoard.DrawSheet(0, 0, Backdrop, Backdrop.GetBoundsRect());
    }
    // Sorted anew at each repaint, because a drag changes the bottoms on which the order rests.
    SortDrawOrder();
    for (int32_t position = 0; position < DrawCount; ++position) {
        const int32_t index = DrawOrder[position];
        const TZynMonGroupMonsterItem& member = *Group()->Members->GetItem(index);
        const TZynMonsterItem* monster = MonsterOf(member.MonsterId);
        TCorviaSheet& sheet = MemberSheets[index];
        // The invisible mark takes precedence over the monster's own transparency. Such a member
        // is drawn faintly instead of left out, so it can still be found and selected.
        sheet.Opacity = member.Invisible != 0                  ? kEDMonGroupInvisibleOpacity
                        : monster && monster->Transparent != 0 ? kEDMonGroupTransparentOpacity
                                                               : 255;
        const TRect rect = MemberRect(index);
        PreviewBoard.DrawSheet(rect.Left, rect.Top, sheet, sheet.GetBoundsRect());
        // The frame lies one pixel outside the picture and is drawn right after it, so members
        // further in front may cover parts of it.
        if (index == SelectedMember) {
            const uint16_t white = ColorToBoardPixel(0xFFFFFF);
            const TRect frame = {rect.Left - 1, rect.Top - 1, rect.Right + 1, rect.Bottom + 1};
            FillBoardRect(PreviewBoard, {frame.Left, frame.Top, frame.Right, frame.Top + 1}, white);
            FillBoardRect(PreviewBoard, {frame.Left, frame.Bottom - 1, frame.Right, frame.Bottom}, white);
            FillBoardRect(PreviewBoard, {frame.Left, frame.Top, frame.Left + 1, frame.Bottom}, white);
            FillBoardRect(PreviewBoard, {frame.Right - 1, frame.Top, frame.Right, frame.Bottom}, white);
        }
    }
    // Drawn last, so the message window lies over the members.
    if (FWindow)
        FWindow->Draw(PreviewBoard);
    // This only schedules a paint; the OnPaint handler then copies the finished board.
    FUi->MainArea->viewport()->update();
}

// ---------------------------------------------------------------------------------------------
// The members.

TPoint TFormEDMonGroup::AutoPosition(int32_t index) const
{
    // Needs a group, DBBattle and a loaded sheet for this member, whose size enters the result.
    // The number of members goes in as well, so adding or removing one can shift the places of the
    // others.
    const TZynMonGroupItem& group = *Group();
    const int32_t w = MemberSheets[index].Width();
    const int32_t h = MemberSheets[index].Height();
    const int32_t count = group.Members->Count();
    const int32_t terrain = PreviewTerrain();
    const TZynMonsterItem* monster = MonsterOf(group.Members->GetItem(index)->MonsterId);
    // A picture wider or taller than the screen inverts a range: Clamp then gives its lower
    // bound below it and its upper bound above.
    const int32_t x = Clamp(DBBattle->GetMonsterX(0, 1, terrain, count, index, w / 2), w / 2, kAutoRight - w / 2);
    // The battle's Y is taken as a bottom line and turned into the middle: 150 with a height of 80
    // gives 110, or 78 for a flying monster. The lift comes before the clamp, so it cannot push
    // the middle above h / 2.
    int32_t y = DBBattle->GetMonsterY(0, 1, terrain, count, index) - h / 2;
    if (monster && monster->Flying != 0)
        y -= kFlyingLift;
    return {x, Clamp(y, h / 2, kEDMonGroupLowestBottom - h / 2)};
}

bool TFormEDMonGroup::AlignMembers(bool write)
{
    TZynMonGroupItem& group = *Group();
    bool aligned = true;
    for (int32_t index = 0; index < std::min(group.Members->Count(), kMaxMembers); ++index) {
        TZynMonGroupMonsterItem& member = *group.Members->GetItem(index);
        // Invisible members are neither compared nor moved, so one placed by hand does not make
        // the group count as unaligned.
        if (member.Invisible != 0)
            continue;
        const TPoint place = AutoPosition(index);
        // Compared before writing, so the result tells whether the members stood in their
        // automatic places beforehand. An empty group counts as aligned.
        aligned = aligned && member.X == place.X && member.Y == place.Y;
        if (write) {
            member.X = place.X;
            member.Y = place.Y;
        }
    }
    Modified();
    return aligned;
}

void TFormEDMonGroup::ButtonAddClick()
{
    TZynMonGroupItem* group = Group();
    if (!group || group->Members->Count() >= kMaxMembers || !DBBattle)
        return;
    // Asked before the new member is appended, since the larger count would already change the
    // automatic places.
    const bool aligned = AlignMembers(false);
    TZynMonGroupMonsterItem& member = *group->Members->Append();
    // A member's id is its position + 1, whatever gaps the stored ids left.
    group->Members->Renumber();
    const int32_t row = FUi->MonsterList->ItemIndex();
    const TZynMonsterItem* monster = row >= 0 ? DBMonster->GetItem(row) : nullptr;
    member.MonsterId = monster ? monster->Id : 0;
    SelectedMember = group->Members->Count() - 1;
    // The picture has to be loaded before AutoPosition, which reads its size.
    LoadMemberPicture(SelectedMember);
    const TPoint place = AutoPosition(SelectedMember);
    member.X = place.X;
    member.Y = place.Y;
    // A group that stood in its automatic places is spread again for the new count; one arranged
    // by hand keeps its places, and only the new member is placed.
    if (aligned)
        AlignMembers(true);
    Modified();
}

void TFormEDMonGroup::ButtonDeleteClick()
{
    TZynMonGroupItem* group = Group();
    if (!group || SelectedMember < 0 || SelectedMember >= group->Members->Count())
        return;
    const bool aligned = AlignMembers(false);
    group->Members->RemoveAt(group->Members->GetItem(SelectedMember)->Id);
    group->Members->Renumber();
    // The member that moved up becomes selected, or the new last one: deleting index 2 of three
    // gives min(2, 1) = 1, and deleting the only member gives -1.
    SelectedMember = std::min(SelectedMember, group->Members->Count() - 1);
    // The members after the deleted one have moved down an index, so their sheets are loaded again
    // before AlignMembers uses the sizes.
    LoadPictures();
    if (aligned)
        AlignMembers(true);
    Modified();
}

void TFormEDMonGroup::ButtonDeleteAllClick()
{
    if (!Group())
        return;
    Group()->Members->Clear();
    SelectedMember = -1;
    LoadPictures();
    Modified();
}

void TFormEDMonGroup::ButtonDressClick()
{
    if (Group() && DBBattle)
        AlignMembers(true);
}

void TFormEDMonGroup::ButtonAutoNameClick()
{
    const TZynMonGroupItem* group = Group();
    if (!group)
        return;
    QString name;
    const int32_t count = group->Members->Count();
    std::vector<bool> counted(count, false);
    for (int32_t index = 0; index < count; ++index) {
        if (counted[index])
            continue;
        const int32_t id = group->Members->GetItem(index)->MonsterId;
        int32_t same = 0;
        // Equal monsters are counted together even when others stand between them, and keep the
        // place of the first. Slime, Bat, Slime gives "Slimex2,Bat".
        for (int32_t other = index; other < count; ++other) {
            if (group->Members->GetItem(other)->MonsterId == id) {
                counted[other] = true;
                ++same;
            }
        }
        const TZynMonsterItem* monster = MonsterOf(id);
        // Members without a record or a name add nothing, not even a comma.
        if (!monster || monster->Name.empty())
            continue;
        if (!name.isEmpty())
            name += QLatin1Char(',');
        name += ToQString(monster->Name);
        if (same > 1)
            name += QStringLiteral("x") + QString::number(same);
    }
    // Every character of the code page is one byte.
    const int longest = FUi->OverEdit1->maxLength();
    // The closing hyphen shows that the name was cut and counts towards the limit: with 10
    // characters allowed, "Slimex2,Bat" becomes "Slimex2,B-".
    if (name.size() > longest)
        name = name.left(longest - 1) + QLatin1Char('-');
    // The field's textChanged handler stores the name in the record and renews the row.
    FUi->OverEdit1->setText(name);
}

void TFormEDMonGroup::Menu_InvisibleClick()
{
    TZynMonGroupItem* group = Group();
    if (!group || SelectedMember < 0 || SelectedMember >= group->Members->Count())
        return;
    TZynMonGroupMonsterItem& member = *group->Members->GetItem(SelectedMember);
    member.Invisible = member.Invisible != 0 ? 0 : 1;
    Modified();
}

// ---------------------------------------------------------------------------------------------
// The mouse in the preview.

void TFormEDMonGroup::ReleaseCapture()
{
    // The three fields are cleared together, so a later release of the button finds nothing
    // captured and is ignored. Hiding the hint is left to the callers.
    FCaptured = false;
    FDragging = false;
    FCaptureButton = Qt::NoButton;
}

void TFormEDMonGroup::MainAreaMouseDown(Qt::MouseButton button, int32_t x, int32_t y)
{
    MobileHint1->HideHint();
    if (FCaptured) {
        // The right button cancels a left-button drag.
        if (FDragging && button == Qt::RightButton && Group() && SelectedMember >= 0) {
            TZynMonGroupMonsterItem& member = *Group()->Members->GetItem(SelectedMember);
            member.X = FDragStart.X;
            member.Y = FDragStart.Y;
            RepaintPreview();
            ReleaseCapture();
        }
        // While one button is held, presses of others do not change the selection, so the drag
        // keeps its member.
        return;
    }
    FUi->MainArea->setFocus();
    if (button == Qt::MiddleButton || !Group())
        return;
    // Cleared before the search, so a click beside the members leaves none selected.
    SelectedMember = -1;
    // Runs before the capture is taken, so the script list is still refreshed; the call after a
    // hit skips it.
    UpdateControls();
    SortDrawOrder();
    // Searched against the drawing order, so the frontmost member wins where pictures overlap. The
    // whole rectangle counts, including transparent parts.
    for (int32_t position = DrawCount - 1; position >= 0; --position) {
        const int32_t index = DrawOrder[position];
        const TRect rect = MemberRect(index);
        if (x < rect.Left || x >= rect.Right || y < rect.Top || y >= rect.Bottom)
            continue;
        SelectedMember = index;
        const TZynMonGroupMonsterItem& member = *Group()->Members->GetItem(index);
        FDragStart = {member.X, member.Y};
        FCaptured = true;
        FCaptureButton = button;
        // The right button captures too but does not drag; its release opens the menu.
        FDragging = button == Qt::LeftButton;
        // The hint uses screen coordinates and FLastPointer those of the preview; both then move
        // on in the same steps as the member.
        FHintPosition = QCursor::pos();
        FLastPointer = {x, y};
        UpdateControls();
        RefreshCursorPos();
        return;
    }
}

void TFormEDMonGroup::DummyPaintBox1MouseMove(Qt::KeyboardModifiers shift, int32_t x, int32_t y)
{
    TZynMonGroupItem* group = Group();
    if (!FCaptured || !FDragging || !group || group->AutoAlign != 0 || SelectedMember < 0)
        return;
    TZynMonGroupMonsterItem& member = *group->Members->GetItem(SelectedMember);
    const TPoint before = {member.X, member.Y};
    const int32_t step = shift & Qt::ShiftModifier ? 1 : 4;
    const int32_t half = step / 2;
    // FLastPointer follows the pointer in whole steps. With a step of 4, from 100 to a pointer at
    // 107 it goes to 104 and 108, and the member moves by 8. At a bound it stops with the member,
    // which therefore starts back only when the pointer returns there.
    for (; FLastPointer.X < x - half && member.X < kDragRight; FLastPointer.X += step) {
        member.X += step;
        FHintPosition.rx() += step;
    }
    for (; FLastPointer.X > x + half && member.X > 0; FLastPointer.X -= step) {
        member.X -= step;
        FHintPosition.rx() -= step;
    }
    for (; FLastPointer.Y < y - half && member.Y < kDragBottom; FLastPointer.Y += step) {
        member.Y += step;
        FHintPosition.ry() += step;
    }
    for (; FLastPointer.Y > y + half && member.Y > 0; FLastPointer.Y -= step) {
        member.Y -= step;
        FHintPosition.ry() -= step;
    }
    // The last step may overshoot: from 319 it gives 323, rounded to 324 and clamped to 320.
    // Rounding also applies without a step, so a member at 41 snaps to 40 on the first move unless
    // Shift is held.
    member.X = Clamp(Quantise(member.X, step), 0, kDragRight);
    member.Y = Clamp(Quantise(member.Y, step), 0, kDragBottom);
    const TZynMonsterItem* monster = MonsterOf(member.MonsterId);
    MobileHint1->ShowHint(FHintPosition, ToQString(std::to_string(SelectedMember + 1) + ": " +
                                                   (monster ? monster->Name : std::string()) + "\r" +
                                                   std::to_string(member.X) + ", " + std::to_string(member.Y)));
    // Moves too small to change the place are not reported as a modification.
    if (member.X != before.X || member.Y != before.Y)
        Modified();
}

void TFormEDMonGroup::DummyPaintBox1MouseUp(Qt::MouseButton button, int32_t x, int32_t y)
{
    if (!FCaptured || button != FCaptureButton)
        return;
    MobileHint1->HideHint();
    // Read first, because ReleaseCapture clears the button.
    const bool right = FCaptureButton == Qt::RightButton;
    ReleaseCapture();
    if (!right || !Group() || SelectedMember < 0)
        return;
    const TRect rect = MemberRect(SelectedMember);
    // A held button keeps sending events from outside the preview, so the release must be checked
    // to lie inside it and still on the member.
    const bool inside = x >= 0 && x < kPreviewWidth && y >= 0 && y < kPreviewHeight;
    if (!inside || x < rect.Left || x >= rect.Right || y < rect.Top || y >= rect.Bottom)
        return;
    Menu_Invisible->setChecked(Group()->Members->GetItem(SelectedMember)->Invisible != 0);
    // popup returns at once; the choice arrives later in Menu_InvisibleClick, which checks the
    // selection again.
    PopupMenu1->popup(QCursor::pos());
}
