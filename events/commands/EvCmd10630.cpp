/*
 * Edits the event command that changes a hero's graphic and shows the chosen character walking in
 * a preview. FHero, FName, FIndex and FTransparent hold the choice; FormShow, a change of hero and
 * the picker set them, and LoadPreview then loads the matching block into Sheet. A timer advances
 * Tick and asks for a repaint, and ScrollFrame1Paint draws the frame for that tick. On OK the
 * numbers go into the line's parameters and the name of the character set into its text.
 */
#include "events/commands/EvCmd10630.h"

#include <QShowEvent>
#include <QTimer>

#include "TOV_RT/RecordNames.h"
#include "TOV_RT/Routines.h"
#include "TOV_RT/RuntimeData.h"
#include "TOV_RT/ZD_DataBase.h"
#include "TOV_RT/ZD_Event.h"
#include "controls/BoardCanvas.h"
#include "controls/ScrollFrame.h"
#include "events/EventCommands.h"
#include "events/commands/CharacterPreview.h"
#include "events/commands/CommandDialogUtils.h"
#include "platform/GlobalReset.h"
#include "platform/qt/WindowPosition.h"
#include "shell/SelChar.h"
#include "ui_EvCmd10630.h"

namespace {

constexpr int32_t kPreviewWidth = 56;
constexpr int32_t kPreviewHeight = 64;
constexpr int32_t kTranslucentOpacity = 160;
constexpr int kTickInterval = 200;

// Only the hero is remembered between dialogs; the graphic is taken afresh from that hero's
// record.
int32_t EvCmd10630RememberedHero = 1;
const GlobalResetEntry kEvCmd10630Reset([] { EvCmd10630RememberedHero = 1; });
const TCommandDialogRegistration kEvCmd10630Registration(kCmdHeroGraphic, &MakeCommandDialog<TFormEvCmd10630>);

}  // namespace

TFormEvCmd10630::TFormEvCmd10630(QWidget* owner)
    : TFormEvCmdBase(owner, kCmdHeroGraphic), Timer1(new QTimer(this)), FUi(std::make_unique<Ui::TFormEvCmd10630>()),
      FSelector(*this)
{
    FUi->setupUi(this);
    Sheet.SetSize(kCharacterBlockWidth, kCharacterBlockHeight);
    TScrollFrame* preview = FUi->ScrollFrame1;
    preview->setFixedSize(kPreviewWidth + 4, kPreviewHeight + 4);
    preview->HorzScrollBar().SetVisible(false);
    preview->VertScrollBar().SetVisible(false);
    connect(preview, &TScrollFrame::OnPaint, this, &TFormEvCmd10630::ScrollFrame1Paint);
    connect(preview, &TScrollFrame::OnDblClick, this, &TFormEvCmd10630::Button1Click);
    connect(FUi->Button1, &QPushButton::clicked, this, &TFormEvCmd10630::Button1Click);
    Timer1->setInterval(kTickInterval);
    connect(Timer1, &QTimer::timeout, this, &TFormEvCmd10630::Timer1Timer);
    FSelector.RecordList(FUi->ComboBox1, FHero);
    FTransparentBox = &FSelector.CheckBox(FUi->CheckBox1, FTransparent, TFlagSet::WhenOne);
    // After the selector's own handlers, which store the hero and the flag.
    connect(FUi->ComboBox1, &QComboBox::activated, this, &TFormEvCmd10630::ComboBox1Change);
    connect(FUi->CheckBox1, &QCheckBox::toggled, this, &TFormEvCmd10630::CheckBox1Click);
    ConnectCommandButtons(this, FUi->ButtonOk, FUi->ButtonCancel, FUi->ButtonHelp, [this] { ButtonOkClick(); });
}

TFormEvCmd10630::~TFormEvCmd10630() = default;

void TFormEvCmd10630::showEvent(QShowEvent* event)
{
    TFormEvCmdBase::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFormEvCmd10630::FormShow()
{
    FillRecordList(FUi->ComboBox1, DBPlayer);
    FSelector.Recall(FHero, EvCmd10630RememberedHero);
    // Gives a new command the hero's own graphic to start from. It needs the recalled hero and
    // must precede the reading of the line, whose graphic would otherwise be overwritten.
    TakeHeroGraphic();
    if (Lines->Count() > 0) {
        const TZynEventScriptLine& line = *Lines->GetLine(0);
        FHero = line.GetParam(0);
        FName = line.Text;
        // An index past the set's characters is previewed as the nearest and kept as read.
        FIndex = line.GetParam(1);
        FTransparent = line.GetParam(2);
    }
    LoadPreview();
    FSelector.Refresh();
    Timer1->start();
}

void TFormEvCmd10630::TakeHeroGraphic()
{
    const auto* hero = static_cast<const TZynPlayerItem*>(FindRecord(DBPlayer, FHero));
    // With no such record the previous name, index and flag stay as they are.
    if (!hero)
        return;
    FName = hero->CharSetName;
    FIndex = hero->CharIndex;
    // Any value but 0 becomes 1, the form in which the flag is written to the line.
    FTransparent = hero->Transparent != 0 ? 1 : 0;
}

void TFormEvCmd10630::LoadPreview()
{
    LoadCharacterBlock(Sheet, FName, FIndex);
    // The viewport is what a scroll area paints on, so the update is addressed to it and not to
    // the frame.
    FUi->ScrollFrame1->viewport()->update();
}

void TFormEvCmd10630::ScrollFrame1Paint(QPainter& canvas)
{
    Sheet.Transparent = true;
    // Set at every paint, so a toggled box needs no reload of the sheet, only a repaint. An
    // opacity of 160 out of 255 lets about 37 per cent of the background through.
    Sheet.Opacity = FTransparentBox->IsSet() ? kTranslucentOpacity : 255;
    PaintWalkingFrame(canvas, Sheet, QSize(kPreviewWidth, kPreviewHeight), 4, HeroGraphicFrame(Tick));
}

void TFormEvCmd10630::Timer1Timer()
{
    // Wraps to 0 after kWalkingCycle - 1, so the walk repeats without a break.
    Tick = (Tick + 1) % kWalkingCycle;
    FUi->ScrollFrame1->viewport()->update();
}

void TFormEvCmd10630::ComboBox1Change()
{
    if (FSelector.Updating())
        return;
    // The new hero's graphic replaces whatever was picked or read before, which is why the final
    // refresh is needed to show its flag in the check box.
    TakeHeroGraphic();
    LoadPreview();
    FSelector.Refresh();
}

void TFormEvCmd10630::Button1Click()
{
    TFormSelChar picker(this);
    CenterOnOwner(&picker);
    // The picker opens on the current graphic. Its result is copied only when accepted, so
    // cancelling changes nothing.
    picker.Name = FName;
    picker.Index = FIndex;
    if (picker.exec() != QDialog::Accepted)
        return;
    FName = picker.Name;
    FIndex = picker.Index;
    // Starts the walk of the new character from its first step.
    Tick = 0;
    LoadPreview();
}

void TFormEvCmd10630::CheckBox1Click()
{
    if (!FSelector.Updating())
        FUi->ScrollFrame1->viewport()->update();
}

void TFormEvCmd10630::ButtonOkClick()
{
    FSelector.Remember(EvCmd10630RememberedHero, FHero);
    WriteCommandLine(*Lines, kCmdHeroGraphic, {FHero, FIndex, FTransparent});
    Lines->GetLine(0)->Text = FName;
}
