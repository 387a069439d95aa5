/*
 * Lets the user pick a level and a skill, and remembers both for the next dialog. The constructor
 * starts from PlayerLearningValues, FormShow builds the list from SkillId and the exclusions,
 * FormHide turns the chosen row back into an id, and the destructor stores the result. Exclusions
 * must therefore be in place before the dialog is shown.
 */
#include "database/ED_Player4.h"

#include <algorithm>

#include <QHideEvent>
#include <QShowEvent>

#include "TOV_RT/ZD_DataBase.h"
#include "controls/DialEdits.h"
#include "platform/GlobalReset.h"
#include "platform/qt/QtStrings.h"
#include "shell/KeptDialValue.h"
#include "ui_ED_Player4.h"

TPlayerLearningValues PlayerLearningValues;

namespace {

const GlobalResetEntry kEDPlayer4Reset([] { PlayerLearningValues = {}; });

}  // namespace

TFormEDPlayerLearning::TFormEDPlayerLearning(QWidget* owner)
    : TFormZynBase(owner),
      Level(PlayerLearningValues.Level),
      SkillId(PlayerLearningValues.SkillId),
      FUi(std::make_unique<Ui::TFormEDPlayerLearning>())
{
    FUi->setupUi(this);
    FRowSkills.reserve(DBSkill ? DBSkill->Count() : 0);
    FLevel = std::make_unique<TKeptDialValue>(FUi->DialEdit1, Level);
    connect(FUi->ButtonOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(FUi->ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TFormEDPlayerLearning::~TFormEDPlayerLearning()
{
    // A new entry starts on the level the edit was left showing.
    const TDialEdit* edit = FUi->DialEdit1;
    PlayerLearningValues = {std::clamp(Level, edit->MinValue(), edit->MaxValue()), SkillId};
}

void TFormEDPlayerLearning::ExcludeSkill(int32_t id)
{
    FExcluded.insert(id);
}

void TFormEDPlayerLearning::showEvent(QShowEvent* event)
{
    TFormZynBase::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFormEDPlayerLearning::hideEvent(QHideEvent* event)
{
    TFormZynBase::hideEvent(event);
    if (!event->spontaneous())
        FormHide();
}

void TFormEDPlayerLearning::FormShow()
{
    QComboBox* box = FUi->ComboBox1;
    box->clear();
    FRowSkills.clear();
    int selected = -1;
    for (int32_t index = 0; DBSkill && index < DBSkill->Count(); ++index) {
        const int32_t id = DBSkill->IdAt(index);
        if (FExcluded.contains(id))
            continue;
        // Takes the first listed id not below SkillId: with 1, 2 and 4 listed, 3 selects 4, while
        // 5 finds none and falls back to row 0.
        if (selected < 0 && id >= SkillId)
            selected = box->count();
        FRowSkills.push_back(id);
        box->addItem(ToQString(DBSkill->NameAt(index)));
    }
    box->setCurrentIndex(selected >= 0 ? selected : 0);
    FLevel->Show();
}

void TFormEDPlayerLearning::FormHide()
{
    const int row = FUi->ComboBox1->currentIndex();
    // Rows skip the excluded skills, so the row is looked up in FRowSkills and not in DBSkill; an
    // empty list has row -1 and yields 0.
    SkillId = row >= 0 && row < static_cast<int>(FRowSkills.size()) ? FRowSkills[row] : 0;
}
