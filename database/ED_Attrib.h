#pragma once
// The page of the attributes ("Attributs"): the weapon and magic elements, each with the
// damage it does in percent for the five resistance grades A to E.
#include <memory>

#include "database/DataBaseBase.h"

class TZynAttribItem;
namespace Ui { class TFormEDAttrib; }

class TFormEDAttrib : public TFormDataListPage {
    Q_OBJECT

public:
    explicit TFormEDAttrib(QWidget* owner);
    ~TFormEDAttrib() override;

    void TypeClick(uint8_t type);

protected:
    void FillControls() override;

private:
    TZynAttribItem* Attrib() const;

    std::unique_ptr<Ui::TFormEDAttrib> FUi;
};
