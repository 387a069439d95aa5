#pragma once
// The dialogs that set a place the player may go back to (a teleport point, the escape point):
// a map or area with its cell, chosen in the place picker, and a switch to turn on on arrival.
// The teleport point's dialog also chooses between adding and removing the point.
#include <cstdint>
#include <memory>

#include "events/EvCmdBase.h"
#include "events/commands/EvCmdSelector.h"

namespace Ui { class TFormEvCmdPlacePoint; }

class TFormEvCmdPlacePoint : public TFormEvCmdBase {
    Q_OBJECT

public:
    // What a dialog remembers for the run; map and cell are never remembered.
    struct TRemembered {
        int32_t Operation = 0;  // 0 add, 1 remove
        int32_t SwitchOn = 0;
        int32_t SwitchId = 1;
    };
    // What tells the two dialogs apart.
    struct TKind {
        int32_t Code;
        const char* Caption;
        const char* PlaceCaption;
        const char* SwitchCaption;
        bool HasOperation;  // the line begins with the operation
    };

    ~TFormEvCmdPlacePoint() override;

    void FormShow();
    // The place picker on the map and cell.
    void DashBox1Click();
    void ButtonOkClick();

protected:
    TFormEvCmdPlacePoint(QWidget* owner, const TKind& kind, TRemembered& remembered);
    void showEvent(QShowEvent* event) override;

private:
    bool Removal() const { return FValues.Operation == 1; }
    void ShowPlace();

    std::unique_ptr<Ui::TFormEvCmdPlacePoint> FUi;
    const TKind& FKind;
    TRemembered& FRemembered;
    TRemembered FValues;
    int32_t FMapId = 0;
    int32_t FX = 0;
    int32_t FY = 0;
    TEvCmdSelector FSelector;
    const TKeptFlag* FSwitchOn = nullptr;  // bound to "Activer"
};
