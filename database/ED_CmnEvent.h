#pragma once
// The page of the common events ("Evènements communs"): scripts that belong to no map, started
// by a call, automatically or as a parallel process, the last two optionally only while a
// switch is on. Commands come from the chooser of map events.
#include <memory>

#include "database/DataBaseBase.h"
#include "events/EventScript.h"

class TScriptPage;
class TZynEventScriptList;
class TZynCommonEventItem;
namespace Ui { class TFormEDCommonEvent; }

class TFormEDCommonEvent : public TFormDataListPage {
    Q_OBJECT

public:
    explicit TFormEDCommonEvent(QWidget* owner);
    ~TFormEDCommonEvent() override;

    void UpdateControls() override;

    void ComboBox1Change(int row);
    void CheckBox1Click(bool checked);
    void DashBox1Click();

    TEventScriptConverter Converter;
    TScriptPage* Script;

protected:
    void FillControls() override;
    void showEvent(QShowEvent* event) override;

private:
    TZynCommonEventItem* Event() const;
    bool RunChooser(TZynEventScriptList& lines, bool edit, bool& dataChanged);

    std::unique_ptr<Ui::TFormEDCommonEvent> FUi;
};
