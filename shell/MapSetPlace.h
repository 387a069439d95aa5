#pragma once
// "Choisir l'endroit": a map and a cell of it, chosen in the map tree and on the map, with the
// direction a hero or vehicle faces there. The maps are loaded into a map object of the
// dialog's own, so the map the editor shows is never disturbed.
//
// Callers save the ScrollX and ScrollY of the tree's current entry before showing it and put
// them back afterwards, also on failure: the picker's view moves them.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

#include "shell/ZynBase.h"

class TFormMapPosSetter;
class TFormMapViewer;
class TFormMapTree;
class TMenuButton;
class TZynMap;
class TZynMapTree;
namespace Ui {
class TFormMapSetPlace;
}

class TFormMapSetPlace : public TFormZynBase {
    Q_OBJECT

public:
    explicit TFormMapSetPlace(QWidget* owner);
    ~TFormMapSetPlace() override;

    TZynMapTree* MapTree = nullptr;
    // In and out: the chosen map (0 none), cell ((-1, -1) none) and direction (0 unchanged,
    // 1 up, 2 right, 3 down, 4 left).
    int32_t MapId = 0;
    int32_t PosX = -1;
    int32_t PosY = -1;
    int32_t Direction = 0;
    // The caller's shown map: the tree pane shows it with its unsaved changes.
    TZynMap* LiveMap = nullptr;
    // Areas are listed, and the chosen entry's own id is returned whatever its kind.
    bool AnyEntry = false;
    // OK needs a chosen cell; without, a chosen map is enough.
    bool PositionRequired = true;
    // The direction group is offered; callers whose command faces no direction hide it.
    bool DirectionShown = true;

    // Only a cell of the preselected map can be chosen.
    void SetMapFixed(bool value);

    TFormMapTree* MapTreePane;
    TFormMapPosSetter* PosSetter;

    void FormShow();
    void FormHide();
    void MapTreeChange();
    void UpdateControls();
    void MenuButtonClick(TMenuButton* button);
    void ButtonOkClick();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    bool OkAllowed() const;

    std::unique_ptr<Ui::TFormMapSetPlace> FUi;
    const std::unique_ptr<TZynMap> FMap;
    std::string FMapName;
    bool FMapFixed = false;
    int32_t FSavedCurrentId = 0;
};

// The zoom buttons of the map pickers, with the hourglass: tag 1 shows cells of 32 pixels, 2 of
// 16 and 3 of 8; the pressed button alone is shown down.
void ZoomButtonClick(TFormMapViewer& viewer, TMenuButton* pressed, std::initializer_list<TMenuButton*> buttons);

// Puts the tree's current entry's view position back when it goes out of scope: what every
// caller of the map pickers does around them.
class TCurrentScrollKeeper {
public:
    explicit TCurrentScrollKeeper(TZynMapTree* tree);
    ~TCurrentScrollKeeper();
    TCurrentScrollKeeper(const TCurrentScrollKeeper&) = delete;
    TCurrentScrollKeeper& operator=(const TCurrentScrollKeeper&) = delete;

private:
    TZynMapTree* FTree;
    int32_t FId = -1;
    int32_t FScrollX = 0;
    int32_t FScrollY = 0;
};
