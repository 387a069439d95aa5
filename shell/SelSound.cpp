/*
 * Lets the user choose, adjust and try out a sound effect, with Sound as the single state behind
 * the controls. FormShow loads Sound into the sliders and list; after that each control writes its
 * own field back, and playing reads them all from there. The caller must fill Sound before the
 * window is shown.
 */
#include "shell/SelSound.h"

#include "TOV_RT/RuntimeData.h"
#include "audio/Melvane.h"
#include "shell/PickerUtils.h"
#include "ui_SelSound.h"

TFormSelSound::TFormSelSound(QWidget* owner) : TFormZynBase(owner), FUi(std::make_unique<Ui::TFormSelSound>())
{
    FUi->setupUi(this);
    SetUpAudioControls(FUi->IconListBox1, FUi->ImageButton1, FUi->ImageButton2);
    OnEnterKey(FUi->IconListBox1, [this] { ImageButton1Click(); });

    connect(FUi->IconListBox1, &TCustomListBox::OnClick, this, &TFormSelSound::IconListBox1Click);
    connect(FUi->IconListBox1, &TCustomListBox::OnDblClick, this, &TFormSelSound::ImageButton1Click);
    connect(FUi->ImageButton1, &QPushButton::clicked, this, &TFormSelSound::ImageButton1Click);
    connect(FUi->ImageButton2, &QPushButton::clicked, this, &TFormSelSound::ImageButton2Click);
    connect(FUi->Slider2, &TSlider::OnChange, this, &TFormSelSound::Slider2Change);
    connect(FUi->Slider3, &TSlider::OnChange, this, &TFormSelSound::Slider3Change);
    connect(FUi->Slider4, &TSlider::OnChange, this, &TFormSelSound::Slider4Change);
    connect(FUi->ButtonOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(FUi->ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TFormSelSound::~TFormSelSound() = default;

void TFormSelSound::showEvent(QShowEvent* event)
{
    TFormZynBase::showEvent(event);
    FormShow();
}

void TFormSelSound::FormShow()
{
    // A value between two steps or past a slider's ends shows as the nearest step and stays as
    // read until the user moves its slider.
    const int32_t volume = Sound.Volume, tempo = Sound.Tempo, balance = Sound.Balance;
    FUi->Slider2->SetPosition(VolumeScale.Position(Sound.Volume));
    FUi->Slider3->SetPosition(TempoScale.Position(Sound.Tempo));
    FUi->Slider4->SetPosition(BalanceScale.Position(Sound.Balance));
    // Moving a slider fires its change handler, which overwrites the field with the step's value;
    // these lines put back the values read above.
    Sound.Volume = volume;
    Sound.Tempo = tempo;
    Sound.Balance = balance;
    FillList();
}

void TFormSelSound::FillList()
{
    std::vector<std::string> rows = GetMaterialList("Sound", SoundExtensions);
    // The "no sound" entry goes in front of the files, so the list has a row even when the folder
    // is empty.
    rows.insert(rows.begin(), kNoSoundName);
    FillPickerList(FUi->IconListBox1, rows, Sound.Name);
    // Takes Sound.Name from the row that ended up selected.
    IconListBox1Click();
}

void TFormSelSound::IconListBox1Click() { Sound.Name = SelectedMaterialName(FUi->IconListBox1, kNoSoundName); }

// Playing the "no sound" entry stops the sounds instead. A name whose file is not found plays
// nothing.
void TFormSelSound::ImageButton1Click()
{
    if (Sound.Name == kNoSoundName) {
        ImageButton2Click();
        return;
    }
    const std::string file = FindMaterialFile(Sound.Name, "Sound", SoundExtensions);
    if (!file.empty())
        Melvane::PlaySound(file, Sound.Volume, Sound.Tempo, Sound.Balance);
}

void TFormSelSound::ImageButton2Click() { Melvane::StopSounds(); }

// The sliders only store their value; it is heard at the next play.
void TFormSelSound::Slider2Change() { Sound.Volume = VolumeScale.Value(FUi->Slider2->Position()); }

void TFormSelSound::Slider3Change() { Sound.Tempo = TempoScale.Value(FUi->Slider3->Position()); }

void TFormSelSound::Slider4Change() { Sound.Balance = BalanceScale.Value(FUi->Slider4->Position()); }
