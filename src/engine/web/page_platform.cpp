/*
 * Plays clips through Web Audio and opens addresses through inline JavaScript. PlaySound drops
 * unplayable requests, then page_play_sound finds or builds the clip's buffer and starts a new
 * source on it. The page's map and uploaded_ both track clips by sample address, so they must
 * agree.
 */
#include "engine/web/page_platform.h"

#include <emscripten/emscripten.h>

#include <string>

#include "engine/audio.h"

namespace phom::engine::web {

namespace {

// True when the sound was started: the context is running and the clip is known to the page.
// clang-format off
EM_JS(int, page_play_sound,
      (const float* samples, int frames, int channels, int rate, float volume, int upload), {
        const audio = Module.phomAudio;
        if (!audio || audio.state !== "running") return 0;
        const buffers = Module.phomAudioBuffers || (Module.phomAudioBuffers = new Map());
        let buffer = buffers.get(samples);
        if (!buffer) {
          if (!upload) return 0;
          // createBuffer rejects a length of zero, so a clip shorter than one frame gets one
          // silent frame.
          buffer = audio.createBuffer(channels, Math.max(frames, 1), rate);
          // Splits interleaved samples into channels: in stereo, frame 3 of channel 1 is read at
          // float index 7.
          for (let c = 0; c < channels; ++c) {
            const data = buffer.getChannelData(c);
            for (let i = 0; i < frames; ++i) data[i] = HEAPF32[(samples >> 2) + i * channels + c];
          }
          buffers.set(samples, buffer);
        }
        const source = audio.createBufferSource();
        source.buffer = buffer;
        const gain = audio.createGain();
        gain.gain.value = volume;
        source.connect(gain).connect(audio.destination);
        source.start();
        return 1;
      });
// clang-format on

// clang-format off
EM_JS(void, page_open_url, (const char* url),
      { window.open(UTF8ToString(url), "_blank", "noopener"); });
// clang-format on

}  // namespace

void PagePlatform::PlaySound(const AudioClip& clip, float volume) {
  if (!clip.samples || clip.samples->empty() || clip.channels < 1 || volume <= 0) return;
  const int frames = static_cast<int>(clip.samples->size()) / clip.channels;
  const bool known = uploaded_.contains(clip.samples);
  if (page_play_sound(clip.samples->data(), frames, clip.channels, clip.sampleRate, volume,
                      known ? 0 : 1) == 0) {
    return;
  }
  // Only after success, so a clip dropped before audio runs is still uploaded later. Holding the
  // pointer stops another clip from reusing the address and playing this buffer.
  if (!known) uploaded_.insert(clip.samples);
  ++soundsPlayed_;
}

// The copy supplies the terminating null that a string_view need not have.
void PagePlatform::OpenUrl(std::string_view url) { page_open_url(std::string(url).c_str()); }

}  // namespace phom::engine::web
