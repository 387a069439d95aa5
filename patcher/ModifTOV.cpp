/*
 * Loads the editor's program file into memory, shows the limits held in one block of it and writes
 * the whole file back with the edited ones. LoadTarget fills FImage only for the recorded build,
 * Button5Click decodes the block into the edits, and BitBtn1Click applies the leaving rules,
 * checks the edits, makes sure of the backup, encodes into FImage and calls WriteTarget. Tables of
 * member pointers drive the numeric edits, so showing, checking, resetting and reading back walk
 * the same rows. Block() may be used only while FImage is filled, which it isn't after a refused
 * load or a close.
 */
#include "patcher/ModifTOV.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include <QCloseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpressionValidator>
#include <QScreen>

#include "patcher/KnownBuild.h"
#include "patcher/PatcherUtils.h"
#include "platform/CodePage.h"
#include "platform/Errors.h"
#include "platform/InputFile.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/Registry.h"
#include "platform/SaveFile.h"
#include "platform/qt/CodePageValidator.h"
#include "platform/qt/QtStrings.h"
#include "platform/qt/SingleInstance.h"
#include "ui_ModifTOV.h"

namespace {

constexpr char kEditorFileName[] = "TovStudio";
constexpr char kBackupFileName[] = "Sauvegarde_TovStudio";

const std::string kTargetMissing = std::string("Le fichier \"") + kEditorFileName +
                                   "\" est introuvable. Vérifiez que ce programme est bien dans le même répertoire.";
const std::string kWrongBuild = "L'exécutable \"Tovrel Studio\" n'est pas la version 1.09b traduite par mes soins. Il "
                                "est donc impossible de le modifier.";
const std::string kBackupMade = "Une copie de l'exécutable a été créée dans le répertoire courant.";
const std::string kBackupFailed = std::string("La copie de sauvegarde \"") + kBackupFileName +
                                  "\" n'a pas pu être créée : aucun changement ne sera écrit sans elle.";
const std::string kBackupIncomplete = std::string("La copie de sauvegarde \"") + kBackupFileName +
                                      "\" est incomplète : aucun changement ne sera écrit sans une copie entière. "
                                      "Supprimez-la pour qu'une nouvelle copie soit faite.";
const std::string kFillEveryBox = "Veuillez vérifiez remplir toutes les cases svp.";
const std::string kFontTooLong = "Veuillez sélectionner une police dont le nom comprends 13 caractères maximum svp.";
const std::string kWriteFailed = "Une erreur s'est produite pendant l'écriture dans le fichier, vérifiez que Tovrel "
                                 "Studio n'est pas en cours d'exécution.";
const std::string kDamagedValues = std::string("Des valeurs du fichier \"") + kEditorFileName +
                                   "\" sont endommagées : les valeurs par défaut sont affichées à leur place. "
                                   "Appliquez les changements pour réparer le fichier.";
const std::string kApplied = "Modifications effectuées avec succès!\nSouhaitez-vous lancer Tovrel Studio maintenant?";
const std::string kApplyBeforeQuitting = "Souhaitez-vous appliquer les changements avant de quitter TovPatcher?";

constexpr size_t kLongestFontName = 13;
// Left edge of the last background column: 576 is 12 times the 48-pixel tile, so paintEvent draws
// 13 columns covering 624 pixels.
constexpr int kLastTileColumn = 576;

const std::string kPositionKey = std::string(kPatcherKey) + "\\Position";

using TEdit = QLineEdit* Ui::TForm1::*;
using TButton = QPushButton* Ui::TForm1::*;

constexpr int kShortestSplash = 100;

// Ties an edit to its field, its default button and its minimum. Rows may share a button: EdtX and
// EdtY both name Button9, so one click resets both.
struct TNumberRow {
    TEdit Edit;
    int32_t TEditorLimits::*Field;
    TButton Default;  // its row's "Par défaut"
    int Minimum;      // of its leaving rule; the most is what the edit's digits hold
};

constexpr TNumberRow kNumberRows[] = {
    {&Ui::TForm1::EdtVar, &TEditorLimits::MaxRecordCount, &Ui::TForm1::Button2, 5000},
    {&Ui::TForm1::EdtLbl, &TEditorLimits::MaxLabelNumber, &Ui::TForm1::Button3, 100},
    {&Ui::TForm1::EdtNbChiffre, &TEditorLimits::MaxNumberDigits, &Ui::TForm1::Button4, 6},
    {&Ui::TForm1::EdtAttendre, &TEditorLimits::MaxWaitTime, &Ui::TForm1::Button7, 1000},
    {&Ui::TForm1::EdtX, &TEditorLimits::MaxMapWidth, &Ui::TForm1::Button9, 500},
    {&Ui::TForm1::EdtY, &TEditorLimits::MaxMapHeight, &Ui::TForm1::Button9, 500},
    {&Ui::TForm1::EdtX2, &TEditorLimits::MinMapWidth, &Ui::TForm1::Button12, 1},
    {&Ui::TForm1::EdtY2, &TEditorLimits::MinMapHeight, &Ui::TForm1::Button12, 1},
    {&Ui::TForm1::EdtNbImages, &TEditorLimits::MaxAnimationFrames, &Ui::TForm1::Button10, 500},
    {&Ui::TForm1::EdtTps, &TEditorLimits::SplashTime, &Ui::TForm1::Button11, kShortestSplash},
};

// The leaving rule of each numeric edit, in the order the apply runs them.
struct TExitRule {
    TEdit Edit;
    void (TForm1::*Handler)();
};

// The largest map sizes come before the smallest ones, because KeepBelow compares against the
// largest. With a width of 50 and a smallest width of 80, EdtXExit first raises 50 to 500 and 80
// stays; in the other order 80 would first be cut to 50.
constexpr TExitRule kExitRules[] = {
    {&Ui::TForm1::EdtTps, &TForm1::EdtTpsExit},           {&Ui::TForm1::EdtX, &TForm1::EdtXExit},
    {&Ui::TForm1::EdtY, &TForm1::EdtYExit},               {&Ui::TForm1::EdtX2, &TForm1::EdtX2Exit},
    {&Ui::TForm1::EdtY2, &TForm1::EdtY2Exit},             {&Ui::TForm1::EdtVar, &TForm1::EdtVarExit},
    {&Ui::TForm1::EdtLbl, &TForm1::EdtLblExit},           {&Ui::TForm1::EdtNbChiffre, &TForm1::EdtNbChiffreExit},
    {&Ui::TForm1::EdtAttendre, &TForm1::EdtAttendreExit}, {&Ui::TForm1::EdtNbImages, &TForm1::EdtNbImagesExit},
};

// A default-constructed TEditorLimits is the single source of the default values, for the default
// buttons and for replacing damaged values.
const TEditorLimits kDefaults;

// Below the minimum becomes the minimum; an empty edit is left as it is.
void RaiseTo(QLineEdit* edit, int minimum)
{
    // toInt gives 0 for text it can't convert, so such text becomes the minimum too.
    if (!edit->text().isEmpty() && edit->text().toInt() < minimum)
        edit->setText(QString::number(minimum));
}

// A smallest map size: at most the largest one when that is given, and at least 1.
void KeepBelow(QLineEdit* smallest, const QLineEdit* largest)
{
    if (smallest->text().isEmpty())
        return;
    int value = smallest->text().toInt();
    if (!largest->text().isEmpty())
        value = std::min(value, largest->text().toInt());
    // Applied after the upper bound, so the result is at least 1 even when the largest size reads
    // 0. For example 80 against 50 gives 50, and 0 against 500 gives 1.
    value = std::max(value, 1);
    // The text is set only when the number changes, so a value already in range raises no
    // textChanged and doesn't mark the form as modified.
    if (value != smallest->text().toInt())
        smallest->setText(QString::number(value));
}

void Say(const std::string& text, QWidget* owner) { ShowMessageBox(text, MB_OK, owner); }

// Text the editor can show: characters of the code page, none of them a control character.
bool IsShownText(const std::string& text)
{
    if (!IsCodePageText(text))
        return false;
    // The loop has no step of its own: NextCodePoint moves pos past the character it returns.
    for (size_t pos = 0; pos < text.size();) {
        const char32_t c = NextCodePoint(text, pos);
        // Refuses the control characters below 0x20, and 0x7F to 0x9F, which are DEL and the
        // second control range.
        if (c < 0x20 || (c >= 0x7F && c <= 0x9F))
            return false;
    }
    return true;
}

bool IsFitFontName(const std::string& name)
{
    // The length is measured by CodePageLength and not by size(), because an accented letter takes
    // more than one byte in UTF-8.
    return !name.empty() && IsShownText(name) && CodePageLength(name) <= kLongestFontName;
}

// The file being written to: the one a symbolic link names, never the link.
std::string WrittenPath(const std::string& path)
{
    std::error_code error;
    if (!std::filesystem::is_symlink(path, error))
        return path;
    // canonical fails when the link's target doesn't exist; the path given is then returned
    // unchanged.
    const std::filesystem::path target = std::filesystem::canonical(path, error);
    return error ? path : target.string();
}

// Takes an errno value, such as the one access() leaves or EACCES.
std::string SaveFailure(const std::string& path, int error)
{
    return "Impossible d'enregistrer le fichier « " + path + " » : " + SystemErrorText(error) + ".";
}

QPixmap DrawMark(bool fits)
{
    QPixmap picture(24, 24);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(fits ? QColor(0x20, 0x9A, 0x30) : QColor(0xD0, 0x20, 0x20), 3.5, Qt::SolidLine, Qt::RoundCap,
                        Qt::RoundJoin));
    QPainterPath path;
    if (fits) {
        path.moveTo(5, 13);
        path.lineTo(10, 18);
        path.lineTo(19, 6);
    } else {
        path.moveTo(6, 6);
        path.lineTo(18, 18);
        // The second moveTo lifts the pen, so the cross is two separate strokes.
        path.moveTo(18, 6);
        path.lineTo(6, 18);
    }
    painter.drawPath(path);
    return picture;
}

QPixmap DrawBackground()
{
    QPixmap tile(48, 48);
    QPainter painter(&tile);
    QLinearGradient gradient(0, 0, 48, 48);
    gradient.setColorAt(0, QColor(0xF2, 0xF5, 0xFA));
    gradient.setColorAt(1, QColor(0xE3, 0xEA, 0xF4));
    painter.fillRect(tile.rect(), gradient);
    painter.setPen(QColor(0xD6, 0xDF, 0xEC));
    // The diagonal runs from corner to corner, so it continues into the neighbouring tile and the
    // background shows unbroken slanting lines.
    painter.drawLine(0, 47, 47, 0);
    return tile;
}

}  // namespace

std::string EditorProgramPath() { return ProgramFolder() + kEditorFileName; }

namespace {

// The editor's program file, opened without waiting on whatever stands at its place; nothing
// when it cannot be opened as a file (missing, unreadable, a FIFO, a device, a folder).
std::optional<TInputFile> OpenEditorProgram()
{
    try {
        return TInputFile::Open(EditorProgramPath());
    } catch (const Exception&) {
        return std::nullopt;
    }
}

}  // namespace

std::string EditorBackupPath() { return ProgramFolder() + kBackupFileName; }

// True means a backup of the recorded size is in place, either found or just made. BitBtn1Click
// writes nothing otherwise. An existing backup is judged by its size alone and isn't overwritten,
// even when it is incomplete.
bool MakeEditorBackup(QWidget* owner)
{
    const std::string backup = EditorBackupPath();
    std::error_code error;
    if (std::filesystem::exists(backup, error)) {
        // error is tested after file_size has run, since a failed call reports through it and
        // returns a meaningless size.
        if (std::filesystem::file_size(backup, error) == KnownEditorBuild().FileSize && !error)
            return true;
        Say(kBackupIncomplete, owner);
        return false;
    }
    // The handler takes std::exception because status() without an error_code throws
    // filesystem_error. The kWrongBuild text thrown inside isn't displayed; each failure here is
    // reported as kBackupFailed.
    try {
        std::optional<TInputFile> program = OpenEditorProgram();
        if (!program || program->Size() != KnownEditorBuild().FileSize)
            throw Exception(kWrongBuild);
        SaveFile(backup, program->ReadRest());
        // Put back by a rename, the backup must run as the editor does.
        std::filesystem::permissions(backup, std::filesystem::status(EditorProgramPath()).permissions(), error);
    } catch (const std::exception&) {
        Say(kBackupFailed, owner);
        return false;
    }
    Say(kBackupMade, owner);
    return true;
}

TForm1::TForm1(QWidget* parent) : QWidget(parent), FUi(std::make_unique<Ui::TForm1>())
{
    FUi->setupUi(this);
    // A dialog-style window: its size is fixed, it has no maximise button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(size().expandedTo(minimumSizeHint()));
    FImage1 = new QLabel(this);
    FImage1->setObjectName("Image1");
    FImage1->setPixmap(DrawBackground());
    FImage1->hide();
    // The order matters: ShowFontFit takes index 0 for a name that fits and index 1 for one that
    // doesn't.
    FImageList1 = {DrawMark(true), DrawMark(false)};
    setStyleSheet("QToolTip { border: 1px solid #2050C0; border-radius: 6px; background: #FFFFF0; padding: 3px; }");
    // Both wizard buttons stay disabled until SetWizards supplies their windows, since their
    // handlers use the pointers without a test.
    FUi->LMDButton3->setEnabled(false);
    FUi->LMDButton4->setEnabled(false);

    // The number style: digits only.
    auto* digits = new QRegularExpressionValidator(QRegularExpression("[0-9]*"), this);
    for (const TNumberRow& row : kNumberRows) {
        QLineEdit* edit = FUi.get()->*row.Edit;
        edit->setValidator(digits);
        // The filter lets eventFilter see the edit lose focus, which is when its leaving rule
        // runs.
        edit->installEventFilter(this);
        connect(edit, &QLineEdit::textChanged, this, &TForm1::EdtVarChange);
    }
    FUi->EdtTitre->setValidator(CodePageValidator());
    connect(FUi->EdtTitre, &QLineEdit::textChanged, this, &TForm1::EdtVarChange);
    for (QFontComboBox* font : {FUi->Font1, FUi->Font2}) {
        font->setFontFilters(QFontComboBox::ScalableFonts);
        font->setMaxVisibleItems(10);
        font->setInsertPolicy(QComboBox::NoInsert);
        // The sample follows each name in the list: Latin fonts count as "any" writing system.
        font->setSampleTextForSystem(QFontDatabase::Any, "Tovrel Studio version française");
    }
    connect(FUi->Font1, &QComboBox::currentTextChanged, this, &TForm1::Font1Change);
    connect(FUi->Font2, &QComboBox::currentTextChanged, this, &TForm1::Font2Change);
    // Button11 is left out because it has its own slot, connected below; connecting it here as
    // well would reset its edit twice per click.
    for (QPushButton* button : DefaultButtons())
        if (button != FUi->Button11)
            connect(button, &QPushButton::clicked, this, [this, button] { PutDefault(button); });
    connect(FUi->Button11, &QPushButton::clicked, this, &TForm1::Buton11Click);
    connect(FUi->Button5, &QPushButton::clicked, this, &TForm1::Button5Click);
    connect(FUi->Button6, &QPushButton::clicked, this, &TForm1::Button6Click);
    connect(FUi->BitBtn1, &QPushButton::clicked, this, &TForm1::BitBtn1Click);
    connect(FUi->LMDButton3, &QPushButton::clicked, this, &TForm1::LMDButton3Click);
    connect(FUi->LMDButton4, &QPushButton::clicked, this, &TForm1::LMDButton4Click);

    FStart.Command = EditorProgramPath();
    // After a refusal FImage is empty, so the constructor must stop before Button5Click reads the
    // block. FStartUpRefusal holds the reason.
    if (!LoadTarget())
        return;
    TRegistry registry;
    registry.OpenKey(kPatcherKey, true);
    std::error_code error;
    // When the assistant's value exists but the backup doesn't, the backup is made here. Without
    // the value it is left to the assistant's own first run.
    if (registry.ValueExists(kAssistantValue) && !std::filesystem::exists(EditorBackupPath(), error))
        MakeEditorBackup(this);
    Button5Click();
}

TForm1::~TForm1() = default;

bool TForm1::LoadTarget()
{
    // What a write killed midway left beside the editor.
    RemoveStaleSaveFiles(ProgramFolder());
    // When the editor's path is a link, the file is written in the target's folder, so leftovers
    // are removed there as well.
    const std::string written = WrittenPath(EditorProgramPath());
    if (written != EditorProgramPath())
        RemoveStaleSaveFiles(std::filesystem::path(written).parent_path().string());
    std::optional<TInputFile> target = OpenEditorProgram();
    if (!target) {
        FStartUpRefusal = kTargetMissing;
        return false;
    }
    // Measured before a byte is read: a file of another size is not the editor, however large.
    const TRecordedBuild& build = KnownEditorBuild();
    if (target->Size() != build.FileSize) {
        FStartUpRefusal = kWrongBuild;
        return false;
    }
    std::string image;
    try {
        image = target->ReadRest();
    } catch (const Exception&) {
        // Unreadable is as good as missing here.
        FStartUpRefusal = kTargetMissing;
        return false;
    }
    if (!IsRecordedBuild(image, kEditorLimitsKind, build.FileSize, build.BlockOffset, build.Nonce)) {
        FStartUpRefusal = kWrongBuild;
        return false;
    }
    // Assigned only after every check has passed, so FImage holds either nothing or a whole image
    // of the recorded build.
    FImage = std::move(image);
    return true;
}

// The pointer leads into FImage's buffer: it ends with any reassignment of FImage. The block lies
// inside the image because LoadTarget checked the size and KnownBuild.cpp asserts the block's end.
uint8_t* TForm1::Block() { return reinterpret_cast<uint8_t*>(FImage.data() + KnownEditorBuild().BlockOffset); }

// Runs for changes made by the program too, so code that fills the edits has to set FModified
// afterwards.
void TForm1::EdtVarChange() { FModified = true; }

void TForm1::RaiseToMinimum(const QLineEdit* edit)
{
    for (const TNumberRow& row : kNumberRows)
        if (FUi.get()->*row.Edit == edit)
            RaiseTo(FUi.get()->*row.Edit, row.Minimum);
}

void TForm1::EdtVarExit() { RaiseToMinimum(FUi->EdtVar); }
void TForm1::EdtLblExit() { RaiseToMinimum(FUi->EdtLbl); }
void TForm1::EdtNbChiffreExit() { RaiseToMinimum(FUi->EdtNbChiffre); }
void TForm1::EdtAttendreExit() { RaiseToMinimum(FUi->EdtAttendre); }
void TForm1::EdtXExit() { RaiseToMinimum(FUi->EdtX); }
void TForm1::EdtYExit() { RaiseToMinimum(FUi->EdtY); }
// The smallest sizes need KeepBelow and not the table's minimum alone, because their upper bound
// is whatever the matching largest edit holds.
void TForm1::EdtX2Exit() { KeepBelow(FUi->EdtX2, FUi->EdtX); }
void TForm1::EdtY2Exit() { KeepBelow(FUi->EdtY2, FUi->EdtY); }
void TForm1::EdtNbImagesExit() { RaiseToMinimum(FUi->EdtNbImages); }
void TForm1::EdtTpsExit() { RaiseToMinimum(FUi->EdtTps); }

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut)
        for (const TExitRule& rule : kExitRules)
            if (watched == FUi.get()->*rule.Edit)
                (this->*rule.Handler)();
    // The event is passed on after the rule has run, so the edit still handles its own loss of
    // focus.
    return QWidget::eventFilter(watched, event);
}

void TForm1::ShowFontFit(const QFontComboBox* font, QLabel* mark)
{
    mark->setPixmap(FImageList1[FontNameFits(font->currentText(), kLongestFontName) ? 0 : 1]);
}

void TForm1::ShowFontFits()
{
    ShowFontFit(FUi->Font1, FUi->Coche1);
    ShowFontFit(FUi->Font2, FUi->Coche2);
}

void TForm1::Font1Change()
{
    ShowFontFit(FUi->Font1, FUi->Coche1);
    FModified = true;
}

void TForm1::Font2Change()
{
    ShowFontFit(FUi->Font2, FUi->Coche2);
    FModified = true;
}

void TForm1::PutDefault(const QWidget* button)
{
    // The loop doesn't stop at the first match, because Button9 and Button12 each reset two edits.
    for (const TNumberRow& row : kNumberRows)
        if (FUi.get()->*row.Default == button)
            (FUi.get()->*row.Edit)->setText(QString::number(kDefaults.*row.Field));
    if (button == FUi->Button8)
        FUi->EdtTitre->setText(ToQString(kDefaults.ApplicationTitle));
    // Selecting the entry a box shows already changes nothing: the marks are shown here.
    if (button == FUi->LMDButton2) {
        SelectFont(FUi->Font1, kDefaults.DefaultFontName);
        Font1Change();
    }
    if (button == FUi->LMDButton1) {
        SelectFont(FUi->Font2, kDefaults.HintFontName);
        Font2Change();
    }
}

void TForm1::Buton11Click() { PutDefault(FUi->Button11); }

// Both the constructor's connections and Button6Click work from this list; a default button added
// to the form must be added here to be reset along with the others.
std::vector<QPushButton*> TForm1::DefaultButtons() const
{
    return {FUi->Button2, FUi->Button3,  FUi->Button4,  FUi->Button7,    FUi->Button9,   FUi->Button12,
            FUi->Button8, FUi->Button10, FUi->Button11, FUi->LMDButton2, FUi->LMDButton1};
}

void TForm1::Button6Click()
{
    for (QPushButton* button : DefaultButtons())
        PutDefault(button);
}

// Decodes the block and replaces each value the form couldn't accept by its default, setting
// damaged when it replaced at least one. The other values are kept as stored.
TEditorLimits TForm1::SoundLimits(bool& damaged)
{
    // The smallest map sizes (two digits) never exceed the largest ones (at least 500).
    TEditorLimits limits = ParseEditorLimits(Block());
    damaged = false;
    const auto keep = [&damaged](auto& value, const auto& fallback, bool sound) {
        if (!sound) {
            value = fallback;
            damaged = true;
        }
    };
    for (const TNumberRow& row : kNumberRows) {
        // Works out the first number too long for the edit: a maxLength of 4 gives 10000, so 9999
        // is accepted and 10000 is not. Stopping at 100000 keeps the product from overflowing when
        // an edit allows many digits.
        int most = 1;
        for (int digits = (FUi.get()->*row.Edit)->maxLength(); digits > 0 && most < 100000; --digits)
            most *= 10;
        const int32_t value = limits.*row.Field;
        // Both ends are checked: a MaxRecordCount of 4999 is below its minimum of 5000 and is
        // replaced.
        keep(limits.*row.Field, kDefaults.*row.Field, value >= row.Minimum && value < most);
    }
    keep(limits.ApplicationTitle, kDefaults.ApplicationTitle, IsShownText(limits.ApplicationTitle));
    keep(limits.DefaultFontName, kDefaults.DefaultFontName, IsFitFontName(limits.DefaultFontName));
    keep(limits.HintFontName, kDefaults.HintFontName, IsFitFontName(limits.HintFontName));
    return limits;
}

// Shows the limits held in FImage again, dropping unsaved edits; the file itself isn't read anew.
// FModified is set last, because each setText above it has just marked the form as modified.
void TForm1::Button5Click()
{
    bool damaged = false;
    const TEditorLimits limits = SoundLimits(damaged);
    for (const TNumberRow& row : kNumberRows)
        (FUi.get()->*row.Edit)->setText(QString::number(limits.*row.Field));
    FUi->EdtTitre->setText(ToQString(limits.ApplicationTitle));
    SelectFont(FUi->Font1, limits.DefaultFontName);
    SelectFont(FUi->Font2, limits.HintFontName);
    ShowFontFits();
    // The defaults shown in place of damaged values are changes still to be written.
    FModified = damaged;
    if (damaged)
        Say(kDamagedValues, this);
}

// Expects filled edits, since empty text would become 0. BitBtn1Click makes sure of that before
// calling.
TEditorLimits TForm1::EditedLimits() const
{
    TEditorLimits limits;
    for (const TNumberRow& row : kNumberRows)
        limits.*row.Field = (FUi.get()->*row.Edit)->text().toInt();
    limits.ApplicationTitle = ToStdString(FUi->EdtTitre->text());
    limits.DefaultFontName = ToStdString(FUi->Font1->currentText());
    limits.HintFontName = ToStdString(FUi->Font2->currentText());
    return limits;
}

// Returns nothing on success and otherwise the message to show. The lock object lives until the
// method returns, so it covers the permission checks and the save.
std::optional<std::string> TForm1::WriteTarget()
{
    const std::string path = WrittenPath(EditorProgramPath());
    // A running editor holds a lock on its own file; holding it against the editor, the
    // patcher also keeps one from starting midway.
    TProgramFileLock editor(path);
    if (!editor.TryLockExclusive())
        return kWriteFailed;
    // The file is opened for writing, as the editor's own: a read-only one is refused, also
    // for the administrator, whom a file without any write permission keeps out as well.
    if (access(path.c_str(), W_OK) != 0)
        return SaveFailure(path, errno);
    // access() can succeed for the administrator whatever the mode, so the bits are tested as
    // well: mode 0555 has no write bit and is refused with EACCES.
    struct stat st {};
    if (stat(path.c_str(), &st) == 0 && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return SaveFailure(path, EACCES);
    try {
        SaveFile(path, FImage);
    } catch (const Exception& error) {
        return error.what();
    }
    return std::nullopt;
}

void TForm1::BitBtn1Click()
{
    // Every edit's rule, not only the focused one's: values set otherwise than by typing too.
    for (const TExitRule& rule : kExitRules)
        (this->*rule.Handler)();
    // Tested after the rules, which leave empty edits alone, so a box left blank is reported and
    // not filled in silently.
    bool empty = FUi->EdtTitre->text().isEmpty() || FUi->Font1->currentText().isEmpty() ||
                 FUi->Font2->currentText().isEmpty();
    for (const TNumberRow& row : kNumberRows)
        empty = empty || (FUi.get()->*row.Edit)->text().isEmpty();
    if (empty) {
        Say(kFillEveryBox, this);
        return;
    }
    if (!IsFitFontName(ToStdString(FUi->Font1->currentText())) ||
        !IsFitFontName(ToStdString(FUi->Font2->currentText()))) {
        Say(kFontTooLong, this);
        return;
    }
    // The backup has to exist before anything is changed, so a failure here leaves both FImage and
    // the file as they were.
    if (!MakeEditorBackup(this))
        return;
    // The new limits are encoded into the image in memory, and WriteTarget then saves that whole
    // image.
    WriteEditorLimits(EditedLimits(), Block());
    if (const std::optional<std::string> failure = WriteTarget()) {
        Say(*failure, this);
        return;
    }
    if (Confirm(kApplied, this) != IDYES)
        return;
    // The window closes only when the editor has started; if the start fails, the error is shown
    // and the patcher stays open.
    try {
        FStart.Execute();
    } catch (const Exception& error) {
        ShowError(error.what(), this);
        return;
    }
    emit EndRequested();
}

// Either pointer may be null, which leaves its button disabled. The windows are only referred to
// here, so they must outlive their use by the buttons.
void TForm1::SetWizards(QWidget* assistant, QWidget* fontUpdate)
{
    FAssistant = assistant;
    FFontUpdate = fontUpdate;
    FUi->LMDButton3->setEnabled(FAssistant);
    FUi->LMDButton4->setEnabled(FFontUpdate);
}

void TForm1::LMDButton3Click()
{
    // The assistant is shown before this window hides; it shows this window again when it is
    // cancelled or finished with the patcher asked for.
    FAssistant->show();
    hide();
}

void TForm1::LMDButton4Click()
{
    FFontUpdate->show();
    hide();
}

void TForm1::closeEvent(QCloseEvent* event)
{
    // The question appears only when something changed, and the window closes whatever the answer.
    if (FModified && Confirm(kApplyBeforeQuitting, this) == IDYES)
        BitBtn1Click();
    StorePosition();
    // Releases the image; Block() must not be called from here on.
    FImage = std::string();
    event->accept();
}

void TForm1::paintEvent(QPaintEvent*)
{
    // The hidden label FImage1 serves only as the holder of the tile.
    const QPixmap tile = FImage1->pixmap();
    QPainter painter(this);
    for (int x = 0; x <= kLastTileColumn; x += tile.width())
        for (int y = 0; y < height(); y += tile.height())
            painter.drawPixmap(x, y, tile);
}

void TForm1::showEvent(QShowEvent* event)
{
    // Placement happens on the first show only, so coming back from a wizard leaves the window
    // where the user had put it.
    if (!FPlaced) {
        FPlaced = true;
        RestorePosition();
    }
    QWidget::showEvent(event);
}

// The position stored is the client area's, as setGeometry takes it: the frame's is not known
// before the window manager has framed the window, and storing one and restoring the other
// moves the window by its frame at every start.
void TForm1::RestorePosition()
{
    TRegistry registry;
    try {
        if (registry.OpenKey(kPositionKey, false) && registry.ValueExists("Left") && registry.ValueExists("Top")) {
            QRect placed(registry.ReadInteger("Left"), registry.ReadInteger("Top"), width(), height());
            if (const QScreen* screen = this->screen()) {
                const QRect area = screen->availableGeometry();
                // QRect::right() is left + width - 1, hence the + 1: on an area from 0 to 1919 a
                // window 600 wide can start at 1320 at most. The inner max covers a window wider
                // than the area, where clamp would otherwise get an upper bound below its lower
                // one; the window then starts at the area's left edge.
                placed.moveLeft(std::clamp(placed.left(), area.left(), std::max(area.left(), area.right() + 1 - width())));
                placed.moveTop(std::clamp(placed.top(), area.top(), std::max(area.top(), area.bottom() + 1 - height())));
            }
            setGeometry(placed);
            if (registry.ValueExists("State") && registry.ReadInteger("State") == 1)
                setWindowState(Qt::WindowMinimized);
            return;
        }
    } catch (const ERegistryException&) {
        // A value of another type: the window is centred as on a first start.
    }
    // Reached when no usable position is stored: the key or a coordinate is missing, or a read
    // raised.
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

void TForm1::StorePosition() const
{
    TRegistry registry;
    registry.OpenKey(kPositionKey, true);
    // geometry() leaves out the window frame, matching the setGeometry call in RestorePosition.
    registry.WriteInteger("Left", geometry().x());
    registry.WriteInteger("Top", geometry().y());
    registry.WriteInteger("State", isMinimized() ? 1 : 0);
}
