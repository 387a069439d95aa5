/*
 * Turns failures into French sentences for the user. ExceptionMessage sorts an exception by its
 * dynamic type and passes system error numbers to SystemErrorText, whose short phrases it sets
 * into a sentence; ReadFailureMessage puts one case for damaged files before it. Failed assertions
 * enter through RaiseAssertion, which throws or, when a process-wide flag is set, aborts.
 */
#include "platform/Errors.h"
#include "platform/Assertions.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <system_error>

namespace {
bool AssertionFailuresAbort = false;
}

void SetAssertionFailuresAbort(bool abort) { AssertionFailuresAbort = abort; }

void RaiseAssertion(const char* condition, const char* file, int line)
{
    // Made before the choice, since both ways out use it: printed when aborting, as no exception
    // would carry it, and thrown otherwise.
    const std::string message = std::string("Assertion failed: ") + condition + " (" + file + ", line " +
                                std::to_string(line) + ")";
    if (AssertionFailuresAbort) {
        std::fprintf(stderr, "%s\n", message.c_str());
        std::abort();
    }
    throw EAssertionFailed(message);
}

// The phrases start in lower case and carry no full stop, because ExceptionMessage puts them after
// a colon and ends the sentence itself.
std::string SystemErrorText(int error)
{
    // The system's own texts are English whatever the user's language: every number that
    // files, folders, processes and locks can meet has a text here, the others the last one.
    switch (error) {
    case EACCES:
    case EPERM: return "accès refusé";
    case ENOENT: return "fichier ou dossier introuvable";
    case ENOTDIR: return "un élément du chemin n'est pas un dossier";
    case EISDIR: return "c'est un dossier";
    case ENOSPC: return "le disque est plein";
    case EDQUOT: return "le quota du disque est atteint";
    case EROFS: return "le support est en lecture seule";
    case EFBIG: return "le fichier est trop grand";
    case EOVERFLOW: return "le fichier est trop grand pour être lu";
    case EEXIST: return "le fichier existe déjà";
    case ENOTEMPTY: return "le dossier n'est pas vide";
    case ENAMETOOLONG: return "le nom est trop long";
    case ELOOP: return "les liens symboliques du chemin forment une boucle";
    case EMLINK: return "le fichier a trop de liens";
    case EXDEV: return "la source et la destination sont sur des disques différents";
    case ETXTBSY: return "c'est un programme en cours d'exécution";
    case EBUSY: return "le fichier ou le périphérique est occupé";
    case EIO: return "erreur d'entrée-sortie";
    case EUCLEAN: return "le système de fichiers est endommagé";
    case ESTALE: return "le fichier du réseau n'est plus valable";
    case ENOTCONN: return "le support n'est plus connecté";
    case ETIMEDOUT: return "le délai d'attente est dépassé";
    case ENOMEDIUM: return "le lecteur ne contient aucun support";
    case EMEDIUMTYPE: return "le support n'est pas du bon type";
    case ENXIO:
    case ENODEV: return "le périphérique est introuvable";
    case ESPIPE: return "on ne peut pas se déplacer dans ce fichier";
    case EPIPE: return "la communication avec l'autre programme est coupée";
    case EMFILE: return "le programme a trop de fichiers ouverts";
    case ENFILE: return "le système a trop de fichiers ouverts";
    case ENOMEM: return "mémoire insuffisante";
    // On Linux EWOULDBLOCK has this same value, so a case of its own would be a duplicate and not
    // compile.
    case EAGAIN: return "la ressource est momentanément indisponible";
    case EINTR: return "l'opération a été interrompue";
    case ECANCELED: return "l'opération a été annulée";
    case ENOLCK: return "aucun verrou n'est disponible";
    case EDEADLK: return "le verrou bloquerait le programme";
    case EBADF: return "le fichier n'est pas ouvert";
    case EINVAL: return "la demande n'est pas valable";
    case ENOTSUP: return "l'opération n'est pas prise en charge";
    case ENOSYS: return "la fonction n'est pas prise en charge par le système";
    case ENOEXEC: return "ce n'est pas un programme";
    case E2BIG: return "la ligne de commande est trop longue";
    case ECHILD: return "aucun programme lancé n'est à attendre";
    case ESRCH: return "le programme n'existe plus";
    case EILSEQ: return "un nom contient des caractères illisibles";
    // Keeps the number, so that an unlisted error can still be looked up.
    default: return "erreur du système n° " + std::to_string(error);
    }
}

// Goes from the particular types to the general: what is left at the end shows its own what() text
// unchanged.
std::string ExceptionMessage(const std::exception& error)
{
    if (dynamic_cast<const std::bad_alloc*>(&error))
        return "Mémoire insuffisante.";
    if (const auto* system = dynamic_cast<const std::system_error*>(&error)) {
        const std::error_category& category = system->code().category();
        // SystemErrorText reads errno numbers, which these two categories carry. Another one, such
        // as that of std::ios_base::failure, numbers its errors in its own way and falls through
        // to the internal-error text below.
        if (category == std::generic_category() || category == std::system_category()) {
            const std::string text = SystemErrorText(system->code().value());
            // Names the first path only: a failed rename shows its source. Without a path the
            // general sentence serves.
            if (const auto* file = dynamic_cast<const std::filesystem::filesystem_error*>(&error);
                file && !file->path1().empty())
                return "Impossible d'utiliser « " + file->path1().string() + " » : " + text + ".";
            return "Erreur du système : " + text + ".";
        }
    }
    // A system_error reaches this test only with a category other than the two above.
    if (dynamic_cast<const EAssertionFailed*>(&error) || dynamic_cast<const std::logic_error*>(&error) ||
        dynamic_cast<const std::system_error*>(&error))
        return std::string("Erreur interne du programme : ") + error.what() + ".";
    return error.what();
}

std::string ReadFailureMessage(const std::string& fileName, const std::exception& error)
{
    // The read error's own text is dropped in favour of one that names the file; other errors keep
    // their usual message.
    if (dynamic_cast<const EReadError*>(&error))
        return "Le fichier « " + fileName + " » est incomplet ou endommagé.";
    return ExceptionMessage(error);
}
