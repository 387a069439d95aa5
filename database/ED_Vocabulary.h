#pragma once
// The page of the vocabulary ("Messages et dialogues"): every text the game shows, on five
// sub-pages behind a tab control, of which only the selected one exists.
#include <array>
#include <cstdint>
#include <memory>

#include "database/DataBaseBase.h"

namespace Ui { class TFormEDVocabulary; }

// The sub-page shown when the page was last closed, for the whole run.
struct TEDVocabularyValues {
    int32_t Tab = 0;
};
extern TEDVocabularyValues EDVocabularyValues;

class TFormEDVocabulary : public TFormDataBaseBase {
    Q_OBJECT

public:
    static constexpr int kSubPageCount = 5;

    explicit TFormEDVocabulary(QWidget* owner);
    // Remembers the sub-page's tab.
    ~TFormEDVocabulary() override;

    // The live sub-page, nullptr while none is made.
    TFormDataBaseBase* SubPage() const;
    // Releases the live sub-page and makes the selected tab's; a failure goes on to the caller.
    void TabControlChange();

protected:
    // At the first showing: the remembered sub-page.
    void showEvent(QShowEvent* event) override;

private:
    void ReleaseSubPages();

    std::array<std::unique_ptr<TFormDataBaseBase>, kSubPageCount> FSubPages;
    std::unique_ptr<Ui::TFormEDVocabulary> FUi;
};
