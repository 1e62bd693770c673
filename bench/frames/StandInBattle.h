#pragma once

namespace eng {
class Scene;
}

// A stand-in battle frame for the benchmarks, until the battle scene lands: added to the
// battle screen the game shows after Play (the theme's backdrop and the HUD canvas), it puts
// up a player and six enemies built of sprites on physics bodies and hinge joints, spears
// flying under gravity, and a stream of particles. The figures stand idle, as enemies wait
// in their columns, their limbs coming to rest on the hinges; `sway` rocks every body
// instead, which keeps every limb swinging (the heavy case for the physics). False when the
// sprites are missing.
bool AddStandInBattle(eng::Scene& scene, bool sway);
