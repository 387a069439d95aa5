#pragma once
// The choice command's dialog: up to four choices and what cancelling does. The bodies of the
// choices and of the cancel branch are kept while it is open and written back under the new head.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "events/EvCmdBase.h"
#include "events/EventCommands.h"

class TOverEdit;
namespace Ui { class TFormEvCmd10140; }

class TFormEvCmd10140 : public TFormEvCmdBase {
    Q_OBJECT

public:
    explicit TFormEvCmd10140(QWidget* owner);
    ~TFormEvCmd10140() override;

    void FormShow();
    void ButtonOkClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::array<TOverEdit*, 4> Edits() const;

    std::unique_ptr<Ui::TFormEvCmd10140> FUi;
    std::array<std::string, 4> FTexts;
    int32_t FCancelCase = 0;
    TCommandBodies FBodies;
};
