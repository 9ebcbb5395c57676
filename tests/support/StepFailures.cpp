#include "tests/support/StepFailures.h"

#include <QTest>

namespace korva::test {

void StepFailures::note(const QString &failure)
{
    if (first.isEmpty())
        first = failure;
}

void StepFailures::waitFor(const std::function<bool()> &condition, const QString &otherwise)
{
    if (!QTest::qWaitFor(condition, 5000))
        note(otherwise);
}

} // namespace korva::test
