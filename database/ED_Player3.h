#pragma once
// "Spécifier les extremum": the values of a parameter curve at levels 1 and 99 and how fast it
// grows between them.
#include <cstdint>
#include <memory>

#include "shell/ZynBase.h"

namespace Ui { class TFormEDPlayerParamGen; }

class TFormEDPlayerParamGen : public TFormZynBase {
    Q_OBJECT

public:
    explicit TFormEDPlayerParamGen(QWidget* owner);
    ~TFormEDPlayerParamGen() override;

    // The bounds of both values.
    void SetMinValue(int32_t value);
    void SetMaxValue(int32_t value);
    int32_t FirstValue() const;
    void SetFirstValue(int32_t value);
    int32_t LastValue() const;
    void SetLastValue(int32_t value);
    // -2 (fast) to 8 (slow).
    int32_t Growth() const;

private:
    std::unique_ptr<Ui::TFormEDPlayerParamGen> FUi;
};
