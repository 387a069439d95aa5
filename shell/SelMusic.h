#pragma once
// The music picker: a piece of the "Music" folder with its fade-in time, volume, tempo and
// balance, heard through the audio facade; also the editor's plain music player.
#include <cstdint>
#include <memory>
#include <string>

#include "TOV_RT/ZD_Sound.h"
#include "shell/ZynBase.h"

namespace Ui {
class TFormSelMusic;
}

// The music that the pickers last started and the slider values last set, for the whole run.
struct TLastMusic {
    std::string Name = kNoSoundName;
    int32_t FadeIn = 0;
    int32_t Volume = 100;
    int32_t Tempo = 100;
    int32_t Balance = 50;
};
extern TLastMusic LastMusic;

// Plays the named piece of the "Music" folder as the pickers do: the MIDI part started, the
// piece played, then its fade-in time, volume, tempo and balance applied.
void StartMusic(const TLastMusic& music);

class TFormSelMusic : public TFormZynBase {
    Q_OBJECT

public:
    explicit TFormSelMusic(QWidget* owner);
    ~TFormSelMusic() override;

    // Made from the last music; the caller assigns its own before showing and reads it after OK.
    TZynMusic Music;
    // The plain music player: no OK button, and "Fermer" in place of "Annuler".
    bool BrowseOnly = false;
    // Slider changes reach the music that plays.
    bool Playing = false;

    void FormShow();
    void FillList();
    void IconListBox1Click();
    void ImageButton1Click();
    // With Shift held the music fades out over five seconds and stays the last music.
    void ImageButton2Click();
    void Slider1Change();
    void Slider2Change();
    void Slider3Change();
    void Slider4Change();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TFormSelMusic> FUi;
};
