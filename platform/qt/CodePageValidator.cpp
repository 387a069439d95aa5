/*
 * Refuses an edit's new text as a whole when one character falls outside the code page, through a
 * validator that is created on first use.
 */
#include "platform/qt/CodePageValidator.h"

#include <QCoreApplication>
#include <QPointer>

#include "platform/CodePage.h"
#include "platform/qt/QtStrings.h"

QValidator::State TCodePageValidator::validate(QString& input, int&) const
{
    return IsCodePageText(ToStdString(input)) ? Acceptable : Invalid;
}

QValidator* CodePageValidator()
{
    // The pointer turns null when the application object deletes the validator, so a later call
    // makes a new one instead of returning a dangling pointer.
    static QPointer<TCodePageValidator> validator;
    if (!validator)
        validator = new TCodePageValidator(QCoreApplication::instance());
    return validator;
}
