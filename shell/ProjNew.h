#pragma once
// "Nouveau projet": the folder name and the game title of a new project, and its base folder.
#include <memory>
#include <string>

#include "shell/ZynBase.h"

namespace Ui { class TFormProjectNew; }

// "Projet N" for the first N from 1 upward that names no entry of the base folder.
std::string ProposedProjectName(const std::string& baseFolder);

class TFormProjectNew : public TFormZynBase {
    Q_OBJECT

public:
    explicit TFormProjectNew(QWidget* owner = nullptr);
    ~TFormProjectNew() override;

    // On OK: the folder made in the base folder, and the title.
    std::string FolderName;
    std::string Title;

    void FormShow();
    void DashBox1Click();
    void ButtonOKClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TFormProjectNew> FUi;
};
