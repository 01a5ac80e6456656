/*
 * Makes a new item at each enabling, so AddState's pointer check lets the same button on again.
 */
#include "ui/frontend/BackKeyButtonHandler.h"

#include "ui/frontend/AndroidBackKeyManager.h"

#include <memory>

void BackKeyButtonHandler::OnEnable()
{
    if (!closeButton) {
        return;
    }
    AndroidBackKeyManager::AddState(
        std::make_shared<AndroidBackKeyManager::BackKeyStackItem>(closeButton.get(), hasEventListener, gameObject()));
}
