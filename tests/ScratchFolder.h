#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace testsupport {

/// A folder in the system's temporary folder for the running test alone: the process and the test's
/// name keep parallel runs apart. A parameterised test's name carries a '/', which would make the
/// folder a child of one that nobody removes, so it becomes '_'.
inline std::filesystem::path ScratchFolder(const std::string& prefix) {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '_');
    return std::filesystem::temp_directory_path() / (prefix + "-" + std::to_string(getpid()) + "-" + name);
}

}  // namespace testsupport
