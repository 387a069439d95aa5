#pragma once
// "Délimiter la zone": the rectangle of an area, dragged on its map.
#include <memory>
#include <string>

#include "platform/Geometry.h"
#include "shell/ZynBase.h"

class TFormAreaMaker;
class TMenuButton;
class TZynMap;
class TZynMapTree;
namespace Ui {
class TFormMapSetArea;
}

class TFormMapSetArea : public TFormZynBase {
    Q_OBJECT

public:
    explicit TFormMapSetArea(QWidget* owner);
    ~TFormMapSetArea() override;

    // Not owned; only shown.
    TZynMapTree* MapTree = nullptr;
    TZynMap* Map = nullptr;
    // In and out, in cells.
    TRect AreaRect;

    TFormAreaMaker* AreaMaker;

    void FormShow();
    void UpdateControls();
    void MenuButtonClick(TMenuButton* button);
    void ButtonOkClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TFormMapSetArea> FUi;
};

// "(%.3d,%.3d) - (%.3d,%.3d)" of an area's first and last cell; empty without an area.
std::string AreaText(const TRect& rect);
