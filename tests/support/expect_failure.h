// Expects an action to fail with an exception whose message contains a given text.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace wh::test {

template <class Error, class Action>
void ExpectFailure(Action&& action, const std::string& part) {
    try {
        action();
        ADD_FAILURE() << "no failure; expected: " << part;
    } catch (const Error& error) {
        EXPECT_NE(std::string(error.what()).find(part), std::string::npos)
            << error.what() << "\nexpected: " << part;
    }
}

}  // namespace wh::test
