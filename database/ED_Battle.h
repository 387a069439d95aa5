#pragma once
// The page of the battle options ("Options des combats"): the battle interface and its window,
// how heroes are placed, what follows the party's death, and the battle commands; per hero the
// place in battle, dragged on a preview of the battle screen, and the six battle commands.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <QPoint>

#include "TOV_RT/CorviaSheet.h"
#include "database/BattleScene.h"
#include "database/DataBaseBase.h"

class QComboBox;
class QPainter;
class TCatalog;
class TSmartListBox;
class TZynBattlerItem;
class TZynPlayerItem;
namespace Ui { class TFormEDBattle; }

// The six battle-command boxes of a hero or a class. The filled slots always form a prefix:
// after them one open slot offers "(Aucune commande)" and the commands no other filled slot
// holds; the slots after it are closed (-1) and their boxes disabled.
class TBattleCommandBoxes {
public:
    static constexpr int32_t kSlots = 6;

    explicit TBattleCommandBoxes(const std::array<QComboBox*, kSlots>& boxes);

    // Repairs the record's slots to that shape: the filled slots end at the first that holds no
    // id; a slot whose command Commands no longer holds (their ids may leave gaps) is dropped and
    // the later ones move up. Answers how many are filled.
    static int32_t RepairSlots(TZynBattlerItem& record, const TCatalog* commands);
    // Repairs the record's slots against the battle settings' commands and fills the boxes.
    void Fill(TZynBattlerItem& record);
    // The row chosen in box Slot goes into the slot (0 for "(Aucune commande)"); the boxes are
    // filled again.
    void Choose(TZynBattlerItem& record, int32_t slot);

    // The command id of each row of each box, 0 first.
    const std::array<std::vector<int32_t>, kSlots>& Candidates() const { return FCandidates; }

private:
    std::array<QComboBox*, kSlots> FBoxes;
    std::array<std::vector<int32_t>, kSlots> FCandidates;
};

class TFormEDBattle : public TFormDataBaseBase {
    Q_OBJECT

public:
    // Where a hero may stand, its pose's centre.
    static constexpr int32_t kMinX = 24;
    static constexpr int32_t kMaxX = 296;
    static constexpr int32_t kMinY = 24;
    static constexpr int32_t kMaxY = 192;
    static constexpr int32_t kPoseSize = 48;
    static constexpr int32_t kRowShift = 24;

    // One pointer move of a drag: the hero at Hero steps by Step pixels towards Pointer from
    // the last step position Last (which follows it), then lands on a multiple of Step inside
    // the bounds.
    static QPoint DragHero(QPoint hero, QPoint& last, QPoint pointer, int32_t step);

    explicit TFormEDBattle(QWidget* owner);
    // Remembers the hero list's position and the monster group shown.
    ~TFormEDBattle() override;

    void UpdateControls() override;

    // Makes the selected hero current, unless it already is.
    void DataListClick();
    void InterfaceClick(int32_t tag);
    void WindowSizeClick(int32_t tag);
    void CheckBox2Click();
    void PlacementClick(int32_t tag);
    // Front (0) or back (1): the current hero moves by the row's shift.
    void RowClick(int32_t tag);
    void DeathClick(int32_t tag);
    void ComboBox7Change();
    void CheckBox1Click();
    // "Où?": the teleport destination through the teleport command's dialog.
    void Button2Click();
    void ComboBoxMChange();
    void ButtonChangeBackdropClick();
    void CommandChange(int32_t slot);
    // "Modifier...": the battle commands' dialog.
    void Button1Click();
    void MainAreaPaint(QPainter& canvas);
    void MainAreaMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void MainAreaMouseMove(Qt::KeyboardModifiers shift, int x, int y);
    void MainAreaMouseUp();

    TZynPlayerItem* Hero() const { return FHero; }
    // The top-left corner of the hero's pose on the preview.
    QPoint HeroPoseOrigin() const;
    bool HeroSelected() const { return FSelected; }
    bool Dragging() const { return FDragging; }
    // The teleport destination as "%.4d:%s (%.3d,%.3d)", empty without that map.
    QString DestinationText() const;

    TBattleScene Scene;
    // The whole picture of the first pose of the hero's battle character set.
    TCorviaSheet HeroSheet;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void LoadHeroSheet();
    void RepaintPreview();
    void EndDrag();

    TZynPlayerItem* FHero = nullptr;
    bool FUpdating = false;
    bool FSelected = false;
    bool FDragging = false;
    QPoint FPressPosition;
    QPoint FLastStep;
    std::unique_ptr<TBattleCommandBoxes> FCommandBoxes;
    std::unique_ptr<Ui::TFormEDBattle> FUi;
};
