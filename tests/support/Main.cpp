// The framework keeps process-wide state and has no code to reset it, so each test gets a process of its own.
// CTest starts one per test; started by hand, the program runs itself once for each test that matches the filter.

#include <gmock/gmock.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

/// The tests that the filter selects. GoogleTest applies the filter only when it runs or lists them.
std::vector<std::string> SelectedTests() {
    std::fflush(stdout);
    const int output = dup(STDOUT_FILENO);
    if (!std::freopen("/dev/null", "w", stdout)) return {};
    GTEST_FLAG_SET(list_tests, true);
    [[maybe_unused]] const int listed = RUN_ALL_TESTS();
    GTEST_FLAG_SET(list_tests, false);
    std::fflush(stdout);
    dup2(output, STDOUT_FILENO);
    close(output);

    std::vector<std::string> names;
    const testing::UnitTest& all = *testing::UnitTest::GetInstance();
    for (int s = 0; s < all.total_test_suite_count(); ++s) {
        const testing::TestSuite& suite = *all.GetTestSuite(s);
        for (int t = 0; t < suite.total_test_count(); ++t)
            if (const auto& test = *suite.GetTestInfo(t); test.should_run())
                names.push_back(std::string(suite.name()) + "." + test.name());
    }
    return names;
}

bool PassesAlone(char* program, const std::string& test) {
    std::string filter = "--gtest_filter=" + test;
    std::string brief = "--gtest_brief=1";
    char* arguments[] = {program, filter.data(), brief.data(), nullptr};
    pid_t child = 0;
    int status = 0;
    return posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, arguments, environ) == 0 &&
           waitpid(child, &status, 0) == child && status == 0;
}

}  // namespace

// The HTTP server library is not built with the thread sanitizer, which so cannot see that its statics are guarded.
extern "C" const char* __tsan_default_suppressions() {
    return "called_from_lib:libcpp-httplib.so";
}

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();

    const std::vector<std::string> tests = SelectedTests();
    if (tests.size() <= 1) return RUN_ALL_TESTS();

    std::vector<std::string> failed;
    for (const std::string& test : tests)
        if (!PassesAlone(argv[0], test)) failed.push_back(test);
    for (const std::string& test : failed) std::printf("FAILED %s\n", test.c_str());
    std::printf("%zu passed, %zu failed\n", tests.size() - failed.size(), failed.size());
    return failed.empty() ? 0 : 1;
}
