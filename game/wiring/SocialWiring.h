#pragma once
// Puts the social network behind the game: the SDK stand-in answers on the
// main thread and keeps its session in a file of its own, and the facade,
// the home, the leaderboard and the wardrobe's free gift use the login
// through the one wrapper. The
// access token goes to the game server only over HTTPS: over plain HTTP the
// requests carry none. Main thread, once at start-up, after the server
// wiring. Failure: none; without a session nobody is logged in.

namespace SocialWiring {

void Install();
// The token the game server may be given for this address: the SDK's over
// HTTPS, none otherwise.
bool MaySendToken(const char* baseUrl);

}  // namespace SocialWiring
