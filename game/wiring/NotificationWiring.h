#pragma once
// Puts the local notifications behind the run core and the start-up: the
// start and every return clear them, going to the background schedules them
// (the run core leaves that out while the consent notice is unaccepted);
// opened push notifications pass the game's own check before the run core
// acts on them, and the screens a deep link names open through the in-run
// interface's forwarders to the home. The first-run consent notice opens
// through the in-run interface, and push registration (after a game-service
// login) only follows a Yes. Main thread, once at start-up. Failure: none.

namespace NotificationWiring {

void Install();

}  // namespace NotificationWiring
