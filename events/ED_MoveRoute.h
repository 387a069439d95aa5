#pragma once
// The move-route editor "Editer le parcours de l'évènement": the moves of a route, added by 42
// buttons (200 moves at most through them) and kept in a list that ends with the row "<>", the
// repeat and skippable flags, the frequency of the moves and, for the move command, the
// character that moves. Single moves travel through the clipboard. The event editor opens it
// for a page's custom movement, the move command for the route of its line.
#include <cstdint>
#include <memory>
#include <string>

#include "TOV_RT/FileBounds.h"
#include "TOV_RT/ZD_MoveRoute.h"
#include "events/TargetList.h"
#include "shell/ZynBase.h"

class QAction;
class QButtonGroup;
class QKeySequence;
class QMenu;
class TZynEventItem;
class TZynMap;
class TZynMapTree;
namespace Ui {
class TFormEDMoveRoute;
}

class TFormEDMoveRoute : public TFormZynBase {
    Q_OBJECT

public:
    // The buttons add moves up to this count; a paste may go beyond it.
    static constexpr int32_t kMaxCommands = kMostMoveCommands;
    static constexpr int kEventEditorHelp = 26;

    explicit TFormEDMoveRoute(QWidget* owner);
    ~TFormEDMoveRoute() override;

    // The window's own copy, which the caller copies back after OK.
    TZynMoveRoute Route;
    int32_t Frequency = 8;  // 1 to 8
    // Who moves: a character target; 0 starts the move command on the target remembered.
    int32_t Target = 0;
    // The targets behind the rows of ComboBox1.
    TTargetList TargetList;
    // The move command's context: the map whose events may move, and the event being edited.
    int32_t EventId = 0;
    TZynEventItem* Event = nullptr;
    TZynMapTree* MapTree = nullptr;
    TZynMap* Map = nullptr;
    // What "Changer l'apparence..." proposes.
    std::string GraphicName;
    int32_t GraphicIndex = 0;
    // The event editor's page: this event moves, and the remembered values stay out of it.
    bool FromEventEditor = false;
    // The switch picker wrote switch names or their number into the database.
    bool DataChanged = false;

    QMenu* PopupMenu1;
    QAction* MenuCut;
    QAction* MenuCopy;
    QAction* MenuPaste;
    QAction* MenuDelete;

    int HelpContext() const;

    void FormShow();
    void RefreshList();
    void UpdateControls();
    void ButtonList1ButtonClick(int index);
    void ButtonList2ButtonClick(int index);
    void ListBox1Click();
    void CheckBox1Click(bool checked);
    void CheckBox2Click(bool checked);
    void ComboBox1Change(int index);
    void FrequencyClick(int32_t tag);
    void PopupMenu1Popup();
    void MenuCutClick();
    void MenuCopyClick();
    void MenuPasteClick();
    void MenuDeleteClick();
    void ButtonOkClick();
    void ButtonHelpClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The selected row is a move, not the end row.
    bool CommandSelected() const;
    // Puts the move before the selected row; the selection follows the row it was on.
    void InsertCommand(const TZynMoveRouteItem& command);
    void DeleteSelected();
    // The move of button Index with its operands from a picker; false when the picker was cancelled.
    bool PickOperands(TZynMoveRouteItem& command);
    QAction* AddMenuItem(const char* name, const char* caption, const QKeySequence& key, int image,
                         void (TFormEDMoveRoute::*click)());

    std::unique_ptr<Ui::TFormEDMoveRoute> FUi;
    QButtonGroup* FFrequencies;
    bool FUpdating = false;
};
