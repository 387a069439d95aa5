#pragma once
// "Appeler un magasin": opens a shop that buys, sells or both, with the items it offers; the
// command may run commands of its own for a trade made and for none.
#include <cstdint>
#include <memory>
#include <vector>

#include "events/EvCmdBase.h"
#include "events/EventCommands.h"
#include "events/commands/EvCmdSelector.h"

namespace Ui { class TFormEvCmd10720; }

class TFormEvCmd10720 : public TFormEvCmdBase {
    Q_OBJECT

public:
    // What the dialog remembers; the items on sale are not.
    struct TValues {
        int32_t Trade = 0;  // 0 buy and sell, 1 buy only, 2 sell only
        int32_t MessageSet = 0;
        int32_t Branches = 0;
    };

    static constexpr int kMaxItems = 100;

    explicit TFormEvCmd10720(QWidget* owner);
    ~TFormEvCmd10720() override;

    void FormShow();
    void ButtonAddClick();
    void ButtonRemoveClick();
    void ButtonOkClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool OffersItems() const { return FValues.Trade == 0 || FValues.Trade == 1; }
    void AddItem(int32_t id);

    std::unique_ptr<Ui::TFormEvCmd10720> FUi;
    TValues FValues;
    std::vector<int32_t> FItems;  // on sale, in the list's order; kept while selling only
    TCommandBodies FBodies;       // a trade made, none
    TEvCmdSelector FSelector{*this};
};
