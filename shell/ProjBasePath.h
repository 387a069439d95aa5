#pragma once
// "Répertoire des projets": the folder in which projects are made and listed, an absolute,
// existing folder that can be written to.
#include <memory>
#include <string>

#include "shell/ZynBase.h"

namespace Ui { class TFormProjectBasePath; }

class TFormProjectBasePath : public TFormZynBase {
    Q_OBJECT

public:
    explicit TFormProjectBasePath(QWidget* owner = nullptr);
    ~TFormProjectBasePath() override;

    // Given by the caller; on OK the chosen folder, absolute, ending with the separator.
    std::string Path;

    void FormShow();
    void FolderView1Change();
    void Edit1Change();
    void ButtonOKClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TFormProjectBasePath> FUi;
};
