#include "game/GameMain.h"

#include "platform/engine/Application.h"

int GameMain(int argc, const char* const* argv)
{
    Engine::Application::Configure(argc, argv);
    return 0;
}
