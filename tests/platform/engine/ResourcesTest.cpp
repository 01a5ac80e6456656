/*
 * Checks that resources are loaded by a relative name without extension, that names leading
 * elsewhere are refused, and that Application takes its folders from environment variables. The
 * tests call ResetFolders after changing a variable, so that the folders are worked out again.
 */
#include "platform/engine/Resources.h"

#include "platform/engine/Application.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

using namespace Engine;

TEST(ResourcesTest, UnsafeNamesAreRefused)
{
    for (const char* bad : {"", "/etc/passwd", "../secret", "jsons/../../x", "a//b", "a\\b", "./x", "jsons/"}) {
        EXPECT_FALSE(Resources::IsSafeName(bad)) << bad;
        EXPECT_FALSE(Resources::Load(bad)) << bad;
    }
    EXPECT_TRUE(Resources::IsSafeName("jsons/store"));
}

TEST(ResourcesTest, LoadsByNameWithoutExtension)
{
    const auto root = std::filesystem::temp_directory_path() / "kodran-resources-test";
    std::filesystem::create_directories(root / "jsons");
    {
        std::ofstream(root / "jsons" / "store.json") << "{\"a\":1}";
        // A file that has no extension is found under its bare name as well. Each temporary stream
        // closes at the end of its statement, so the text is on disk before the load.
        std::ofstream(root / "Levels_bare") << "bare";
    }
    ::setenv("KODRAN_DATA", root.c_str(), 1);
    Application::ResetFolders();
    auto store = Resources::LoadText("jsons/store");
    ASSERT_TRUE(store);
    EXPECT_EQ(*store, "{\"a\":1}");
    EXPECT_EQ(Resources::LoadText("Levels_bare").value_or(""), "bare");
    EXPECT_FALSE(Resources::Load("jsons/missing"));
    ::unsetenv("KODRAN_DATA");
    Application::ResetFolders();
    std::filesystem::remove_all(root);
}

TEST(ApplicationTest, HomeMovesBothFolders)
{
    const char* home = std::getenv("KODRAN_HOME");
    // The variable has to be set by whoever runs the tests.
    ASSERT_NE(home, nullptr);
    Application::ResetFolders();
    EXPECT_EQ(Application::persistentDataPath(), std::filesystem::path(home) / "data");
    EXPECT_EQ(Application::temporaryCachePath(), std::filesystem::path(home) / "cache");
    EXPECT_TRUE(std::filesystem::is_directory(Application::persistentDataPath()));
    EXPECT_FALSE(Application::OpenURL("file:///etc/passwd"));
    EXPECT_FALSE(Application::OpenURL("javascript:alert(1)"));
}
