#pragma once
// The exceptions every layer raises. Messages are UTF-8.
#include <stdexcept>
#include <string>

// A plain exception with a message, as the program's own code raises.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
};

// Corrupt or truncated stored bytes. The default words are those of a project file's wrong
// signature, not the user's: a message about the file names it (ReadFailureMessage).
class EReadError : public Exception {
public:
    explicit EReadError(const std::string& message = "Invalid signature.") : Exception(message) {}
};

// A programming error: a call outside a routine's contract. Never caused by data.
class EAssertionFailed : public Exception {
public:
    explicit EAssertionFailed(const std::string& message) : Exception(message) {}
};

[[noreturn]] void RaiseAssertion(const char* condition, const char* file, int line);

#define TOV_ASSERT(condition) \
    do { if (!(condition)) RaiseAssertion(#condition, __FILE__, __LINE__); } while (0)

// The French text of a system error number (errno), for messages about files and processes;
// never the system's own text.
std::string SystemErrorText(int error);

// What a message shows of an exception, in French: the program's own text; for a system
// error its number's text (with the path of a file system error); for memory running out
// words of its own; a programming error's or the standard library's fault's own text after
// a French head.
std::string ExceptionMessage(const std::exception& error);

// What a message shows of a failure to read File: for stored bytes that are not what the
// file's format says (EReadError), "Le fichier « File » est incomplet ou endommagé."; for any
// other, ExceptionMessage.
std::string ReadFailureMessage(const std::string& fileName, const std::exception& error);
