/*
 * Hands a component's timed work to its engine's queues, with the component itself as the key by
 * which it is later counted or cancelled, and reports enabling to the scene.
 */
#include "engine/component.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/scene.h"

namespace phom::engine {

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  const bool wasRunning = isActiveAndEnabled();
  enabled_ = enabled;
  if (enabled && gameObject_ != nullptr) {
    scene().NoteActivation();
    // listed_ keeps a component still in the per-frame lists from being entered twice.
    if (started_ && !listed_ && isActiveAndEnabled()) scene().AddToPhases(*this);
  }
  // wasRunning was read before the flag changed, so enabling cannot get here, nor can disabling
  // under an already inactive object.
  if (wasRunning && !destroyed_) OnDisable();
}

void Component::StartRoutine(Routine routine) {
  if (destroyed_) return;  // the routine is dropped with its frame
  engine().routines().Start(this, std::move(routine));
}

void Component::StopAllRoutines() { engine().routines().StopAll(this); }

int Component::routineCount() const { return engine().routines().Count(this); }

void Component::Invoke(std::string name, double seconds, std::function<void()> call) {
  if (destroyed_) return;
  engine().delayedCalls().Add(this, std::move(name), seconds, std::move(call));
}

void Component::CancelInvoke() { engine().delayedCalls().Cancel(this); }

void Component::CancelInvoke(std::string_view name) { engine().delayedCalls().Cancel(this, name); }

bool Component::IsInvoking(std::string_view name) const {
  return engine().delayedCalls().Pending(this, name);
}

}  // namespace phom::engine
