#pragma once
// The checks before the editor starts: a screen of at least 800 by 600 pixels at 16-bit
// colour, a known shared material package, and the archive library. Each fact is asked for
// only when the checks before it passed (asking for the package may store its folder).
#include <functional>
#include <optional>
#include <string>

struct TScreenFacts {
    int Width = 0;
    int Height = 0;
    int ColorDepth = 0;  // bits per pixel
};

struct TStartUpProbe {
    std::function<TScreenFacts()> Screen;
    std::function<std::string()> PackagePath;  // empty when no package is known
    std::function<bool()> ArchiveLibraryLoaded;
};

// The caption of the three refusals' boxes.
inline constexpr const char* StartUpRefusalCaption = "Tovrel Studio";

// The text of the first refusal, or none when the editor may start.
std::optional<std::string> StartUpRefusal(const TStartUpProbe& probe);
