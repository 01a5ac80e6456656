#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

// Every test program gets its own throw-away home so that save files and
// caches never touch the player's folders or another test program's.
int main(int argc, char** argv)
{
    const auto home = std::filesystem::temp_directory_path() /
                      ("kodran-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(home);
    ::setenv("KODRAN_HOME", home.c_str(), 1);
    ::testing::InitGoogleTest(&argc, argv);
    const int rc = RUN_ALL_TESTS();
    std::error_code ec;
    std::filesystem::remove_all(home, ec);
    return rc;
}
