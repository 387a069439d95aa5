/*
 * Binds a dial edit to a number that lives elsewhere and is held by reference. Show writes the
 * number into the edit with FShowing raised, so the change handler ignores that setting; a change
 * at any other time passes through the handler into the number. Cut and CutPastBound compare the
 * number with FRead, the copy taken by the last Show.
 */
#include "shell/KeptDialValue.h"

#include <algorithm>
#include <climits>

#include <QScopedValueRollback>

#include "controls/DialEdits.h"
#include "platform/MessageBox.h"

TKeptDialValue::TKeptDialValue(TDialEdit* edit, int32_t& value, int32_t offset)
    : FEdit(edit), FValue(value), FOffset(offset)
{
    FChange = QObject::connect(edit, &TDialEdit::OnChange, edit, [this] {
        if (!FShowing)
            FValue = FEdit->Value() - FOffset;
    });
}

TKeptDialValue::~TKeptDialValue() { QObject::disconnect(FChange); }

void TKeptDialValue::Show()
{
    FRead = FValue;
    {
        const QScopedValueRollback<bool> showing(FShowing, true);
        // Held to an integer's range here, then to the edit's bounds by the edit.
        FEdit->SetValue(static_cast<int32_t>(std::clamp<int64_t>(int64_t{FValue} + FOffset, INT32_MIN, INT32_MAX)));
    }
    // Another handler of the edit may have stored what it shows.
    FValue = FRead;
}

bool TKeptDialValue::Cut() const { return FValue < FRead; }

// With an edit that ends at 99 and no offset, 150 changed to 99 is past the bound; 80 changed to
// 50 is a plain cut.
bool TKeptDialValue::CutPastBound() const { return Cut() && int64_t{FRead} + FOffset > FEdit->MaxValue(); }

bool TKeptDialValue::Shown() const
{
    const int64_t shown = int64_t{FValue} + FOffset;
    return shown >= FEdit->MinValue() && shown <= FEdit->MaxValue();
}

void KeepDialValues(std::vector<std::unique_ptr<TKeptDialValue>>& kept,
                    std::initializer_list<std::pair<TDialEdit*, int32_t&>> edits)
{
    for (const auto& [edit, value] : edits)
        kept.push_back(std::make_unique<TKeptDialValue>(edit, value));
}

bool ConfirmElementsLost(QWidget* owner)
{
    return ShowMessageBox("Des éléments seront perdus à la suite de cette opération, êtes-vous "
                          "sûr(e) de vouloir procéder?",
                          MB_YESNO | MB_ICONWARNING, owner) == IDYES;
}
