#pragma once
// "Propriétés de cellule": the picture section, zoom, transparency and tone of one cell of a
// battle animation's frame, with the tone shown on a colour sample.
#include <cstdint>
#include <memory>
#include <vector>

#include "TOV_RT/ZD_Animation.h"
#include "controls/ColorBar.h"
#include "shell/ZynBase.h"

class TKeptDialValue;
namespace Ui { class TFormEDAnimationCell; }

class TFormEDAnimationCell : public TFormZynBase {
    Q_OBJECT

public:
    explicit TFormEDAnimationCell(QWidget* owner);
    ~TFormEDAnimationCell() override;

    // In and out; every edit that the user changes writes its field, the caller takes it on OK.
    // A stored value that an edit cannot show stays as it was.
    TZynAnimationCellItem Item{1};
    TColorBar ColorBar;

    void FormShow();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Retone();

    std::unique_ptr<Ui::TFormEDAnimationCell> FUi;
    std::vector<std::unique_ptr<TKeptDialValue>> FKeptValues;
    bool FUpdating = false;
};
