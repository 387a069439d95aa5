#pragma once
// Comparisons of names the way Windows compares them: without regard to case, for the
// letters of the code page (ASCII, Latin-1 and the few others Windows-1252 holds).
#include <string>
#include <string_view>

// The text with every upper-case letter of the code page made lower case; other
// characters unchanged.
std::string FoldCase(std::string_view utf8);

// True when both texts are equal without regard to case.
bool SameText(std::string_view a, std::string_view b);

// Orders two names as file names are listed: without regard to case, punctuation before
// digits before letters, accented letters beside their base letter. Negative, 0 or positive.
int CompareFileNames(std::string_view a, std::string_view b);

// Trims blanks and tabs at both ends.
std::string_view TrimBlanks(std::string_view text);
