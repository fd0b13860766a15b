#pragma once

// Registers every loadable class of the game, the toolkit and the engine. Idempotent.
void RegisterGameTypes();
