/*
 * Builds the vocabulary sub-pages from constant tables: entries make up groups, and groups make up
 * pages. The constructor walks the tables of one page, adds the group's base to each entry's
 * offset to get a chunk, and makes an edit filled through VocabularyText. From then on EditChange
 * writes the edit's text to the same place in DBVocabulary, so there is no separate saving step.
 * DBVocabulary must exist before a page is made. Table order decides the place on the page, while
 * the suffix only goes into the widget's name.
 */
#include "database/ED_VocabPage.h"

#include <algorithm>
#include <vector>

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QLabel>
#include <QScopedValueRollback>

#include "TOV_RT/ZD_DataBase.h"
#include "controls/DialEdits.h"
#include "controls/FakeGroupBox.h"
#include "platform/Errors.h"
#include "platform/qt/CodePageValidator.h"
#include "platform/qt/QtStrings.h"

namespace {

// Entry 81 has no caption, so it goes on the line that entry 80 started: caption, edit of chunk 8,
// marker "(Nombre) ($Monnaie)", edit of chunk 9. The ten entries thus make nine lines.
constexpr TVocabLine kBattleLines[] = {
    {10, 38, 30, "Message au début de chaque combat : "},
    {20, 2, 50, "Message d'initiative : "},
    {30, 39, 8, "Message d'esquive : "},
    {40, 4, 50, "Message de fuite ratée : "},
    {50, 5, 50, "Message de victoire : "},
    {60, 6, 50, "Message de défaite : "},
    {70, 7, 38, "Message de gain d'expérience : ", "(Nombre)"},
    {80, 8, 10, "Message de gain d'argent : "},
    {81, 9, 24, nullptr, "(Nombre) ($Monnaie)"},
    {90, 10, 30, "Message de gain d'objet : ", "(Nom de l'objet)"},
};

// Suffixes 80 and 90 also occur in kBattleLines; the group's letter keeps the widget names apart,
// as in OverEditA80 and OverEditD80.
constexpr TVocabLine kLevelLines[] = {
    {80, 36, 16, "Message de passage au niveau supérieur : ", "(Nom personnage) (Niveau) (X)"},
    {90, 37, 26, "Message de compétence apprise : ", "(Nom de la compétence)"},
};

constexpr TVocabCaption kVocabAbove = TVocabCaption::Above;

// Offsets from the shop's base chunk. A shop group has half the page's width: its long texts
// take the group's whole width, under their captions.
constexpr TVocabLine kShopLines[] = {
    {10, 0, 50, "Message de bienvenue : ", nullptr, kVocabAbove},
    {20, 1, 50, "Après un achat : ", nullptr, kVocabAbove},
    {30, 2, 12, "Acheter : "},
    {31, 3, 12, "Vendre : "},
    {32, 4, 12, "Terminé : "},
    {40, 5, 50, "Choisir un objet à acheter : ", nullptr, kVocabAbove},
    {50, 6, 50, "Choisir combien d'objets à acheter : ", nullptr, kVocabAbove},
    {60, 7, 50, "Achat effectué : ", nullptr, kVocabAbove},
    {70, 8, 50, "Choisir un objet à vendre : ", nullptr, kVocabAbove},
    {80, 9, 50, "Choisir combien d'objets à vendre : ", nullptr, kVocabAbove},
    {90, 10, 50, "Vente effectuée : ", nullptr, kVocabAbove},
};

// Offsets from the inn's base chunk: the innkeeper's first line goes around the price, under
// its caption like the second line.
constexpr TVocabLine kInnLines[] = {
    {10, 0, 16, "Message de l'aubergiste : ", nullptr, kVocabAbove},
    {11, 1, 20, nullptr, "(X $Monnaie)"},
    {12, 2, 50, "", nullptr, kVocabAbove},
    {20, 3, 12, "Accepter : "},
    {21, 4, 12, "Décliner : "},
};

constexpr TVocabLine kOtherLines[] = {
    {10, 92, 16, "Objet possédé : "},
    {11, 93, 16, "Objet équipé : "},
    {12, 95, 8, "$Monnaie : "},
};

constexpr TVocabLine kCommandLines[] = {
    {10, 101, 10, "Attaquer : "},        {11, 102, 10, "Auto-combattre : "},
    {12, 103, 10, "Fuir : "},            {15, 106, 10, "Objet : "},
    {16, 107, 10, "Compétence : "},      {17, 108, 12, "Equiper : "},
    {18, 110, 12, "Sauvegarder : "},     {19, 112, 12, "Quitter : "},
    {20, 114, 16, "Nouvelle partie : "}, {21, 115, 16, "Charger partie : "},
    {22, 117, 16, "Arrêter le jeu : "},  {23, 118, 12, "Statut : "},
    {24, 119, 10, "Rangée : "},          {25, 120, 12, "Ordre : "},
    {26, 121, 12, "Attente activée : "}, {27, 122, 12, "Attente désactivée : "},
};

// Shown in two columns, the eighteen captions give nine lines each: the first column ends with
// chunk 131 and the second begins with chunk 132. Suffix 17 comes fifth because the place follows
// the table.
constexpr TVocabLine kStatLines[] = {
    {10, 123, 10, "Niveau : "},          {11, 124, 10, "HP : "},
    {12, 125, 10, "MP : "},              {13, 126, 8, "Statut normal : "},
    {17, 127, 3, "Expérience : "},       {14, 128, 2, "Niveau (abrégé) : "},
    {15, 129, 2, "HP (abrégé) : "},      {16, 130, 2, "MP (abrégé) : "},
    {20, 131, 10, "MP consommés : "},    {21, 132, 10, "Attaque : "},
    {22, 133, 10, "Défense : "},         {23, 134, 10, "Intelligence : "},
    {24, 135, 10, "Agilité : "},         {25, 136, 10, "Arme : "},
    {26, 137, 10, "Bouclier : "},        {27, 138, 10, "Armure : "},
    {28, 139, 10, "Casque : "},          {29, 140, 10, "Accessoire : "},
};

constexpr TVocabLine kSaveLines[] = {
    {10, 146, 50, "Choisir dans quel fichier sauvegarder : "},
    {20, 147, 50, "Choisir quel fichier charger : "},
    {40, 148, 10, "Fichier : "},
    {30, 151, 50, "Confirmer la sortie : "},
    {50, 152, 10, "Oui : "},
    {60, 153, 10, "Non : "},
};

constexpr TVocabGroup kPage1[] = {{'A', "Messages de combats : ", 0, kBattleLines, 0}};
constexpr TVocabGroup kPage2[] = {{'D', "Messages de passage de niveau : ", 0, kLevelLines, 0}};
// Both groups share one table and differ by their base: offset 10 gives chunk 51 in E and 64 in F.
// The bases must stay far enough apart for the ranges not to overlap, or two edits would write the
// same text.
constexpr TVocabGroup kPage3[] = {
    {'E', "Messages pour les magasin de type A : ", 41, kShopLines, 0},
    {'F', "Messages pour les magasins de type B : ", 54, kShopLines, 1},
};
constexpr TVocabGroup kPage4[] = {
    {'G', "Messages pour les magasins de type C : ", 67, kShopLines, 0},
    {'H', "Messages pour les auberges de type A : ", 80, kInnLines, 1},
    {'I', "Messages pour les auberges de type B : ", 85, kInnLines, 1},
    {'J', "Autres... : ", 0, kOtherLines, 1},
};
constexpr TVocabGroup kPage5[] = {
    {'L', "Commandes : ", 0, kCommandLines, 0},
    {'M', "Caractéristiques et équipement : ", 0, kStatLines, 1, 2},
    {'N', "Messages de sauvegarde et de sortie : ", 0, kSaveLines, 1},
};

}  // namespace

// The index is both the tab's number and the page argument of the constructor, so the order here
// must match that of the sub-page classes.
const TVocabPageKind kVocabPages[5] = {
    {"Messages de combats", kPage1},
    {"Messages de passage de niveau", kPage2},
    {"Messages des magasins A et B", kPage3},
    {"Messages des magasins C et des Auberges", kPage4},
    {"Messages système", kPage5},
};

// Finds the field by its chunk in the record's field table and returns the string inside
// DBVocabulary itself, so assigning to the result changes the record. The check of the kind is
// what makes the cast valid.
std::string& VocabularyText(int32_t chunk)
{
    TOV_ASSERT(DBVocabulary);
    const TCatalogVarData* field = DBVocabulary->GetFields().Find(chunk);
    TOV_ASSERT(field && field->Kind == TCatalogKind::String);
    return *static_cast<std::string*>(field->Place(*DBVocabulary));
}

TFormEDVocabPage::TFormEDVocabPage(QWidget* owner, int page) : TFormDataBaseBase(owner)
{
    setObjectName(QStringLiteral("FormEDVocabPage%1").arg(page + 1));
    auto* pageLayout = new QHBoxLayout(this);
    pageLayout->setContentsMargins(4, 4, 4, 4);
    pageLayout->setSpacing(6);
    std::vector<QVBoxLayout*> columns;
    std::vector<bool> columnsGrow;
    const QScopedValueRollback<bool> updating(FUpdating, true);
    for (const TVocabGroup& group : kVocabPages[page].Groups) {
        auto* box = new TFakeGroupBox(this);
        box->setObjectName(QStringLiteral("GroupBox%1").arg(QChar(group.Letter)));
        box->SetCaption(QString::fromUtf8(group.Caption));
        auto* grid = new QGridLayout(box);
        grid->setContentsMargins(4, 2, 4, 4);
        grid->setHorizontalSpacing(4);
        grid->setVerticalSpacing(1);
        const auto starts = std::count_if(group.Lines.begin(), group.Lines.end(),
                                          [](const TVocabLine& entry) { return entry.Caption != nullptr; });
        // Rounds up, so that the last column is the short one: 17 captions in 2 columns would give
        // 9 and 8.
        const int perColumn = static_cast<int>((starts + group.Columns - 1) / group.Columns);
        std::vector<QHBoxLayout*> lines;
        bool grows = false;
        // The column starts at -2 because the first caption adds 2 and so lands in column 0.
        // Captions beside their edits sit in the even grid columns, the edits in the odd ones
        // after them.
        int started = 0, gridRow = 0, column = -2;
        for (const TVocabLine& entry : group.Lines) {
            if (entry.Caption) {
                // With nine lines per column, the tenth caption finds started at 9 and opens grid
                // column 2 at row 0.
                if (started++ % perColumn == 0) {
                    column += 2;
                    gridRow = 0;
                }
                lines.push_back(new QHBoxLayout);
                lines.back()->setSpacing(4);
                const bool above = entry.Place == TVocabCaption::Above;
                // A caption above its line spans the captions' and the edits' columns.
                if (!above || *entry.Caption)
                    grid->addWidget(new QLabel(QString::fromUtf8(entry.Caption), box), gridRow, column, 1, above ? 2 : 1);
                // An empty caption takes neither a label nor a row of its own. In an inn's group
                // the first label is in row 0 and its edits in row 1, and entry 12 follows
                // directly in row 2.
                if (above && *entry.Caption)
                    ++gridRow;
                grid->addLayout(lines.back(), gridRow++, above ? column : column + 1, 1, above ? 2 : 1);
            }
            // The first entry of a group must have a caption; otherwise there would be no line to
            // add to.
            TOV_ASSERT(!lines.empty());
            if (entry.Marker)
                lines.back()->addWidget(new QLabel(QString::fromUtf8(entry.Marker), box));
            auto* edit = new TOverEdit(box);
            edit->setObjectName(QStringLiteral("OverEdit%1%2").arg(QChar(group.Letter)).arg(entry.Suffix));
            edit->setMaxLength(entry.Max);
            edit->setValidator(CodePageValidator());
            const int32_t chunk = group.Base + entry.Chunk;
            edit->setText(ToQString(VocabularyText(chunk)));
            // The longest text it takes is as wide as its greatest length in average characters,
            // or as the text it shows when that is wider. The edit is at least 17 characters
            // wide, and as wide as the page's room allows up to that longest text.
            const QFontMetrics metrics = edit->fontMetrics();
            const int charWidth = metrics.averageCharWidth();
            const int longest = std::max(charWidth * (entry.Max + 1), metrics.horizontalAdvance(edit->text()));
            // With characters 6 pixels wide and a short text, a length of 50 gives longest 306,
            // least 112 and most 316, so the edit can grow. A length of 8 gives 64 for both, which
            // is a fixed width.
            const int least = std::min(longest, charWidth * 17) + 10;
            const int most = longest + 10;
            edit->setFixedHeight(20);
            edit->setMinimumWidth(least);
            edit->setMaximumWidth(most);
            edit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            grows = grows || most > least;
            // A text longer than the edit is wide shows its beginning, not its end.
            edit->setCursorPosition(0);
            // Connected after setText, so filling the edit doesn't write to the record. The chunk
            // is captured by value because the connection outlives this pass of the loop.
            connect(edit, &QLineEdit::textChanged, this, [this, edit, chunk] { EditChange(edit, chunk); });
            lines.back()->addWidget(edit, most > least ? 1 : 0);
        }
        // What the edits cannot take stays at the lines' ends, and at the group's end when none
        // can take more.
        for (QHBoxLayout* line : lines)
            line->addStretch(0);
        // The odd columns share the spare width among the edits; when no edit can grow, an empty
        // column after the last one takes it.
        if (grows) {
            for (int lineColumn = 1; lineColumn <= column + 1; lineColumn += 2)
                grid->setColumnStretch(lineColumn, 1);
        } else {
            grid->setColumnStretch(column + 2, 1);
        }
        // A column is made when a group first asks for it, and columnsGrow is kept at the same
        // length.
        while (static_cast<int>(columns.size()) <= group.Column) {
            columns.push_back(new QVBoxLayout);
            columns.back()->setSpacing(4);
            columnsGrow.push_back(false);
        }
        columns[group.Column]->addWidget(box);
        columnsGrow[group.Column] = columnsGrow[group.Column] || grows;
    }
    // The page's room goes to the columns whose edits can show more.
    for (size_t column = 0; column < columns.size(); ++column) {
        columns[column]->addStretch(1);
        pageLayout->addLayout(columns[column], columnsGrow[column] ? 1 : 0);
    }
    pageLayout->addStretch(0);
}

TFormEDVocabPage::~TFormEDVocabPage() = default;

void TFormEDVocabPage::EditChange(TOverEdit* edit, int32_t chunk)
{
    if (FUpdating)
        return;
    // The place is looked up anew at each change, so the text goes to the record DBVocabulary
    // points to at that moment.
    VocabularyText(chunk) = ToStdString(edit->text());
    Modified();
}
