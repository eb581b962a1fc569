// Helper of the kill test: writes to the store at the given path frame after frame, forever,
// and prints each frame number once that frame's commit has returned. The parent kills it.
//
// Frame n (counting on from the frame stored in the file) writes, in this order: on every
// tenth frame DeleteAll; then "frame" = n, "k0" to "k7" = n, "text" = "frame n", "blob" = 3000
// copies of one letter picked by n (so one commit spans several pages); "odd" = n on odd
// frames and deleted on even ones; "late" = n on frames 5 to 9 of each ten, a key that only the
// DeleteAll removes. Any torn or mixed frame therefore shows.
#include <cstdio>
#include <string>

#include "engine/engine.h"
#include "engine/headless/headless_platform.h"

namespace {

using namespace phom::engine;

class FrameWriter : public Component {
 protected:
  void Update() override {
    Preferences& prefs = engine().prefs();
    const int n = ++frame_;
    if (n % 10 == 0) prefs.DeleteAll();
    prefs.SetInt("frame", n);
    for (int k = 0; k < 8; ++k) prefs.SetInt(std::string("k").append(std::to_string(k)), n);
    prefs.SetString("text", "frame " + std::to_string(n));
    prefs.SetString("blob", std::string(3000, static_cast<char>('a' + n % 26)));
    if (n % 2 == 1) {
      prefs.SetInt("odd", n);
    } else {
      prefs.DeleteKey("odd");
    }
    if (n % 10 >= 5) prefs.SetInt("late", n);
  }
  void Start() override { frame_ = engine().prefs().GetInt("frame"); }

 private:
  int frame_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: prefs_kill_writer STORE\n");
    return 2;
  }
  HeadlessPlatform platform;
  Engine engine(platform);
  engine.UsePreferences(Preferences::Open(argv[1], engine.log()));
  engine.scene().Create("writer").AddComponent<FrameWriter>();
  for (;;) {
    engine.Step(1.0 / 60);
    std::printf("%d\n", engine.prefs().GetInt("frame"));
    std::fflush(stdout);
  }
}
