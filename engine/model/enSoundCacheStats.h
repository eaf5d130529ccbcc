// The tools' look at the sample cache: its statistics printed when the sound layer has one.
#pragma once

/// Prints the sample cache's statistics when the sound layer has its cache; otherwise does nothing.
void printSoundCacheStats();
