// Worker tasks in the browser: the page has one thread (no SharedArrayBuffer, so any static host
// serves it), so Workers::Run queues the task and the page's loop runs every queued task between
// two frames (RunWorkerTasks), from every Workers object in order of Run. A task still finds
// what it was given and posts to the main thread as on the desktop; its deal token decides, as
// there, whether its result still counts. WaitIdle runs the queue at once.
#pragma once

namespace phom::engine::web {

// Runs the queued tasks, and those they queue, until none is left. Main thread only.
void RunWorkerTasks();
// Tasks queued and not yet run, of every Workers object.
int QueuedWorkerTasks();

}  // namespace phom::engine::web
