/*
 * Lets the user choose a music with its fade-in, volume, tempo and balance, and hear it while the
 * window is open. The window edits its own Music, while the global LastMusic holds the settings
 * last started and outlives the window, so the next one begins with them. The sliders write to
 * both; volume, tempo and balance also reach the player once Playing is set. Playing copies Music
 * to LastMusic and starts that, and a plain stop clears it.
 */
#include "shell/SelMusic.h"

#include <QGuiApplication>

#include "TOV_RT/RuntimeData.h"
#include "audio/Melvane.h"
#include "platform/GlobalReset.h"
#include "platform/Hourglass.h"
#include "shell/PickerUtils.h"
#include "ui_SelMusic.h"

TLastMusic LastMusic;

namespace {

// Registers the clearing of LastMusic with the global reset, as the variable would otherwise keep
// its value.
const GlobalResetEntry kSelMusicReset([] { LastMusic = TLastMusic(); });

}  // namespace

void StartMusic(const TLastMusic& music)
{
    // Held in a variable so that it lasts until the function returns, through the loading of the
    // file.
    const THourglass hourglass;
    // Needed at each start, because ImageButton2Click frees MIDI when it stops the music.
    Melvane::InitMidi();
    const std::string file = FindMaterialFile(music.Name, "Music", MusicExtensions);
    if (file.empty())
        Melvane::StopMusic();  // a missing music plays nothing, as a file that fails to load
    else
        Melvane::PlayMusic(file);
    // The settings follow the start or stop and are applied even when no file was found.
    Melvane::FadeInMusic(music.FadeIn);
    Melvane::SetMusicVolume(music.Volume);
    Melvane::SetMusicTempo(music.Tempo);
    Melvane::SetMusicBalance(music.Balance);
}

TFormSelMusic::TFormSelMusic(QWidget* owner) : TFormZynBase(owner), FUi(std::make_unique<Ui::TFormSelMusic>())
{
    FUi->setupUi(this);
    // These are starting values; FormShow reads Music again, so values set before the window is
    // shown take their place.
    Music.Name = LastMusic.Name;
    Music.FadeIn = LastMusic.FadeIn;
    Music.Volume = LastMusic.Volume;
    Music.Tempo = LastMusic.Tempo;
    Music.Balance = LastMusic.Balance;

    SetUpAudioControls(FUi->IconListBox1, FUi->ImageButton1, FUi->ImageButton2);
    // Enter on the list plays the selected music, as a double click does, instead of accepting the
    // window.
    OnEnterKey(FUi->IconListBox1, [this] { ImageButton1Click(); });

    connect(FUi->IconListBox1, &TCustomListBox::OnClick, this, &TFormSelMusic::IconListBox1Click);
    connect(FUi->IconListBox1, &TCustomListBox::OnDblClick, this, &TFormSelMusic::ImageButton1Click);
    connect(FUi->ImageButton1, &QPushButton::clicked, this, &TFormSelMusic::ImageButton1Click);
    connect(FUi->ImageButton2, &QPushButton::clicked, this, &TFormSelMusic::ImageButton2Click);
    connect(FUi->Slider1, &TSlider::OnChange, this, &TFormSelMusic::Slider1Change);
    connect(FUi->Slider2, &TSlider::OnChange, this, &TFormSelMusic::Slider2Change);
    connect(FUi->Slider3, &TSlider::OnChange, this, &TFormSelMusic::Slider3Change);
    connect(FUi->Slider4, &TSlider::OnChange, this, &TFormSelMusic::Slider4Change);
    connect(FUi->ButtonOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(FUi->ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TFormSelMusic::~TFormSelMusic() = default;

void TFormSelMusic::showEvent(QShowEvent* event)
{
    TFormZynBase::showEvent(event);
    FormShow();
}

void TFormSelMusic::FormShow()
{
    if (BrowseOnly) {
        FUi->ButtonOk->hide();
        FUi->ButtonCancel->setText(QStringLiteral("Fermer"));
    }
    // When the window opens on the music last started, the sliders act on it at once, without
    // playing it again.
    if (Music.Name == LastMusic.Name)
        Playing = true;
    // A value between two steps or past a slider's ends shows as the nearest step and stays as
    // read until the user moves its slider; the sliders' steps still reach the last-music
    // settings and the music playing.
    const int32_t fadeIn = Music.FadeIn, volume = Music.Volume, tempo = Music.Tempo, balance = Music.Balance;
    // Moving a slider can run its change handler, which replaces the value in Music by that of the
    // slider's step. Hence the copies taken above.
    FUi->Slider1->SetPosition(FadeInScale.Position(Music.FadeIn));
    FUi->Slider2->SetPosition(VolumeScale.Position(Music.Volume));
    FUi->Slider3->SetPosition(TempoScale.Position(Music.Tempo));
    FUi->Slider4->SetPosition(BalanceScale.Position(Music.Balance));
    // Puts back the exact values; without this, opening and accepting the window could alter
    // settings the user never touched.
    Music.FadeIn = fadeIn;
    Music.Volume = volume;
    Music.Tempo = tempo;
    Music.Balance = balance;
    FillList();
}

void TFormSelMusic::FillList()
{
    std::vector<std::string> rows = GetMaterialList("Music", MusicExtensions);
    // The row for no music goes first and is there even when the folder has no files.
    rows.insert(rows.begin(), kNoSoundName);
    FillPickerList(FUi->IconListBox1, rows, Music.Name);
    IconListBox1Click();
}

void TFormSelMusic::IconListBox1Click() { Music.Name = SelectedMaterialName(FUi->IconListBox1, kNoSoundName); }

void TFormSelMusic::ImageButton1Click()
{
    // Playing the row for no music means stopping, so Shift has its effect here too.
    if (Music.Name == kNoSoundName) {
        ImageButton2Click();
        return;
    }
    // LastMusic is filled before the start, so it and the player begin with the same settings.
    LastMusic = {Music.Name, Music.FadeIn, Music.Volume, Music.Tempo, Music.Balance};
    StartMusic(LastMusic);
    Playing = true;
}

void TFormSelMusic::ImageButton2Click()
{
    // With Shift the music fades out; MIDI stays open and LastMusic is kept.
    if (QGuiApplication::keyboardModifiers() & Qt::ShiftModifier) {
        Melvane::FadeOutMusic(5000);
        return;
    }
    // The music is stopped before MIDI, which may be playing it, is released.
    Melvane::StopMusic();
    Melvane::FreeMidi();
    LastMusic = TLastMusic();
}

void TFormSelMusic::Slider1Change()
{
    Music.FadeIn = FadeInScale.Value(FUi->Slider1->Position());
    // A new fade-in is only stored: the player receives it at the next StartMusic.
    LastMusic.FadeIn = Music.FadeIn;
}

void TFormSelMusic::Slider2Change()
{
    Music.Volume = VolumeScale.Value(FUi->Slider2->Position());
    // Until Playing is set, the music heard may not be the one chosen here, so it is left alone.
    if (Playing)
        Melvane::SetMusicVolume(Music.Volume);
    LastMusic.Volume = Music.Volume;
}

void TFormSelMusic::Slider3Change()
{
    // The slider holds a step number, which TempoScale turns into a tempo; FormShow uses the same
    // scale the other way.
    Music.Tempo = TempoScale.Value(FUi->Slider3->Position());
    if (Playing)
        Melvane::SetMusicTempo(Music.Tempo);
    LastMusic.Tempo = Music.Tempo;
}

void TFormSelMusic::Slider4Change()
{
    Music.Balance = BalanceScale.Value(FUi->Slider4->Position());
    if (Playing)
        Melvane::SetMusicBalance(Music.Balance);
    // Stored even when the player was not told, so a window opened later begins with this balance.
    LastMusic.Balance = Music.Balance;
}
