/*
 * Edits a call to a common event, to a page of a map event, or to an event and page held in two
 * variables. Opening the window fills the lists, recalls the remembered values and reads an
 * existing line over them; the selector then shows FValues and enables the controls of its kind. A
 * refresh hook keeps the page limit in step with the chosen event, and OK remembers the values and
 * writes one line.
 */
#include "events/commands/EvCmd12330.h"

#include <QComboBox>
#include <QShowEvent>

#include "TOV_RT/ZD_DataBase.h"
#include "TOV_RT/ZD_Event.h"
#include "TOV_RT/ZD_Map.h"
#include "controls/DialEdits.h"
#include "events/EventCommands.h"
#include "platform/GlobalReset.h"
#include "shell/QtRoutines.h"
#include "ui_EvCmd12330.h"

namespace {

TEvCmd12330Values EvCmd12330Remembered;
const GlobalResetEntry kEvCmd12330Reset([] { EvCmd12330Remembered = {}; });
const TCommandDialogRegistration kEvCmd12330Registration(kCmdCallEvent, &MakeCommandDialog<TFormEvCmd12330>);

}  // namespace

TFormEvCmd12330::TFormEvCmd12330(QWidget* owner)
    : TFormEvCmdBase(owner, kCmdCallEvent),
      FUi(std::make_unique<Ui::TFormEvCmd12330>()),
      FSelector(*this),
      FEvents(nullptr)
{
    FUi->setupUi(this);
    SetFontHeight(this, 10);
    FEvents = TTargetList(FUi->ComboBox2);
    FSelector.Choice(FValues.Kind, {FUi->RadioButton1, FUi->RadioButton2, FUi->RadioButton3});
    FSelector.RecordList(FUi->ComboBox1, FValues.CommonEvent);
    FSelector.DialEdit(FUi->DialEdit1, FValues.Page, TDialRange::ClampsValue);
    FSelector.VariableBox(FUi->DashBox1, FValues.EventVariable);
    FSelector.VariableBox(FUi->DashBox2, FValues.PageVariable);
    FSelector.EnabledWith(FValues.Kind, 0, {FUi->ComboBox1});
    FSelector.EnabledWith(FValues.Kind, 1, {FUi->ComboBox2, FUi->DialEdit1, FUi->Label1});
    FSelector.EnabledWith(FValues.Kind, 2, {FUi->DashBox1, FUi->DashBox2, FUi->Label2, FUi->Label3});
    // Before the page is shown: the event falls back to this one, and the page's maximum
    // follows the event chosen.
    FSelector.OnRefresh([this] {
        // The other kinds do not use the event list, so their refresh leaves EventCode and the
        // page limit alone.
        if (FValues.Kind != 1)
            return;
        FEvents.Select(FValues.EventCode);
        FUi->DialEdit1->SetMaxValue(PageCount(FValues.EventCode));
    });
    // A code that the list would replace by another event fails this test.
    FSelector.Watch(FValues.EventCode, [this](int32_t code) { return FEvents.Valid(code) == code; });
    connect(FUi->ComboBox2, &QComboBox::activated, this, &TFormEvCmd12330::ComboBox2Change);
    ConnectCommandButtons(this, FUi->ButtonOk, FUi->ButtonCancel, FUi->ButtonHelp, [this] { ButtonOkClick(); });
}

TFormEvCmd12330::~TFormEvCmd12330() = default;

void TFormEvCmd12330::showEvent(QShowEvent* event)
{
    TFormEvCmdBase::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFormEvCmd12330::FormShow()
{
    FillRecordList(FUi->ComboBox1, DBCommonEvent);
    FEvents.Fill(EventReferences(), Map, EventId, Event);
    FSelector.Recall(FValues, EvCmd12330Remembered);
    if (Lines->Count() > 0) {
        const TZynEventScriptLine& line = *Lines->GetLine(0);
        FValues.Kind = line.GetParam(0);
        if (FValues.Kind == 0) {
            FValues.CommonEvent = line.GetParam(1);
        } else if (FValues.Kind == 1) {
            FValues.EventCode = line.GetParam(1);
            FValues.Page = line.GetParam(2);
        } else if (FValues.Kind == 2) {
            FValues.EventVariable = line.GetParam(1);
            FValues.PageVariable = line.GetParam(2);
        } else {
            // No button stands for this kind; its two numbers are kept so that ButtonOkClick can
            // write them back.
            FValues.OtherEvent = line.GetParam(1);
            FValues.OtherPage = line.GetParam(2);
        }
    }
    FSelector.Refresh();
}

void TFormEvCmd12330::ComboBox2Change(int row)
{
    if (FSelector.Updating())
        return;
    FValues.EventCode = FEvents.ValueAt(row);
    // The refresh runs the hook again, which takes the page limit from the event just chosen.
    FSelector.Refresh();
}

// The code for this event and the event's own number both count the pages of Event, not those of
// the map's entry. Without an event to ask, the answer is 1.
int32_t TFormEvCmd12330::PageCount(int32_t code) const
{
    if (code == kTargetThisEvent || code == EventId)
        return Event ? Event->Pages.Count() : 1;
    const auto* event = Map ? static_cast<const TZynEventItem*>(static_cast<const TCatalog&>(Map->Events).FindItem(code))
                            : nullptr;
    return event ? event->Pages.Count() : 1;
}

void TFormEvCmd12330::ButtonOkClick()
{
    FSelector.Remember(EvCmd12330Remembered, FValues);
    const int32_t kind = FValues.Kind;
    // The kind picks one value from each list: map event 3 at page 2 writes 1, 3, 2, while common
    // event 5 writes 0, 5, 0 because it has no page.
    WriteCommandLine(
        *Lines, kCmdCallEvent,
        {kind, KindValue(kind, {FValues.CommonEvent, FValues.EventCode, FValues.EventVariable}, FValues.OtherEvent),
         KindValue(kind, {0, FValues.Page, FValues.PageVariable}, FValues.OtherPage)});
}
