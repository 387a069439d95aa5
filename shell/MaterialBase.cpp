/*
 * Runs the dialog that manages a project's material files: it lists one folder at a time and
 * imports, exports or deletes files there. A click on the folder list sets MaterialFolder and
 * FolderPath, refills the file list and then refreshes the buttons, and the other actions work
 * from that state. Imported pictures are loaded, checked and saved again as PNG or XYZ, while
 * other kinds are copied byte for byte. In both cases the new file is written before the files
 * that would hide it are removed, so a failed write loses nothing. While the dialog lives, the
 * process's current folder follows the file dialogs; StartFolder remembers the project's folder,
 * and the destructor goes back to it.
 */
#include "shell/MaterialBase.h"

#include <QShowEvent>
#include <algorithm>
#include <filesystem>
#include <optional>
#include <limits>
#include <system_error>

#include <QPixmap>

#include "TOV_RT/CorviaSheet.h"
#include "TOV_RT/HelperUtils.h"
#include "platform/Errors.h"
#include "platform/GlobalReset.h"
#include "platform/InputFile.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/RegistryIniFile.h"
#include "platform/SaveFile.h"
#include "platform/Text.h"
#include "platform/qt/DialogSize.h"
#include "platform/qt/Help.h"
#include "platform/qt/QtStrings.h"
#include "platform/qt/WindowPosition.h"
#include "shell/MaterialBase2.h"
#include "shell/PicDialog.h"
#include "ui_MaterialBase.h"

namespace fs = std::filesystem;

namespace {

constexpr int kMaterialBaseHelpContext = 177;
// Used as an upper bound that no int32_t can exceed, so the size check needs no special case for
// an open-ended side. Backdrop uses it: 320 wide and at least 160 high.
constexpr int32_t kAny = std::numeric_limits<int32_t>::max();
constexpr TMaterialKind kPicture = TMaterialKind::Picture;

// Equal lower and upper bounds make the range check in CheckImportPicture accept a single size.
TMaterialFolder Exactly(std::string_view name, int32_t width, int32_t height, bool transparent)
{
    return {name, kPicture, width, width, height, height, transparent};
}

TMaterialFolder Within(std::string_view name, int32_t minWidth, int32_t maxWidth, int32_t minHeight,
                       int32_t maxHeight, bool transparent)
{
    return {name, kPicture, minWidth, maxWidth, minHeight, maxHeight, transparent};
}

// The sizes stay at zero and TransparentColor at false; the import of these kinds copies the file
// and consults neither.
TMaterialFolder CopiedAsIs(std::string_view name, TMaterialKind kind) { return {name, kind}; }

// Lives outside the dialog, so the last folder and the import format survive closing and reopening
// it. The entry below puts the defaults back: first folder, PNG.
TMaterialBaseMemory gMemory;
const GlobalResetEntry kMaterialBaseReset([] { gMemory = TMaterialBaseMemory(); });

// The open dialog of a kind: its default extension and filter.
struct TImportDialogSetting {
    const char* DefaultExt;
    const char* Filter;
};

// Each filter is a run of label and pattern pairs, every part closed by a bar; a pattern may hold
// several masks separated by semicolons. The empty setting at the end is reached only by a value
// outside the enum.
TImportDialogSetting ImportSetting(TMaterialKind kind)
{
    switch (kind) {
    case TMaterialKind::Picture: return {".bmp", "Fichiers images (*.bmp;*.png;*.xyz)|*.bmp;*.png;*.xyz|"};
    case TMaterialKind::Movie: return {".avi", "Fichiers vidéos (*.avi;*.mpg)|*.avi;*.mpg|"};
    case TMaterialKind::Music:
        return {".mid", "Fichiers Midi (*.mid)|*.mid|Fichiers Wave (*.wav)|*.wav|Fichiers mp3 (*.mp3)|*.mp3|"};
    case TMaterialKind::Sound: return {".wav", "Fichiers Wave (*.wav)|*.wav|"};
    }
    return {"", ""};
}

// The save dialog's filter for a file of the kind with the extension (".avi").
std::string ExportFilter(TMaterialKind kind, const std::string& extension)
{
    // Pictures are encoded anew on export, so all three formats are offered. Movies, music and
    // sounds are copied unchanged, so only a type matching the stored file is offered: a ".wav"
    // from the Music folder gets the Wave filter, not the Midi one.
    switch (kind) {
    case TMaterialKind::Picture:
        return "Images Bitmap (*.bmp)|*.bmp|Images PNG (*.png)|*.png|Images XYZ (*.xyz)|*.xyz|";
    case TMaterialKind::Movie: return extension == ".avi" ? "Fichiers AVI (*.avi)|*.avi|" : "Fichiers MPEG (*.mpg)|*.mpg|";
    case TMaterialKind::Music:
        if (extension == ".mid")
            return "Fichiers Midi (*.mid)|*.mid|";
        return extension == ".wav" ? "Fichiers Wave (*.wav)|*.wav|" : "Fichiers mp3 (*.mp3)|*.mp3|";
    case TMaterialKind::Sound: return "Fichiers Wave (*.wav)|*.wav|";
    }
    return {};
}

// The leading dot stays, as ExportFilter's comparisons expect; ConfirmTwins removes it for its own
// comparison.
std::string LowerExtension(const std::string& fileName) { return FoldCase(fs::path(fileName).extension().string()); }

std::string FileNameOf(const std::string& path) { return fs::path(path).filename().string(); }

// Whether File lies directly in Folder.
bool LiesIn(const std::string& file, const std::string& folder)
{
    std::error_code error;
    // Asks the file system whether both are the same directory instead of comparing text, so two
    // spellings of one folder still match. With the error_code overload a missing folder gives
    // false, not an exception.
    return !folder.empty() && fs::equivalent(fs::path(file).parent_path(), folder, error);
}

// Copies a file whole; the copy is a plain writable file, so a read-only source gives a copy
// that can be deleted. A failure raises Exception and leaves Target as it was.
void CopyMaterialFile(const std::string& source, const std::string& target)
{
    // A false result is reported as a missing source file, hence ENOENT.
    if (!CopyFileContents(source, target, kAnyFileSize))
        throw Exception("Impossible de lire le fichier « " + source + " » : " + SystemErrorText(ENOENT) + ".");
    // By now the copy is complete, so a failure to set its permissions is ignored and doesn't fail
    // the import or export.
    std::error_code ignored;
    fs::permissions(target,
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read,
                    fs::perm_options::replace, ignored);
}

// Deletes the files that lookups would have found before a newly imported one.
void RemoveTwins(const std::vector<std::string>& twins, QWidget* owner)
{
    // A twin that can't be deleted is reported and the loop goes on to the next. Since fs::remove
    // also returns false for a file that is already gone, that case shows the same message.
    for (const std::string& twin : twins) {
        std::error_code error;
        if (!fs::remove(twin, error))
            ShowError("Le fichier n'a pas pu être supprimé.", owner);
    }
}

}  // namespace

// The row icons are resources of the shell library, which a static library must load itself.
static void LoadMaterialIcons() { Q_INIT_RESOURCE(MaterialBase); }

// The row number in the folder list indexes this table directly, and so does the remembered
// LastFolderIndex. Name serves both as the row's label and as the directory name below the project
// folder. The last value decides whether ImportPicture opens the transparent-colour dialog.
const std::array<TMaterialFolder, 19> MaterialFolderTable = {
    Within("Backdrop", 320, 320, 160, kAny, false),
    Within("Battle", 0, 480, 0, 480, true),
    Within("Battle2", 0, 960, 0, 960, true),
    Exactly("BattleCharSet", 144, 384, true),
    Exactly("BattleWeapon", 192, 512, true),
    Exactly("CharSet", 288, 256, true),
    Exactly("ChipSet", 480, 256, true),
    Exactly("FaceSet", 192, 192, true),
    Exactly("Frame", 320, 240, true),
    Exactly("GameOver", 320, 240, false),
    Within("Monster", 16, 200, 16, 240, true),
    CopiedAsIs("Movie", TMaterialKind::Movie),
    CopiedAsIs("Music", TMaterialKind::Music),
    Within("Panorama", 80, 640, 80, 480, false),
    Within("Picture", 0, 640, 0, 480, true),
    CopiedAsIs("Sound", TMaterialKind::Sound),
    Exactly("System", 160, 80, true),
    Exactly("System2", 80, 96, true),
    Exactly("Title", 320, 240, false),
};

// The order inside each list matters: ConfirmTwins takes an earlier extension to win over a later
// one when two files share a name.
TExtensionList MaterialExtensions(TMaterialKind kind)
{
    switch (kind) {
    case TMaterialKind::Picture: return PictureExtensions;
    case TMaterialKind::Movie: return MovieExtensions;
    case TMaterialKind::Music: return MusicExtensions;
    case TMaterialKind::Sound: return SoundExtensions;
    }
    return {};
}

void CheckImportPicture(const TMaterialFolder& folder, const Picture& picture)
{
    if (picture.BitsPerPixel() != 8)
        throw EInvalidGraphic("Le profondeur de couleur n'est pas conforme (une profondeur de 256 couleurs est requise)");
    // Bounds are inclusive. For Monster, 16 to 200 by 16 to 240, a picture of 200 by 240 passes
    // and one of 201 by 240 is refused.
    if (picture.Width() < folder.MinWidth || picture.Width() > folder.MaxWidth || picture.Height() < folder.MinHeight
        || picture.Height() > folder.MaxHeight)
        throw EInvalidGraphic("La taille de l'image n'est pas conforme.");
}

TMaterialBaseMemory& MaterialBaseMemory() { return gMemory; }

TFormMaterialBase::TFormMaterialBase(QWidget* owner)
    : TFormZynBase(owner), FUi(std::make_unique<Ui::TFormMaterialBase>())
{
    // Has to come before the glyph is loaded from ":/images" further down, since the path doesn't
    // resolve until the resources are registered.
    LoadMaterialIcons();
    FUi->setupUi(this);
    FixSizeToLayout(this, QSize(425, 377));

    // The project folder must be read before the current folder is changed below; FolderPath and
    // the destructor both depend on it.
    std::error_code error;
    StartFolder = fs::current_path(error).string();
    PictureDialog = new TOpenPictureDialogEx(this);
    OpenDialog = new TCenterOpenDialog(this);
    PictureDialog->Title = OpenDialog->Title = "Importer une ressource";
    SaveDialog = new TCenterSaveDialog(this);
    SaveDialog->Title = "Exporter une ressource";
    // The file dialogs start where the author last took materials from.
    fs::current_path(DriveRoot(StartFolder), error);
    // If the stored path can't be entered, the call fails into error and the current folder stays
    // at the drive root set just before.
    const std::string materialPath = EditorSettings().ReadString("", "MaterialPath", "");
    if (!materialPath.empty())
        fs::current_path(materialPath, error);

    // Rows are added in table order, so row i stands for MaterialFolderTable[i]; CurrentFolder
    // relies on that.
    FUi->IconListBox1->SetGlyph(QImage(QStringLiteral(":/images/MaterialFolder.png")));
    for (const TMaterialFolder& folder : MaterialFolderTable)
        FUi->IconListBox1->addItem(ToQString(std::string(folder.Name)));
    (gMemory.ImportFormat == 1 ? FUi->RadioButtonXYZ : FUi->RadioButtonPNG)->setChecked(true);

    connect(FUi->IconListBox1, &TIconListBox::OnClick, this, &TFormMaterialBase::IconListBox1Click);
    connect(FUi->IconListBox2, &TIconListBox::OnClick, this, &TFormMaterialBase::IconListBox2Click);
    // A switch between the two buttons emits toggled for both, one going off and one going on.
    // Acting only on the button going on gives one write to ImportFormat per change.
    connect(FUi->RadioButtonPNG, &QRadioButton::toggled, this, [this](bool on) { if (on) RadioButtonClick(0); });
    connect(FUi->RadioButtonXYZ, &QRadioButton::toggled, this, [this](bool on) { if (on) RadioButtonClick(1); });
    connect(FUi->ButtonImport, &QPushButton::clicked, this, &TFormMaterialBase::ButtonImportClick);
    connect(FUi->ButtonExport, &QPushButton::clicked, this, &TFormMaterialBase::ButtonExportClick);
    connect(FUi->ButtonDelete, &QPushButton::clicked, this, &TFormMaterialBase::ButtonDeleteClick);
    connect(FUi->ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(FUi->ButtonHelp, &QPushButton::clicked, this, &TFormMaterialBase::ButtonHelpClick);
}

TFormMaterialBase::~TFormMaterialBase()
{
    // The browsed folder must be read before the current folder is set back, otherwise the
    // project's own folder would be stored as MaterialPath. If it can't be read, the stored value
    // is left alone.
    std::error_code error;
    const fs::path browsed = fs::current_path(error);
    if (!error)
        EditorSettings().WriteString("", "MaterialPath", browsed.string());
    fs::current_path(StartFolder, error);
    // The list can still be read here, because FUi is destroyed after this body. No selection, row
    // -1, is stored as 0.
    gMemory.LastFolderIndex = std::max(FUi->IconListBox1->ItemIndex(), 0);
}

void TFormMaterialBase::showEvent(QShowEvent* event)
{
    TFormZynBase::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. Skipping them keeps the author's current folder and selection.
    if (!event->spontaneous())
        FormShow();
}

void TFormMaterialBase::FormShow()
{
    // Clamped to 0 to 18, because LastFolderIndex can be changed from outside through
    // MaterialBaseMemory.
    FUi->IconListBox1->SetItemIndex(std::clamp(gMemory.LastFolderIndex, 0, int32_t(MaterialFolderTable.size()) - 1));
    IconListBox1Click();
}

// With no row selected, the clamp turns -1 into 0 and yields the first folder, so callers need no
// check. The reference points into the constant table and stays valid.
const TMaterialFolder& TFormMaterialBase::CurrentFolder() const
{
    const int index = std::clamp(FUi->IconListBox1->ItemIndex(), 0, int(MaterialFolderTable.size()) - 1);
    return MaterialFolderTable[static_cast<size_t>(index)];
}

void TFormMaterialBase::IconListBox1Click()
{
    const TMaterialFolder& folder = CurrentFolder();
    // A click on the folder already shown stops here, which keeps the file list's selection.
    if (folder.Name == MaterialFolder)
        return;
    MaterialFolder = std::string(folder.Name);
    const std::string path = AddBackslash(StartFolder) + MaterialFolder;
    // Where ResolvePath gives nothing, the path as spelled is used. The closing separator lets
    // other methods append a file name directly.
    FolderPath = AddBackslash(ResolvePath(path).value_or(path));
    QLabel* icon = folder.Kind == TMaterialKind::Picture ? FUi->Image1
                   : folder.Kind == TMaterialKind::Music ? FUi->Image2
                   : folder.Kind == TMaterialKind::Sound ? FUi->Image3
                                                         : FUi->Image4;
    FUi->IconListBox2->SetGlyph(icon->pixmap().toImage());
    // The list must be filled before UpdateButtons, which reads the selected row of the new list.
    FillFileList();
    UpdateButtons();
}

void TFormMaterialBase::IconListBox2Click() { UpdateButtons(); }

void TFormMaterialBase::RadioButtonClick(int tag) { gMemory.ImportFormat = tag; }

// Clearing the list drops the selection, so each caller runs UpdateButtons afterwards. Updates are
// switched off meanwhile to avoid repainting for every row.
void TFormMaterialBase::FillFileList()
{
    const TMaterialFolder& folder = CurrentFolder();
    FUi->IconListBox2->setUpdatesEnabled(false);
    FUi->IconListBox2->clear();
    for (const std::string& name : GetMaterialList(folder.Name, MaterialExtensions(folder.Kind)))
        FUi->IconListBox2->addItem(ToQString(name));
    FUi->IconListBox2->setUpdatesEnabled(true);
}

void TFormMaterialBase::UpdateButtons()
{
    const int row = FUi->IconListBox2->ItemIndex();
    FUi->ButtonExport->setEnabled(row >= 0);
    // Rows marked with the package suffix can be exported but not deleted. The test of row comes
    // first because there is no item to read at -1.
    FUi->ButtonDelete->setEnabled(row >= 0 && !HasPackageSuffix(ToStdString(FUi->IconListBox2->item(row)->text())));
    const bool picture = CurrentFolder().Kind == TMaterialKind::Picture;
    FUi->GroupBoxFormat->setEnabled(picture);
    FUi->RadioButtonPNG->setEnabled(picture);
    FUi->RadioButtonXYZ->setEnabled(picture);
}

// Rows show names without an extension, so the lookup tries those of the folder's kind. No
// selection and no file found both give nullopt; ButtonExportClick tests the row itself to tell
// them apart.
std::optional<std::string> TFormMaterialBase::SelectedFile() const
{
    const int row = FUi->IconListBox2->ItemIndex();
    if (row < 0)
        return std::nullopt;
    const TMaterialFolder& folder = CurrentFolder();
    const std::string name = StripPackageSuffix(ToStdString(FUi->IconListBox2->item(row)->text()));
    const std::string path = FindMaterialFile(name, folder.Name, MaterialExtensions(folder.Kind));
    if (path.empty())
        return std::nullopt;
    return path;
}

// Walks the kind's extensions in order and stops at the target's own. With a list a, b, c and a
// target ending in c, existing files with the same stem ending in a or b are collected; for a
// target ending in a there are none and no question is asked. An extension not in the list never
// stops the walk, so all of them are tried.
bool TFormMaterialBase::ConfirmTwins(const std::string& target, std::vector<std::string>& twins)
{
    const TExtensionList extensions = MaterialExtensions(CurrentFolder().Kind);
    std::string extension = LowerExtension(target);
    if (!extension.empty())
        extension.erase(0, 1);
    const std::string stem = fs::path(target).stem().string();
    for (std::string_view earlier : extensions) {
        if (earlier == extension)
            break;
        const auto twin = ResolvePath(FolderPath + stem + "." + std::string(earlier));
        if (twin && IsMaterialEntry(*twin))
            twins.push_back(*twin);
    }
    if (twins.empty())
        return true;
    // The question names just the first twin, but a yes covers every entry in twins. After a no,
    // twins is still filled and the caller must not delete from it.
    return AskYesNo("Le fichier \"" + FileNameOf(twins.front()) + "\" serait utilisé à la place de \""
                        + FileNameOf(target) + "\". Désirez-vous le remplacer?",
                    this)
           == IDYES;
}

void TFormMaterialBase::ButtonImportClick()
{
    const TMaterialFolder& folder = CurrentFolder();
    TCenterOpenDialog* dialog = folder.Kind == TMaterialKind::Picture ? PictureDialog : OpenDialog;
    const TImportDialogSetting setting = ImportSetting(folder.Kind);
    dialog->DefaultExt = setting.DefaultExt;
    dialog->Filter = setting.Filter;
    dialog->FileName.clear();
    if (!dialog->Execute())
        return;
    // Redraws the area the file dialog covered before the import starts its work.
    repaint();
    const std::string fileName = dialog->FileName;
    if (folder.Kind == TMaterialKind::Picture) {
        ImportPicture(fileName);
    } else {
        const std::string name = FolderPath + FileNameOf(fileName);
        const std::string target = ResolvePath(name).value_or(name);
        std::vector<std::string> twins;
        if (ConfirmTwins(target, twins)) {
            // Copy first, delete second: if the copy raises, the twins are still there.
            CopyMaterialFile(fileName, target);
            RemoveTwins(twins, this);
        }
    }
    // Also runs when the author declined the replacement; the list is then simply read again.
    FillFileList();
    SelectImported(fileName);
    UpdateButtons();
}

// Nothing on disk changes until the save near the end. A load or check that raises, a refused
// replacement or a cancelled colour dialog all leave the folder as it was.
void TFormMaterialBase::ImportPicture(const std::string& fileName)
{
    const TMaterialFolder& folder = CurrentFolder();
    // The source's extension is replaced by the chosen format's: "Hero.bmp" becomes "Hero.xyz"
    // when ImportFormat is 1 and "Hero.png" otherwise.
    const std::string name = FolderPath + fs::path(fileName).stem().string()
                             + (gMemory.ImportFormat == 1 ? ".xyz" : ".png");
    const std::string target = ResolvePath(name).value_or(name);
    Picture bitmap;
    LoadBitmapFile(bitmap, fileName);
    CheckImportPicture(folder, bitmap);
    std::vector<std::string> twins;
    if (!ConfirmTwins(target, twins))
        return;
    // The dialog edits bitmap in place through the pointer, which must be set before exec because
    // showing the dialog copies the picture.
    if (folder.TransparentColor) {
        TFormMaterialBase2 dialog(this);
        dialog.Picture = &bitmap;
        CenterOnOwner(&dialog);
        if (dialog.exec() != QDialog::Accepted)
            return;
        repaint();
        if (parentWidget())
            parentWidget()->repaint();
    }
    SaveBitmapFile(bitmap, target);
    RemoveTwins(twins, this);
}

void TFormMaterialBase::SelectImported(const std::string& fileName)
{
    // Compared without extension, as the rows are shown, and ignoring case. If no row matches, the
    // refilled list stays unselected.
    const QString stem = ToQString(fs::path(fileName).stem().string());
    TIconListBox* list = FUi->IconListBox2;
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->text().compare(stem, Qt::CaseInsensitive) == 0) {
            // With row 10 selected, row 4 is scrolled to the top; for rows 0 to 6 it is row 0.
            list->SetItemIndex(row);
            // The imported row shows as the seventh from the top.
            list->scrollToItem(list->item(std::max(row - 6, 0)), QAbstractItemView::PositionAtTop);
            return;
        }
    }
}

void TFormMaterialBase::ButtonExportClick()
{
    const int row = FUi->IconListBox2->ItemIndex();
    if (row < 0)
        return;
    const TMaterialFolder& folder = CurrentFolder();
    const std::string name = StripPackageSuffix(ToStdString(FUi->IconListBox2->item(row)->text()));
    const std::optional<std::string> found = SelectedFile();
    if (!found)
        throw Exception("Le fichier « " + name + " » est introuvable.");
    const std::string extension = LowerExtension(*found);
    // A picture is offered as ".bmp" whatever its stored format. The other kinds keep the stored
    // extension, since their bytes are not converted.
    SaveDialog->DefaultExt = folder.Kind == TMaterialKind::Picture ? ".bmp" : extension;
    SaveDialog->Filter = ExportFilter(folder.Kind, extension);
    SaveDialog->FileName = name;
    if (!SaveDialog->Execute())
        return;
    repaint();
    if (folder.Kind == TMaterialKind::Picture) {
        // SaveBitmapFile receives only the picture and the path, so the file name chosen in the
        // dialog is all that can tell it the format.
        Picture bitmap;
        LoadBitmapFile(bitmap, *found);
        SaveBitmapFile(bitmap, SaveDialog->FileName);
    } else {
        CopyMaterialFile(*found, SaveDialog->FileName);
    }
}

void TFormMaterialBase::ButtonDeleteClick()
{
    const std::optional<std::string> found = SelectedFile();
    // The shared package's materials are never deleted from here.
    const std::string package = GetRuntimePackagePath();
    // Tests where the file really lies, independently of the suffix shown in its row. An empty
    // package path or an unresolved package folder counts as not in the package.
    const bool inPackage = found && !package.empty() && LiesIn(*found, ResolvePath(package + MaterialFolder).value_or(""));
    if (FUi->IconListBox2->ItemIndex() >= 0 && !inPackage) {
        // Only a file directly inside the project's folder may be deleted. If the lookup finds
        // nothing, or finds a file elsewhere, the list no longer matches the disk and is read
        // again.
        if (!found || !LiesIn(*found, FolderPath)) {
            ShowError("Le fichier n'a pas pu être supprimé.", this);
            FillFileList();
        } else if (ShowMessageBox("Etes-vous sûr(e) de vouloir supprimer \"" + FileNameOf(*found) + "\"?",
                                  MB_YESNO | MB_ICONWARNING, this)
                   == IDYES) {
            std::error_code error;
            if (fs::remove(*found, error))
                FillFileList();
            else
                ShowError("Le fichier n'a pas pu être supprimé.", this);
        }
    }
    // Needed on every path, since a refilled list has lost its selection and Export and Delete
    // must be disabled.
    UpdateButtons();
}

void TFormMaterialBase::ButtonHelpClick() { ShowHelp(kMaterialBaseHelpContext, this); }
