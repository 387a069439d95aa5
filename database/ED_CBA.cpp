/*
 * Runs the hero battle animation page and the clock of its previews. Construction sets up the
 * tabs, timers and record list but leaves no tab selected; the first showing selects one, and
 * TabControlChange makes its sub-page. Showing a record completes its entries, sets the speed
 * timer's interval, refreshes the sub-page and restarts both counters. From then on the timers
 * advance the counters and StripsMoved tells the sub-page which strips to repaint. EDCBAValues and
 * EDCBAPosition live outside the page, so the next page built can pick up the remembered state.
 */
#include "database/ED_CBA.h"

#include <QRadioButton>
#include <QShowEvent>

#include "TOV_RT/CorviaSheet.h"
#include "TOV_RT/RuntimeData.h"
#include "TOV_RT/ZD_DataBase.h"
#include "controls/ScreenCursors.h"
#include "controls/SmartListBox.h"
#include "controls/TabControl.h"
#include "database/BattleScene.h"
#include "database/ED_CBAExtra.h"
#include "database/ED_CBAStandard.h"
#include "database/ED_CBAWeapon.h"
#include "database/PreviewTimer.h"
#include "events/commands/CommandDialogUtils.h"
#include "platform/GlobalReset.h"
#include "platform/qt/CodePageValidator.h"
#include "platform/qt/QtStrings.h"
#include "ui_ED_CBA.h"

TEDCBAValues EDCBAValues;

namespace {

constexpr uint32_t kEDCBAClipboardFormat = 588;
constexpr int kFixedInterval = 200;
// The smaller the value, the faster the animation; these are the numbers stored in the record.
constexpr int32_t kSlow = 20, kMedium = 14, kFast = 8;
constexpr int32_t kRightHandPose = 2, kLeftHandPose = 3;

TDataListPosition EDCBAPosition;

const GlobalResetEntry kEDCBAReset([] {
    EDCBAPosition = {};
    EDCBAValues = {};
});

const TDataBasePageRegistration kEDCBARegistration(TDataBaseTab::CBA, &MakeDataBasePage<TFormEDCBA>);

using TSubPageClass = std::unique_ptr<TFormDataBaseBase> (*)(TFormEDCBA& page);

// Gives each sub-page constructor the same function type, so that the table below can hold them.
template <class T>
std::unique_ptr<TFormDataBaseBase> MakeSubPage(TFormEDCBA& page)
{
    return std::make_unique<T>(page);
}

struct TSubPageEntry {
    const char* Caption;
    TSubPageClass Class;
};

// The order is the tab order: one index picks the caption, the maker and the slot in FSubPages,
// and it is also what EDCBAValues.Tab remembers.
const TSubPageEntry kSubPages[TFormEDCBA::kSubPageCount] = {
    {"Armes", &MakeSubPage<TFormEDCBAWeapon>},
    {"Poses", &MakeSubPage<TFormEDCBAStandard>},
    {"Modifier les animations", &MakeSubPage<TFormEDCBAExtra>},
};

// The speed a record's value stands for: anything unknown is slow.
int32_t KnownSpeed(int32_t speed) { return speed == kFast || speed == kMedium ? speed : kSlow; }

}  // namespace

void SetUpCBASlotTabs(TTabControl* tabs, int32_t remembered)
{
    tabs->SetTabs({QStringLiteral("1-8"), QStringLiteral("9-16"), QStringLiteral("17-24"), QStringLiteral("25-32")});
    tabs->SetTabIndex(remembered >= 0 && remembered < tabs->Count() ? remembered : 0);
}

// The strip starts at y = row * cell: row 2 with cells of 48 pixels begins at y = 96.
void LoadCBAStrip(TCorviaSheet& sheet, const std::string& picture, const char* folder, int32_t row, int32_t cell)
{
    sheet.LoadFromFileAt(FindMaterialFile(picture, folder, PictureExtensions), {0, row * cell}, false);
}

bool CBAStripShows(const TCorviaSheet& sheet) { return !sheet.IsAreaEmpty(sheet.GetBoundsRect()); }

TFormEDCBA::TFormEDCBA(QWidget* owner)
    : TFormDataListPage(owner, *DBAnimation2, kEDCBAClipboardFormat, EDCBAPosition), FUi(std::make_unique<Ui::TFormEDCBA>())
{
    FUi->setupUi(this);
    QStringList captions;
    for (const TSubPageEntry& entry : kSubPages)
        captions << QString::fromUtf8(entry.Caption);
    FUi->TabControl->SetTabs(captions);
    // The index -1 marks a page not shown yet: showEvent picks a tab only while it is negative.
    FUi->TabControl->SetTabIndex(-1);
    FUi->OverEdit1->setValidator(CodePageValidator());

    connect(FUi->OverEdit1, &QLineEdit::textChanged, this, &TFormEDCBA::RecordNameChange);
    ConnectRadios({FUi->RadioButton1, FUi->RadioButton2, FUi->RadioButton3}, [this](int32_t tag) { SpeedClick(tag); });
    connect(FUi->TabControl, &TTabControl::OnChange, this, &TFormEDCBA::TabControlChange);

    // FillControls sets Timer2's interval, so both timers must exist before a record is shown.
    Timer1 = new TPreviewTimer(this, "Timer1", kFixedInterval);
    connect(Timer1, &QTimer::timeout, this, &TFormEDCBA::Timer1Timer);
    Timer2 = new TPreviewTimer(this, "Timer2", kFixedInterval);
    connect(Timer2, &QTimer::timeout, this, &TFormEDCBA::Timer2Timer);
    CreateRecordList(FUi->DataList, FUi->ButtonMax);
}

TFormEDCBA::~TFormEDCBA()
{
    // A page destroyed before its first showing still has index -1 and leaves the remembered tab
    // alone.
    if (FUi->TabControl->TabIndex() >= 0)
        EDCBAValues.Tab = FUi->TabControl->TabIndex();
    // Members die in reverse order of declaration, so FUi would go before FSubPages; releasing
    // here ends the sub-pages while the page they refer to is still whole.
    ReleaseSubPages();
}

TZynAnimation2Item* TFormEDCBA::Record() const { return Current<TZynAnimation2Item>(); }

TFormDataBaseBase* TFormEDCBA::SubPage() const
{
    const int index = FUi->TabControl->TabIndex();
    return index >= 0 ? FSubPages[index].get() : nullptr;
}

// Ten milliseconds per unit of speed: 8 gives 80, 14 gives 140. An unknown value such as 11 falls
// to 200, matching the slow button that KnownSpeed checks for it.
int TFormEDCBA::SpeedInterval(int32_t speed)
{
    switch (speed) {
    case kFast:
        return 80;
    case kMedium:
        return 140;
    default:
        return kFixedInterval;
    }
}

bool TFormEDCBA::PlaysAtSpeed(int32_t poseId) { return poseId == kRightHandPose || poseId == kLeftHandPose; }

int32_t TFormEDCBA::PoseCounter(int32_t poseId) const { return PlaysAtSpeed(poseId) ? SpeedCounter : FixedCounter; }

void TFormEDCBA::FollowStrips(bool fixedMoves, bool speedMoves)
{
    Timer1->SetMoving(fixedMoves);
    Timer2->SetMoving(speedMoves);
}

// Needs a current record, which it dereferences unchecked.
void TFormEDCBA::FillControls()
{
    TZynAnimation2Item& record = *Record();
    // Ids run from 1, as CBASlotId counts them: the last slot of the last tab is 8 * 3 + 7 + 1 =
    // 32. Creating the absent entries first lets the sub-page find one for each slot.
    for (int32_t id = 1; id <= TZynAnimation2Item::kPoseCount; ++id) {
        record.Poses->GetOrCreate(id);
        record.Weapons->GetOrCreate(id);
    }
    FUi->OverEdit1->setText(ToQString(record.Name));
    CheckRadio({FUi->RadioButton1, FUi->RadioButton2, FUi->RadioButton3}, KnownSpeed(record.Speed));
    UpdateSpeedTimer();
    if (TFormDataBaseBase* page = SubPage())
        page->ShowRecord();
    FixedCounter = 0;
    SpeedCounter = 0;
}

void TFormEDCBA::UpdateSpeedTimer() { Timer2->setInterval(SpeedInterval(Record()->Speed)); }

void TFormEDCBA::SpeedClick(int32_t tag)
{
    // While Updating is set, or without a record, a click changes nothing.
    if (Updating || !Record())
        return;
    Record()->Speed = tag;
    ShowRecord();
    Modified();
}

void TFormEDCBA::showEvent(QShowEvent* event)
{
    TFormDataListPage::showEvent(event);
    // Spontaneous events come from the window system, for instance when a minimized window is
    // restored, and must not choose a tab.
    if (event->spontaneous() || FUi->TabControl->TabIndex() >= 0)
        return;
    const int32_t tab = EDCBAValues.Tab;
    // A remembered tab outside 0 to 2 falls back to the first.
    FUi->TabControl->SetTabIndex(tab >= 0 && tab < kSubPageCount ? tab : 0);
    TabControlChange();
}

void TFormEDCBA::ReleaseSubPages()
{
    for (std::unique_ptr<TFormDataBaseBase>& page : FSubPages)
        page.reset();
}

void TFormEDCBA::TabControlChange()
{
    const int index = FUi->TabControl->TabIndex();
    if (index < 0)
        return;
    FUi->TabControl->setFocus();
    ShowSubPage(*this, FUi->Foundation, FUi->FoundationLayout, FSubPages, static_cast<size_t>(index),
                [&] { return kSubPages[index].Class(*this); });
}

void TFormEDCBA::Timer1Timer()
{
    // The counter advances at every tick, but the signal goes out only when StripMoved reports a
    // new frame, which spares the sub-page needless repaints.
    ++FixedCounter;
    if (StripMoved(FixedCounter))
        emit StripsMoved(false);
}

void TFormEDCBA::Timer2Timer()
{
    ++SpeedCounter;
    if (StripMoved(SpeedCounter))
        emit StripsMoved(true);
}
