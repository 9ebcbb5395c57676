#pragma once

#include <QString>

#include <exception>

namespace korva::test {

// What the work throws, as text; empty when it throws nothing. Only a failure of that kind is
// caught: any other leaves and fails the test.
template <typename Failure = std::exception, typename Work> QString failureOf(Work &&work)
{
    try {
        work();
    } catch (const Failure &failure) {
        return QString::fromUtf8(failure.what());
    }
    return {};
}

} // namespace korva::test
