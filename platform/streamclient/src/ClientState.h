// State of the stream-media client shared by its call files.
#pragma once

namespace StreamClient {

// InitStreamClientLib has run and FiniStreamClientLib has not.
bool IsInitialised();
// Stops every player (the library finishes).
void EndAllPlayers();

}  // namespace StreamClient
