#pragma once
// The message command's dialog: up to four lines of text, with two marks over the memo at the
// widths a message line has beside a face and without one.
#include <memory>

#include "events/EvCmdBase.h"

class QPainter;
class TOpaquePaintBox;
namespace Ui { class TFormEvCmd10110; }

class TFormEvCmd10110 : public TFormEvCmdBase {
    Q_OBJECT

public:
    explicit TFormEvCmd10110(QWidget* owner);
    ~TFormEvCmd10110() override;

    void FormShow();
    void ButtonOkClick();
    // A mark keeps its colour only on the rows where the memo's text reaches its column, and
    // below the memo's text area.
    void LinePaint(TOpaquePaintBox* line, QPainter& canvas);

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TFormEvCmd10110> FUi;
};
