// The steps the engine core runs for the engine cameras without naming them: their rows in the engine's
// behaviour list.
#pragma once

namespace enCameraHooks {
/// Installs the rows; calling it again changes nothing. The program calls it before the first reset.
void install();
}  // namespace enCameraHooks
