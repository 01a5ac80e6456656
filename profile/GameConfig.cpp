/*
 * Builds the intro movie's path on first use and keeps it.
 */
#include "profile/GameConfig.h"

#include "platform/engine/Application.h"

const std::string& GameConfig::MovieFilePath()
{
    static const std::string path = Engine::Application::dataRoot().string() + "/" + std::string(MovieFileName);
    return path;
}
