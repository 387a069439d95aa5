#include "events/commands/HeroTextDialog.h"

#include <QComboBox>
#include <QLineEdit>
#include <QShowEvent>

#include "TOV_RT/RecordNames.h"
#include "TOV_RT/ZD_DataBase.h"
#include "TOV_RT/ZD_Event.h"
#include "events/commands/CommandDialogUtils.h"
#include "platform/qt/CodePageValidator.h"
#include "platform/qt/QtStrings.h"

// The remembered hero is held by reference, so the variable passed must outlive the dialog.
TFormEvCmdHeroText::TFormEvCmdHeroText(QWidget* owner, int32_t code, std::string TZynPlayerItem::*field,
                                       int32_t& rememberedHero)
    : TFormEvCmdBase(owner, code), FField(field), FRememberedHero(rememberedHero), FSelector(*this)
{
}

TFormEvCmdHeroText::~TFormEvCmdHeroText() = default;

void TFormEvCmdHeroText::Bind(const TControls& controls)
{
    FControls = controls;
    FControls.Edit->setValidator(CodePageValidator());
    FSelector.RecordList(FControls.List, FHero);
    FSelector.OnRefresh([this] {
        FControls.Edit->setText(ToQString(FText));
    });
    // After the selector's own handler, which stores the hero.
    connect(FControls.List, &QComboBox::activated, this, &TFormEvCmdHeroText::ComboBox1Change);
    // QLineEdit emits textChanged for setText as well, hence the Updating check in the handler.
    connect(FControls.Edit, &QLineEdit::textChanged, this, &TFormEvCmdHeroText::OverEdit1Change);
    ConnectCommandButtons(this, FControls.Ok, FControls.Cancel, FControls.Help, [this] { ButtonOkClick(); });
}

void TFormEvCmdHeroText::showEvent(QShowEvent* event)
{
    TFormEvCmdBase::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFormEvCmdHeroText::FormShow()
{
    FillRecordList(FControls.List, DBPlayer);
    FSelector.Recall(FHero, FRememberedHero);
    TakeHeroText();
    // An existing line comes last, so its hero and text replace the remembered hero and that
    // hero's current text.
    if (Lines->Count() > 0) {
        const TZynEventScriptLine& line = *Lines->GetLine(0);
        FHero = line.GetParam(0);
        FText = line.Text;
    }
    FSelector.Refresh();
}

void TFormEvCmdHeroText::TakeHeroText()
{
    // Without a record for FHero the text stays as it was.
    if (const auto* hero = static_cast<const TZynPlayerItem*>(FindRecord(DBPlayer, FHero)))
        FText = hero->*FField;
}

// QComboBox emits activated even when the same entry is chosen again, so picking the current hero
// once more drops the typed text for the hero's own.
void TFormEvCmdHeroText::ComboBox1Change()
{
    if (FSelector.Updating())
        return;
    TakeHeroText();
    FSelector.Refresh();
}

void TFormEvCmdHeroText::OverEdit1Change()
{
    if (!FSelector.Updating())
        FText = ToStdString(FControls.Edit->text());
}

void TFormEvCmdHeroText::ButtonOkClick()
{
    FSelector.Remember(FRememberedHero, FHero);
    WriteCommandLine(*Lines, Code, {FHero});
    // Set after WriteCommandLine, because Lines may have been empty until then.
    Lines->GetLine(0)->Text = FText;
}
