#pragma once

#include <QString>

#include <functional>

namespace korva::test {

// Keeps the first failure of the steps run inside a modal window, for the test to report once
// the window has closed.
struct StepFailures
{
    QString first;
    bool finished = false;

    // An empty text is no failure; a later failure is dropped.
    void note(const QString &failure);
    // Notes the failure unless the condition holds within five seconds.
    void waitFor(const std::function<bool()> &condition, const QString &otherwise);
};

} // namespace korva::test
