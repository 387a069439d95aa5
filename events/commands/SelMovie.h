#pragma once
// The movie picker: the movies of the "Movie" folder, of the project and of the shared package.
#include <memory>
#include <string>

#include "shell/ZynBase.h"

namespace Ui { class TFormSelMovie; }

class TFormSelMovie : public TFormZynBase {
    Q_OBJECT

public:
    explicit TFormSelMovie(QWidget* owner);
    ~TFormSelMovie() override;

    // In, the caller's material name (no extension, no package suffix); out, the chosen one,
    // empty when the list is empty.
    std::string MovieName;

    void FormShow();
    void IconListBox1Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TFormSelMovie> FUi;
};
