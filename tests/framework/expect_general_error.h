// Checks that an action ends with the general error report of one number for one file.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "framework/general_error.h"

namespace wh {

// Runs `action`, which must throw GeneralError `code` naming `file`; returns the error's detail.
inline std::string ExpectGeneralError(const std::function<void()>& action, int code,
                                      const std::string& file) {
    try {
        action();
    } catch (const GeneralError& error) {
        EXPECT_EQ(error.Code(), code);
        EXPECT_EQ(error.File(), file);
        return error.Detail();
    }
    ADD_FAILURE() << "no general error " << code << " for " << file;
    return {};
}

}  // namespace wh
