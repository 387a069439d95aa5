#pragma once
// Sample folders for the archive tests, and what a folder holds, for comparing trees.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

// Bytes that pack well (words of a small vocabulary) and bytes that do not.
std::string CompressibleBytes(size_t size, uint32_t seed);
std::string RandomBytes(size_t size, uint32_t seed);

// A small game project: an empty file, a large compressible and a random file, an
// executable, nested folders, an empty folder, names with blanks and Windows-1252 letters.
void MakeSampleProject(const std::filesystem::path& root);

// Every file ("path" to its bytes) and folder ("path/" to "") under root, by relative path.
std::map<std::string, std::string> TreeContents(const std::filesystem::path& root);

// The same names as stored bytes of the code page, as a peer that keeps them extracts them.
std::map<std::string, std::string> InCodePage(const std::map<std::string, std::string>& tree);

// The command the game-disk packer sends.
std::string PackerCommand(const std::filesystem::path& archive, const std::filesystem::path& responseFile);

struct TProgramRun {
    int ExitCode = -1;
    std::string Output;  // standard output and standard error
};
// Runs a program found on the PATH in a folder.
TProgramRun RunProgram(const std::vector<std::string>& arguments, const std::filesystem::path& folder);
