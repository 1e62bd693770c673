#pragma once

namespace eng {
class Scene;
}

// Puts the game's root scene (data/scenes/Main.json) into an engine scene; the root's
// creation starts everything else.
namespace GameBoot {

// False (and a log line) when the boot scene cannot be read.
bool Boot(eng::Scene& scene);
// Boot, or an error saying the boot scene is missing or broken.
void BootOrThrow(eng::Scene& scene);
// The practice ground: the game booted as usual, then the battle field with the kinds the
// command line asks for (--enemies) in place of the start screen. Throws on a bad kind.
void BootDuel(eng::Scene& scene);
// The reward screens over the start screen, for a look at them (--scene rewards).
void BootRewards(eng::Scene& scene);

}  // namespace GameBoot
