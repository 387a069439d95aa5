#pragma once
// The sub-pages of the vocabulary page: each a form of edits, one per text of the vocabulary
// record, made from one table of groups and lines. An edit shows its text when the sub-page is
// made and writes it back on every change.
#include <cstdint>
#include <span>
#include <string>

#include "database/DataBaseBase.h"

class TOverEdit;

// Where a line's caption sits: beside its edits, or above them so that the edits take the
// group's whole width.
enum class TVocabCaption { Beside, Above };

// One edit of a group: its name's suffix, its chunk (the group's base added), its greatest
// length, the caption that starts its line (nullptr: it follows the previous edit on the same
// line), the fixed text shown just before it and where the line's caption sits.
struct TVocabLine {
    int32_t Suffix;
    int32_t Chunk;
    int32_t Max;
    const char* Caption;
    const char* Marker = nullptr;
    TVocabCaption Place = TVocabCaption::Beside;
};

// A group of edits named "OverEdit" + Letter + suffix, under the groups before it in Column of
// the sub-page; its lines flow down Columns columns.
struct TVocabGroup {
    char Letter;
    const char* Caption;
    int32_t Base;
    std::span<const TVocabLine> Lines;
    int Column;
    int Columns = 1;
};

struct TVocabPageKind {
    const char* Tab;
    std::span<const TVocabGroup> Groups;
};

// The five sub-pages in tab order.
extern const TVocabPageKind kVocabPages[5];

// The vocabulary text stored under Chunk.
std::string& VocabularyText(int32_t chunk);

class TFormEDVocabPage : public TFormDataBaseBase {
    Q_OBJECT

public:
    ~TFormEDVocabPage() override;

protected:
    // The sub-page of tab Page (0 to 4).
    TFormEDVocabPage(QWidget* owner, int page);

private:
    void EditChange(TOverEdit* edit, int32_t chunk);

    bool FUpdating = false;
};

class TFormEDVocabPage1 : public TFormEDVocabPage {
public:
    explicit TFormEDVocabPage1(QWidget* owner) : TFormEDVocabPage(owner, 0) {}
};
class TFormEDVocabPage2 : public TFormEDVocabPage {
public:
    explicit TFormEDVocabPage2(QWidget* owner) : TFormEDVocabPage(owner, 1) {}
};
class TFormEDVocabPage3 : public TFormEDVocabPage {
public:
    explicit TFormEDVocabPage3(QWidget* owner) : TFormEDVocabPage(owner, 2) {}
};
class TFormEDVocabPage4 : public TFormEDVocabPage {
public:
    explicit TFormEDVocabPage4(QWidget* owner) : TFormEDVocabPage(owner, 3) {}
};
class TFormEDVocabPage5 : public TFormEDVocabPage {
public:
    explicit TFormEDVocabPage5(QWidget* owner) : TFormEDVocabPage(owner, 4) {}
};
