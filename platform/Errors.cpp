#include "platform/Errors.h"
#include "platform/Assertions.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
bool AssertionFailuresAbort = false;
}

void SetAssertionFailuresAbort(bool abort) { AssertionFailuresAbort = abort; }

void RaiseAssertion(const char* condition, const char* file, int line)
{
    const std::string message = std::string("Assertion failed: ") + condition + " (" + file + ", line " +
                                std::to_string(line) + ")";
    if (AssertionFailuresAbort) {
        std::fprintf(stderr, "%s\n", message.c_str());
        std::abort();
    }
    throw EAssertionFailed(message);
}

std::string SystemErrorText(int error)
{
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
    case EEXIST: return "le fichier existe déjà";
    case ENAMETOOLONG: return "le nom est trop long";
    case EIO: return "erreur d'entrée-sortie";
    case ENOEXEC: return "ce n'est pas un programme";
    default: return std::strerror(error);
    }
}
