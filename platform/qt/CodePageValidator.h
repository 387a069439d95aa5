#pragma once
// The one validator of every edit whose text is stored: it accepts only characters that the
// stored code page (Windows-1252) holds, so nothing typed or pasted is lost at save.
#include <QValidator>

class TCodePageValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& position) const override;
};

// The shared instance, owned by the application object.
QValidator* CodePageValidator();
