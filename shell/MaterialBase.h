#pragma once
// "Gestionnaire de ressources": brings pictures, music, sounds and movies into the project's
// material folders, takes them out again and deletes them. Pictures must have 256 colours and
// the size their folder asks for; most pass through the transparent-colour dialog and are
// stored as PNG or XYZ.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/ZynBase.h"

#include "TOV_RT/RuntimeData.h"

class Picture;
class TCenterOpenDialog;
class TCenterSaveDialog;
class TOpenPictureDialogEx;
namespace Ui { class TFormMaterialBase; }

enum class TMaterialKind { Picture, Movie, Music, Sound };

// A material folder with its kind and, for pictures, the sizes it accepts (bounds included)
// and whether the author picks the transparent colour.
struct TMaterialFolder {
    std::string_view Name;
    TMaterialKind Kind;
    int32_t MinWidth = 0;
    int32_t MaxWidth = 0;
    int32_t MinHeight = 0;
    int32_t MaxHeight = 0;
    bool TransparentColor = false;
};

// The folders in the order of the manager's folder list.
extern const std::array<TMaterialFolder, 19> MaterialFolderTable;

TExtensionList MaterialExtensions(TMaterialKind kind);

// Raises EInvalidGraphic when the picture cannot go into the folder: first when it is not an
// 8-bit paletted picture, then when its size breaks the folder's rule.
void CheckImportPicture(const TMaterialFolder& folder, const Picture& picture);

// What the manager keeps for the run: the folder list's selection when it last closed, and
// the format of imported pictures (0 PNG, 1 XYZ).
struct TMaterialBaseMemory {
    int32_t LastFolderIndex = 0;
    int32_t ImportFormat = 0;
};
TMaterialBaseMemory& MaterialBaseMemory();

class TFormMaterialBase : public TFormZynBase {
    Q_OBJECT

public:
    // The current folder (the project's) is kept; the file dialogs start in the folder of
    // the registry value MaterialPath.
    explicit TFormMaterialBase(QWidget* owner = nullptr);
    // Writes the folder the file dialogs were left in as MaterialPath and returns to the
    // project's folder.
    ~TFormMaterialBase() override;

    std::string StartFolder;
    std::string MaterialFolder;
    std::string FolderPath;
    TOpenPictureDialogEx* PictureDialog;
    TCenterOpenDialog* OpenDialog;
    TCenterSaveDialog* SaveDialog;

    void FormShow();
    void IconListBox1Click();
    void IconListBox2Click();
    void RadioButtonClick(int tag);
    void ButtonImportClick();
    void ButtonExportClick();
    void ButtonDeleteClick();
    void ButtonHelpClick();
    void UpdateButtons();

protected:
    void showEvent(QShowEvent* event) override;

private:
    const TMaterialFolder& CurrentFolder() const;
    void FillFileList();
    // The file of the selected row, in the project or the package; none when the row's
    // material exists nowhere.
    std::optional<std::string> SelectedFile() const;
    void ImportPicture(const std::string& fileName);
    // Asks about the project's files that lookups would find before Target; false when the
    // author keeps them. Fills Twins with the files to delete once Target is written.
    bool ConfirmTwins(const std::string& target, std::vector<std::string>& twins);
    void SelectImported(const std::string& fileName);

    std::unique_ptr<Ui::TFormMaterialBase> FUi;
};
