// The game's seven sound effects, synthesised at start-up: short, soft-edged and a little
// musical, each under 1.2 seconds and peaking well below full scale so that several can play
// over each other.
//
// Conventions: mono float samples at the given rate; every clip starts and ends at silence
// (attacks of a few milliseconds and a fade at the tail), so nothing clicks. The noise in them
// comes from a fixed generator: the sounds are the same at every start.
#pragma once

#include "engine/audio.h"

namespace phom::art {

struct SoundClips {
  engine::AudioClip clipGetCardFromBoard;  // a card slides off the deck
  engine::AudioClip clipPlayCard;          // a card snaps onto the table
  engine::AudioClip clipWin;               // a rising fanfare
  engine::AudioClip clipLose;              // a falling minor phrase
  engine::AudioClip clipDownCards;         // a bright chord as melds go down
  engine::AudioClip clipEatCards;          // two quick rising notes
  engine::AudioClip clipButtonPress;       // a small pop
};

SoundClips SynthesizeSounds(int sampleRate = 44100);

}  // namespace phom::art
