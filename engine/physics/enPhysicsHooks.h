// The steps the engine core runs for the physics without naming it: the surface table's data-record
// row and the emptying of the surface probe's cache at every scene reset.
#pragma once

namespace enPhysicsHooks {
/// Installs both hooks; calling it again changes nothing. The program calls it before the first reset.
void install();
}  // namespace enPhysicsHooks
