/*
 * Copies the shared configuration's tip pointers into a vector of the caller's own.
 */
#include "ui/frontend/splash/LoadingTips.h"

std::vector<std::shared_ptr<Tip>> LoadingTips::AllTips()
{
    const auto items = Instance()->Items();
    return items ? std::vector<std::shared_ptr<Tip>>(items->begin(), items->end())
                 : std::vector<std::shared_ptr<Tip>>{};
}
