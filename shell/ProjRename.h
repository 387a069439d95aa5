#pragma once
// "Renommer le projet": a new folder name and a new game title for a project of the base folder.
#include <memory>
#include <string>

#include "shell/ZynBase.h"

namespace Ui { class TFormProjectRename; }

// Renames a folder of the base folder; false when the target exists (even as an empty
// folder, which a plain rename would replace) or the rename fails.
bool RenameProjectFolder(const std::string& baseFolder, const std::string& oldName, const std::string& newName);

class TFormProjectRename : public TFormZynBase {
    Q_OBJECT

public:
    explicit TFormProjectRename(QWidget* owner = nullptr);
    ~TFormProjectRename() override;

    // Given by the caller, updated on OK.
    std::string FolderName;
    std::string Title;

    void FormShow();
    void ButtonOKClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TFormProjectRename> FUi;
};
