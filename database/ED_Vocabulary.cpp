/*
 * Hosts the vocabulary sub-pages behind a tab control and makes one only when its tab is selected.
 * Construction leaves no tab selected; the first showing takes the remembered one from
 * EDVocabularyValues and calls TabControlChange, which makes the sub-page. The destructor stores
 * the current tab for the next time the page is opened.
 */
#include "database/ED_Vocabulary.h"

#include <QShowEvent>
#include <QVBoxLayout>

#include "controls/ScreenCursors.h"
#include "controls/TabControl.h"
#include "database/ED_VocabPage.h"
#include "platform/GlobalReset.h"
#include "ui_ED_Vocabulary.h"

TEDVocabularyValues EDVocabularyValues;

namespace {

const GlobalResetEntry kEDVocabularyReset([] { EDVocabularyValues = {}; });

const TDataBasePageRegistration kEDVocabularyRegistration(TDataBaseTab::Vocabulary, &MakeDataBasePage<TFormEDVocabulary>);

using TVocabularySubPageClass = std::unique_ptr<TFormDataBaseBase> (*)(QWidget* owner);

// Gives the constructors one common function type, so that a tab index can choose between them in
// a table.
template <class T>
std::unique_ptr<TFormDataBaseBase> MakeSubPage(QWidget* owner)
{
    return std::make_unique<T>(owner);
}

// The sub-page classes in tab order.
constexpr TVocabularySubPageClass kEDVocabularySubPages[TFormEDVocabulary::kSubPageCount] = {
    &MakeSubPage<TFormEDVocabPage1>, &MakeSubPage<TFormEDVocabPage2>, &MakeSubPage<TFormEDVocabPage3>,
    &MakeSubPage<TFormEDVocabPage4>, &MakeSubPage<TFormEDVocabPage5>,
};

}  // namespace

TFormEDVocabulary::TFormEDVocabulary(QWidget* owner)
    : TFormDataBaseBase(owner), FUi(std::make_unique<Ui::TFormEDVocabulary>())
{
    FUi->setupUi(this);
    QStringList captions;
    for (const TVocabPageKind& kind : kVocabPages)
        captions << QString::fromUtf8(kind.Tab);
    FUi->TabControl->SetMultiLine(true);
    FUi->TabControl->SetTabs(captions);
    FUi->TabControl->SetTabIndex(-1);
    connect(FUi->TabControl, &TTabControl::OnChange, this, &TFormEDVocabulary::TabControlChange);
}

TFormEDVocabulary::~TFormEDVocabulary()
{
    // A page that was never shown still has index -1, which must not replace the remembered tab.
    if (FUi->TabControl->TabIndex() >= 0)
        EDVocabularyValues.Tab = FUi->TabControl->TabIndex();
    ReleaseSubPages();
}

TFormDataBaseBase* TFormEDVocabulary::SubPage() const
{
    const int index = FUi->TabControl->TabIndex();
    return index >= 0 ? FSubPages[index].get() : nullptr;
}

void TFormEDVocabulary::showEvent(QShowEvent* event)
{
    TFormDataBaseBase::showEvent(event);
    // A spontaneous show comes from the window system, as when a minimised window is restored; a
    // selected tab means that the first showing is over.
    if (event->spontaneous() || FUi->TabControl->TabIndex() >= 0)
        return;
    const int32_t tab = EDVocabularyValues.Tab;
    // A remembered value outside 0 to 4 falls back to the first tab.
    FUi->TabControl->SetTabIndex(tab >= 0 && tab < kSubPageCount ? tab : 0);
    TabControlChange();
}

void TFormEDVocabulary::ReleaseSubPages()
{
    for (std::unique_ptr<TFormDataBaseBase>& page : FSubPages)
        page.reset();
}

void TFormEDVocabulary::TabControlChange()
{
    const int index = FUi->TabControl->TabIndex();
    if (index < 0)
        return;
    FUi->TabControl->setFocus();
    ShowSubPage(*this, FUi->Foundation, FUi->FoundationLayout, FSubPages, static_cast<size_t>(index),
                [&] { return kEDVocabularySubPages[index](FUi->Foundation); });
}
