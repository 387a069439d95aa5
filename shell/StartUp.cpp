/*
 * Returns at the first failed check, so later probes stay uncalled: 1024 by 768 at 8 bits is
 * refused before the package path is asked for.
 */
#include "shell/StartUp.h"

std::optional<std::string> StartUpRefusal(const TStartUpProbe& probe)
{
    const TScreenFacts screen = probe.Screen();
    if (screen.ColorDepth < 16 || screen.Width < 800 || screen.Height < 600)
        return "Pour lancer Tovrel Studio, il est nécessaire d'être au minimum en 800*600 couleurs 16 bits";
    if (probe.PackagePath().empty())
        return "La QEL n'a pas été trouvée";
    if (!probe.ArchiveLibraryLoaded())
        return "La librairie Unhla32.dll n'a pas été trouvée.";
    return std::nullopt;
}
