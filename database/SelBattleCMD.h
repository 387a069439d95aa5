#pragma once
// "Commandes des combats": the battle commands of the battle settings, their names and kinds,
// edited on a private copy that OK puts in place of the settings' own.
#include <cstdint>
#include <memory>

#include "database/DataBaseBase.h"

class TZynBattleCMD;
class TZynBattleCMDItem;
namespace Ui { class TFormSelBattleCMD; }

class TFormSelBattleCMD : public TFormDataListPage {
    Q_OBJECT

public:
    // The names of the seven kinds, by kind.
    static const char* const kKindNames[7];

    explicit TFormSelBattleCMD(QWidget* owner);
    ~TFormSelBattleCMD() override;

    // Any change of the copy marks the dialog changed.
    void Modified() override;
    void UpdateControls() override;
    // F4 and F5 go round: from the first command to the last and back.
    void PreviousRecord() override;
    void NextRecord() override;

    void ComboBoxChange();
    // The copy replaces the battle settings' commands; the list position is kept for the run.
    void ButtonOkClick();

    // The copy the dialog edits.
    TZynBattleCMD& Commands() const { return *FCommands; }
    // Some change was made to the copy.
    bool Changed() const { return FChanged; }

protected:
    void FillControls() override;

private:
    TFormSelBattleCMD(QWidget* owner, std::unique_ptr<TZynBattleCMD> commands);
    TZynBattleCMDItem* Command() const;
    void SelectRow(int row);

    std::unique_ptr<TZynBattleCMD> FCommands;
    bool FChanged = false;
    std::unique_ptr<Ui::TFormSelBattleCMD> FUi;
};
