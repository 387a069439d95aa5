#pragma once
// A scripted answerer of message boxes for tests: while it lives, every box is recorded and
// answered from the queue of answers, or by its default button when the queue is empty.
#include <deque>
#include <vector>

#include "platform/MessageBox.h"

class TMessageBoxScript {
public:
    explicit TMessageBoxScript(std::deque<int> answers = {}) : Answers(std::move(answers))
    {
        SetMessageBoxHandler([this](const TMessageBoxRequest& request) {
            Shown.push_back(request);
            if (Answers.empty())
                return DefaultMessageBoxButton(request.Flags);
            const int answer = Answers.front();
            Answers.pop_front();
            return answer;
        });
    }
    ~TMessageBoxScript() { SetMessageBoxHandler(nullptr); }
    TMessageBoxScript(const TMessageBoxScript&) = delete;
    TMessageBoxScript& operator=(const TMessageBoxScript&) = delete;

    void Answer(int id) { Answers.push_back(id); }

    // The texts of the boxes shown, in order.
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const TMessageBoxRequest& request : Shown)
            texts.push_back(request.Text);
        return texts;
    }

    std::vector<TMessageBoxRequest> Shown;
    std::deque<int> Answers;
};
