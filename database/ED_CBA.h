#pragma once
// The page of the hero battle animations ("Animations des héros"): each record a battle
// character set with its name, its speed, 32 poses and 32 weapon animations. The poses and
// weapons are edited on three sub-pages, of which only the selected one exists; they read the
// page's record and its two tick counters and report their changes through the page.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "database/DataBaseBase.h"

class TCorviaSheet;
class TPreviewTimer;
class TTabControl;
class TZynAnimation2Item;
namespace Ui { class TFormEDCBA; }

// What the page and its sub-pages remember for the whole run.
struct TEDCBAValues {
    int32_t Tab = 0;         // the sub-page
    int32_t WeaponTab = 0;   // the tab of "Armes"
    int32_t PoseTab = 0;     // the tab of "Poses"
    int32_t HandMode = 0;    // the hand holding the weapon in the previews of "Armes"
    int32_t ExtraPose = 0;   // the pose of "Modifier les animations"
};
extern TEDCBAValues EDCBAValues;

// What the sub-pages "Armes" and "Poses" share: eight slots on each of four tabs, slot i of
// tab t standing for entry 8 t + i + 1.
constexpr int32_t kCBASlotCount = 8;
constexpr int32_t CBASlotId(int32_t tab, int32_t slot) { return kCBASlotCount * tab + slot + 1; }
// The four tabs, with the remembered one (0 outside them) selected.
void SetUpCBASlotTabs(TTabControl* tabs, int32_t remembered);
// Strip Row, Cell pixels high, of a picture of Folder into Sheet; a missing or unreadable
// picture leaves it cleared.
void LoadCBAStrip(TCorviaSheet& sheet, const std::string& picture, const char* folder, int32_t row, int32_t cell);
// False for a cleared strip: drawn transparent, it shows the same at every frame.
bool CBAStripShows(const TCorviaSheet& sheet);

class TFormEDCBA : public TFormDataListPage {
    Q_OBJECT

public:
    static constexpr int kSubPageCount = 3;

    explicit TFormEDCBA(QWidget* owner);
    // Remembers the sub-page's tab.
    ~TFormEDCBA() override;

    // F4 and F5 leave this page's record as it is.
    void PreviousRecord() override {}
    void NextRecord() override {}

    // The record shown, nullptr before the first.
    TZynAnimation2Item* Record() const;
    // The live sub-page, nullptr while none is made.
    TFormDataBaseBase* SubPage() const;

    // The speed buttons: their tag is the speed.
    void SpeedClick(int32_t tag);
    // Releases the live sub-page and makes the selected tab's; a failure goes on to the caller.
    void TabControlChange();
    void Timer1Timer();
    void Timer2Timer();

    // The milliseconds between two ticks of the speed counter: 80 fast, 140 medium, else 200.
    static int SpeedInterval(int32_t speed);
    // Whether a pose's strip plays by the speed counter: the two hands do, the others by the fixed one.
    static bool PlaysAtSpeed(int32_t poseId);
    // The counter a pose's strip plays by.
    int32_t PoseCounter(int32_t poseId) const;
    // The live sub-page tells whether one of the strips it shows plays by the fixed counter, by
    // the speed one; the timer of a counter that moves none stops.
    void FollowStrips(bool fixedMoves, bool speedMoves);

    // Ticks of Timer1 (200 ms) and of Timer2 (the speed's interval) since the record was shown.
    int32_t FixedCounter = 0;
    int32_t SpeedCounter = 0;
    TPreviewTimer* Timer1;
    TPreviewTimer* Timer2;

signals:
    // A tick of the speed counter (Speed) or of the fixed one took the strips that play by it
    // to another frame; the sub-pages repaint those.
    void StripsMoved(bool speed);

protected:
    void FillControls() override;
    // At the first showing: the remembered sub-page.
    void showEvent(QShowEvent* event) override;

private:
    void ReleaseSubPages();
    void UpdateSpeedTimer();

    std::array<std::unique_ptr<TFormDataBaseBase>, kSubPageCount> FSubPages;
    std::unique_ptr<Ui::TFormEDCBA> FUi;
};
