#pragma once
// Hands the script host the types and globals of the libraries above the
// framework. Called once at start-up, before any script is made.

namespace ScriptHosts {

void Wire();

}  // namespace ScriptHosts
