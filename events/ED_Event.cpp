/*
 * Edits one event: its name and, for each page, the conditions, appearance, movement, trigger and
 * commands. Controls write into the current tab's page in FEvent as they change; the Show methods
 * copy the other way with FUpdating set, so that the handlers do not take this for the user's
 * input. ShowPage is the full refresh after a change of page. OK and Apply call OnApply first and
 * then save the database if DataBaseChanged says that a dialog opened from here altered it;
 * closing with that flag still set reloads the database from the project.
 */
#include "events/ED_Event.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QPainter>
#include <QScopedValueRollback>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTimer>
#include <QWheelEvent>

#include "TOV_RT/GR_ChipSet.h"
#include "TOV_RT/RecordNames.h"
#include "TOV_RT/Routines.h"
#include "TOV_RT/RuntimeData.h"
#include "TOV_RT/ZD_DataBase.h"
#include "TOV_RT/ZD_Map.h"
#include "controls/BoardCanvas.h"
#include "controls/ImageListEx.h"
#include "events/ED_MoveRoute.h"
#include "events/EvCmdList.h"
#include "events/ScriptList.h"
#include "events/ScriptPage.h"
#include "platform/Clipboard.h"
#include "platform/Errors.h"
#include "platform/Numbers.h"
#include "platform/qt/CodePageValidator.h"
#include "platform/qt/Help.h"
#include "platform/qt/QtStrings.h"
#include "platform/qt/WindowPosition.h"
#include "shell/DataUnit.h"
#include "shell/QtRoutines.h"
#include "shell/RecordBoxes.h"
#include "shell/SelEvChar.h"
#include "shell/SelMusic.h"
#include "shell/SelSwitch.h"
#include "shell/SelVariable.h"
#include "ui_ED_Event.h"

namespace {

constexpr int kHelpContext = 201;
constexpr int32_t kCellWidth = 72;
constexpr int32_t kCellHeight = 128;
constexpr int32_t kFrameWidth = 24;
constexpr int32_t kFrameHeight = 32;
constexpr int32_t kPreviewWidth = 56;
constexpr int32_t kPreviewHeight = 64;
constexpr int32_t kTurning = 5;
constexpr int32_t kCustomRoute = 6;
// The page's tile is an upper-layer tile: its value is this base plus the index.
constexpr int32_t kUpperTileBase = 10000;
constexpr int32_t kUpperTileCount = 144;
constexpr int32_t kTranslucentLevel = 3;
constexpr int32_t kTranslucentOpacity = 160;
// Where the command chooser opens, over the script.
constexpr int kChooserX = 352;
constexpr int kChooserY = 72;

// The stepping animations walk the columns middle, left, middle, right.
constexpr std::array<int32_t, 4> kStepColumns = {1, 0, 1, 2};
constexpr std::array<int32_t, 6> kIntervals = {266, 200, 166, 133, 116, 100};
constexpr std::array<int32_t, 6> kTurningIntervals = {400, 266, 200, 133, 100, 66};

bool StepsColumns(uint8_t animationType) { return animationType == 1 || animationType == 3; }

// Whether the preview shows another frame from one tick to the next.
bool PreviewMoves(const TZynEventPageItem& page)
{
    // A page without a character set shows a tile or nothing, so its animation type does not
    // matter here.
    return !page.CharSetName.empty() && (StepsColumns(page.AnimationType) || page.AnimationType == kTurning);
}

// The initialiser runs when the program's static objects are set up, which registers the factory
// without a call from elsewhere. The comma expression only gives the constant a value.
const bool kRegistered = (RegisterEventEditor([](QWidget* owner) -> std::unique_ptr<TEventEditorWindow> {
                               return std::make_unique<TFormEDEvent>(owner);
                           }),
                           true);

}  // namespace

int32_t PreviewInterval(int32_t speed, bool turning)
{
    // Speeds run from 1 to 6 and index the tables from 0; a stored speed outside that range takes
    // the nearest end. Speed 2 gives 200 ms, or 266 ms when turning.
    const size_t index = static_cast<size_t>(Clamp<int32_t>(speed, 1, 6) - 1);
    return turning ? kTurningIntervals[index] : kIntervals[index];
}

TRect PreviewFrame(const TZynEventPageItem& page, int32_t frame)
{
    // Frame must not be negative, since the step indexes a table of four. For a stepping page with
    // Direction 2, frame 7 gives step 3, column 2 and row 2, so the rectangle starts at (48, 64).
    const int32_t step = frame % 4;
    int32_t column = page.Pattern;
    if (StepsColumns(page.AnimationType))
        column = kStepColumns[static_cast<size_t>(step)];
    // A turning page uses the step as its direction and keeps the column of its Pattern.
    const int32_t row = page.AnimationType == kTurning ? step : page.Direction;
    // A stored step or direction off the cell shows nothing.
    if (column < 0 || column >= kCellWidth / kFrameWidth || row < 0 || row >= kCellHeight / kFrameHeight)
        return {};
    return Bounds(column * kFrameWidth, row * kFrameHeight, kFrameWidth, kFrameHeight);
}

TFormEDEvent::TFormEDEvent(QWidget* owner)
    : TEventEditorWindow(owner), Timer1(new QTimer(this)), FUi(std::make_unique<Ui::TFormEDEvent>())
{
    FUi->setupUi(this);
    setFixedSize(792, 573);
    ScriptList = FUi->ScriptList;
    // The sheet holds one character, three frames wide and four directions high, not the whole
    // picture; LoadGraphic cuts it out.
    GraphicSheet.SetSize(kCellWidth, kCellHeight);
    FPreviewBoard.SetSize(kPreviewWidth, kPreviewHeight);
    FUi->ScrollFrameB->HorzScrollBar().SetVisible(false);
    FUi->ScrollFrameB->VertScrollBar().SetVisible(false);
    FUi->OverEdit1->setValidator(CodePageValidator());
    FUi->Foundation->setExpanding(false);
    if (DataModule1)
        FUi->MenuButtonMusic->SetImages(DataModule1->ImageListEx1);
    FillRecordBox(FUi->ComboBoxAD, DBItem);
    FillRecordBox(FUi->ComboBoxAE, DBPlayer);

    // Ties each check box to its bit in Condition.Flags and to the controls that it enables.
    // ShowConditions and ConditionCheckClick both walk this table; the values themselves are shown
    // by separate code in ShowConditions, so a new condition needs a step there too.
    FConditions = {{
        {FUi->CheckBoxAA, 0x01, {FUi->DashBoxAA, FUi->LabelAA}},
        {FUi->CheckBoxAB, 0x02, {FUi->DashBoxAB, FUi->LabelAB}},
        {FUi->CheckBoxAC, 0x04, {FUi->DashBoxAC, FUi->ComboBoxAC, FUi->DialEditAC, FUi->LabelAC}},
        {FUi->CheckBoxAD, 0x08, {FUi->ComboBoxAD, FUi->LabelAD}},
        {FUi->CheckBoxAE, 0x10, {FUi->ComboBoxAE, FUi->LabelAE}},
        {FUi->CheckBoxAF, 0x20, {FUi->DialEditAF1, FUi->DialEditAF2, FUi->LabelAF1, FUi->LabelAF2}},
        {FUi->CheckBoxAG, 0x40, {FUi->DialEditAG1, FUi->DialEditAG2, FUi->LabelAG1, FUi->LabelAG2}},
    }};

    Action_CtrlTab = new QAction(this);
    Action_CtrlTab->setObjectName("Action_CtrlTab");
    Action_CtrlTab->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab));
    Action_ShiftCtrlTab = new QAction(this);
    Action_ShiftCtrlTab->setObjectName("Action_ShiftCtrlTab");
    // Shift turns Tab into Backtab on some platforms and not on others.
    Action_ShiftCtrlTab->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab)});
    Action_PgUp = new QAction(this);
    Action_PgUp->setObjectName("Action_PgUp");
    Action_PgUp->setShortcut(QKeySequence(Qt::Key_PageUp));
    Action_PgDn = new QAction(this);
    Action_PgDn->setObjectName("Action_PgDn");
    Action_PgDn->setShortcut(QKeySequence(Qt::Key_PageDown));
    addActions({Action_CtrlTab, Action_ShiftCtrlTab, Action_PgUp, Action_PgDn});

    Script = new TScriptPage(this, ScriptList, Converter, TScriptKind::MapEvents);
    // The page is looked up at each call, so the script follows the selected tab without being
    // told. It gets nullptr while no tab has a page.
    Script->Script = [this]() -> TZynEventScriptList* { return CurrentPage() ? &CurrentPage()->Commands : nullptr; };
    Script->RunChooser = [this](TZynEventScriptList& lines, bool edit, bool& dataChanged) {
        return RunChooser(lines, edit, dataChanged);
    };
    Script->OnModified = [this] { SetModified(); };
    Script->OnDataChanged = [this] {
        // The page's commands show the new names.
        DataBaseChanged = true;
        ShowPage();
        SetModified();
    };
    // The lines replace a copied page.
    Script->OnCopied = [this] { UpdatePageButtons(); };
    // The wheel scrolls the focused list wherever the pointer is over the window.
    qApp->installEventFilter(this);

    ConnectControls();
}

TFormEDEvent::~TFormEDEvent()
{
    // Taken out first, so that events sent while the window is torn down no longer pass through
    // eventFilter.
    qApp->removeEventFilter(this);
    // The name box reports leaving it while it is destroyed, after this window is gone.
    disconnect(FUi->OverEdit1, nullptr, this, nullptr);
}

void TFormEDEvent::ConnectControls()
{
    connect(FUi->ButtonNewPage, &QPushButton::clicked, this, &TFormEDEvent::ButtonNewPageClick);
    connect(FUi->ButtonCopyPage, &QPushButton::clicked, this, &TFormEDEvent::ButtonCopyPageClick);
    connect(FUi->ButtonPastePage, &QPushButton::clicked, this, &TFormEDEvent::ButtonPastePageClick);
    connect(FUi->ButtonDeletePage, &QPushButton::clicked, this, &TFormEDEvent::ButtonDeletePageClick);
    connect(FUi->Foundation, &QTabBar::currentChanged, this, &TFormEDEvent::FoundationChange);
    connect(Action_CtrlTab, &QAction::triggered, this, &TFormEDEvent::Action_CtrlTabExecute);
    connect(Action_ShiftCtrlTab, &QAction::triggered, this, &TFormEDEvent::Action_ShiftCtrlTabExecute);
    connect(Action_PgUp, &QAction::triggered, this, &TFormEDEvent::Action_PgUpExecute);
    connect(Action_PgDn, &QAction::triggered, this, &TFormEDEvent::Action_PgDnExecute);
    connect(FUi->OverEdit1, &QLineEdit::textChanged, this, &TFormEDEvent::OverEdit1Change);
    connect(FUi->OverEdit1, &QLineEdit::editingFinished, this, &TFormEDEvent::OverEdit1Exit);

    // The boxes share one handler, which reads them all again, so it need not know which one was
    // clicked.
    for (const TConditionControls& condition : FConditions)
        connect(condition.Box, &QCheckBox::toggled, this, &TFormEDEvent::ConditionCheckClick);
    connect(FUi->DashBoxAA, &TDashBox::OnClick, this, &TFormEDEvent::DashBoxAAClick);
    connect(FUi->DashBoxAB, &TDashBox::OnClick, this, &TFormEDEvent::DashBoxABClick);
    connect(FUi->DashBoxAC, &TDashBox::OnClick, this, &TFormEDEvent::DashBoxACClick);

    // Each control stores its value into the current page; some also refresh what depends on it.
    const auto onChange = [this](auto* control, auto signal, auto store) {
        // The generic lambda passes on whatever the signal carries, so one helper serves signals
        // with an index, a checked state or no value.
        connect(control, signal, this, [this, store](auto... value) {
            if (FUpdating)
                return;
            // Needs a current page: FormShow sees to it that there is one, and
            // ButtonDeletePageClick keeps the last.
            store(*CurrentPage(), value...);
            SetModified();
        });
    };
    // QComboBox::activated is sent only for a choice by the user, not for setCurrentIndex.
    // QCheckBox::toggled is also sent when code changes the state, which is why the FUpdating test
    // matters.
    onChange(FUi->ComboBoxAC, &QComboBox::activated,
             [](TZynEventPageItem& page, int index) { page.Condition.CompareOp = index; });
    onChange(FUi->DialEditAC, &TDialEdit::OnChange,
             [this](TZynEventPageItem& page) { page.Condition.VariableValue = FUi->DialEditAC->Value(); });
    onChange(FUi->ComboBoxAD, &QComboBox::activated, [this](TZynEventPageItem& page, int) {
        page.Condition.ItemId = ChosenRecordId(FUi->ComboBoxAD, page.Condition.ItemId);
    });
    onChange(FUi->ComboBoxAE, &QComboBox::activated, [this](TZynEventPageItem& page, int) {
        page.Condition.HeroId = ChosenRecordId(FUi->ComboBoxAE, page.Condition.HeroId);
    });
    // Changing the minutes or the seconds stores the time both show: a limit whose minutes lie
    // past the edit's bound is kept until then, and is then written as it was shown.
    const auto timer = [&](TDialEdit* minutes, TDialEdit* seconds, int32_t TZynEventCondition::*limit) {
        for (TDialEdit* edit : {minutes, seconds})
            onChange(edit, &TDialEdit::OnChange, [minutes, seconds, limit](TZynEventPageItem& page) {
                // 2 minutes and 30 seconds are stored as 150, which ShowConditions splits again by
                // 60.
                page.Condition.*limit = minutes->Value() * 60 + seconds->Value();
            });
    };
    timer(FUi->DialEditAF1, FUi->DialEditAF2, &TZynEventCondition::Timer1Seconds);
    timer(FUi->DialEditAG1, FUi->DialEditAG2, &TZynEventCondition::Timer2Seconds);

    onChange(FUi->CheckBoxB, &QCheckBox::toggled, [this](TZynEventPageItem& page, bool checked) {
        page.Transparent = checked;
        FUi->ScrollFrameB->viewport()->update();
    });
    // The frequency box and the route button depend on the move type, so the settings are shown
    // again after it is stored.
    onChange(FUi->ComboBoxC1, &QComboBox::activated, [this](TZynEventPageItem& page, int index) {
        page.MoveType = static_cast<uint8_t>(index);
        ShowPageSettings();
    });
    // Frequencies are stored from 1 while the box counts from 0; ShowPageSettings takes the 1 off
    // again. The move speed is handled likewise.
    onChange(FUi->ComboBoxC2, &QComboBox::activated, [this](TZynEventPageItem& page, int index) {
        page.MoveFrequency = index + 1;
        ShowPageSettings();
    });
    onChange(FUi->ComboBoxD, &QComboBox::activated,
             [](TZynEventPageItem& page, int index) { page.Trigger = static_cast<uint8_t>(index); });
    onChange(FUi->ComboBoxE, &QComboBox::activated,
             [](TZynEventPageItem& page, int index) { page.Layer = static_cast<uint8_t>(index); });
    onChange(FUi->CheckBoxE, &QCheckBox::toggled,
             [](TZynEventPageItem& page, bool checked) { page.Overlap = checked; });
    onChange(FUi->ComboBoxF, &QComboBox::activated, [this](TZynEventPageItem& page, int index) {
        // The turning preview starts from the direction shown.
        if (index == kTurning && page.AnimationType != kTurning)
            AnimationFrame = page.Direction;
        page.AnimationType = static_cast<uint8_t>(index);
        UpdateAnimationTimer();
    });
    onChange(FUi->ComboBoxG, &QComboBox::activated, [this](TZynEventPageItem& page, int index) {
        page.MoveSpeed = index + 1;
        UpdateAnimationTimer();
    });

    connect(FUi->ButtonB, &QPushButton::clicked, this, &TFormEDEvent::ButtonBClick);
    connect(FUi->ButtonC, &QPushButton::clicked, this, &TFormEDEvent::ButtonCClick);
    connect(FUi->ScrollFrameB, &TScrollFrame::OnDblClick, this, &TFormEDEvent::ButtonBClick);
    connect(FUi->ScrollFrameB, &TScrollFrame::OnPaint, this, &TFormEDEvent::PaintPreview);
    connect(Timer1, &QTimer::timeout, this, &TFormEDEvent::Timer1Timer);

    connect(FUi->MenuButtonMusic, &TMenuButton::OnClick, this, &TFormEDEvent::MenuButtonMusicClick);
    connect(FUi->ButtonOk, &QPushButton::clicked, this, &TFormEDEvent::ButtonOkClick);
    connect(FUi->ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(FUi->ButtonApply, &QPushButton::clicked, this, &TFormEDEvent::ButtonApplyClick);
    connect(FUi->ButtonHelp, &QPushButton::clicked, this, &TFormEDEvent::ButtonHelpClick);
}

void TFormEDEvent::SetApplyEnabled(bool enabled) { FUi->ButtonApply->setEnabled(enabled); }

void TFormEDEvent::SetModified() { SetApplyEnabled(true); }

void TFormEDEvent::showEvent(QShowEvent* event)
{
    TEventEditorWindow::showEvent(event);
    // A window gets a show event again when it is restored. Running FormShow twice would add the
    // id to the title a second time and go back to the first tab.
    if (FShown)
        return;
    FShown = true;
    FormShow();
    FUi->OverEdit1->setFocus();
}

void TFormEDEvent::FormShow()
{
    // Filled before ShowPage, which is the first to refresh the script.
    Converter.EventId = EventId;
    Converter.Event = &FEvent;
    Converter.MapTree = MapTree;
    Converter.Map = Map;
    {
        // Without this, setting the text would run OverEdit1Change, which enables Apply and marks
        // the name as edited.
        const QScopedValueRollback updating(FUpdating, true);
        FUi->OverEdit1->setText(ToQString(FEvent.Name));
    }
    // The id has at least four digits: event 7 adds " - ID:0007".
    setWindowTitle(windowTitle() + ToQString(Format(" - ID:%.4d", EventId)));
    // Every event has a first page; one read without any gets a new one rather than no tab.
    // One whose ids leave gaps keeps them: showing adds no page.
    if (FEvent.Pages.Count() == 0)
        FEvent.Pages.Append();
    {
        // Removing and adding tabs would otherwise send currentChanged, and each one would run a
        // full ShowPage on a half-built row of tabs. The single ShowPage below takes their place.
        const QSignalBlocker blocker(FUi->Foundation);
        while (FUi->Foundation->count() > 0)
            FUi->Foundation->removeTab(0);
        // A tab per page by position: a page's ids may leave gaps (a map made elsewhere).
        for (int32_t row = 0; row < kMaxPages && row < FEvent.Pages.Count(); ++row)
            FUi->Foundation->addTab(QString::number(row + 1));
        FUi->Foundation->setCurrentIndex(0);
    }
    ShowPage();
}

// Tabs and pages match by position, not by id. Most handlers use the answer without a test and
// rely on the event keeping at least one page; the timer and the script test it.
TZynEventPageItem* TFormEDEvent::CurrentPage() const
{
    const int index = FUi->Foundation->currentIndex();
    return index >= 0 && index < FEvent.Pages.Count() ? FEvent.Pages.GetItem(index) : nullptr;
}

void TFormEDEvent::ShowPage()
{
    UpdatePageButtons();
    ShowConditions();
    ShowPageSettings();
    RefreshScript();
    LoadGraphic();
}

void TFormEDEvent::UpdatePageButtons()
{
    const int32_t count = FEvent.Pages.Count();
    FUi->ButtonNewPage->setEnabled(count < kMaxPages);
    FUi->ButtonCopyPage->setEnabled(true);
    // Depends on the clipboard as well as on the page count, so it is refreshed after the script
    // copies lines too.
    FUi->ButtonPastePage->setEnabled(count < kMaxPages && Clipboard().HasFormat(kClipboardEventPage));
    FUi->ButtonDeletePage->setEnabled(count > 1);
}

void TFormEDEvent::ShowConditions()
{
    // setChecked sends toggled when the state changes. Without the guard, ConditionCheckClick
    // would rebuild the flags from boxes of which only some are set yet.
    const QScopedValueRollback updating(FUpdating, true);
    const TZynEventCondition& condition = CurrentPage()->Condition;
    for (const TConditionControls& row : FConditions) {
        const bool on = (condition.Flags & row.Bit) != 0;
        row.Box->setChecked(on);
        for (QWidget* control : row.Controls)
            EnableControls(on, {control});
    }
    // Disabled boxes stay empty.
    if (condition.Flags & 0x01)
        FUi->DashBoxAA->SetText(ToQString(SwitchName(condition.SwitchAId)));
    if (condition.Flags & 0x02)
        FUi->DashBoxAB->SetText(ToQString(SwitchName(condition.SwitchBId)));
    if (condition.Flags & 0x04) {
        FUi->DashBoxAC->SetText(ToQString(VariableName(condition.VariableId)));
        FUi->DialEditAC->SetValue(condition.VariableValue);
        FUi->ComboBoxAC->setCurrentIndex(condition.CompareOp);
    }
    // The record found goes only to the box: the page keeps its stored id until the user chooses a
    // line. The hero below works the same way.
    if (condition.Flags & 0x08)
        ShowRecordId(FUi->ComboBoxAD, RecordIdOrFirst(DBItem, condition.ItemId));
    if (condition.Flags & 0x10)
        ShowRecordId(FUi->ComboBoxAE, RecordIdOrFirst(DBPlayer, condition.HeroId));
    if (condition.Flags & 0x20) {
        // A limit of 150 seconds shows as 2 and 30.
        FUi->DialEditAF1->SetValue(condition.Timer1Seconds / 60);
        FUi->DialEditAF2->SetValue(condition.Timer1Seconds % 60);
    }
    if (condition.Flags & 0x40) {
        FUi->DialEditAG1->SetValue(condition.Timer2Seconds / 60);
        FUi->DialEditAG2->SetValue(condition.Timer2Seconds % 60);
    }
}

void TFormEDEvent::ConditionCheckClick()
{
    if (FUpdating)
        return;
    // Rebuilt from nothing, so a bit without a check box is dropped at the first click.
    uint8_t flags = 0;
    for (const TConditionControls& row : FConditions)
        if (row.Box->isChecked())
            flags |= row.Bit;
    CurrentPage()->Condition.Flags = flags;
    // Fills the controls just enabled. Unchecking a box clears only its bit: the values stay in
    // the page and come back when it is checked again.
    ShowConditions();
    SetModified();
}

// Runs a switch or variable picker on an id inside the current page. Id is a reference into that
// page, so the page must stay in place while the dialog is open. TPicker needs ItemId, which goes
// in and out, and DataChanged.
template <class TPicker>
void TFormEDEvent::PickCondition(int32_t& id)
{
    TPicker picker(this);
    CenterOnOwner(&picker);
    picker.ItemId = id;
    if (picker.exec() == QDialog::Accepted) {
        id = picker.ItemId;
        SetModified();
    }
    // Tested apart from the result: names changed in the picker count even when the choice itself
    // was cancelled.
    if (picker.DataChanged) {
        // The new names also show in the page's commands.
        DataBaseChanged = true;
        ShowPage();
        SetModified();
    }
    // Shows the name of the newly chosen record, which is needed after a plain OK, where ShowPage
    // has not run.
    ShowConditions();
}

void TFormEDEvent::DashBoxAAClick() { PickCondition<TFormSelSwitch>(CurrentPage()->Condition.SwitchAId); }
void TFormEDEvent::DashBoxABClick() { PickCondition<TFormSelSwitch>(CurrentPage()->Condition.SwitchBId); }
void TFormEDEvent::DashBoxACClick() { PickCondition<TFormSelVariable>(CurrentPage()->Condition.VariableId); }

void TFormEDEvent::ShowPageSettings()
{
    const QScopedValueRollback updating(FUpdating, true);
    const TZynEventPageItem& page = *CurrentPage();
    FUi->CheckBoxB->setChecked(page.Transparent != 0);
    FUi->ComboBoxC1->setCurrentIndex(page.MoveType);
    const bool moves = page.MoveType != 0;
    // A page that does not move leaves its frequency box disabled, and the stored frequency is
    // kept in the page without being shown.
    EnableControls(moves, {FUi->LabelC2, FUi->ComboBoxC2});
    if (moves)
        FUi->ComboBoxC2->setCurrentIndex(page.MoveFrequency - 1);
    // The route editor can be opened only for the move type that follows the page's own route.
    FUi->ButtonC->setEnabled(page.MoveType == kCustomRoute);
    FUi->ComboBoxD->setCurrentIndex(page.Trigger);
    FUi->ComboBoxE->setCurrentIndex(page.Layer);
    FUi->CheckBoxE->setChecked(page.Overlap != 0);
    const bool character = !page.CharSetName.empty();
    // A page without a character set has no animation to choose, so the box is disabled and not
    // given a line.
    EnableControls(character, {FUi->ComboBoxF});
    if (character)
        FUi->ComboBoxF->setCurrentIndex(page.AnimationType);
    FUi->ComboBoxG->setCurrentIndex(page.MoveSpeed - 1);
    UpdateAnimationTimer();
}

void TFormEDEvent::UpdateAnimationTimer()
{
    const TZynEventPageItem& page = *CurrentPage();
    // Set even when the timer stays stopped, so that a later start already has the right interval.
    Timer1->setInterval(PreviewInterval(page.MoveSpeed, page.AnimationType == kTurning));
    // A still preview needs no ticks: an idle window costs nothing.
    if (!PreviewMoves(page))
        Timer1->stop();
    else if (!Timer1->isActive())
        Timer1->start();
}

void TFormEDEvent::RefreshScript()
{
    const QScopedValueRollback updating(FUpdating, true);
    Script->RefreshScript();
}

void TFormEDEvent::LoadGraphic()
{
    const TZynEventPageItem& page = *CurrentPage();
    // Reckoned wide: an index far out of range only misses the picture.
    const int64_t index = page.CharIndex;
    const TPoint origin{static_cast<int32_t>(index % 4 * kCellWidth),
                        static_cast<int32_t>(std::clamp<int64_t>(index / 4 * kCellHeight, INT32_MIN, INT32_MAX))};
    GraphicSheet.LoadFromFileAt(FindMaterialFile(page.CharSetName, "CharSet", PictureExtensions), origin, false);
    FUi->ScrollFrameB->viewport()->update();
}

void TFormEDEvent::DrawPreview(TCorviaBoard& board)
{
    board.SetSize(kPreviewWidth, kPreviewHeight);
    const TZynEventPageItem& page = *CurrentPage();
    // Null without a map, or when the map has no tile set. A tile page then takes the sheet's path
    // below instead of drawing a tile.
    TZynChipSetGraphic* tiles = Map && Map->ChipSetGraphic->ChipSet ? Map->ChipSetGraphic.get() : nullptr;
    if (!page.CharSetName.empty() || !tiles) {
        FillBoardRect(board, {0, 0, kPreviewWidth, kPreviewHeight}, GraphicSheet.HighPalette[0]);
        GraphicSheet.Transparent = true;
        GraphicSheet.Opacity = page.Transparent ? kTranslucentOpacity : 255;
        const TRect frame = PreviewFrame(page, AnimationFrame);
        // An empty rectangle means that there is no such frame, and only the background shows. A
        // frame is drawn at twice its size, 48 by 64, which leaves 4 pixels on either side of the
        // 56-pixel board.
        if (frame.Width() > 0)
            board.StretchDrawSheet(Bounds(4, 0, 2 * kFrameWidth, 2 * kFrameHeight), GraphicSheet, frame);
        return;
    }
    FillBoardRect(board, {0, 0, kPreviewWidth, kPreviewHeight}, tiles->Sheet.HighPalette[0]);
    tiles->SetTransparent(true);
    if (page.Transparent)
        tiles->SetTranslucency(kTranslucentLevel);
    // An index outside the upper-layer tiles leaves just the background. The offsets 12 and 16
    // centre 32 pixels in 56 by 64.
    if (page.CharIndex >= 0 && page.CharIndex < kUpperTileCount)
        tiles->DrawTile(board, 12, 16, 32, false, kUpperTileBase + page.CharIndex, 0);
    // This graphic belongs to the map, not to the window, so both settings are put back after
    // drawing.
    tiles->SetTranslucency(0);
    tiles->SetTransparent(false);
}

void TFormEDEvent::PaintPreview(QPainter& canvas)
{
    // Runs inside a paint event, and Qt does not support exceptions that leave an event handler. A
    // failed drawing leaves the canvas as it is until the next repaint.
    try {
        DrawPreview(FPreviewBoard);
        DrawBoardTo(canvas, FPreviewBoard, 0, 0);
    } catch (const std::exception&) {
    }
}

void TFormEDEvent::Timer1Timer()
{
    // Counts on without wrapping; PreviewFrame takes the remainder by four.
    ++AnimationFrame;
    // Only a character set moves with the frame: a tile or nothing would be repainted unchanged.
    const TZynEventPageItem* page = CurrentPage();
    if (page && !page->CharSetName.empty())
        FUi->ScrollFrameB->viewport()->update();
}

void TFormEDEvent::ButtonBClick()
{
    TZynEventPageItem& page = *CurrentPage();
    TFormSelEvChar picker(this);
    PlaceOnOwner(&picker, 24, 88);
    if (Map)
        picker.ChipSetGraphic = Map->ChipSetGraphic.get();
    // CharIndex means a tile when the page has no character set and a character otherwise, so it
    // goes into the picker's field of that kind. The index is read back below by the same rule.
    picker.Name = page.CharSetName;
    (page.CharSetName.empty() ? picker.TileIndex : picker.CharIndex) = page.CharIndex;
    picker.Direction = page.Direction;
    picker.Pattern = page.Pattern;
    if (picker.exec() != QDialog::Accepted)
        return;
    // Must be read before CharSetName is overwritten, since the empty name is what marks a tile.
    const bool wasTile = page.CharSetName.empty();
    const bool isTile = picker.Name.empty();
    page.CharSetName = picker.Name;
    page.CharIndex = isTile ? picker.TileIndex : picker.CharIndex;
    page.Direction = static_cast<uint8_t>(picker.Direction);
    page.Pattern = picker.Pattern;
    // A character stands beside the hero, a tile lies under him; neither keeps the other's animation.
    if (wasTile != isTile) {
        // Only the layer usual for the old kind is swapped: a character on layer 1 that becomes a
        // tile goes to 0, and a tile on 0 that becomes a character goes to 1. Other layers stay as
        // the user set them.
        const uint8_t from = isTile ? 1 : 0;
        if (page.Layer == from)
            page.Layer = 1 - from;
        page.AnimationType = 0;
    }
    ShowPageSettings();
    // The new picture starts its animation from the first step.
    AnimationFrame = 0;
    LoadGraphic();
    SetModified();
}

void TFormEDEvent::ButtonCClick()
{
    TZynEventPageItem& page = *CurrentPage();
    TFormEDMoveRoute editor(this);
    PlaceOnOwner(&editor, 24, 40);
    editor.FromEventEditor = true;
    editor.GraphicName = page.CharSetName;
    // A tile's index would name some unrelated character, so a page without a character set passes
    // 0.
    editor.GraphicIndex = page.CharSetName.empty() ? 0 : page.CharIndex;
    editor.Frequency = page.MoveFrequency;
    // The editor works on its own route and the page takes it over only on OK, so Cancel leaves
    // the page's route and frequency alone.
    editor.Route.Assign(page.MoveRoute);
    if (editor.exec() == QDialog::Accepted) {
        page.MoveFrequency = editor.Frequency;
        page.MoveRoute.Assign(editor.Route);
        SetModified();
        ShowPageSettings();
    }
    // As in PickCondition, changed names count whether or not the route was accepted.
    if (editor.DataChanged) {
        DataBaseChanged = true;
        ShowPage();
        SetModified();
    }
}

// Adds a page behind the current one and selects it. Callers give exactly one source: whole is
// taken over entirely, while settings lends its appearance and behaviour but neither its
// conditions nor its commands. Settings points into FEvent.Pages and is still read after the
// insertion, so the list must keep its pages in place.
void TFormEDEvent::InsertPageAfterCurrent(TZynEventPageItem* settings, TZynEventPageItem* whole)
{
    if (FEvent.Pages.Count() >= kMaxPages)
        return;
    TZynEventPageItem* added = FEvent.Pages.InsertBefore(FUi->Foundation->currentIndex() + 1);
    // A page's id is its tab's number: ids that left gaps are closed.
    FEvent.Pages.Renumber();
    if (whole) {
        added->Assign(*whole);
    } else {
        added->CharSetName = settings->CharSetName;
        added->CharIndex = settings->CharIndex;
        added->Direction = settings->Direction;
        added->Pattern = settings->Pattern;
        added->Transparent = settings->Transparent;
        added->MoveType = settings->MoveType;
        added->MoveFrequency = settings->MoveFrequency;
        added->Trigger = settings->Trigger;
        added->Layer = settings->Layer;
        added->Overlap = settings->Overlap;
        added->AnimationType = settings->AnimationType;
        added->MoveSpeed = settings->MoveSpeed;
        added->MoveRoute.Assign(settings->MoveRoute);
    }
    // Tabs carry nothing but their number, so the new one goes at the end wherever the page went.
    // With three tabs and the first selected, tab 4 is added and tab 2, the new page, is selected.
    FUi->Foundation->addTab(QString::number(FUi->Foundation->count() + 1));
    SelectTab(FUi->Foundation->currentIndex() + 1);
    ShowPage();
    SetModified();
}

// Moves the selection without running FoundationChange; the caller has to refresh the page itself,
// once its own changes are complete.
void TFormEDEvent::SelectTab(int index)
{
    const QSignalBlocker blocker(FUi->Foundation);
    FUi->Foundation->setCurrentIndex(index);
}

void TFormEDEvent::ButtonNewPageClick() { InsertPageAfterCurrent(CurrentPage(), nullptr); }

void TFormEDEvent::ButtonCopyPageClick()
{
    CurrentPage()->CopyToClipboard(kClipboardEventPage);
    // Among the rest this refreshes the buttons, so that Paste becomes available for the page just
    // copied.
    ShowPage();
}

void TFormEDEvent::ButtonPastePageClick()
{
    // The clipboard may have taken command lines since the button was enabled.
    if (!Clipboard().HasFormat(kClipboardEventPage)) {
        UpdatePageButtons();
        return;
    }
    // A block that does not decode gives a new default page.
    TZynEventPageItem scratch(1);
    try {
        scratch.PasteFromClipboard(kClipboardEventPage);
    } catch (const EReadError&) {
        // Reading may have filled some fields before it failed, so they are all set back.
        scratch.Reset();
    }
    InsertPageAfterCurrent(nullptr, &scratch);
}

void TFormEDEvent::ButtonDeletePageClick()
{
    const int32_t count = FEvent.Pages.Count();
    // The last page is never removed, because the handlers count on a current one.
    if (count < 2)
        return;
    const int index = FUi->Foundation->currentIndex();
    // The page's id is passed, not the tab's index: the two differ when ids leave gaps. Renumber
    // closes these gaps afterwards.
    FEvent.Pages.RemoveAt(CurrentPage()->Id);
    FEvent.Pages.Renumber();
    {
        const QSignalBlocker blocker(FUi->Foundation);
        // Drops the last tab, not the selected one, so the numbers stay in order: removing page 2
        // of 4 leaves tabs 1, 2 and 3.
        FUi->Foundation->removeTab(FUi->Foundation->count() - 1);
    }
    // The page that moved up takes the place of the removed one. After removing the last of four,
    // index 3 is past the end and becomes 2.
    SelectTab(std::min(index, FUi->Foundation->count() - 1));
    ShowPage();
    SetModified();
}

void TFormEDEvent::FoundationChange()
{
    FUi->Foundation->setFocus();
    ShowPage();
}

// Goes round at both ends.
void TFormEDEvent::StepPage(int step)
{
    // Done before the tab changes: if the name box had the focus, it reports editingFinished and
    // OverEdit1Exit runs while the old page is still the current one.
    FUi->Foundation->setFocus();
    const int count = FUi->Foundation->count();
    if (count < 2)
        return;
    // Count is added so that the remainder cannot be negative: with four tabs, one step back from
    // the first gives (0 - 1 + 4) % 4 = 3.
    SelectTab((FUi->Foundation->currentIndex() + step + count) % count);
    // SelectTab blocks the tab bar's signal, so its handler is called by hand.
    FoundationChange();
}

void TFormEDEvent::Action_CtrlTabExecute() { StepPage(1); }

void TFormEDEvent::Action_ShiftCtrlTabExecute() { StepPage(-1); }

void TFormEDEvent::OverEdit1Change()
{
    if (FUpdating)
        return;
    // The name is stored at each change of the text, but the script is refreshed only on leaving
    // the box; FNameEdited remembers that this is due.
    FEvent.Name = ToStdString(FUi->OverEdit1->text());
    SetModified();
    FNameEdited = true;
}

void TFormEDEvent::OverEdit1Exit()
{
    // Commands that name this event show its new name.
    if (!FNameEdited)
        return;
    RefreshScript();
    FNameEdited = false;
}

// Without a database there is nothing to save, which counts as success.
bool TFormEDEvent::SaveDataBase() { return !DBDataBase || DBDataBase->SaveToProject(); }

void TFormEDEvent::ButtonOkClick()
{
    if (OnApply)
        OnApply(this);
    if (DataBaseChanged) {
        // The stored event may already name the new switches: stay open rather than drop them.
        if (!SaveDataBase()) {
            // Apply is enabled again, and DataBaseChanged stays set, so the save can be tried once
            // more.
            SetModified();
            return;
        }
        // Has to be cleared before accept, because done would otherwise reload the database that
        // was just saved.
        DataBaseChanged = false;
    }
    accept();
}

void TFormEDEvent::ButtonApplyClick()
{
    if (OnApply)
        OnApply(this);
    if (DataBaseChanged) {
        // A failed save leaves Apply enabled and the flag set, so the next click saves again.
        if (!SaveDataBase())
            return;
        DataBaseChanged = false;
    }
    SetApplyEnabled(false);
}

// Reached through both accept and reject, which makes it the one place for closing work.
void TFormEDEvent::done(int result)
{
    TEventEditorWindow::done(result);
    if (QWidget* owner = parentWidget())
        owner->repaint();
    // Names changed by a picker and never saved are dropped with the rest.
    if (DataBaseChanged && DBDataBase) {
        // This runs after Cancel, and also after an Apply whose save failed, if the window is then
        // closed without OK.
        DBDataBase->LoadFromProject();
        DataBaseChanged = false;
    }
}

void TFormEDEvent::MenuButtonMusicClick()
{
    TFormSelMusic player(this);
    player.BrowseOnly = true;
    PlaceOnOwner(&player, 8, 176);
    player.exec();
}

void TFormEDEvent::ButtonHelpClick() { ShowHelp(kHelpContext, this); }

bool TFormEDEvent::eventFilter(QObject* watched, QEvent* event)
{
    // The filter sits on the application and sees the events of all its windows. Dialogs opened
    // from here are windows of their own, so their wheel events pass on unchanged.
    if (event->type() == QEvent::Wheel)
        if (const auto* widget = qobject_cast<const QWidget*>(watched); widget && widget->window() == this)
            return Script->FormMouseWheel(static_cast<const QWheelEvent&>(*event));
    return TEventEditorWindow::eventFilter(watched, event);
}

bool TFormEDEvent::RunChooser(TZynEventScriptList& lines, bool edit, bool& dataChanged)
{
    TFormEvCmdList chooser(this);
    PlaceOnOwner(&chooser, kChooserX, kChooserY);
    // The chooser gets the same event and map that FormShow gave the converter. Event points at
    // FEvent itself, so the chooser sees edits that have not been applied yet.
    chooser.EventId = EventId;
    chooser.Event = &FEvent;
    chooser.MapTree = MapTree;
    chooser.Map = Map;
    // The result is kept until the window has been activated again.
    const bool done = RunScriptChooser(chooser, lines, edit, dataChanged);
    // The dialog and the chooser close at once, or the dialog's owner was never shown: the
    // window manager may then activate no window at all.
    activateWindow();
    return done;
}

void TFormEDEvent::Action_PgUpExecute()
{
    // With the focus elsewhere, the first press only moves it to the script; the list scrolls from
    // the second press on. Page Down behaves the same way.
    if (ScriptList->hasFocus())
        ScriptList->PageUp();
    ScriptList->setFocus();
}

void TFormEDEvent::Action_PgDnExecute()
{
    if (ScriptList->hasFocus())
        ScriptList->PageDown();
    ScriptList->setFocus();
}
