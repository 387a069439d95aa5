/*
 * A two-page wizard that changes the font name stored in a game's player program. Page 1 takes a
 * game folder: TVChange runs the player there through KnownPlayer, keeps the answer in FReady and,
 * for a player of another build, enables the button whose MAJClick puts the template player in its
 * place. Page 2 takes the font, and FontJeuChange keeps in FFontFits whether its name can be
 * stored. Finishing passes through done to LMDAssist1Completed, which reads the player again,
 * secures a backup, patches the image in memory and saves it whole. Both ways of writing stop at
 * the first failed step with a box.
 */
#include "patcher/ModificPolice.h"

#include <cerrno>
#include <filesystem>
#include <optional>
#include <unistd.h>

#include <QShowEvent>

#include "PlayerBuild.h"
#include "patcher/Assist.h"
#include "patcher/PatcherUtils.h"
#include "platform/Errors.h"
#include "platform/InputFile.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/PlayerFont.h"
#include "platform/Registry.h"
#include "platform/SaveFile.h"
#include "platform/qt/QtStrings.h"
#include "ui_ModificPolice.h"

// LMDAssist1Completed writes the font block through a raw pointer with no bounds check of its own.
// This line and the exact size that KnownPlayer demands keep the write inside the image.
static_assert(kPlayerBlockOffset + kPlayerFontSize <= kPlayerFileSize);

namespace fs = std::filesystem;

namespace {

constexpr char kPlayerFileName[] = "TOV_RT.exe";
constexpr char kTemplateFileName[] = "TOV_RT.exe.dat";
constexpr char kKeptFileName[] = "TOV_RT-Avant mise à jour.exe";
constexpr char kModificPoliceBackupFileName[] = "Sauvegarde_TOV_RT.exe";
// Selected each time page 1 is left forwards, so a font picked before going back is not kept.
constexpr char kFirstFont[] = "Lucida Console";

const std::string kReady = "Ce répertoire est correct. Cliquez sur \"Suivant\" pour continuer...";
const std::string kOtherBuild = "Le fichier \"TOV_RT.exe\" n'est pas celui fourni avec la version 1.09b";
const std::string kNoPlayer = "Le répertoire sélectionné ne contient pas le fichier \"TOV_RT.exe\"";
const std::string kEarlierEdition =
    "Le dossier sélectionné contient un jeu créé avec Tovrel Classic.\nImpossible d'achever l'opération.";
const std::string kTemplateUnknown = "Le modèle \"TOV_RT.exe.dat\" placé à côté de TovPatcher n'est pas celui fourni "
                                     "avec la version 1.09b.\nImpossible d'achever l'opération.";
const std::string kRenameFailed = "Le fichier \"TOV_RT.exe\" n'a pas pu être renommé en \"TOV_RT-Avant mise à "
                                  "jour.exe\" (un fichier de ce nom existe peut-être déjà).\nImpossible d'achever "
                                  "l'opération.";
const std::string kUpdated = "La mise à jour s'est faite avec succès.";
const std::string kCopyFailed = "Erreur lors de la copie du fichier,\nvérifiez que le jeu n'est pas en cours "
                                "d'exécution.";
const std::string kModificPoliceBackupMade = "Une copie de TOV_RT.exe a été créée dans le répertoire courant.";
const std::string kModificPoliceBackupFailed = "La copie de sauvegarde \"Sauvegarde_TOV_RT.exe\" n'a pas pu être créée : aucun "
                                  "changement ne sera écrit sans elle.";
const std::string kChanged = "Modifications effectuées avec succès!\nSouhaitez-vous lancer le jeu maintenant?";

// The bytes of a player of the build the patcher knows; nothing for any other file.
std::optional<std::string> KnownPlayer(const std::string& path)
{
    try {
        // Measured before a byte is read; a FIFO or a device is refused without waiting on it.
        std::optional<TInputFile> file = TInputFile::Open(path);
        if (!file || file->Size() != kPlayerFileSize)
            return std::nullopt;
        std::string image = file->ReadRest();
        if (IsRecordedBuild(image, kPlayerFontKind, kPlayerFileSize, kPlayerBlockOffset, kPlayerBuildNonce))
            return image;
    } catch (const Exception&) {
        // Unreadable is as good as unknown here.
    }
    return std::nullopt;
}

void ModificPoliceSay(const std::string& text, QWidget* owner) { ShowMessageBox(text, MB_OK, owner); }

// The player before the update under the kept name, by a second link to its bytes (a copy
// where the disk has no links), so that the player's own name always holds a whole player.
// The reason in French when it could not be kept.
std::optional<std::string> KeepOlderPlayer(const std::string& player, const std::string& kept)
{
    // link fails when the kept name exists, so it cannot overwrite an earlier player. Both names
    // then share one file until SaveFile renames a new one over the player's name; the old bytes
    // stay under the kept name.
    if (link(player.c_str(), kept.c_str()) == 0)
        return std::nullopt;
    // MAJClick looked for the name beforehand, so this catches one that appeared in between. Other
    // errors fall through to the copy.
    if (errno == EEXIST)
        return kRenameFailed;
    try {
        const std::optional<std::string> bytes = ReadWholeFile(player, kPlayerFileSize);
        if (!bytes)
            return kRenameFailed;
        SaveFile(kept, *bytes);
        std::error_code error;
        // The copy is a new file and takes over the player's mode. A failure here is ignored,
        // since the bytes are already kept.
        fs::permissions(kept, fs::status(player, error).permissions(), error);
    } catch (const Exception& failure) {
        return failure.what();
    }
    return std::nullopt;
}

}  // namespace

TForm3::TForm3(QWidget* mainWindow) : FUi(std::make_unique<Ui::TForm3>()), FMainWindow(mainWindow)
{
    FUi->setupUi(this);
    SetUpAssist(*this, "&Modifier!");
    FUi->Page1->Completed = [this] { return Page1Completed(); };
    FUi->Page1->NextPage = [this] { Page1NextPage(); };
    FUi->Page2->Completed = [this] { return Page2Completed(); };
    // The text typed in the box is not added to the list of fonts.
    FUi->FontJeu->setInsertPolicy(QComboBox::NoInsert);
    FUi->FontJeu->setSampleTextForSystem(QFontDatabase::Any, "C'est 100 pièces d'or pour cette épée.");
    connect(FUi->TV, &TBrowseEdit::Changed, this, &TForm3::TVChange);
    connect(FUi->FontJeu, &QComboBox::currentTextChanged, this, &TForm3::FontJeuChange);
    connect(FUi->MAJ, &QPushButton::clicked, this, &TForm3::MAJClick);
}

TForm3::~TForm3() = default;

void TForm3::showEvent(QShowEvent* event)
{
    // A spontaneous show comes from the window system, for instance when a minimised window is
    // restored. Running FormShow then would restart the wizard and lose the user's choices.
    if (!event->spontaneous())
        FormShow();
    QWizard::showEvent(event);
}

void TForm3::FormShow()
{
    restart();
    TRegistry registry;
    registry.OpenKey(kEditorKey, true);
    std::string folder;
    // A value of another type is passed over and leaves the folder empty, as a missing one does.
    if (registry.GetDataType("ProjectBasePath") == TRegistry::TDataType::String)
        folder = registry.ReadString("ProjectBasePath");
    if (folder.empty()) {
        std::error_code error;
        // On failure the path is empty, and TVChange then reports that there is no player.
        folder = fs::current_path(error).string();
    }
    FUi->TV->SetText(ToQString(folder));
    TVChange();  // also when the folder is the one shown before
}

std::string TForm3::ProjectFolderPath() const
{
    const std::string folder = ToStdString(FUi->TV->Text());
    // An empty box stays empty, which TVChange tests for before it looks for a player.
    return folder.empty() ? folder : AddBackslash(folder);
}

std::string TForm3::PlayerPath() const
{
    const std::string path = ProjectFolderPath() + kPlayerFileName;
    return ResolvePath(path).value_or(path);
}

void TForm3::TVChange()
{
    std::error_code error;
    // The empty test comes first: with no folder, PlayerPath would be the bare file name and could
    // match a player in the current directory.
    if (!ProjectFolderPath().empty() && fs::is_regular_file(PlayerPath(), error)) {
        // What a write of the player killed midway left there.
        RemoveStaleSaveFiles(ProjectFolderPath());
        FReady = KnownPlayer(PlayerPath()).has_value();
        FUi->Label2->setText(ToQString(FReady ? kReady : kOtherBuild));
        // Replacement is offered only for a player that is present but not recognised.
        FUi->MAJ->setEnabled(!FReady);
    } else {
        FReady = false;
        FUi->Label2->setText(ToQString(kNoPlayer));
        FUi->MAJ->setEnabled(false);
    }
    FUi->Page1->Refresh();
}

void TForm3::Page1NextPage() { SelectFont(FUi->FontJeu, kFirstFont); }

void TForm3::FontJeuChange()
{
    const QString name = FUi->FontJeu->currentText();
    FFontFits = !name.isEmpty() && FontNameFits(name, kPlayerFontRoom);
    FUi->Page2->Refresh();
}

void TForm3::MAJClick()
{
    const std::string folder = ProjectFolderPath();
    // A game folder without this directory is taken for one of the earlier edition and is left
    // untouched.
    const std::optional<std::string> battleCharSet = ResolvePath(folder + "BattleCharSet");
    std::error_code error;
    if (!battleCharSet || !fs::is_directory(*battleCharSet, error)) {
        ModificPoliceSay(kEarlierEdition, this);
        return;
    }
    const std::string model = ProgramFolder() + kTemplateFileName;
    if (!fs::exists(model, error)) {
        ModificPoliceSay(kCopyFailed, this);
        return;
    }
    const std::optional<std::string> bytes = KnownPlayer(model);
    if (!bytes) {
        ModificPoliceSay(kTemplateUnknown, this);
        return;
    }
    // The player before the update is kept; one kept before is never replaced. The new one
    // takes the player's name in one rename, so that a player is there at every instant.
    const std::string player = PlayerPath();
    const std::string kept = folder + kKeptFileName;
    // Read before the swap, because afterwards the name belongs to the new file.
    const fs::perms perms = fs::status(player, error).permissions();
    // A kept name that is the player's second link is left by an update killed midway.
    std::optional<std::string> notKept;
    // Three cases: no kept file, so one is made; a kept file that is the player itself, so the
    // update goes on; a different kept file, so it stops. After a finished update the names are
    // different files, so a second update in that folder is refused until the kept file is moved
    // away.
    if (!fs::exists(kept, error))
        notKept = KeepOlderPlayer(player, kept);
    else if (!fs::equivalent(kept, player, error))
        notKept = kRenameFailed;
    if (notKept) {
        ModificPoliceSay(*notKept, this);
        return;
    }
    try {
        SaveFile(player, *bytes);
    } catch (const Exception& failure) {
        // Otherwise a kept file made by copying, which is not equivalent to the player, would make
        // the next click stop with kRenameFailed.
        fs::remove(kept, error);
        ModificPoliceSay(failure.what(), this);
        return;
    }
    // Runnable as the player it replaces.
    fs::permissions(player, perms | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec, error);
    ModificPoliceSay(kUpdated, this);
    // Checks the new player, which updates FReady, the label and the button.
    TVChange();
}

void TForm3::LMDAssist1Completed()
{
    const std::string name = ToStdString(FUi->FontJeu->currentText());
    const std::string player = PlayerPath();
    // The file may have changed since its folder was chosen.
    std::optional<std::string> image = KnownPlayer(player);
    if (!image) {
        ModificPoliceSay(kOtherBuild, this);
        restart();
        TVChange();
        return;
    }
    std::error_code error;
    const std::string backup = ProjectFolderPath() + kModificPoliceBackupFileName;
    // An existing backup is left alone, so a second font change does not replace the earlier
    // player with one already altered.
    if (!fs::exists(backup, error)) {
        try {
            SaveFile(backup, *image);
            fs::permissions(backup, fs::status(player, error).permissions(), error);
        } catch (const Exception&) {
            ModificPoliceSay(kModificPoliceBackupFailed, this);
            // Nothing has been written to the player yet, and the wizard stays open for another
            // try.
            return;
        }
        ModificPoliceSay(kModificPoliceBackupMade, this);
    }
    // Changes only the image in memory; the file changes in the SaveFile below.
    WritePlayerFontName(name, reinterpret_cast<uint8_t*>(image->data() + kPlayerBlockOffset));
    try {
        SaveFile(player, *image);
    } catch (const Exception& failure) {
        ModificPoliceSay(failure.what(), this);
        return;
    }
    if (Confirm(kChanged, this) == IDYES) {
        FStarter.Command = player;
        try {
            FStarter.Execute();
        } catch (const Exception& failure) {
            // The font is already saved at this point; only the launch failed, so the wizard still
            // closes as finished.
            ShowError(failure.what(), this);
            Leave();
            return;
        }
        // The base class is called by name because this class's own done would run
        // LMDAssist1Completed again. The main window is not shown, as EndRequested follows.
        QDialog::done(QDialog::Accepted);
        emit EndRequested();
        return;
    }
    Leave();
}

void TForm3::Leave()
{
    FMainWindow->show();
    QDialog::done(QDialog::Accepted);
}

void TForm3::LMDAssist1CancelClick()
{
    FMainWindow->show();
    QWizard::done(QDialog::Rejected);
}

// Closing and finishing both arrive here. Any result but Accepted cancels; Accepted goes on only
// if the current page validates, and otherwise the wizard stays open. The base done is left to the
// handlers, so a failed save does not close the window.
void TForm3::done(int result)
{
    if (result != QDialog::Accepted)
        LMDAssist1CancelClick();
    else if (validateCurrentPage())
        LMDAssist1Completed();
}
