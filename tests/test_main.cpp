#include "engine/core/Log.hpp"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // Tests read the log ring; stdout stays readable.
    eng::Log::setStdout(false);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
