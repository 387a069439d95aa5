#pragma once
// The page of the monsters ("Monstres"): name, picture and hue, battle parameters, rewards,
// critical hits, resistance grades, and the actions a monster chooses from in battle, edited in
// their dialog and copied under the clipboard number 569.
#include <cstdint>
#include <memory>
#include <string>

#include "TOV_RT/CorviaSheet.h"
#include "TOV_RT/FileBounds.h"
#include "database/DataBaseBase.h"

class QAction;
class QMenu;
class QPainter;
class QTreeWidgetItem;
class TZynMonsterActItem;
class TZynMonsterItem;
namespace Ui { class TFormEDMonster; }

// The clipboard number of one monster action (encounters share it).
inline constexpr uint32_t kMonsterActClipboardFormat = 569;

// Reads the clipboard's block 569 into Action. False, with Action unchanged, when there is none
// or it is not one action: another count, sizes that do not fit, or the chunks of an encounter.
bool PasteMonsterAction(TZynMonsterActItem& action);

class TFormEDMonster : public TFormDataListPage {
    Q_OBJECT

public:
    static constexpr int32_t kMaxActions = kMostMonsterActions;

    explicit TFormEDMonster(QWidget* owner);
    ~TFormEDMonster() override;

    // The texts of an action's columns "Action" and "Précondition".
    static std::string ActionText(const TZynMonsterActItem& action);
    static std::string PreconditionText(const TZynMonsterActItem& action);

    void UpdateControls() override;

    void LoadPicture();
    // A row per action and the empty row that adds one; Row selected and focused, the row
    // after it scrolled into view.
    void FillActionList(int32_t row = 0);
    void ItemChange();
    void CriticalClick();
    void MarkListBox1ClickMark();
    void MarkListBox2ClickMark();
    void BitBtn1Click();
    void MonsterAreaPaint(QPainter& canvas);

    void PopupMenu1Popup();
    void Menu_ActItemEditClick();
    void Menu_ActItemCutClick();
    void Menu_ActItemCopyClick();
    void Menu_ActItemPasteClick();
    void Menu_ActItemDeleteClick();

    TCorviaSheet Picture;
    QMenu* PopupMenu1;
    QAction* Menu_ActItemEdit;
    QAction* Menu_ActItemCut;
    QAction* Menu_ActItemCopy;
    QAction* Menu_ActItemPaste;
    QAction* Menu_ActItemDelete;

protected:
    void FillControls() override;
    // The action list's keys, menu and width.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TZynMonsterItem* Monster() const;
    // The selected row, -1 for none; and its action, null for the empty row.
    int32_t SelectedRow() const;
    TZynMonsterActItem* SelectedAction() const;
    bool HasRoom() const;
    void Popup(const QPoint& globalPosition);
    // Shares the action list's width among its columns by what their rows need.
    void FitActionColumns();

    std::unique_ptr<Ui::TFormEDMonster> FUi;
};
