/*
 * Checks how failures are put into words: assertions, system error numbers, and exceptions from
 * the program, the system or the standard library. System errors must come out in French, and text
 * the program wrote itself must come through unchanged.
 */
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <new>
#include <set>
#include <system_error>

#include <gtest/gtest.h>

#include "platform/Assertions.h"
#include "platform/Errors.h"
#include "platform/InputFile.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;

// The name ends in DeathTest because GoogleTest runs such suites before the others, while few
// threads are likely to exist.
TEST(AssertionsDeathTest, AbortWhereTheFuzzTargetsAskItEvenInsideACatchOfExceptions)
{
    EXPECT_THROW(TOV_ASSERT(1 + 1 == 3), EAssertionFailed);
    // The block runs in a child process, so the switch to aborting does not reach the other tests.
    // The expected text is a regular expression, hence the escaped plus sign.
    EXPECT_DEATH(
        {
            SetAssertionFailuresAbort(true);
            try {
                // If this threw, the catch could swallow it and the child would end with 0, which
                // EXPECT_DEATH does not accept. Only an abort at the failed assertion itself gets
                // past such a catch.
                TOV_ASSERT(1 + 1 == 3);
            } catch (const Exception&) {
            }
            std::exit(0);
        },
        "Assertion failed: 1 \\+ 1 == 3");
}

TEST(Errors, EverySystemErrorIsToldInFrenchNeverInTheSystemsWords)
{
    // A number without a text of its own falls back to a general one with the number in it. The
    // loop below looks for that wording to find errors left without a text.
    const std::string unknown = SystemErrorText(4000);
    EXPECT_EQ(unknown, "erreur du système n° 4000");
    // What files, folders, links, disks, processes and locks can meet: each its own text.
    const int met[] = {EACCES,    ENOENT,  ENOTDIR, EISDIR,  ENOSPC,      EDQUOT, EROFS,  EFBIG,     EOVERFLOW,
                       EEXIST,    ENOTEMPTY, ENAMETOOLONG, ELOOP, EMLINK, EXDEV,  ETXTBSY, EBUSY,    EIO,
                       EUCLEAN,   ESTALE,  ENOTCONN, ETIMEDOUT, ENOMEDIUM, EMEDIUMTYPE, ENODEV, ESPIPE, EPIPE,
                       EMFILE,    ENFILE,  ENOMEM,  EAGAIN,  EINTR,       ECANCELED, ENOLCK, EDEADLK, EBADF,
                       EINVAL,    ENOTSUP, ENOSYS,  ENOEXEC, E2BIG,       ECHILD, ESRCH,  EILSEQ};
    std::set<std::string> texts;
    for (const int error : met) {
        SCOPED_TRACE(std::strerror(error));
        const std::string text = SystemErrorText(error);
        EXPECT_NE(text.find_first_not_of(' '), std::string::npos);
        EXPECT_EQ(text.find("erreur du système n°"), std::string::npos);
        // insert gives false when the text is already there, so two errors sharing a text fail.
        // Two names for one number, such as EAGAIN and EWOULDBLOCK on Linux, must therefore not
        // both be listed.
        EXPECT_TRUE(texts.insert(text).second) << text;
    }
    // No number, known to the system or not, ever shows the system's own text.
    for (int error = 0; error < 200; ++error)
        EXPECT_NE(SystemErrorText(error), std::strerror(error)) << error;
}

TEST(Errors, AnExceptionShowsTheProgramsTextOrAFrenchOneForWhatTheSystemRaised)
{
    const fs::path folder = TestFolder();
    // The link leads to itself, so following it fails with ELOOP whatever the user's rights, which
    // a test of file permissions could not promise for root.
    fs::create_symlink("loop", folder / "loop");
    const auto messageOf = [](const std::function<void()>& action) {
        try {
            action();
        } catch (const std::exception& error) {
            // The exception is caught by reference, which keeps its real type for ExceptionMessage
            // to look at.
            return ExceptionMessage(error);
        }
        return std::string("no error");
    };
    struct TCase {
        const char* Raised;
        std::function<void()> Action;
        std::string Message;
    };
    // fs::status only reports a missing file but throws on a link loop, so the loop serves both
    // file cases. The last case throws std::out_of_range, which counts as a programming error,
    // unlike the std::runtime_error above whose text is shown as it is.
    const TCase cases[] = {
        {"the program's own", [] { throw EReadError("Le fichier est endommagé."); }, "Le fichier est endommagé."},
        {"a plain error", [] { throw std::runtime_error("La carte est introuvable."); }, "La carte est introuvable."},
        {"a file system error", [&] { (void)fs::status(folder / "loop"); },
         "Impossible d'utiliser « " + (folder / "loop").string() +
             " » : les liens symboliques du chemin forment une boucle."},
        {"a file opened through the program",
         [&] { TInputFile::Open((folder / "loop").string()); },
         "Impossible de lire le fichier « " + (folder / "loop").string() +
             " » : les liens symboliques du chemin forment une boucle."},
        {"a system error", [] { throw std::system_error(EAGAIN, std::generic_category()); },
         "Erreur du système : la ressource est momentanément indisponible."},
        {"a system error of no known number", [] { throw std::system_error(4000, std::system_category()); },
         "Erreur du système : erreur du système n° 4000."},
        {"no more memory", [] { throw std::bad_alloc(); }, "Mémoire insuffisante."},
        {"a programming error", [] { TOV_ASSERT(1 + 1 == 3); },
         "Erreur interne du programme : Assertion failed: 1 + 1 == 3 ("},
        {"the standard library's own fault", [] { (void)std::string().at(1); }, "Erreur interne du programme : "},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Raised);
        // Only the beginning is compared, because an assertion's message goes on after the bracket
        // and the standard library's words differ between implementations. A message shorter than
        // expected still fails.
        EXPECT_EQ(messageOf(test.Action).substr(0, test.Message.size()), test.Message);
    }
}
