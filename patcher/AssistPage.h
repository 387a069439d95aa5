#pragma once
// A page of the patcher's wizards. Its owner says when the page is complete (the wizard
// offers Next or Finish only then, and refuses to leave it otherwise) and what to do when
// the user goes on to the next page.
#include <functional>

#include <QWizardPage>

class TAssistPage : public QWizardPage {
    Q_OBJECT

public:
    explicit TAssistPage(QWidget* parent = nullptr) : QWizardPage(parent) {}

    std::function<bool()> Completed;  // none: always complete
    std::function<bool()> Leaving;    // asked when the user goes on: false keeps the page
    std::function<void()> NextPage;

    // Has the wizard ask Completed again and set its buttons.
    void Refresh() { emit completeChanged(); }

    bool isComplete() const override { return !Completed || Completed(); }
    bool validatePage() override;
};

class QWizard;

// What the patcher's wizards share: their buttons' French texts (Finish says finishText) and
// their font.
void SetUpAssist(QWizard& wizard, const QString& finishText);
