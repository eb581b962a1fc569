// The game in its window: `phom` with no command. Opens the window (the accelerated renderer,
// else the software one) and the audio device (silent without one), the preferences store,
// builds the game's scene and runs it until the player quits or closes the window.
//
// Conventions: returns the exit code: 0 after a quit or a closed window, 1 when there is no
// display to open the window on (one line on stderr) or a screenshot cannot be written. With
// --screenshot or --quit-after the frames advance exactly 1/60 s of game time each, unpaced, so
// the moment of the picture is the same on every machine.
#pragma once

#include "scene/game_options.h"

namespace phom::scene {

int RunGame(const GameOptions& options);

}  // namespace phom::scene
