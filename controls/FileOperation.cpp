/*
 * Carries out one copy, move, delete or rename over a list of paths. Execute makes a run object
 * for the call; the run expands wildcards, pairs each source with a target, counts the work for
 * the progress window and then handles the items in turn. A failed item is added to the failure
 * list shared with the caller and the run goes on, while a cancel throws OperationAborted, which
 * unwinds to Execute. For copies and moves, TargetFor settles what happens to an existing target
 * before CopyItem or MoveItem touches it.
 */
#include "controls/FileOperation.h"

#include <fnmatch.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <memory>
#include <optional>
#include <utility>

#include <QApplication>
#include <QFile>
#include <QProgressDialog>
#include <QWidget>

#include "platform/Errors.h"
#include "platform/InputFile.h"
#include "platform/MessageBox.h"
#include "platform/Numbers.h"
#include "platform/SaveFile.h"

namespace fs = std::filesystem;

namespace {

// Thrown when the user cancels; ends the whole operation.
struct OperationAborted {};

// Copying checks for a cancel between chunks, so this size also sets how soon a cancel takes
// effect within a large file.
constexpr size_t kChunkSize = 1 << 20;

std::string Quoted(const fs::path& path) { return "« " + path.string() + " »"; }

// Looks at the link itself, so a link whose target is gone still counts as existing.
bool Exists(const fs::path& path)
{
    std::error_code ignored;
    return fs::exists(fs::symlink_status(path, ignored));
}

// A link to a folder is not a folder here, which keeps the recursive walks from leaving the tree
// through links.
bool IsFolder(const fs::path& path)
{
    std::error_code ignored;
    return fs::is_directory(fs::symlink_status(path, ignored));
}

// Whether Inner is Outer or lies below it, both made absolute and plain first.
bool IsInside(const fs::path& inner, const fs::path& outer)
{
    std::error_code ignored;
    const fs::path a = fs::weakly_canonical(inner, ignored);
    const fs::path b = fs::weakly_canonical(outer, ignored);
    // Compares whole components, not characters: /a/bc is not inside /a/b, since "bc" differs from
    // "b", while /a/b/c is. Equal paths count as inside.
    auto i = a.begin();
    for (auto o = b.begin(); o != b.end(); ++o, ++i)
        if (i == a.end() || *i != *o)
            return false;
    return true;
}

bool HasWildcard(const std::string& name) { return name.find_first_of("*?") != std::string::npos; }

const char* ProgressCaption(TFileOperationFunc func)
{
    switch (func) {
    case FO_MOVE: return "Déplacement en cours";
    case FO_COPY: return "Copie en cours";
    case FO_DELETE: return "Suppression en cours";
    case FO_RENAME: return "Changement de nom en cours";
    }
    return "";
}

// One run of an operation: its options, its windows and what it met.
class TOperationRun {
public:
    TOperationRun(TFileOperationFunc func, uint32_t options, QWidget* owner,
                  std::vector<TFileOperationFailure>& failures)
        : FFunc(func), FOptions(options), FOwner(owner), FFailures(failures)
    {
    }

    void Run(const std::vector<std::string>& sources, const std::vector<std::string>& dests);

private:
    bool Has(uint32_t option) const { return (FOptions & option) != 0; }
    void Fail(const fs::path& path, const std::string& message);
    void StartProgress(int steps);
    void Step(const fs::path& current);
    void KeepResponsive();
    int CountSteps(const fs::path& path) const;
    std::vector<fs::path> Expand(const std::string& source);
    bool EnsureFolder(const fs::path& folder);
    std::optional<fs::path> FreeName(const fs::path& target);
    std::optional<fs::path> TargetFor(const fs::path& source, const fs::path& target);
    void CopyItem(const fs::path& source, const fs::path& target);
    void CopyFileContents(const fs::path& source, const fs::path& target);
    void MoveItem(const fs::path& source, const fs::path& target);
    void DeleteItem(const fs::path& path);
    void RenameItem(const fs::path& source, fs::path target);

    const TFileOperationFunc FFunc;
    const uint32_t FOptions;
    QWidget* const FOwner;
    // Belongs to the caller and must outlive the run. MoveItem also compares its size before and
    // after a copy to learn whether the copy was complete.
    std::vector<TFileOperationFailure>& FFailures;
    // Null with foSilent and until StartProgress; Step and KeepResponsive then do nothing, so a
    // silent run can't be cancelled from a window.
    std::unique_ptr<QProgressDialog> FProgress;
    int FDone = 0;
};

// Records the failure even when foNoErrorUI hides the box, because Execute's result depends on the
// list. It returns normally, so the caller has to leave the item itself.
void TOperationRun::Fail(const fs::path& path, const std::string& message)
{
    FFailures.push_back({path.string(), message});
    if (!Has(foNoErrorUI))
        ShowError(message, FOwner);
}

void TOperationRun::StartProgress(int steps)
{
    if (Has(foSilent))
        return;
    FProgress = std::make_unique<QProgressDialog>(QString(), QString::fromUtf8("Annuler"), 0, steps, FOwner);
    FProgress->setWindowTitle(QString::fromUtf8(ProgressCaption(FFunc)));
    FProgress->setWindowModality(Qt::WindowModal);
    FProgress->setMinimumDuration(500);
    // Step counts an item before its work is done, so the bar can reach its maximum while the last
    // file is still being copied. Automatic reset would clear the dialog's cancelled state at that
    // moment, and automatic closing would hide it.
    FProgress->setAutoClose(false);
    FProgress->setAutoReset(false);
}

void TOperationRun::Step(const fs::path& current)
{
    if (!FProgress)
        return;
    FProgress->setLabelText(QString::fromStdString(current.string()));
    FProgress->setValue(++FDone);
    KeepResponsive();
}

void TOperationRun::KeepResponsive()
{
    if (!FProgress)
        return;
    // Delivers the click on the cancel button, without which wasCanceled would not change during a
    // long copy.
    QCoreApplication::processEvents();
    if (FProgress->wasCanceled())
        throw OperationAborted{};
}

// A folder counts as itself plus everything below it: one holding three files gives 4. This is an
// estimate, since a move done by a single rename advances the bar by only 1. An unreadable folder
// ends its count early without recording a failure.
int TOperationRun::CountSteps(const fs::path& path) const
{
    int steps = 1;
    if (FFunc == FO_DELETE || FFunc == FO_RENAME || !IsFolder(path))
        return steps;
    std::error_code error;
    for (fs::directory_iterator it(path, error), end; !error && it != end; it.increment(error))
        steps += CountSteps(it->path());
    return steps;
}

// Wildcards are looked for in the last component only. A plain name that doesn't exist is a
// failure, whereas a pattern that matches nothing gives an empty list and no failure.
std::vector<fs::path> TOperationRun::Expand(const std::string& source)
{
    const fs::path path(source);
    const std::string name = path.filename().string();
    if (!HasWildcard(name)) {
        if (!Exists(path)) {
            Fail(path, "Le fichier ou le dossier " + Quoted(path) + " est introuvable.");
            return {};
        }
        return {path};
    }
    // "*.*" is taken as "*" because fnmatch would otherwise leave out names without a dot.
    const std::string pattern = name == "*.*" ? "*" : name;
    std::vector<fs::path> matches;
    std::error_code error;
    for (fs::directory_iterator it(path.parent_path(), error), end; !error && it != end; it.increment(error)) {
        if (fnmatch(pattern.c_str(), it->path().filename().c_str(), FNM_CASEFOLD) != 0)
            continue;
        if (Has(foFilesOnly) && IsFolder(it->path()))
            continue;
        matches.push_back(it->path());
    }
    // A read error ends the loop above; the matches found up to then are still returned and
    // handled.
    if (error)
        Fail(path.parent_path(), "Impossible de lire le dossier " + Quoted(path.parent_path()) + " : "
                                     + SystemErrorText(error.value()) + ".");
    std::sort(matches.begin(), matches.end());
    return matches;
}

bool TOperationRun::EnsureFolder(const fs::path& folder)
{
    if (folder.empty() || IsFolder(folder))
        return true;
    // Refusing the folder ends the whole operation, not just this item. A failed creation returns
    // false instead, and Run goes on with the next item.
    if (!Has(foNoConfirmMkdir) && !Has(foNoConfirmation)
        && AskYesNo("Le dossier " + Quoted(folder) + " n'existe pas.\n\nVoulez-vous le créer ?", FOwner) != IDYES)
        throw OperationAborted{};
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        Fail(folder, "Impossible de créer le dossier " + Quoted(folder) + " : " + SystemErrorText(error.value()) + ".");
        return false;
    }
    return true;
}

// For a.txt the names tried are "Copie de a.txt", "Copie (2) de a.txt" and so on up to 999. When
// all are taken the failure is already recorded, so callers need only skip the item.
std::optional<fs::path> TOperationRun::FreeName(const fs::path& target)
{
    const std::string name = target.filename().string();
    for (int n = 1; n < 1000; ++n) {
        const std::string copy = n == 1 ? "Copie de " + name : Format("Copie (%d) de ", n) + name;
        const fs::path candidate = target.parent_path() / copy;
        if (!Exists(candidate))
            return candidate;
    }
    Fail(target, "Aucun nom libre n'a été trouvé pour " + Quoted(target) + ".");
    return std::nullopt;
}

// Where Source goes when Target may exist: Target itself (replaced or merged), a free name,
// or nothing (skipped by the user, or failed).
std::optional<fs::path> TOperationRun::TargetFor(const fs::path& source, const fs::path& target)
{
    if (!Exists(target))
        return target;
    std::error_code error;
    // Must come before the replace question, so that an item is never offered as a replacement for
    // itself. With foRenameOnCollision, copying x.txt onto itself makes "Copie de x.txt" next to
    // it.
    if (fs::equivalent(source, target, error)) {
        if (Has(foRenameOnCollision))
            return FreeName(target);
        Fail(source, "La source et la destination sont le même élément : " + Quoted(target) + ".");
        return std::nullopt;
    }
    if (Has(foRenameOnCollision))
        return FreeName(target);
    if (IsFolder(source) != IsFolder(target)) {
        Fail(source, Quoted(target) + " existe déjà et ne peut pas être remplacé par " + Quoted(source) + ".");
        return std::nullopt;
    }
    if (IsFolder(source))
        return target;  // folders merge; their files are asked for one by one
    if (!Has(foNoConfirmation)) {
        const int answer = ShowMessageBox("Le fichier " + Quoted(target) + " existe déjà.\n\nVoulez-vous le remplacer ?",
                                          MB_YESNOCANCEL | MB_ICONQUESTION, FOwner);
        if (answer == IDCANCEL)
            throw OperationAborted{};
        // "No" skips this item without recording a failure; only the cancel answer above stops the
        // run.
        if (answer != IDYES)
            return std::nullopt;
    }
    return target;
}

// Expects a target that has already been through TargetFor, as Run and the loop over the children
// ensure; an existing file at Target is replaced without another question.
void TOperationRun::CopyItem(const fs::path& source, const fs::path& target)
{
    Step(source);
    std::error_code error;
    const fs::file_status status = fs::symlink_status(source, error);
    if (fs::is_symlink(status)) {
        // A link is copied as a link, never followed.
        fs::remove(target, error);
        // Creating a link fails when something stands in its place, hence the removal before it.
        // The removal's own error is overwritten here: if it mattered, this call fails too.
        fs::copy_symlink(source, target, error);
        if (error)
            Fail(source, "Impossible de copier " + Quoted(source) + " : " + SystemErrorText(error.value()) + ".");
        return;
    }
    if (!fs::is_directory(status)) {
        CopyFileContents(source, target);
        return;
    }
    // Copying /a to /a/b would otherwise create b inside the folder being read and then copy b
    // into itself again and again.
    if (IsInside(target, source)) {
        Fail(source, "Impossible de copier le dossier " + Quoted(source) + " dans lui-même.");
        return;
    }
    // An existing folder is no error for create_directory, and that is what lets two folders
    // merge.
    fs::create_directory(target, error);
    if (error) {
        Fail(source, "Impossible de créer le dossier " + Quoted(target) + " : " + SystemErrorText(error.value()) + ".");
        return;
    }
    // The listing is completed before the first child is copied, so the copying can't disturb the
    // iteration.
    std::vector<fs::path> children;
    for (fs::directory_iterator it(source, error), end; !error && it != end; it.increment(error))
        children.push_back(it->path());
    if (error)
        Fail(source, "Impossible de lire le dossier " + Quoted(source) + " : " + SystemErrorText(error.value()) + ".");
    std::sort(children.begin(), children.end());
    for (const fs::path& child : children)
        if (const std::optional<fs::path> place = TargetFor(child, target / child.filename()))
            CopyItem(child, *place);
}

void TOperationRun::CopyFileContents(const fs::path& source, const fs::path& target)
{
    try {
        // A FIFO or a device among the files is refused here, before anything waits on it.
        std::optional<TInputFile> in = TInputFile::Open(source.string());
        if (!in) {
            Fail(source, "Impossible de lire le fichier " + Quoted(source) + " : " + SystemErrorText(ENOENT) + ".");
            return;
        }
        // The old file stays whole until the copy is complete; a cancel leaves it untouched.
        TSaveFileWriter writer(target.string());
        std::string buffer(kChunkSize, '\0');
        while (const size_t got = in->Read(buffer.data(), buffer.size())) {
            writer.Write(std::string_view(buffer.data(), got));
            KeepResponsive();
        }
        writer.Commit();
    } catch (const Exception& e) {
        // OperationAborted doesn't derive from Exception, so a cancel thrown by KeepResponsive
        // passes this handler and reaches Execute instead of being listed as a failure.
        Fail(source, e.what());
        return;
    }
    std::error_code ignored;
    // Done after the commit, when the new file stands under its final name. An error here is
    // ignored and the copy still counts as successful.
    fs::permissions(target, fs::status(source, ignored).permissions(), ignored);
}

void TOperationRun::MoveItem(const fs::path& source, const fs::path& target)
{
    // A rename can't replace a folder that has contents, so two folders are merged child by child,
    // each child getting its own TargetFor decision.
    if (IsFolder(source) && IsFolder(target)) {
        Step(source);
        std::vector<fs::path> children;
        std::error_code error;
        for (fs::directory_iterator it(source, error), end; !error && it != end; it.increment(error))
            children.push_back(it->path());
        for (const fs::path& child : children)
            if (const std::optional<fs::path> place = TargetFor(child, target / child.filename()))
                MoveItem(child, *place);
        fs::remove(source, error);  // stays when something in it was kept
        return;
    }
    if (IsFolder(source) && IsInside(target, source)) {
        Fail(source, "Impossible de déplacer le dossier " + Quoted(source) + " dans lui-même.");
        return;
    }
    std::error_code error;
    fs::rename(source, target, error);
    if (!error) {
        // Counted after the rename, not before: on the path across file systems CopyItem counts
        // the source itself, and it would be counted twice.
        Step(source);
        return;
    }
    if (error != std::errc::cross_device_link) {
        Fail(source, "Impossible de déplacer " + Quoted(source) + " : " + SystemErrorText(error.value()) + ".");
        return;
    }
    // Another file system: copy, then delete what was copied whole.
    const size_t failuresBefore = FFailures.size();
    CopyItem(source, target);
    // One failure anywhere in the copy keeps the whole source: if 1 file of 10 fails, all 10 stay
    // and 9 also exist at the target. A cancel throws out of CopyItem, so the deletion isn't
    // reached then either.
    if (FFailures.size() == failuresBefore)
        fs::remove_all(source, error);
}

void TOperationRun::DeleteItem(const fs::path& path)
{
    Step(path);
    if (Has(foAllowUndo)) {
        // A failed move to the trash is reported and the item stays; it is not deleted for good
        // instead.
        if (!QFile::moveToTrash(QString::fromStdString(path.string())))
            Fail(path, "Impossible de mettre " + Quoted(path) + " à la corbeille.");
        return;
    }
    std::error_code error;
    fs::remove_all(path, error);  // removes links, never what they point to
    if (error)
        Fail(path, "Impossible de supprimer " + Quoted(path) + " : " + SystemErrorText(error.value()) + ".");
}

void TOperationRun::RenameItem(const fs::path& source, fs::path target)
{
    Step(source);
    std::error_code error;
    // Source and Target can be the same item, for instance when only the letter case changes on a
    // file system that ignores case; that is no collision. A real one never asks: it fails or
    // takes a free name.
    if (Exists(target) && !fs::equivalent(source, target, error)) {
        if (!Has(foRenameOnCollision)) {
            Fail(source, Quoted(target) + " existe déjà.");
            return;
        }
        const std::optional<fs::path> free = FreeName(target);
        if (!free)
            return;
        target = *free;
    }
    fs::rename(source, target, error);
    if (error)
        Fail(source, "Impossible de renommer " + Quoted(source) + " : " + SystemErrorText(error.value()) + ".");
}

// Throws OperationAborted on a cancel or a refused deletion, so it has to be called inside
// Execute's try block. Items finished before that stay as they are; nothing is rolled back.
void TOperationRun::Run(const std::vector<std::string>& sources, const std::vector<std::string>& dests)
{
    if (FFunc == FO_DELETE) {
        std::vector<fs::path> items;
        for (const std::string& source : sources)
            for (fs::path& match : Expand(source))
                items.push_back(std::move(match));
        // Reached when patterns matched nothing or every source failed in Expand; no question is
        // asked about an empty list.
        if (items.empty())
            return;
        if (!Has(foNoConfirmation)) {
            const std::string question =
                items.size() == 1 ? "Voulez-vous vraiment supprimer " + Quoted(items.front()) + " ?"
                                  : Format("Voulez-vous vraiment supprimer ces %d éléments ?", static_cast<int>(items.size()));
            if (AskYesNo(question, FOwner) != IDYES)
                throw OperationAborted{};
        }
        StartProgress(static_cast<int>(items.size()));
        for (const fs::path& item : items)
            DeleteItem(item);
        return;
    }

    // Each source with its destination: a new name, or the folder it goes into.
    const bool paired = Has(foMultiDestFiles) || FFunc == FO_RENAME;
    // Filled completely before anything is changed, so a pattern can't pick up files that this run
    // creates, and the total number of steps is known.
    std::vector<std::pair<fs::path, fs::path>> moves;
    for (size_t i = 0; i < sources.size(); ++i) {
        // Unpaired sources all share the first destination. With pairing, three sources and two
        // destinations make only the third source fail.
        const size_t d = paired ? i : 0;
        if (d >= dests.size()) {
            Fail(sources[i], "Aucune destination n'est donnée pour " + Quoted(sources[i]) + ".");
            continue;
        }
        const fs::path dest(dests[d]);
        const bool wildcard = HasWildcard(fs::path(sources[i]).filename().string());
        // A single /a/x.txt sent to /b becomes /b/x.txt when /b is a folder, and otherwise takes
        // /b as its new name. Several unpaired sources, or a pattern, always treat the destination
        // as a folder. A rename uses the destination as the full new path.
        const bool intoFolder = FFunc != FO_RENAME && (wildcard || (!paired && (sources.size() > 1 || IsFolder(dest))));
        for (fs::path& match : Expand(sources[i])) {
            fs::path target = intoFolder ? dest / match.filename() : dest;
            moves.emplace_back(std::move(match), std::move(target));
        }
    }
    int steps = 0;
    for (const auto& [source, target] : moves)
        steps += CountSteps(source);
    StartProgress(steps);
    for (const auto& [source, target] : moves) {
        if (FFunc == FO_RENAME) {
            RenameItem(source, target);
            continue;
        }
        if (!EnsureFolder(target.parent_path()))
            continue;
        // Decided just before each item, because earlier items may have created the target: two
        // sources named x.txt going into one folder collide at the second.
        const std::optional<fs::path> place = TargetFor(source, target);
        if (!place)
            continue;
        if (FFunc == FO_COPY)
            CopyItem(source, *place);
        else
            MoveItem(source, *place);
    }
}

}  // namespace

TFileOperation::TFileOperation(QObject* owner) : QObject(owner) {}

bool TFileOperation::Execute(TFileOperationFunc func)
{
    FAborted = false;
    // Results describe the latest call only. The run below fills this same list, so failures met
    // before a cancel remain available.
    FFailures.clear();
    QWidget* owner = qobject_cast<QWidget*>(parent());
    // Without a widget as parent, the active window carries the dialogs; it may be null, and they
    // then have no parent.
    if (!owner)
        owner = QApplication::activeWindow();
    TOperationRun run(func, Options, owner, FFailures);
    try {
        run.Run(SourceFiles, DestFiles);
    } catch (const OperationAborted&) {
        FAborted = true;
    }
    return !FAborted && FFailures.empty();
}
