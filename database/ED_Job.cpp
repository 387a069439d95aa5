/*
 * Edits one class record at a time in a page of controls. The constructor wires the widgets to
 * handlers, and FillControls copies the current job into them. Most edit handlers follow one path:
 * leave if Updating is set or there is no job, write the changed value into the record, then call
 * Modified. The dialog handlers call Modified only after an accepted edit. Poses and Timer1
 * together drive the moving battle preview: UpdateControls starts or stops the timer, whose ticks
 * advance the counter that the paint handler's Poses uses.
 */
#include "database/ED_Job.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "TOV_RT/ZD_DataBase.h"
#include "controls/MarkListBox.h"
#include "controls/OpaquePaint.h"
#include "controls/ScrollFrame.h"
#include "database/ED_Battle.h"
#include "database/ED_Player2.h"
#include "database/ED_Player5.h"
#include "database/GradeLists.h"
#include "database/LearnedSkills.h"
#include "database/ParameterGraph.h"
#include "database/PreviewTimer.h"
#include "database/SelBattleCMD.h"
#include "platform/GlobalReset.h"
#include "platform/Numbers.h"
#include "platform/qt/CodePageValidator.h"
#include "platform/qt/QtStrings.h"
#include "platform/qt/WindowPosition.h"
#include "shell/RecordBoxes.h"
#include "ui_ED_Job.h"

namespace {

constexpr uint32_t kEDJobClipboardFormat = 587;
// At 200 milliseconds the preview advances about five steps a second while the timer runs.
constexpr int kTimerInterval = 200;

// Kept outside the page and handed to the base by the constructor, so it outlives a page object
// and is shared by later ones; the reset entry below puts it back to its default.
TDataListPosition EDJobPosition;

const GlobalResetEntry kEDJobReset([] { EDJobPosition = {}; });

const TDataBasePageRegistration kEDJobRegistration(TDataBaseTab::Job, &MakeDataBasePage<TFormEDJob>);

}  // namespace

TFormEDJob::TFormEDJob(QWidget* owner)
    : TFormDataListPage(owner, *DBJob, kEDJobClipboardFormat, EDJobPosition), FUi(std::make_unique<Ui::TFormEDJob>())
{
    FUi->setupUi(this);
    FUi->OverEdit1->setValidator(CodePageValidator());
    FUi->ScrollFrame1->HorzScrollBar().SetVisible(false);
    FUi->ScrollFrame1->VertScrollBar().SetVisible(false);
    FUi->ScrollFrame1->SetOpaque(true);
    FUi->ExpGraph->SetColor(Qt::black);
    FUi->ExpGraph->setFixedSize(202, 124);
    // Key events reach only a widget that holds the focus, so without this policy a click could
    // not prepare the graph for the keys handled in eventFilter.
    FUi->ExpGraph->setFocusPolicy(Qt::ClickFocus);
    FUi->ExpGraph->installEventFilter(this);
    // Skill edits have no handler of their own here: the list reports them through OnChanged,
    // which goes straight to Modified.
    FLearnedSkills = new TLearnedSkillList(FUi->ListView1, this);
    FLearnedSkills->OnChanged = [this] { Modified(); };
    FCommandBoxes = std::make_unique<TBattleCommandBoxes>(std::array<QComboBox*, TBattleCommandBoxes::kSlots>{
        FUi->ComboBox1, FUi->ComboBox2, FUi->ComboBox3, FUi->ComboBox4, FUi->ComboBox5, FUi->ComboBox6});

    connect(FUi->OverEdit1, &QLineEdit::textChanged, this, &TFormEDJob::RecordNameChange);
    const std::pair<QCheckBox*, uint8_t TZynBattlerItem::*> abilities[] = {
        {FUi->CheckBox3, &TZynBattlerItem::TwoWeapons},
        {FUi->CheckBox4, &TZynBattlerItem::FixedEquipment},
        {FUi->CheckBox5, &TZynBattlerItem::ComputerControlled},
        {FUi->CheckBox6, &TZynBattlerItem::StrongDefence},
    };
    // The init capture copies the member pointer into the lambda, which stays valid after the
    // local table is gone.
    for (const auto& [box, field] : abilities)
        connect(box, &QCheckBox::toggled, this, [this, field = field](bool checked) { AbilityClick(field, checked); });
    connect(FUi->ComboBox7, &QComboBox::activated, this, &TFormEDJob::ComboBox7Change);
    connect(FUi->MarkListBox1, &TMarkListBox::OnClickMark, this, &TFormEDJob::MarkListBox1ClickMark);
    connect(FUi->MarkListBox2, &TMarkListBox::OnClickMark, this, &TFormEDJob::MarkListBox2ClickMark);
    // The order must match the one given to FCommandBoxes above, since the index here is the slot
    // that CommandChange passes to Choose.
    QComboBox* boxes[] = {FUi->ComboBox1, FUi->ComboBox2, FUi->ComboBox3, FUi->ComboBox4, FUi->ComboBox5, FUi->ComboBox6};
    for (int slot = 0; slot < TBattleCommandBoxes::kSlots; ++slot)
        connect(boxes[slot], &QComboBox::activated, this, [this, slot] { CommandChange(slot); });
    for (TParameterGraph* graph : {FUi->Parameter1, FUi->Parameter2, FUi->Parameter3, FUi->Parameter4,
                                   FUi->Parameter5, FUi->Parameter6})
        connect(graph, &TParameterGraph::OnOpen, this, &TFormEDJob::ParameterOpen);
    connect(FUi->ExpGraph, &TOpaquePaintBox::OnDblClick, this, &TFormEDJob::ExpGraphOpen);
    connect(FUi->ExpGraph, &TOpaquePaintBox::OnPaint, this, &TFormEDJob::ExpGraphPaint);
    connect(FUi->ScrollFrame1, &TScrollFrame::OnPaint, this, &TFormEDJob::ScrollFrame1Paint);
    connect(FUi->Button1, &QPushButton::clicked, this, &TFormEDJob::Button1Click);

    FillGradeList(FUi->MarkListBox1, DBStatus);
    FillGradeList(FUi->MarkListBox2, DBAttrib);
    FillRecordBox(FUi->ComboBox7, DBAnimation2);
    Timer1 = new TPreviewTimer(this, "Timer1", kTimerInterval);
    connect(Timer1, &QTimer::timeout, this, &TFormEDJob::Timer1Timer);
    // Comes last because FillControls and UpdateControls use Timer1, FLearnedSkills and
    // FCommandBoxes without testing them.
    CreateRecordList(FUi->DataList, FUi->ButtonMax);
}

// Defined here, not in the header, because the unique_ptr members need the complete types, which
// the header only declares.
TFormEDJob::~TFormEDJob() = default;

TZynJobItem* TFormEDJob::Job() const { return Current<TZynJobItem>(); }

// Needs a current record: the job is dereferenced untested, here and in RepaintGraphs.
void TFormEDJob::FillControls()
{
    TZynJobItem& job = *Job();
    // An id whose record is gone is replaced by 1 in the job itself, before the box and Poses.Load
    // read it, so both show the same animation.
    if (IsMissingRecord(DBAnimation2, job.Animation2Id))
        job.Animation2Id = 1;
    ShowRecordId(FUi->ComboBox7, job.Animation2Id);
    FUi->OverEdit1->setText(ToQString(job.Name));
    FUi->CheckBox3->setChecked(job.TwoWeapons != 0);
    FUi->CheckBox4->setChecked(job.FixedEquipment != 0);
    FUi->CheckBox5->setChecked(job.ComputerControlled != 0);
    FUi->CheckBox6->setChecked(job.StrongDefence != 0);
    RepaintGraphs();
    ShowGrades(FUi->MarkListBox1, job, TGradeKind::State);
    ShowGrades(FUi->MarkListBox2, job, TGradeKind::Attribute);
    FLearnedSkills->SetLearning(job.Learning.get());
    Poses.Load(job.Animation2Id);
    FCommandBoxes->Fill(job);
}

void TFormEDJob::UpdateControls()
{
    const TZynJobItem* job = Job();
    if (!job)
        return;
    FUi->Panel2->setText(ToQString(
        Format("Primaire = %d; Secondaire = %d; Tertiaire = %d", job->ExpPrimary, job->ExpSecondary, job->ExpTertiary)));
    FUi->ExpGraph->update();
    Timer1->SetMoving(Poses.Moves());
}

void TFormEDJob::RepaintGraphs()
{
    const TZynJobItem& job = *Job();
    TParameterGraph* graphs[] = {FUi->Parameter1, FUi->Parameter2, FUi->Parameter3,
                                 FUi->Parameter4, FUi->Parameter5, FUi->Parameter6};
    // The position in the array is the curve number, so kCurveCount must not exceed the six
    // graphs. Each caption gives the value at level 1, for example "Nv 1: 50" when GetParameter
    // returns 50.
    for (int curve = 0; curve < TZynBattlerItem::kCurveCount; ++curve) {
        graphs[curve]->SetRecord(&job);
        graphs[curve]->SetText(ToQString(Format("Nv 1: %d", job.GetParameter(curve, 1))));
    }
    FUi->ExpGraph->update();
}

// ---------------------------------------------------------------------------------------------
// Edit handlers.

void TFormEDJob::AbilityClick(uint8_t TZynBattlerItem::*field, bool checked)
{
    // The boxes emit toggled on setChecked too, not only on a user's click. Without the Updating
    // test, a stored 5, which shows as checked, could become 1 merely by being displayed.
    if (Updating || !Job())
        return;
    Job()->*field = checked ? 1 : 0;
    Modified();
}

void TFormEDJob::ComboBox7Change()
{
    if (Updating || !Job())
        return;
    // The id is stored first, as Poses.Load takes it from the record; the viewport is then
    // repainted at once instead of waiting for the next tick.
    Job()->Animation2Id = ChosenRecordId(FUi->ComboBox7, Job()->Animation2Id);
    Poses.Load(Job()->Animation2Id);
    FUi->ScrollFrame1->viewport()->update();
    Modified();
}

void TFormEDJob::MarkListBox1ClickMark()
{
    if (Updating || !Job())
        return;
    StoreGrades(FUi->MarkListBox1, *Job(), TGradeKind::State);
    Modified();
}

void TFormEDJob::MarkListBox2ClickMark()
{
    if (Updating || !Job())
        return;
    StoreGrades(FUi->MarkListBox2, *Job(), TGradeKind::Attribute);
    Modified();
}

void TFormEDJob::CommandChange(int slot)
{
    if (Updating || !Job())
        return;
    FCommandBoxes->Choose(*Job(), slot);
    Modified();
}

// ---------------------------------------------------------------------------------------------
// Dialogs.

void TFormEDJob::ParameterOpen(int curve)
{
    // The test on the job comes first, so the dialog never opens without a record, and a false
    // result leaves the page untouched.
    if (!Job() || !EditParameterCurves(window(), *Job(), curve))
        return;
    Modified();
    RepaintGraphs();
}

void TFormEDJob::ExpGraphOpen()
{
    TZynJobItem* job = Job();
    if (!job)
        return;
    TFormEDPlayerExp dialog(window());
    CenterOnOwner(&dialog);
    // The dialog works on copies of the three values, so cancelling leaves the record as it was.
    dialog.Primary = job->ExpPrimary;
    dialog.Secondary = job->ExpSecondary;
    dialog.Tertiary = job->ExpTertiary;
    if (dialog.exec() != QDialog::Accepted)
        return;
    job->ExpPrimary = dialog.Primary;
    job->ExpSecondary = dialog.Secondary;
    job->ExpTertiary = dialog.Tertiary;
    Modified();
}

void TFormEDJob::Button1Click()
{
    TFormSelBattleCMD dialog(window());
    PlaceOnOwner(&dialog, 412, 48);
    if (dialog.exec() != QDialog::Accepted || !dialog.Changed())
        return;
    // The command boxes are refilled because the dialog may have changed what they list. It is not
    // given the job, so Modified is called even when no class is current.
    if (Job())
        FCommandBoxes->Fill(*Job());
    Modified();
}

// ---------------------------------------------------------------------------------------------
// Previews.

void TFormEDJob::Timer1Timer()
{
    // Only the counter moves here; the drawing happens later, when Qt delivers the requested paint
    // to ScrollFrame1Paint.
    ++Poses.Counter;
    FUi->ScrollFrame1->viewport()->update();
}

void TFormEDJob::ScrollFrame1Paint(QPainter& canvas) { Poses.Paint(canvas); }

void TFormEDJob::ExpGraphPaint(QPainter& canvas)
{
    if (const TZynJobItem* job = Job())
        DrawExperienceBars(canvas, job->ExpPrimary, job->ExpSecondary, job->ExpTertiary, 2, FUi->ExpGraph->size());
    else
        canvas.fillRect(FUi->ExpGraph->rect(), Qt::black);
    if (FUi->ExpGraph->hasFocus()) {
        canvas.setPen(QPen(Qt::white, 1, Qt::DotLine));
        canvas.setBrush(Qt::NoBrush);
        // drawRect with a one-pixel pen covers one pixel more than the rectangle's width and
        // height. At 202 by 124 the adjusted rectangle is 199 by 121 from (1, 1), so the line ends
        // at (200, 122) and leaves a one-pixel margin on every side.
        canvas.drawRect(FUi->ExpGraph->rect().adjusted(1, 1, -2, -2));
    }
}

bool TFormEDJob::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == FUi->ExpGraph) {
        switch (event->type()) {
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            // ExpGraphPaint draws the dotted frame according to hasFocus, so each focus change
            // needs a repaint. The event itself still goes on to the base class.
            FUi->ExpGraph->update();
            break;
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
                ExpGraphOpen();
                // Returning true consumes the key, so the graph does not handle it again; other
                // keys pass on to the base filter.
                return true;
            }
            break;
        }
        default:
            break;
        }
    }
    return TFormDataListPage::eventFilter(watched, event);
}
