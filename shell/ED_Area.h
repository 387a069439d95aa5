#pragma once
// "Propriétés de la zone": an area's name, its rectangle on the map and its own random
// encounters, edited as copies that the caller takes back after OK.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Geometry.h"
#include "shell/ZynBase.h"

class TEncounterList;
class TZynEncount;
class TZynMap;
class TZynMapTree;
namespace Ui {
class TFormEDArea;
}

class TFormEDArea : public TFormZynBase {
    Q_OBJECT

public:
    explicit TFormEDArea(QWidget* owner);
    ~TFormEDArea() override;

    bool IsNew = true;
    int32_t AreaId = 0;
    std::string Name;
    // In cells, right and bottom exclusive.
    TRect AreaRect;
    const std::unique_ptr<TZynEncount> Encounters;
    // Not owned; the area is dragged on Map.
    TZynMapTree* MapTree = nullptr;
    TZynMap* Map = nullptr;

    TEncounterList* EncounterList;

    void FormShow();
    void UpdateAreaText();
    void DashBox1Click();
    void ButtonHelpClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TFormEDArea> FUi;
};
