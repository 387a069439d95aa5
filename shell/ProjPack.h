#pragma once
// "Créer un installateur": packs the open project (and on request the shared material
// package) into an LHA archive and writes the game disk, that archive with the installer, its
// settings and the archive library, into a folder or, cut in pieces, onto floppy disks.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "shell/ZynBase.h"

#include "TOV_RT/HelperUtils.h"

class TFileOperation;
namespace Ui { class TFormProjectPack; }

// The material folders the archive takes, in the response file's order.
extern const std::array<std::string_view, 19> GameDiskFolders;

// The packer's folder under the temporary folder, ending with the separator.
std::string GameDiskWorkFolder();

// The lines of the response file, each ended by CR LF: with the package, its folder (quoted,
// as a base folder) and its material folders; the project's folder, its material folders and
// its files; with the package, its folder once more.
std::string ResponseFileText(const std::string& projectFolder, const std::string& packageFolder, bool includeQel);

// The archiver's command that builds Archive from the response file; both paths quoted.
std::string ArchiveCommand(const std::string& archive, const std::string& responseFile);

class TFormProjectPack : public TFormZynBase {
    Q_OBJECT

public:
    static constexpr int32_t kFirstPieceSize = 480000;
    static constexpr int32_t kNextPieceSize = 1440000;

    explicit TFormProjectPack(QWidget* owner = nullptr);
    ~TFormProjectPack() override;

    std::string Destination;
    bool IncludeQel = false;
    // Its windows belong to the dialog's owner, which stays on the screen while packing.
    std::unique_ptr<TFileOperation> FileOperation1;
    // The archive library's entry.
    TUnlhaEntry Archiver = UnlhaEntry();

    void FormShow();
    void DashBox1Click();
    void ButtonStartClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Archives the project and writes the disk; false when it failed or was cancelled.
    bool PackGameDisk(const std::string& workFolder);
    bool CopyToFloppies(const std::string& workFolder, const std::string& archiveName, int32_t pieces);

    std::unique_ptr<Ui::TFormProjectPack> FUi;
};

// The project manager's pack action: the dialog over Owner, modal.
void ExecuteProjectPack(QWidget* owner);
