#pragma once
// "Ouvrir un projet": the projects of the base folder with their game titles; renames and
// deletes them and changes the base folder.
#include <memory>
#include <string>
#include <vector>

#include "shell/ZynBase.h"

namespace Ui { class TFormProjectOpen; }

struct TProjectRow {
    std::string FolderName;
    std::string Title;
    // Why the title could not be read (its TOV_RT.ini is not a file that can be read); the
    // title is then empty.
    std::string Problem;
};
// The projects of a base folder sorted by folder name: its folders whose name does not begin
// with "." and that hold TOV_RT.exe.
std::vector<TProjectRow> ListProjects(const std::string& baseFolder);

class TFormProjectOpen : public TFormZynBase {
    Q_OBJECT

public:
    explicit TFormProjectOpen(QWidget* owner = nullptr);
    ~TFormProjectOpen() override;

    // On OK: the chosen project's folder name.
    std::string FolderName;

    void FormShow();
    void FillList();
    void ButtonOKClick();
    void DashBox1Click();
    void ButtonRenameClick();
    void ButtonDeleteClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The folder name of the selected row; empty when none is selected.
    std::string SelectedFolder() const;
    void SelectRow(const std::string& folderName);

    std::unique_ptr<Ui::TFormProjectOpen> FUi;
};
